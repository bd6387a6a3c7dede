// The decision log worded in English: every sentence and state line of runs that make every kind of event.
#include "RunLogText.h"

#include "DecisionSystem.h"
#include "LoggedRuns.h"
#include "RunTrace.h"
#include "TaskSet.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <set>

using namespace mvs;

namespace {

// Every strategy, several tasks with priorities, a single bus kept busy and no bus at all.
const TLogCase EnglishCases[] = {
    {"F1_min_time", 2, 1, StrategyMinTime, {"F1.dat"}, {}},
    {"forkjoin_max_time", 3, 1, StrategyMaxTime, {"forkjoin.dat"}, {}},
    {"fanout_successors", 4, 2, StrategyMostSuccessors, {"fanout.dat"}, {}},
    {"graph30_crit", 6, 3, StrategyCriticalPath, {"graph30.dat"}, {}},
    {"three_tasks_priorities", 3, 2, StrategyMinTime, {"chain.dat", "diamond.dat", "tree.dat"}, {3, 1, 2}},
    {"eight_tasks_crit",
     6,
     3,
     StrategyCriticalPath,
     {"F1.dat", "chain.dat", "diamond.dat", "fanout.dat", "forkjoin.dat", "pipeline.dat", "tree.dat",
      "unequal.dat"},
     {8, 7, 6, 5, 4, 3, 2, 1}},
};

class RunLogTextEnglish : public ::testing::TestWithParam<TLogCase> {};

// Text with the task names taken out, which may be Cyrillic themselves.
std::string WithoutTaskNames(std::string Text, const TDecisionSystem& System) {
    for (int t = 1; t <= System.TaskCount(); ++t)
        for (size_t at = Text.find(System.TaskName(t)); at != std::string::npos;
             at = Text.find(System.TaskName(t)))
            Text.erase(at, System.TaskName(t).size());
    return Text;
}

// Cyrillic letters are two-byte UTF-8 sequences led by 0xD0 or 0xD1.
bool HasCyrillic(const std::string& Text) {
    for (const char c : Text)
        if (static_cast<unsigned char>(c) == 0xD0 || static_cast<unsigned char>(c) == 0xD1)
            return true;
    return false;
}

// Every sentence, state line, node detail and log table cell of a logged run.
void ExpectEnglish(const TDecisionSystem& System) {
    const TRunLog& log = *System.RunLog();
    ASSERT_FALSE(log.PreliminaryEvents().empty());
    auto expectEnglish = [&](const std::string& Text) {
        EXPECT_FALSE(HasCyrillic(WithoutTaskNames(Text, System))) << Text;
    };
    for (const auto* events : {&log.PreliminaryEvents(), &log.Events()})
        for (const TRunEvent& e : *events) {
            expectEnglish(EventText(System, log, e, TLanguage::English));
            expectEnglish(EventKindText(e.Kind, TLanguage::English));
        }
    const TRunTrace trace(System, log);
    for (int tick = 0; tick <= System.TotalTime(); ++tick)
        for (const std::string& line : TickStateText(System, trace, trace.StateAt(tick), TLanguage::English))
            expectEnglish(line);
    for (int t = 1; t <= System.TaskCount(); ++t)
        for (int v = 1; v <= System.Task(t).NodeCount; ++v)
            for (const std::string& line : NodeDetailText(System, trace, t, v, TLanguage::English))
                expectEnglish(line);
    for (const TCsvRow& row : RunLogTable(System, log, TLanguage::English))
        for (const std::string& cell : row)
            expectEnglish(cell);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Runs, RunLogTextEnglish, ::testing::ValuesIn(EnglishCases),
                         ::testing::PrintToStringParamName());

TEST_P(RunLogTextEnglish, EverySentenceStateAndDetailIsEnglish) {
    ExpectEnglish(*RunOf(GetParam(), true));
}

// No bus: tasks without arcs, one named in Cyrillic, which stays as it is.
TEST(RunLogTextEnglish, NoBusesAndACyrillicTaskName) {
    TTempFolder folder;
    TDecisionSystem system(1, 0, StrategyMaxTime,
                           ReadTaskSet({folder.Write("задача.dat", {"1", "0", "5"}),
                                        folder.Write("solo.dat", {"1", "0", "7"})}));
    system.SetKeepRunLog(true, true);
    system.Run();
    ExpectEnglish(system);
    EXPECT_EQ(EventText(system, *system.RunLog(), system.RunLog()->Events()[1], TLanguage::English),
              "Node 1 of task задача.dat is ready: the entry node");
}

// The English is worded beside the Russian, so each says the same: the numbers of a sentence stay.
TEST_P(RunLogTextEnglish, EnglishSentencesKeepTheRussiansNumbers) {
    const auto system = RunOf(GetParam(), true);
    const TRunLog& log = *system->RunLog();
    auto numbers = [&](const std::string& Text) {
        std::vector<std::string> found;
        const std::string text = WithoutTaskNames(Text, *system);
        for (size_t k = 0; k < text.size();) {
            if (!isdigit(static_cast<unsigned char>(text[k]))) {
                ++k;
                continue;
            }
            const size_t from = k;
            while (k < text.size() && isdigit(static_cast<unsigned char>(text[k])))
                ++k;
            found.push_back(text.substr(from, k - from));
        }
        return found;
    };
    for (const auto* events : {&log.PreliminaryEvents(), &log.Events()})
        for (const TRunEvent& e : *events)
            EXPECT_EQ(numbers(EventText(*system, log, e, TLanguage::English)),
                      numbers(EventText(*system, log, e)))
                << EventText(*system, log, e);
}

// The runs above between them make every kind of event, every way of choosing and every reason to wait, so
// the checks above reach every wording.
TEST(RunLogTextEnglish, TheRunsMakeEveryKindOfEvent) {
    std::set<TRunEventKind> kinds;
    std::set<TTakeRule> rules;
    std::set<TTransferWait> waits;
    std::set<bool> directions;
    for (const TLogCase& c : EnglishCases) {
        const auto system = RunOf(c, true);
        for (const auto* events : {&system->RunLog()->PreliminaryEvents(), &system->RunLog()->Events()})
            for (const TRunEvent& e : *events) {
                kinds.insert(e.Kind);
                if (e.Kind == TRunEventKind::Take)
                    rules.insert(e.Rule);
                if (e.Kind == TRunEventKind::TransferWaiting)
                    waits.insert(e.Wait);
                if (e.Kind == TRunEventKind::TransferStarted && !e.Preliminary)
                    directions.insert(e.Write);
            }
    }
    EXPECT_EQ(kinds.size(), 10U);
    EXPECT_EQ(rules.size(), 4U);
    EXPECT_EQ(waits.size(), 3U);
    EXPECT_EQ(directions.size(), 2U);
}

TEST(RunLogTextEnglish, PassTitlesAndTicks) {
    EXPECT_EQ(PassTitle(true, TLanguage::English), "Preliminary pass");
    EXPECT_EQ(PassTitle(false, TLanguage::English), "Main pass");
    EXPECT_EQ(PassTitle(true), "Предварительный проход");
    EXPECT_EQ(PassTitle(false), "Основной проход");
    EXPECT_EQ(TickText(7, TLanguage::English), "Tick 7");
    EXPECT_EQ(TickText(7), "Такт 7");
}
