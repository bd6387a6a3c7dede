// libFuzzer target: the task file reader on arbitrary bytes.
#include "Errors.h"
#include "TaskFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace mvs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    try {
        std::unique_ptr<TGraf> graf = ParseTaskFile(text, "fuzz.dat");
        // What the reader accepts must be a graph the rest of the model can index.
        if (graf->VertexCount < 1 || graf->VertexCount > MaxVertices)
            std::abort();
        for (int k = 1; k <= graf->VertexCount; ++k) {
            const TVertex& v = graf->Vertices[k];
            if (v.PredCount > graf->VertexCount || v.SuccCount > graf->VertexCount)
                std::abort();
            for (int p = 1; p <= v.PredCount; ++p)
                if (v.Preds[p] < 1 || v.Preds[p] > graf->VertexCount || v.PredVolumes[p] == 0)
                    std::abort();
            for (int s = 1; s <= v.SuccCount; ++s)
                if (v.Succs[s] < 1 || v.Succs[s] > graf->VertexCount || v.SuccVolumes[s] == 0)
                    std::abort();
        }
    } catch (const TaskFileError& error) {
        if (error.FileName != "fuzz.dat")
            std::abort();
    }
    return 0;
}
