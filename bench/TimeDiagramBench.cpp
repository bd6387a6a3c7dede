// Speed of one repaint of the visible part of a long time diagram: 20 processors, 20 buses, 10 000 ticks.
#include "TaskSet.h"
#include "TimeDiagramPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

using namespace mvs;

namespace {

constexpr int Ticks = 10000;
constexpr QSize Visible(1200, 800);

// No task set runs this long, so the time lines are made up: stretches of one to eight ticks of three tasks.
class TLongRun : public TDecisionSystem {
  public:
    TLongRun()
        : TDecisionSystem(uint8_t(MaxCPUs), uint8_t(MaxBuses), StrategyMinTime,
                          ReadTaskSet({MVS_EXAMPLES "/F1.dat"}, false)) {
        std::mt19937 random(1);
        auto fill = [&](TDevice& device, bool waits) {
            device.TimeLine.assign(Ticks + 1, TTimeSlot{});
            for (int k = 1; k <= Ticks;) {
                const int length = 1 + int(random() % 8);
                const int kind = int(random() % 10);
                TTimeSlot slot{uint8_t(1 + random() % 3), uint8_t(1 + random() % 30), DeviceWorking};
                if (kind < 2)
                    slot = TTimeSlot{0, 0, DeviceFree};
                else if (kind < 4 && waits)
                    slot.Status = DeviceWaiting;
                for (int i = 0; i < length && k <= Ticks; ++i)
                    device.TimeLine[k++] = slot;
            }
        };
        for (int i = 1; i <= MaxCPUs; ++i)
            fill(*FCPUs[i], true);
        for (int b = 1; b <= MaxBuses; ++b)
            fill(*FBuses[b], false);
        FTotalTime = Ticks;
        FTaskCount = 3;
    }
};

// One paint request of the visible area, scrolled to the middle of the run. Argument: the scale.
void RepaintVisibleArea(benchmark::State& State) {
    const auto system = std::make_unique<TLongRun>();
    TDiagramOptions options = DiagramOptionsOf(*system, int(State.range(0)), true);
    const QSize size = DiagramSize(*system, options);
    const QRect exposed(QPoint(size.width() / 2, size.height() / 4), Visible);
    QImage screen(Visible, QImage::Format_RGB32);
    for (auto _ : State) {
        QPainter canvas(&screen);
        canvas.translate(-exposed.topLeft());
        DrawTimeDiagram(canvas, *system, options, exposed);
    }
    State.SetLabel(std::to_string(size.width()) + " x " + std::to_string(size.height()) + " px diagram");
}
BENCHMARK(RepaintVisibleArea)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
