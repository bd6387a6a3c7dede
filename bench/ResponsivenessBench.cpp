// How long the event loop of the search and summary windows goes unanswered while their work runs on
// other threads: the longest gap between the ticks of a 1 ms timer, reported as counters (not a goal a
// test fails on; the windows must stay under 50 ms); and the longest take of the practice window, which
// replays its choices in the window's own thread.
#include "OptimalSearchWindow.h"
#include "PracticeWindow.h"
#include "SummaryWindow.h"
#include "Sweep.h"
#include "TaskSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace mvs;

namespace {

TTaskSet EightTasks() {
    std::vector<std::string> files;
    for (int k = 1; k <= 8; ++k)
        files.push_back(MVS_BENCH_DATA "/T" + std::to_string(k) + ".dat");
    return ListTaskFiles(files);
}

// Runs the event loop until Finished is sent, ticking a timer every millisecond; the longest gap in ms.
template <typename TWindow, typename TSignal>
double LongestGap(TWindow& Window, TSignal Finished, const std::function<void()>& Start) {
    QEventLoop loop;
    QObject::connect(&Window, Finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    ticks.start();
    Start();
    loop.exec();
    ticks.stop();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return static_cast<double>(longest) / 1e6;
}

void SearchWindowGap(benchmark::State& State) {
    OptimalSearchWindow form;
    form.SetTaskSet(EightTasks());
    form.show();
    form.findChild<QSpinBox*>("requiredTimeSpinBox")->setValue(SearchMaxRequiredTime);
    double worst = 0;
    for (auto _ : State)
        worst =
            std::max(worst, LongestGap(form, &OptimalSearchWindow::searchFinished, [&] { form.search(); }));
    form.WaitForWorkers();
    State.counters["longest_gap_ms"] = worst;
}
BENCHMARK(SearchWindowGap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void SummaryWindowGap(benchmark::State& State) {
    SummaryWindow form;
    form.SetTaskSet(EightTasks());
    double worst = 0;
    for (auto _ : State) {
        worst = std::max(worst, LongestGap(form, &SummaryWindow::sweepFinished, [&] {
                             // Every showing sweeps.
                             form.hide();
                             form.show();
                         }));
    }
    form.WaitForWorkers();
    State.counters["longest_gap_ms"] = worst;
}
BENCHMARK(SummaryWindowGap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A whole schedule made by hand on the eight tasks, 4 processors and 2 buses, the first ready node taken at
// every decision; the longest take (the replay of every choice before it and the window shown anew).
void PracticeWindowTake(benchmark::State& State) {
    PracticeWindow form;
    TRunConfiguration configuration;
    configuration.CPUCount = 4;
    configuration.BusCount = 2;
    form.SetTaskSet(EightTasks(), configuration);
    form.findChild<QRadioButton*>("scheduleRadioButton")->click();
    form.show();
    auto* take = form.findChild<QPushButton*>("takeButton");
    double longest = 0;
    int takes = 0;
    for (auto _ : State) {
        form.findChild<QPushButton*>("restartButton")->click();
        while (form.Decision()) {
            QElapsedTimer clock;
            clock.start();
            take->click();
            QCoreApplication::processEvents();
            longest = std::max(longest, static_cast<double>(clock.nsecsElapsed()) / 1e6);
            ++takes;
        }
    }
    State.counters["longest_take_ms"] = longest;
    State.counters["takes"] = takes / static_cast<double>(State.iterations());
}
BENCHMARK(PracticeWindowTake)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
