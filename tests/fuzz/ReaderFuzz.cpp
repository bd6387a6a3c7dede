// libFuzzer target: the task file reader on arbitrary bytes.
#include "Errors.h"
#include "TaskFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

using namespace mvs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    try {
        std::unique_ptr<TTaskGraph> graph = ParseTaskFile(text, "fuzz.dat");
        // What the reader accepts must be a graph the rest of the model can index.
        if (graph->NodeCount < 1 || graph->NodeCount > MaxNodes)
            std::abort();
        for (int k = 1; k <= graph->NodeCount; ++k) {
            const TNode& v = graph->Nodes[k];
            if (v.PredCount > graph->NodeCount || v.SuccCount > graph->NodeCount)
                std::abort();
            for (int p = 1; p <= v.PredCount; ++p)
                if (v.Preds[p] < 1 || v.Preds[p] > graph->NodeCount || v.PredVolumes[p] == 0)
                    std::abort();
            for (int s = 1; s <= v.SuccCount; ++s)
                if (v.Succs[s] < 1 || v.Succs[s] > graph->NodeCount || v.SuccVolumes[s] == 0)
                    std::abort();
        }
        // Asking for the remarks reads the same graph, and every remark lies within the lines read.
        std::vector<TReadingRemark> remarks;
        const TTaskGraph checked = ParseTaskGraph(text, "fuzz.dat", remarks);
        for (int k = 1; k <= graph->NodeCount; ++k) {
            const TNode &v = graph->Nodes[k], &w = checked.Nodes[k];
            if (v.Time != w.Time || v.SuccCount != w.SuccCount || v.Succs != w.Succs ||
                v.SuccVolumes != w.SuccVolumes)
                std::abort();
        }
        for (const TReadingRemark& remark : remarks)
            if (remark.Line < 2 || remark.Line > graph->NodeCount + 2 || remark.Column < 1 ||
                remark.Message.Empty())
                std::abort();
    } catch (const TaskFileError& error) {
        if (error.FileName != "fuzz.dat")
            std::abort();
    }
    return 0;
}
