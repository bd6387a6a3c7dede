// The grading of a hand-made node table (the answer's reader and the comparison with the run's table) and of
// a hand-made schedule.
#include "Grading.h"
#include "Message.h"
#include "TaskSet.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace mvs;

namespace {

// Two tasks: A.dat with nodes 1 and 2, B.dat with node 1.
TRunTables MadeUpTables() {
    // Fields in order are slot, task name, node, processor, start and end. Slot, task and node
    // identify a row; the last three are what gets graded, so three rows make nine cells.
    TRunTables tables;
    tables.Nodes = {{1, "A.dat", 1, 1, 0, 10}, {1, "A.dat", 2, 2, 14, 20}, {2, "B.dat", 1, 2, 0, 7}};
    return tables;
}

// Agrees with MadeUpTables in each cell. The two must change together, or the fully right grading
// below no longer holds.
const std::string Right = "task,node,processor,start,end\nA.dat,1,1,0,10\nA.dat,2,2,14,20\nB.dat,1,2,0,7\n";

struct TRefusedCase {
    const char* Label;
    std::string Text;
    int Line;
    TMessageId Reason;
};

} // namespace

TEST(AnswerReader, TakesEitherSeparatorEitherHeaderQuotesABomAndBlankCells) {
    // The last text also ends without a line break and has a line of two spaces, so neither may
    // add or lose a row.
    const std::vector<std::pair<const char*, std::string>> answers = {
        {"plain", Right},
        {"semicolons, Russian captions, CR LF, a BOM",
         "\xEF\xBB\xBFЗадача;Узел;Процессор;Начало;Окончание\r\nA.dat;1;1;0;10\r\nA.dat;2;2;14;20\r\n"
         "B.dat;1;2;0;7\r\n"},
        {"English captions in capitals, quotes, blanks and blank lines",
         "TASK, Node ,Processor,Start,END\n\n\"A.dat\", 1 ,1,0,10\nA.dat,2,2,14,20\n  \n\"B.dat\",1,2,0,7"},
    };
    for (const auto& [label, text] : answers) {
        SCOPED_TRACE(label);
        const std::vector<TAnswerRow> rows = ParseAnswer(text);
        // ASSERT rather than EXPECT, because rows[2] is read next.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[2].Task, "B.dat");
        EXPECT_EQ(rows[2].Node, 1);
        EXPECT_EQ(rows[2].End, 7);
        const TGrading grading = GradeAnswer(rows, MadeUpTables());
        EXPECT_EQ(grading.Right, 9);
        EXPECT_EQ(grading.All, 9);
        EXPECT_TRUE(grading.AllRight());
        EXPECT_EQ(grading.FirstWrong(), nullptr);
    }
    // Processor and end are blank while start is a written 0. The reader has to keep "no value"
    // apart from zero, as grading reports the two differently.
    const std::vector<TAnswerRow> blank = ParseAnswer("task,node,processor,start,end\nA.dat,1,,0,\n");
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_EQ(blank[0].Line, 2);
    EXPECT_FALSE(blank[0].CPU);
    EXPECT_EQ(blank[0].Start, 0);
    EXPECT_FALSE(blank[0].End);
}

TEST(AnswerReader, RefusesWhatIsNotANodeTableWithItsLine) {
    const std::string header = "task,node,processor,start,end\n";
    const std::vector<TRefusedCase> cases = {
        {"empty file", "", 1, TMessageId::AnswerEmpty},
        {"only blank lines", "\n \r\n", 1, TMessageId::AnswerEmpty},
        {"wrong columns", "task,node,cpu,start,end\nA.dat,1,1,0,10\n", 1, TMessageId::AnswerHeader},
        {"a column too few", "task,node,processor,start\n", 1, TMessageId::AnswerHeader},
        {"columns in another order", "node,task,processor,start,end\n", 1, TMessageId::AnswerHeader},
        {"no header", "A.dat,1,1,0,10\n", 1, TMessageId::AnswerHeader},
        {"a short row", header + "A.dat,1,1,0\n", 2, TMessageId::AnswerCellCount},
        {"a long row", header + "A.dat,1,1,0,10,3\n", 2, TMessageId::AnswerCellCount},
        {"text in a number", header + "A.dat,1,1,zero,10\n", 2, TMessageId::AnswerNotNumber},
        {"a fraction", header + "A.dat,1,1,0,10.5\n", 2, TMessageId::AnswerNotNumber},
        {"a negative number", header + "A.dat,1,-1,0,10\n", 2, TMessageId::AnswerNotNumber},
        {"a blank node", header + "A.dat,,1,0,10\n", 2, TMessageId::AnswerNotNumber},
        {"no task", header + ",1,1,0,10\n", 2, TMessageId::AnswerNoTask},
        {"the line counts blank lines", header + "\nA.dat,1,1,0,10\n\nA.dat,x,1,0,10\n", 5,
         TMessageId::AnswerNotNumber},
    };
    for (const TRefusedCase& c : cases) {
        SCOPED_TRACE(c.Label);
        try {
            ParseAnswer(c.Text);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test through the framework.
            ADD_FAILURE() << "read";
        } catch (const AnswerError& error) {
            EXPECT_EQ(error.Line, c.Line);
            EXPECT_EQ(error.Message.Id, c.Reason);
        }
    }
}

TEST(Grading, RefusesAnUnknownTaskOrNodeAndANodeTwice) {
    const std::string header = "task,node,processor,start,end\n";
    // These texts are well formed and pass ParseAnswer; only the comparison with the run's tables
    // can refuse them. In the last case the repeated row gives processor 1 where the first gave 2,
    // so a duplicate is judged by task and node alone, and the later row's line, 4, is reported.
    const std::vector<TRefusedCase> cases = {
        {"unknown task", header + "A.dat,1,1,0,10\nC.dat,1,1,0,10\n", 3, TMessageId::AnswerUnknownTask},
        {"a task by its path, not its name", header + "Grafs/A.dat,1,1,0,10\n", 2,
         TMessageId::AnswerUnknownTask},
        {"unknown node", header + "B.dat,2,1,0,10\n", 2, TMessageId::AnswerUnknownNode},
        {"a node twice", header + "A.dat,2,2,14,20\nB.dat,1,2,0,7\nA.dat,2,1,14,20\n", 4,
         TMessageId::AnswerNodeTwice},
    };
    for (const TRefusedCase& c : cases) {
        SCOPED_TRACE(c.Label);
        try {
            // Both steps throw AnswerError, so the expected Reason is what shows that the refusal
            // came from the right one.
            GradeAnswer(ParseAnswer(c.Text), MadeUpTables());
            ADD_FAILURE() << "graded";
        } catch (const AnswerError& error) {
            EXPECT_EQ(error.Line, c.Line);
            EXPECT_EQ(error.Message.Id, c.Reason);
        }
    }
}

TEST(Grading, ListsEveryWrongBlankOrMissingCellWithTheRunsValueAndFindsTheEarliest) {
    // Rows out of order; A.dat 2 has a wrong processor and a blank end, B.dat 1 is missing.
    const TGrading grading = GradeAnswer(
        ParseAnswer("task,node,processor,start,end\nA.dat,2,1,14,\nA.dat,1,1,0,11\n"), MadeUpTables());
    // The total comes from the run's three nodes, not from the two rows given. Right are the
    // processor and start of A.dat 1 and the start of A.dat 2, which makes 3 and leaves 6
    // differences.
    EXPECT_EQ(grading.All, 9);
    EXPECT_EQ(grading.Right, 3);
    ASSERT_EQ(grading.Differences.size(), 6u);
    // In the table's order: A.dat 1's end, A.dat 2's processor and end, then B.dat 1's three cells.
    const TCellDifference& end1 = grading.Differences[0];
    EXPECT_EQ(end1.Line, 3);
    EXPECT_EQ(end1.Node, 1);
    EXPECT_EQ(end1.Column, TAnswerColumn::End);
    EXPECT_EQ(end1.Given, 11);
    EXPECT_EQ(end1.Expected, 10);
    const TCellDifference& cpu2 = grading.Differences[1];
    EXPECT_EQ(cpu2.Line, 2);
    EXPECT_EQ(cpu2.Column, TAnswerColumn::Processor);
    EXPECT_EQ(cpu2.Given, 1);
    EXPECT_EQ(cpu2.Expected, 2);
    // A blank cell carries no given value, but the run's value is still supplied.
    EXPECT_FALSE(grading.Differences[2].Given);
    EXPECT_EQ(grading.Differences[2].Expected, 20);
    for (size_t k = 3; k < 6; ++k) {
        EXPECT_EQ(grading.Differences[k].Line, 0);
        EXPECT_EQ(grading.Differences[k].Task, "B.dat");
        EXPECT_EQ(grading.Differences[k].Slot, 2);
        EXPECT_FALSE(grading.Differences[k].Given);
    }
    // B.dat 1 starts at 0, before A.dat 1 ends at 10: the run decided it first.
    ASSERT_NE(grading.FirstWrong(), nullptr);
    // Compares addresses: the result points into Differences, so it must not outlive the grading.
    // Among the three cells of B.dat 1 the first listed is chosen.
    EXPECT_EQ(grading.FirstWrong(), &grading.Differences[3]);
}

TEST(Grading, TheTemplateHoldsEveryNodeAndReadsBackAsAllBlank) {
    const std::vector<TCsvRow> rows = AnswerTemplate(MadeUpTables());
    // One header row and one row for each of the three nodes.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (TCsvRow{"task", "node", "processor", "start", "end"}));
    EXPECT_EQ(rows[3], (TCsvRow{"B.dat", "1", "", "", ""}));
    // The round trip through CsvText and ParseAnswer ties the template to the reader: a header or
    // separator the reader does not accept would throw here.
    const TGrading grading = GradeAnswer(ParseAnswer(CsvText(rows)), MadeUpTables());
    EXPECT_EQ(grading.Right, 0);
    EXPECT_EQ(grading.Differences.size(), 9u);
    EXPECT_NE(grading.Differences.front().Line, 0);
}

namespace {

// The order matters: F1.dat with 6 nodes takes slot 1 and chain.dat with 7 nodes slot 2, and the
// row counts and line numbers below rest on it.
TTaskSet ScheduleTasks() {
    return ReadTaskSet({std::string(MVS_EXAMPLES) + "/F1.dat", std::string(MVS_EXAMPLES) + "/chain.dat"});
}

TRunTables TablesOf(const TTaskSet& Tasks, uint8_t Strategy) {
    // Two processors, which is why processor 3 is refused below and the work is halved. The system
    // has to run before its tables are made.
    TDecisionSystem system(2, 1, Strategy, Tasks);
    system.Run();
    return MakeRunTables(system, DefaultTaskPriorities());
}

// Every node of the tasks on processor Cpu in number order, each task after the other.
std::string AllOn(int Cpu, const TTaskSet& Tasks, const std::string& Header = "processor,task,node") {
    // The schedule tests rely on number order putting predecessors first in both example tasks;
    // otherwise the schedule would stall.
    std::string text = Header + "\n";
    for (const TTask& task : Tasks.Tasks)
        for (int n = 1; n <= task.Graph.NodeCount; ++n)
            text += std::to_string(Cpu) + "," + task.Name + "," + std::to_string(n) + "\n";
    return text;
}

} // namespace

TEST(ScheduleGrading, ReadsEitherHeaderAndCarriesOutAScheduleBesideTheStrategies) {
    const TTaskSet tasks = ScheduleTasks();
    const TRunTables tables = TablesOf(tasks, StrategyMinTime);
    std::string semicolons = AllOn(2, tasks, "\xEF\xBB\xBFПроцессор;Задача;Узел");
    // The header already has semicolons; this converts the data rows, and works because no task
    // name here contains a comma.
    std::replace(semicolons.begin(), semicolons.end(), ',', ';');
    for (const std::string& text : {AllOn(2, tasks), semicolons, AllOn(2, tasks, "Processor, TASK ,Node")}) {
        const std::vector<TScheduleRow> rows = ParseSchedule(text);
        ASSERT_EQ(rows.size(), 13u);
        EXPECT_EQ(rows[12].Line, 14);
        EXPECT_EQ(rows[12].CPU, 2);
        EXPECT_EQ(rows[12].Task, "chain.dat");
        EXPECT_EQ(rows[12].Node, 7);
    }
    const TScheduleGrading grading =
        GradeSchedule(ParseSchedule(AllOn(2, tasks)), tasks, DefaultTaskPriorities(), tables);
    // Must stop the test on failure, because System is dereferenced below and is empty for a
    // schedule that cannot be carried out.
    ASSERT_TRUE(grading.Feasible());
    // One processor runs everything, its transfers too, as on one processor.
    long work = 0;
    for (const TTask& task : tasks.Tasks)
        for (int n = 1; n <= task.Graph.NodeCount; ++n)
            work += task.Graph.Nodes[n].Time;
    EXPECT_EQ(grading.TotalTime, tables.OneProcessorTime);
    // Half the work rounded up: 13 units on two processors would give 7.
    EXPECT_EQ(grading.WorkPerProcessor, (work + 1) / 2);
    EXPECT_EQ(grading.CriticalPath, tables.UnlimitedTime);
    // Checks that the nodes of F1.dat, in slot 1, stayed on the processor the schedule named
    // instead of being placed by a strategy.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(grading.System->Node(1, n).CPU, 2);
    // Each strategy's time must equal that of a separate run on the same tasks. The plus sign
    // prints the uint8_t as a number, not as a character.
    for (uint8_t s = 0; s < StrategyCount; ++s)
        EXPECT_EQ(grading.StrategyTimes[s], TablesOf(tasks, s).TotalTime) << +s;
}

TEST(ScheduleGrading, SaysWhyAScheduleCannotBeCarriedOut) {
    const TTaskSet tasks = ScheduleTasks();
    const TRunTables tables = TablesOf(tasks, StrategyMinTime);
    // All nodes except node 1 of F1.dat, 12 rows in all. Each case below adds that node in its own
    // way, or leaves it out.
    const std::string rest = "1,F1.dat,2\n1,F1.dat,3\n1,F1.dat,4\n1,F1.dat,5\n1,F1.dat,6\n1,chain.dat,1\n"
                             "1,chain.dat,2\n1,chain.dat,3\n1,chain.dat,4\n1,chain.dat,5\n1,chain.dat,6\n"
                             "1,chain.dat,7\n";
    const std::string header = "processor,task,node\n";
    struct TCase {
        const char* Label;
        std::string Text;
        TMessage Problem;
    };
    const std::vector<TCase> cases = {
        {"no such processor", header + "3,F1.dat,1\n" + rest, {TMessageId::ScheduleNoProcessor, {2, 3, 2}}},
        {"a node on two processors",
         header + "1,F1.dat,1\n" + rest + "2,F1.dat,1\n",
         {TMessageId::ScheduleTwoProcessors, {1, "F1.dat", 1, 2, 2, 15}}},
        {"a node twice on one processor",
         header + "1,F1.dat,1\n" + rest + "1,F1.dat,1\n",
         {TMessageId::ScheduleTwiceOnProcessor, {1, "F1.dat", 1, 2, 15}}},
        {"a node on no processor", header + rest, {TMessageId::ScheduleNodeMissing, {1, "F1.dat"}}},
        {"a node before its predecessor",
         header + rest + "1,F1.dat,1\n",
         {TMessageId::ScheduleStallOwn, {1, 2, "F1.dat", 2, 1, 14}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        const TScheduleGrading grading =
            GradeSchedule(ParseSchedule(c.Text), tasks, DefaultTaskPriorities(), tables);
        ASSERT_EQ(grading.Problems.size(), 1u) << Text(grading.Problems.front());
        // Comparing the finished texts checks the message's arguments as well as its id.
        EXPECT_EQ(Text(grading.Problems.front()), Text(c.Problem));
        EXPECT_FALSE(grading.System);
        // The strategies are timed even when the schedule itself fails.
        EXPECT_TRUE(grading.StrategyTimes[StrategyMinTime].has_value());
    }
    // Unreadable text and unknown names throw with a line, whereas the cases above are read
    // completely and reported in Problems. Node 30 is unknown because F1.dat ends at node 6.
    const std::vector<TRefusedCase> refused = {
        {"an answer's header", "task,node,processor,start,end\n", 1, TMessageId::ScheduleHeader},
        {"an unknown task", header + "1,T9.dat,1\n", 2, TMessageId::AnswerUnknownTask},
        {"an unknown node", header + "1,F1.dat,1\n1,F1.dat,30\n", 3, TMessageId::AnswerUnknownNode},
        {"text in a number", header + "one,F1.dat,1\n", 2, TMessageId::AnswerNotNumber},
        {"a row too short", header + "1,F1.dat\n", 2, TMessageId::AnswerCellCount},
    };
    for (const TRefusedCase& c : refused) {
        SCOPED_TRACE(c.Label);
        try {
            GradeSchedule(ParseSchedule(c.Text), tasks, DefaultTaskPriorities(), tables);
            ADD_FAILURE() << "not refused";
        } catch (const AnswerError& error) {
            EXPECT_EQ(error.Line, c.Line);
            EXPECT_EQ(error.Message.Id, c.Reason);
        }
    }
}
