// libFuzzer target: a task file read, analysed and run on a small system chosen by its bytes.
#include "CritWay.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "TaskFile.h"
#include "TaskSet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace mvs;

namespace {

// Arcs from lower to higher numbers only: the bounds below hold for such graphs alone.
bool InPrecedenceOrder(const TGraf& Graf) {
    for (int k = 1; k <= Graf.VertexCount; ++k)
        for (int s = 1; s <= Graf.Vertices[k].SuccCount; ++s)
            if (Graf.Vertices[k].Succs[s] <= k)
                return false;
    return true;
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

    TTaskSet set;
    for (int t = 1; t <= tasks; ++t)
        set.Tasks.push_back(MakeTask("fuzz.dat", *graf));
    try {
        TDecisionSystem system(cpus, buses, strategy, set);
        system.Run();
        for (int t = 1; t <= tasks; ++t)
            if (ordered && system.TotalTime() < system.Task(t).MinTime)
                std::abort();
        for (int i = 1; i <= cpus; ++i)
            if (system.CPU(i).TimeLine.size() != static_cast<size_t>(system.TotalTime()) + 1u)
                std::abort();
    } catch (const MvsError&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
