// Building a thread's system once and reconfiguring it for each later run.
#include "ThreadSystems.h"

namespace mvs {

TDecisionSystem& TThreadSystems::For(int Worker, int CPUCount, int BusCount, uint8_t Strategy,
                                     const TTaskSet& Tasks) {
    std::unique_ptr<TDecisionSystem>& slot = Systems[static_cast<size_t>(Worker)];
    if (slot)
        slot->Reconfigure(static_cast<uint8_t>(CPUCount), static_cast<uint8_t>(BusCount), Strategy);
    else
        slot =
            std::make_unique<TDecisionSystem>(static_cast<uint8_t>(CPUCount), static_cast<uint8_t>(BusCount),
                                              Strategy, Tasks, DefaultTaskPriorities());
    return *slot;
}

} // namespace mvs
