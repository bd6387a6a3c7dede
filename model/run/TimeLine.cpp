// A device's time line: looking a tick up among the runs, and the line as a tick list.
#include "TimeLine.h"

#include <algorithm>

namespace mvs {

namespace {
// Stores a line as runs sorted by their last tick and expands it to single ticks on demand. Append
// joins equal neighbours, so a lookup can search the ends and two lines compare run by run.
constexpr TTimeSlot Placeholder{};
}

size_t TTimeLine::RunOf(size_t Tick) const {
    const std::span<const TRun> runs = Runs();
    // Finds the first run whose End is not before Tick: with ends 3 and 7, tick 3 gives run 0 and
    // tick 4 run 1.
    const auto run = std::lower_bound(runs.begin(), runs.end(), Tick,
                                      [](const TRun& r, size_t t) { return size_t{r.End} < t; });
    return static_cast<size_t>(run - runs.begin());
}

const TTimeSlot& TTimeLine::operator[](size_t Tick) const {
    if (Tick == 0 || Tick >= size())
        return Placeholder;
    return FRuns[RunOf(Tick)].Slot;
}

TTimeLine& TTimeLine::operator=(const TTimeLine& Other) {
    if (this != &Other) {
        // With the count at zero, Reserve copies none of the old runs, which are overwritten
        // anyway.
        FCount = 0;
        Reserve(Other.FCount);
        std::copy_n(Other.FRuns.get(), Other.FCount, FRuns.get());
        FCount = Other.FCount;
    }
    return *this;
}

void TTimeLine::Reserve(size_t Runs) {
    if (Runs <= FRoom)
        return;
    // Left uninitialised, as make_unique_for_overwrite would, which not every library has.
    std::unique_ptr<TRun[]> block(new TRun[Runs]);
    std::copy_n(FRuns.get(), FCount, block.get());
    FRuns = std::move(block);
    FRoom = Runs;
}

void TTimeLine::AppendGrowing(TRun Run) {
    // The room goes 0, 16, 48, 112, so repeated appends seldom copy.
    Reserve(2 * FRoom + InitialRoom);
    FRuns[FCount++] = Run;
}

bool TTimeLine::operator==(const TTimeLine& Other) const {
    return std::equal(Runs().begin(), Runs().end(), Other.Runs().begin(), Other.Runs().end());
}

void TTimeLine::Assign(std::span<const TTimeSlot> Ticks) {
    Clear();
    for (size_t k = 1; k < Ticks.size(); ++k)
        Append(static_cast<uint16_t>(k), Ticks[k]);
}

std::vector<TTimeSlot> TTimeLine::Ticks() const {
    std::vector<TTimeSlot> ticks(size());
    size_t from = 1;
    for (const TRun& run : Runs()) {
        // The fill stops before its end iterator, hence End + 1.
        std::fill(ticks.begin() + static_cast<std::ptrdiff_t>(from), ticks.begin() + run.End + 1, run.Slot);
        from = size_t{run.End} + 1;
    }
    return ticks;
}

bool TTimeLine::operator==(const std::vector<TTimeSlot>& Ticks) const {
    // Entry 0 counts too, so an empty list equals no line.
    return Ticks == this->Ticks();
}

} // namespace mvs
