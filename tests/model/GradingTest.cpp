// The grading of a hand-made node table: the answer's reader and the comparison with the run's table.
#include "Grading.h"
#include "Message.h"

#include <gtest/gtest.h>

using namespace mvs;

namespace {

// Two tasks: A.dat with nodes 1 and 2, B.dat with node 1.
TRunTables MadeUpTables() {
    TRunTables tables;
    tables.Nodes = {{1, "A.dat", 1, 1, 0, 10}, {1, "A.dat", 2, 2, 14, 20}, {2, "B.dat", 1, 2, 0, 7}};
    return tables;
}

const std::string Right = "task,node,processor,start,end\nA.dat,1,1,0,10\nA.dat,2,2,14,20\nB.dat,1,2,0,7\n";

struct TRefusedCase {
    const char* Label;
    std::string Text;
    int Line;
    TMessageId Reason;
};

} // namespace

TEST(AnswerReader, TakesEitherSeparatorEitherHeaderQuotesABomAndBlankCells) {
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
            ADD_FAILURE() << "read";
        } catch (const AnswerError& error) {
            EXPECT_EQ(error.Line, c.Line);
            EXPECT_EQ(error.Message.Id, c.Reason);
        }
    }
}

TEST(Grading, RefusesAnUnknownTaskOrNodeAndANodeTwice) {
    const std::string header = "task,node,processor,start,end\n";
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
    EXPECT_EQ(grading.FirstWrong(), &grading.Differences[3]);
}

TEST(Grading, TheTemplateHoldsEveryNodeAndReadsBackAsAllBlank) {
    const std::vector<TCsvRow> rows = AnswerTemplate(MadeUpTables());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (TCsvRow{"task", "node", "processor", "start", "end"}));
    EXPECT_EQ(rows[3], (TCsvRow{"B.dat", "1", "", "", ""}));
    const TGrading grading = GradeAnswer(ParseAnswer(CsvText(rows)), MadeUpTables());
    EXPECT_EQ(grading.Right, 0);
    EXPECT_EQ(grading.Differences.size(), 9u);
    EXPECT_NE(grading.Differences.front().Line, 0);
}
