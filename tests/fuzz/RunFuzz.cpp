// libFuzzer target: a task file read, analysed and run on a small system chosen by its bytes.
#include "CritWay.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "TaskFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// The system reads its tasks from files, so each input is written to one file of this process,
// removed when the process ends.
struct TTaskFile {
    std::string Path = "/tmp/mvs-fuzz-run-" + std::to_string(getpid()) + ".dat";
    ~TTaskFile() { std::remove(Path.c_str()); }
};

const std::string& TaskPath() {
    static const TTaskFile file;
    return file.Path;
}

// Arcs from lower to higher numbers only: the bounds below hold for such graphs alone.
bool InPrecedenceOrder(const TGraf& Graf) {
    for (int k = 1; k <= Graf.VertexCount; ++k)
        for (int s = 1; s <= Graf.Vertices[k].SuccCount; ++s)
            if (Graf.Vertices[k].Succs[s] <= k)
                return false;
    return true;
}

void WriteTask(const uint8_t* Data, size_t Size) {
    std::FILE* file = std::fopen(TaskPath().c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (Size > 0 && std::fwrite(Data, 1, Size, file) != Size)
        std::abort();
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    std::unique_ptr<TGraf> graf;
    try {
        graf = ParseTaskFile(text, "fuzz.dat");
        CalcCritWay(*graf);
    } catch (const MvsError&) {
        return 0;
    }
    const bool ordered = InPrecedenceOrder(*graf);
    if (ordered && graf->MinTime > graf->MaxTime)
        std::abort();

    // The configuration follows from every byte, so the seeds spread over processors, buses and strategies.
    uint32_t hash = 2166136261u;
    for (size_t k = 0; k < Size; ++k)
        hash = (hash ^ Data[k]) * 16777619u;
    const uint8_t cpus = 1 + hash % 4;
    const uint8_t buses = (hash >> 2) % 4;
    const uint8_t strategy = (hash >> 4) % StrategyCount;
    const uint8_t tasks = 1 + (hash >> 6) % 2;

    WriteTask(Data, Size);
    try {
        TDecisionSystem system(cpus, buses, tasks, strategy, std::vector<std::string>(tasks, TaskPath()));
        system.PreliminaryPass();
        system.MainPass();
        for (int t = 1; t <= tasks; ++t)
            if (ordered && system.TotalTime < system.Tasks[t]->MinTime)
                std::abort();
        for (int i = 1; i <= cpus; ++i)
            if (system.CPUs[i]->TimeLine.size() != static_cast<size_t>(system.TotalTime) + 1u)
                std::abort();
    } catch (const MvsError&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
