// Speed of one repaint of the visible part of a long time diagram (20 processors, 20 buses, 10 000 ticks),
// and the picture files of the longest run a task set can make: their size, time and memory.
#include "PictureFile.h"
#include "TaskSet.h"
#include "TimeDiagramPainter.h"

#include "../tests/MadeUpTimeLines.h"
#include "../tests/support/Random.h"
#include "../tests/support/TempFolder.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <sys/resource.h>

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
        TRandom random(1);
        auto fill = [&](TDevice& device, bool waits) { FillMadeUpTimeLine(device, Ticks, 8, waits, random); };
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

// The longest run: eight chains of 30 nodes of 2000 ticks on 20 processors and 20 buses, 60 058 ticks, as
// mvs-cli runs eight such files.
const TDecisionSystem& LongestRun() {
    static const std::unique_ptr<TDecisionSystem> system = [] {
        TArcMatrix volumes{};
        TNodeTimes times{};
        for (int k = 1; k <= MaxNodes; ++k) {
            times[size_t(k)] = 2000;
            if (k < MaxNodes)
                volumes[size_t(k)][size_t(k + 1)] = 1;
        }
        TTaskSet chains;
        for (int t = 1; t <= MaxTasks; ++t)
            chains.Tasks.push_back(MakeTask("T" + std::to_string(t), BuildGraph(MaxNodes, volumes, times)));
        auto run =
            std::make_unique<TDecisionSystem>(uint8_t(MaxCPUs), uint8_t(MaxBuses), StrategyMinTime, chains);
        run->Run();
        return run;
    }();
    return *system;
}

// The process's peak resident memory so far: run one case alone (--benchmark_filter) for its own peak.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

enum class TLongestRunFile { Pdf, SvgRefused, SvgPastTheLimit };

// The picture file of the whole longest run at scale 1. SvgPastTheLimit writes the SVG that SaveTimeDiagram
// refuses, to show what it would cost. Registered from the least memory to the most, as the peak is the
// process's.
void SaveLongestRun(benchmark::State& State, TLongestRunFile Which) {
    const TDecisionSystem& system = LongestRun();
    const TDiagramOptions options = DiagramOptionsOf(system);
    const QSize size = DiagramSize(system, options);
    const TTempFolder folder;
    const QString file =
        QString::fromStdString(folder.File(Which == TLongestRunFile::Pdf ? "longest.pdf" : "longest.svg"));
    bool saved = false;
    for (auto _ : State) {
        if (Which == TLongestRunFile::SvgPastTheLimit)
            saved = SavePicture(file, size, [&](QPainter& Canvas) {
                DrawTimeDiagram(Canvas, system, options, QRect(QPoint(0, 0), size));
            });
        else
            saved = SaveTimeDiagram(file, system, options);
    }
    State.counters["file_MB"] = double(QFileInfo(file).size()) / 1e6;
    State.counters["svg_estimate_MB"] = double(DiagramSvgBytes(system, options)) / 1e6;
    State.counters["peak_rss_MB"] = PeakMegabytes();
    State.SetLabel(std::string(saved ? "written, " : "refused, ") + std::to_string(size.width()) + " x " +
                   std::to_string(size.height()) + " px");
}
BENCHMARK_CAPTURE(SaveLongestRun, pdf, TLongestRunFile::Pdf)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(SaveLongestRun, svg_refused, TLongestRunFile::SvgRefused)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(SaveLongestRun, svg_past_the_limit, TLongestRunFile::SvgPastTheLimit)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
