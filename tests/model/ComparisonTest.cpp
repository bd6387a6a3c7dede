// The strategies side by side and their curves over 1..20 processors.
#include "Comparison.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <tuple>

using namespace mvs;

namespace {

// Checks RunComparison, whose result holds each strategy's run on the configuration asked for and,
// per strategy, a curve over 1 to 20 processors. The fixture writes small graphs with known times
// to a temporary folder, so expected totals can be worked out by hand; example files serve where a
// richer graph is needed. Points joins both parts of a result for checks that hold throughout, and
// Direct makes a single run with TDecisionSystem as an independent reference. A run that cannot be
// modelled shows up as a gap with a reason, while wrong arguments and rejected graphs are thrown.
class Comparison : public ::testing::Test {
  protected:
    // Has to stay ahead of the two paths below: members are initialised in declaration order, and
    // their initialisers write into this folder.
    TTempFolder folder;
    std::string single = folder.Write("one.dat", {"1", "0", "10"});
    // The node count, one row of arcs per node, then the node times: node 1 leads to 2 and 3, and
    // both lead to 4. The times 2, 9, 9 and 1 add up to 21.
    std::string fork = folder.Write("fork.dat", {"4", "0 1 1 0", "0 0 0 1", "0 0 0 1", "0 0 0 0", "2 9 9 1"});

    static std::string Example(const std::string& name) { return std::string(MVS_EXAMPLES) + "/" + name; }

    static TTaskSet Tasks(const std::vector<std::string>& files) { return ReadTaskSet(files); }

    // Every point of a result: the four side by side, then the curves.
    static std::vector<TComparisonPoint> Points(const TComparisonResult& r) {
        std::vector<TComparisonPoint> points(r.Strategies.begin(), r.Strategies.end());
        for (const auto& curve : r.Curves)
            points.insert(points.end(), curve.begin(), curve.end());
        return points;
    }

    // Fills in only the total time and the two loads, so callers compare those fields and not
    // whole points. A RunError is not caught here: the configuration must be one that can be
    // modelled.
    static TComparisonPoint Direct(const TTaskSet& tasks, uint8_t strategy, int cpus, int buses) {
        TDecisionSystem system(static_cast<uint8_t>(cpus), static_cast<uint8_t>(buses), strategy, tasks);
        system.Run();
        TComparisonPoint point;
        point.TotalTime = system.TotalTime();
        point.CPULoad = system.CPULoad();
        point.BusLoad = system.BusLoad();
        return point;
    }
};

} // namespace

// The single node of 10 ticks is both the whole work and the longest path, so the bound is 10 / 10
// = 1. Extra processors only dilute the result: with four, efficiency is 0.25 and processor load
// 25. Zero buses do no harm, as nothing is sent.
TEST_F(Comparison, OneTaskOfOneNodeGainsNothingAnywhere) {
    for (int buses : {0, 1, 3}) {
        const TComparisonResult r = RunComparison(Tasks({single}), 4, buses, TBusCurve::Fixed);
        EXPECT_FALSE(r.Cancelled);
        EXPECT_EQ(r.OneProcessorTime, 10);
        EXPECT_EQ(r.UnlimitedTime, 10);
        ASSERT_TRUE(r.SpeedupBound);
        EXPECT_DOUBLE_EQ(*r.SpeedupBound, 1);
        // Each strategy takes 10 ticks, and a tie goes to the lowest number.
        EXPECT_EQ(r.BestStrategy, 0);
        for (const TComparisonPoint& p : Points(r)) {
            // The optional values below are dereferenced, so a gap has to end the test here.
            ASSERT_FALSE(p.Gap()) << p.Reason;
            EXPECT_EQ(p.TotalTime, 10);
            EXPECT_DOUBLE_EQ(*p.Speedup, 1) << int(p.Strategy) << ": " << p.Cpus << " x " << p.Buses;
            EXPECT_DOUBLE_EQ(*p.Efficiency, 1.0 / p.Cpus);
            EXPECT_DOUBLE_EQ(*p.CPULoad, 100.0 / p.Cpus);
        }
    }
}

TEST_F(Comparison, RunsThatCannotBeModelledAreGapsWithTheirReason) {
    const std::string noBuses = "Моделирование не может продолжаться: передача данных невозможна без шин";
    // Without buses the fork's arcs cannot be sent: the four side by side and, with fixed buses, every curve.
    const TComparisonResult fixed = RunComparison(Tasks({fork}), 3, 0, TBusCurve::Fixed);
    // With no time from any strategy there is no best, which is shown as -1.
    EXPECT_EQ(fixed.BestStrategy, -1);
    // Includes the curves' one-processor points: with zero fixed buses they are gaps too.
    for (const TComparisonPoint& p : Points(fixed)) {
        EXPECT_TRUE(p.Gap());
        EXPECT_EQ(p.Buses, 0);
        EXPECT_EQ(Text(p.Reason), noBuses);
        // A gap carries none of the derived figures, so no value can be mistaken for a
        // measurement.
        EXPECT_FALSE(p.Speedup || p.Efficiency || p.CPULoad || p.BusLoad);
    }
    // With as many buses as processors the curves have buses; only the four side by side are gaps.
    const TComparisonResult equal = RunComparison(Tasks({fork}), 3, 0, TBusCurve::Equal);
    // The bus curve setting has no effect on the side-by-side runs, which keep the zero buses
    // asked for.
    for (const TComparisonPoint& p : equal.Strategies)
        EXPECT_EQ(Text(p.Reason), noBuses);
    for (const auto& curve : equal.Curves)
        for (const TComparisonPoint& p : curve) {
            EXPECT_FALSE(p.Gap()) << p.Reason;
            EXPECT_TRUE(p.Reason.Empty());
        }

    // Eight tasks of 10 000 ticks: one processor would need 80 000, past the clock; the rest of the curve
    // is there, and the one-processor time is summed in full width.
    const std::string heavy = folder.Write("heavy.dat", {"1", "0", "10000"});
    const TComparisonResult past =
        RunComparison(Tasks(std::vector<std::string>(8, heavy)), 1, 1, TBusCurve::Fixed);
    // 80000 does not fit in 16 bits, so the sum needs a wider type than that.
    EXPECT_EQ(past.OneProcessorTime, 80000);
    // Finished points on the curves do not count here: the best is picked among the side-by-side
    // runs alone, and on one processor those are gaps.
    EXPECT_EQ(past.BestStrategy, -1);
    for (uint8_t s = 0; s < StrategyCount; ++s) {
        const auto& curve = past.Curves[s];
        EXPECT_EQ(Text(past.Strategies[s].Reason), "Время моделирования превышает 64999 тактов");
        // Index 0 of a curve is one processor, here the same 1 x 1 configuration as the
        // side-by-side run, so the reason must be the same.
        EXPECT_EQ(curve[0].Reason, past.Strategies[s].Reason);
        EXPECT_FALSE(curve[0].TotalTime);
        // Two processors take four tasks each, 4 x 10000 ticks. The speedup is 80000 / 40000 = 2,
        // taken from the summed one-processor time although that run itself is a gap.
        EXPECT_EQ(curve[1].TotalTime, 40000);
        EXPECT_DOUBLE_EQ(*curve[1].Speedup, 2);
        // Index 7 is eight processors, one task for each.
        EXPECT_EQ(curve[7].TotalTime, 10000);
        EXPECT_DOUBLE_EQ(*curve[7].Speedup, 8);
        EXPECT_DOUBLE_EQ(*curve[7].Efficiency, 1);
    }
}

TEST_F(Comparison, ProcessorsBeyondTheWorkFlattenTheCurveAndLowerTheEfficiency) {
    // Three independent tasks of one node: three processors run them all at once, more have nothing to do.
    const TComparisonResult r = RunComparison(Tasks({single, single, single}), 2, 1, TBusCurve::Fixed);
    ASSERT_TRUE(r.SpeedupBound);
    // Work of 30 ticks over a longest path of 10.
    EXPECT_DOUBLE_EQ(*r.SpeedupBound, 3);
    for (const auto& curve : r.Curves) {
        EXPECT_EQ(curve[0].TotalTime, 30);
        // One of the two processors has to run two of the three tasks, hence 20 ticks and not 15.
        EXPECT_EQ(curve[1].TotalTime, 20);
        for (int p = 3; p <= ComparisonMaxCPUs; ++p) {
            const TComparisonPoint& point = curve[static_cast<size_t>(p - 1)];
            EXPECT_EQ(point.TotalTime, 10) << p;
            EXPECT_DOUBLE_EQ(*point.Speedup, *r.SpeedupBound);
            // The speedup stays at 3 while the divisor grows: 1 at three processors, 0.15 at
            // twenty.
            EXPECT_DOUBLE_EQ(*point.Efficiency, 3.0 / p);
            // The small margin lets the speedup equal the ideal, as it may at three processors,
            // while still catching one above it.
            EXPECT_LT(*point.Speedup, IdealSpeedup(p) + 1e-9);
        }
    }
    // A graph: its curve stops falling where the width of the graph is used up, never below the critical
    // path's bound.
    const TComparisonResult f = RunComparison(Tasks({Example("forkjoin.dat")}), 2, 2, TBusCurve::Equal);
    for (const auto& curve : f.Curves) {
        // The time at the far end of the curve serves as the level that the curve should already
        // have reached earlier.
        const int flat = *curve[ComparisonMaxCPUs - 1].TotalTime;
        EXPECT_LT(flat, *curve[0].TotalTime);
        for (int p = 2; p <= ComparisonMaxCPUs; ++p) {
            const TComparisonPoint& point = curve[static_cast<size_t>(p - 1)];
            // No number of processors beats the time with unlimited ones, which is also what caps
            // the speedup on the next line.
            EXPECT_GE(*point.TotalTime, f.UnlimitedTime);
            EXPECT_LE(*point.Speedup, *f.SpeedupBound);
            EXPECT_LE(*point.Efficiency, *curve[0].Efficiency);
        }
        // Index 12 is thirteen processors. The time there already equals that of twenty, so the
        // seven more only lower the efficiency.
        EXPECT_EQ(*curve[12].TotalTime, flat);
        EXPECT_LT(*curve[ComparisonMaxCPUs - 1].Efficiency, *curve[12].Efficiency);
    }
}

TEST_F(Comparison, TheBestIsTheShortestTimeAndTiesGoToTheLowerStrategy) {
    struct TCase {
        const char* File;
        int Cpus, Buses;
        int Best;
        // A strategy with the best's time but a higher number, or -1.
        int Tied;
    };
    for (const TCase& c : {TCase{"F1.dat", 2, 1, 0, 3}, TCase{"forkjoin.dat", 2, 2, 1, 3},
                           TCase{"tree.dat", 2, 1, 2, -1}, TCase{"forkjoin.dat", 4, 1, 3, -1}}) {
        SCOPED_TRACE(std::string(c.File) + " " + std::to_string(c.Cpus) + " x " + std::to_string(c.Buses));
        const TComparisonResult r =
            RunComparison(Tasks({Example(c.File)}), c.Cpus, c.Buses, TBusCurve::Fixed);
        EXPECT_EQ(r.BestStrategy, c.Best);
        // Dereferenced without a check: the configurations in the table are ones that each
        // strategy can run.
        const int best = *r.Strategies[static_cast<size_t>(c.Best)].TotalTime;
        for (uint8_t s = 0; s < StrategyCount; ++s) {
            const int time = *r.Strategies[s].TotalTime;
            // Strategies below the best must be strictly slower, or the tie would have gone to
            // them; those above may equal it. For forkjoin.dat on 2 x 2 the best is 1, so 0 has to
            // be slower, 3 has the same time and 2 is not faster.
            if (s == c.Tied) {
                EXPECT_EQ(time, best);
            } else if (s < c.Best) {
                EXPECT_GT(time, best);
            } else {
                EXPECT_GE(time, best);
            }
        }
    }
}

TEST_F(Comparison, FixedBusesAreCutToTheProcessorsAndEqualOnesFollowThem) {
    const TTaskSet tasks = Tasks({Example("diamond.dat"), fork});
    const TComparisonResult fixed = RunComparison(tasks, 2, 3, TBusCurve::Fixed);
    const TComparisonResult equal = RunComparison(tasks, 2, 3, TBusCurve::Equal);
    for (uint8_t s = 0; s < StrategyCount; ++s) {
        // Side by side: exactly the configuration asked for, more buses than processors included.
        EXPECT_EQ(fixed.Strategies[s].Buses, 3);
        // Compares whole points: the choice of bus curve must leave the side-by-side part
        // untouched.
        EXPECT_EQ(fixed.Strategies[s], equal.Strategies[s]);
        for (int p = 1; p <= ComparisonMaxCPUs; ++p) {
            const TComparisonPoint& f = fixed.Curves[s][static_cast<size_t>(p - 1)];
            const TComparisonPoint& e = equal.Curves[s][static_cast<size_t>(p - 1)];
            EXPECT_EQ(f.Strategy, s);
            EXPECT_EQ(f.Cpus, p);
            // With three fixed buses, the curve has 2 buses at two processors and still 3 at
            // seven.
            EXPECT_EQ(f.Buses, std::min(p, 3));
            EXPECT_EQ(e.Buses, p);
            // Up to three processors both curves have p buses, so they describe the same
            // configuration and must give the same point.
            if (p <= 3) {
                EXPECT_EQ(f, e) << p;
            }
        }
    }
    // Zero fixed buses stay zero and are not raised to one.
    EXPECT_EQ(CurveBusCount(TBusCurve::Fixed, 7, 0), 0);
    // The points are the runs of those configurations.
    for (const auto& [s, p] : {std::pair{0, 1}, {1, 2}, {3, 3}, {2, 8}, {3, 20}})
        for (const TComparisonResult* r : {&fixed, &equal}) {
            const TComparisonPoint& point = r->Curves[static_cast<size_t>(s)][static_cast<size_t>(p - 1)];
            // Takes the buses from the point itself, since the curves differ further on: at eight
            // processors the fixed one has 3 and the equal one 8.
            const TComparisonPoint direct = Direct(tasks, static_cast<uint8_t>(s), p, point.Buses);
            EXPECT_EQ(point.TotalTime, direct.TotalTime) << s << ": " << p << " x " << point.Buses;
            EXPECT_EQ(point.CPULoad, direct.CPULoad);
            EXPECT_EQ(point.BusLoad, direct.BusLoad);
        }
    EXPECT_EQ(BusCurveFromName("fixed"), TBusCurve::Fixed);
    EXPECT_EQ(BusCurveFromName(BusCurveName(TBusCurve::Equal)), TBusCurve::Equal);
    // Names are matched with regard to case: the capital letter makes this one unknown.
    EXPECT_FALSE(BusCurveFromName("Equal"));
}

// The threads change nothing: the points, the best and its ties are those of the runs taken in order.
TEST_F(Comparison, OneThreadAndManyGiveTheSameAnswers) {
    // The order matters, as the loop below takes the first one, three or all six of these files.
    const std::vector<std::string> examples = {Example("F1.dat"),
                                               Example("tree.dat"),
                                               Example("forkjoin.dat"),
                                               Example("diamond.dat"),
                                               fork,
                                               single};
    for (size_t count : {1, 3, 6})
        for (const auto& [cpus, buses, curve] :
             {std::tuple{2, 2, TBusCurve::Fixed}, {4, 1, TBusCurve::Equal}, {3, 0, TBusCurve::Equal}}) {
            const TTaskSet tasks = Tasks({examples.begin(), examples.begin() + static_cast<long>(count)});
            // The last argument holds the number of jobs and a stop token: one job here, sixteen
            // in the next call, with nothing to stop either.
            const TComparisonResult one = RunComparison(tasks, cpus, buses, curve, {}, {1, {}});
            const TComparisonResult many = RunComparison(tasks, cpus, buses, curve, {}, {16, {}});
            // Compares complete results, so a point stored in the wrong place by a thread would
            // show as well as a wrong value.
            EXPECT_TRUE(one == many) << count << " tasks, " << cpus << " x " << buses;
            EXPECT_FALSE(many.Cancelled);
        }
}

TEST_F(Comparison, ProgressCountsEveryRunAndAStopCancels) {
    for (int jobs : {1, 4}) {
        // Collects strategy, processors and buses. A run reported twice would raise the call count
        // but not the size of this set.
        std::set<std::tuple<int, int, int>> seen;
        int calls = 0;
        RunComparison(Tasks({fork}), 5, 0, TBusCurve::Equal,
                      [&](uint8_t s, int cpus, int buses, int done) {
                          // done counts from 1 without gaps. The plain counter also relies on the
                          // calls not overlapping, even with four jobs.
                          EXPECT_EQ(done, ++calls);
                          seen.insert({s, cpus, buses});
                      },
                      {jobs, {}});
        // Gaps are results too: the four without buses are counted.
        EXPECT_EQ(calls, ComparisonRunCount) << jobs;
        EXPECT_EQ(seen.size(), static_cast<size_t>(ComparisonRunCount)); // 5 x 5 is not a curve's point

        // Made anew for each job count, because a stop once requested cannot be taken back.
        std::stop_source stop;
        int stopped = 0;
        const TComparisonResult r = RunComparison(Tasks({fork}), 2, 1, TBusCurve::Fixed,
                                                  [&](uint8_t, int, int, int done) {
                                                      ++stopped;
                                                      // The request comes from inside the callback, at the
                                                      // fifth report, so the exact count below holds for
                                                      // one job and for four.
                                                      if (done == 5)
                                                          stop.request_stop();
                                                  },
                                                  {jobs, stop.get_token()});
        EXPECT_TRUE(r.Cancelled) << jobs;
        EXPECT_EQ(stopped, 5); // nothing is reported after the stop
        // Even where some strategies had finished, a cancelled comparison names no best.
        EXPECT_EQ(r.BestStrategy, -1);
    }
}

// Shows where the line to gaps runs: more than 20 processors or buses, or an empty task set, is a
// caller's mistake and ends the whole comparison.
TEST_F(Comparison, WhatIsNotAGapIsThrown) {
    EXPECT_THROW(RunComparison(Tasks({fork}), 21, 1, TBusCurve::Fixed), std::invalid_argument);
    EXPECT_THROW(RunComparison(Tasks({fork}), 2, 21, TBusCurve::Fixed), std::invalid_argument);
    EXPECT_THROW(RunComparison(TTaskSet{}, 2, 1, TBusCurve::Fixed), std::invalid_argument);
    // A graph whose one-processor time passes the clock is rejected by the analysis, before any run.
    const std::string huge = folder.Write("huge.dat", {"2", "0 1", "0 0", "65000 1000"});
    TTaskSet listed = ListTaskFiles({huge});
    // Listing and reloading stand outside the EXPECT_THROW, so they have to accept the graph and
    // leave the exception to RunComparison.
    listed = ReloadTaskSet(listed, false);
    EXPECT_THROW(RunComparison(listed, 2, 1, TBusCurve::Fixed), TaskFileError);
}
