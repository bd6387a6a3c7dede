// The languages: names, the tables of every message, and the English of every message the model makes,
// messages made of other messages included.
#include "Language.h"
#include "../HostileFiles.h"
#include "AtomicFile.h"
#include "DecisionSystem.h"
#include "DotFormat.h"
#include "EditableGraph.h"
#include "Errors.h"
#include "Generator.h"
#include "Message.h"
#include "MessageTables.h"
#include "RunTables.h"
#include "TaskFile.h"
#include "TestFiles.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace mvs;

namespace {

// Works on raw bytes without decoding. Continuation bytes are 0x80..0xBF and can't match, and the
// quotes « », the arrow → and the ellipsis start with 0xC2 or 0xE2, so an English text may contain
// them and still count as free of Cyrillic.
bool HasCyrillic(const std::string& Text) {
    // Cyrillic letters are U+0400..U+04FF: UTF-8 lead bytes 0xD0..0xD3.
    return std::any_of(Text.begin(), Text.end(), [](char c) {
        // Where char is signed, 0xD0 reads as -48 and the comparison below would not hold for a
        // single Cyrillic letter.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xD0 && byte <= 0xD3;
    });
}

// Russian as the model always said it, English with no Cyrillic left.
void ExpectBothLanguages(const std::string& Russian, const std::string& English) {
    // Checked first because a text without Cyrillic would make the checks of the English say
    // little: a message that comes out empty fails here.
    EXPECT_TRUE(HasCyrillic(Russian)) << "not a Russian text: " << Russian;
    EXPECT_NE(English, Russian);
    EXPECT_FALSE(HasCyrillic(English)) << Russian << "\n -> " << English;
}

// The trace shows the message in the default language, so a failure inside a loop over many
// messages tells which one it was.
void ExpectEnglish(const TMessage& Message) {
    SCOPED_TRACE(Text(Message));
    ExpectBothLanguages(Text(Message, TLanguage::Russian), Text(Message, TLanguage::English));
}

// What Make throws, worded in both languages; its what() is the Russian. False when it throws nothing.
bool ExpectEnglishError(const std::function<void()>& Make) {
    // The error is caught by reference to the base class, so the thrown object keeps its own type
    // and the message it carries. A copy would be cut down to std::exception, and ErrorText would
    // have nothing to word in English.
    try {
        Make();
    } catch (const std::exception& error) {
        SCOPED_TRACE(error.what());
        EXPECT_EQ(ErrorText(error, TLanguage::Russian), error.what());
        ExpectBothLanguages(error.what(), ErrorText(error, TLanguage::English));
        return true;
    }
    // The result lets a caller insist on a refusal with EXPECT_TRUE. The test of the hostile files
    // ignores it, so a file that is read without an error passes there.
    return false;
}

// The placeholders {1}..{9} of a text, each form of a text "a|b|c" apart.
std::vector<std::set<int>> PlaceholdersOf(const std::string& Text) {
    // There is one form from the start, so a text without "|" gives one set, and so does an empty
    // text. For example "a {1}|b {1} {2}" gives the sets {1} and {1, 2}.
    std::vector<std::set<int>> forms(1);
    for (size_t at = 0; at < Text.size(); ++at) {
        // A brace counts only when the closing one stands two characters later. The numbers go
        // into a set, so their order and repetition don't matter: two languages may put the same
        // values in a different word order.
        if (Text[at] == '|')
            forms.emplace_back();
        else if (Text[at] == '{' && at + 2 < Text.size() && Text[at + 2] == '}')
            forms.back().insert(Text[at + 1] - '0');
    }
    return forms;
}

} // namespace

TEST(Language, ParsesItsNamesInAnyCaseAndRefusesOthers) {
    const struct {
        const char* Name;
        bool Known;
        // Rows of refused names leave this at {}, and the loop does not look at it there.
        TLanguage Language;
    } cases[] = {
        {"ru", true, TLanguage::Russian},
        {"RU", true, TLanguage::Russian},
        {"Russian", true, TLanguage::Russian},
        {"en", true, TLanguage::English},
        {"En", true, TLanguage::English},
        {"ENGLISH", true, TLanguage::English},
        {"", false, {}},
        {"de", false, {}},
        {"eng", false, {}},
        {" en", false, {}},
    };
    for (const auto& c : cases) {
        // Set to English beforehand, so the rows of Russian names pass only if ParseLanguage
        // really writes its result.
        TLanguage language = TLanguage::English;
        EXPECT_EQ(ParseLanguage(c.Name, language), c.Known) << c.Name;
        // What the variable holds after a refused name is not checked, so no caller should count
        // on it.
        if (c.Known) {
            EXPECT_EQ(language, c.Language) << c.Name;
        }
    }
}

// Works in two steps: the first loop files each table's texts by id and counts them, the second
// compares the two tables id by id. The order of the entries inside a table is therefore free.
TEST(Language, EveryTableHasEveryIdOnceWithTheSamePlaceholders) {
    const TMessageTable* const tables[] = {&RussianTexts, &EnglishTexts};
    std::vector<std::string> texts[2];
    for (int t = 0; t < 2; ++t) {
        texts[t].resize(MessageIdCount);
        std::vector<int> seen(MessageIdCount, 0);
        for (const TMessageText& entry : tables[t]->Texts) {
            // An id past the count would write outside both vectors below, so the test stops here
            // instead of going on.
            ASSERT_LT(static_cast<int>(entry.Id), MessageIdCount);
            // Counting, and not just marking, tells both mistakes apart below: 0 is an id the
            // table lacks, 2 an id it has twice.
            ++seen[static_cast<size_t>(entry.Id)];
            texts[t][static_cast<size_t>(entry.Id)] = entry.Text;
        }
        for (int id = 0; id < MessageIdCount; ++id)
            EXPECT_EQ(seen[static_cast<size_t>(id)], 1) << "table " << t << ", id " << id;
    }
    // The languages may have different numbers of plural forms, so forms are not paired up. Every
    // form of both languages is held against the first Russian one, and a placeholder left out of
    // a single form is enough to fail.
    for (int id = 0; id < MessageIdCount; ++id) {
        SCOPED_TRACE(texts[0][static_cast<size_t>(id)]);
        const std::vector<std::set<int>> russian = PlaceholdersOf(texts[0][static_cast<size_t>(id)]);
        const std::vector<std::set<int>> english = PlaceholdersOf(texts[1][static_cast<size_t>(id)]);
        for (const std::set<int>& form : english)
            EXPECT_EQ(form, russian.front()) << "id " << id;
        for (const std::set<int>& form : russian)
            EXPECT_EQ(form, russian.front()) << "id " << id;
        // The raw table text is checked here, before any value is filled in, so Cyrillic that
        // comes from an argument plays no part.
        EXPECT_FALSE(HasCyrillic(texts[1][static_cast<size_t>(id)])) << "id " << id;
    }
}

TEST(Language, FillsPlaceholdersWithValuesAndMessages) {
    using Id = TMessageId;
    // The rows with a nested TMessage show that the language is passed down to the arguments. The
    // cycle row with {1} inside its value would come out changed if a text were scanned again
    // after its values were put in.
    const struct {
        TMessage Message;
        const char* Russian;
        const char* English;
    } cases[] = {
        {{Id::ArcNotForward, {3, 2}},
         "Дуга из узла 3 в узел 2 не ведёт к узлу с большим номером",
         "The arc from node 3 to node 2 does not lead to a node with a higher number"},
        // An argument that is itself a message is worded in the same language.
        {{Id::DotOutside, {TMessage(Id::NodeTimeOf, {"«a»"}), "time", 0, 65535, "70000"}},
         "Время узла «a» (атрибут time) вне пределов 0..65535: 70000",
         "The time of node «a» (attribute time) is outside 0..65535: 70000"},
        {{Id::OptionOutside, {TMessage(Id::OptionBranches), "width", 1, 30, 31}},
         "Число ветвей (width) вне пределов 1..30: 31",
         "The number of branches (width) is outside 1..30: 31"},
        {{Id::EditorTooManyNodes, {30, 31}},
         "Узлов в графе не больше 30: 31-й узел не добавлен",
         "A graph has at most 30 nodes: node 31 not added"},
        {{Id::StrategyNumbered, {3}}, "Стратегия 3", "Strategy 3"},
        // A plain value is shown as it is in every language, placeholders and Cyrillic in it included.
        {{Id::GraphCycle, {"«узел {1}» → «b»"}},
         "Граф содержит цикл: «узел {1}» → «b»",
         "The graph contains a cycle: «узел {1}» → «b»"},
        // A missing argument leaves its place empty.
        {{Id::GraphCycle}, "Граф содержит цикл: ", "The graph contains a cycle: "},
        {{}, "", ""},
        {ListMessage(
             {TMessage(Id::LogNode, {1, "a"}), TMessage(Id::LogNode, {2, "b"}), TMessage(Id::GapCell)}),
         "узел 1 задачи a, узел 2 задачи b, нет", "node 1 of task a, node 2 of task b, none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(c.Message, TLanguage::Russian), c.Russian);
        // Without a language the wording is Russian, which the other tests rely on when they call
        // Text with one argument.
        EXPECT_EQ(Text(c.Message), c.Russian);
        EXPECT_EQ(Text(c.Message, TLanguage::English), c.English);
    }
}

// Russian goes by the last digits: 1, 21 and 101 take the first form, 2, 4 and 22 the second, the
// rest the third. The numbers 11, 12, 14 and 111 are there because their last digit alone would
// choose the wrong form. English has the singular for 1 only, so 21 is "21 ticks".
TEST(Language, CountsTicksAsEachLanguageDoes) {
    const struct {
        int Count;
        const char* Russian;
        const char* English;
    } cases[] = {
        {0, "0 тактов", "0 ticks"},    {1, "1 такт", "1 tick"},          {2, "2 такта", "2 ticks"},
        {4, "4 такта", "4 ticks"},     {5, "5 тактов", "5 ticks"},       {11, "11 тактов", "11 ticks"},
        {12, "12 тактов", "12 ticks"}, {14, "14 тактов", "14 ticks"},    {21, "21 такт", "21 ticks"},
        {22, "22 такта", "22 ticks"},  {111, "111 тактов", "111 ticks"}, {101, "101 такт", "101 ticks"},
    };
    for (const auto& c : cases) {
        const TMessage ticks(TMessageId::LogTicks, {c.Count});
        EXPECT_EQ(Text(ticks, TLanguage::Russian), c.Russian);
        EXPECT_EQ(Text(ticks, TLanguage::English), c.English);
    }
}

TEST(Language, ErrorsSayTheRussianAndCarryTheirMessage) {
    // The name contains ": ", the same mark that joins the message to the name. Code that cut
    // what() apart at a colon would get the wrong name, so the error has to keep its parts
    // separately.
    const TaskFileError file("/tmp/a: b.dat", TMessage(TMessageId::ArcNotForward, {3, 2}));
    EXPECT_STREQ(file.what(), "Дуга из узла 3 в узел 2 не ведёт к узлу с большим номером: /tmp/a: b.dat");
    EXPECT_EQ(ErrorText(file, TLanguage::English),
              "The arc from node 3 to node 2 does not lead to a node with a higher number: /tmp/a: b.dat");
    EXPECT_EQ(file.FileName, "/tmp/a: b.dat");
    EXPECT_EQ(file.Message, TMessage(TMessageId::ArcNotForward, {3, 2}));

    const ConfigurationError configuration(TMessage(TMessageId::UnknownStrategy, {7}));
    // Seen through the standard base class the error must still give its English, as a handler for
    // std::invalid_argument knows no more than this reference does.
    const std::invalid_argument& invalid = configuration;
    EXPECT_STREQ(invalid.what(), "Неизвестная стратегия 7");
    EXPECT_EQ(ErrorText(invalid, TLanguage::English), "Unknown strategy 7");

    // An error that is not the model's says what it says.
    const std::runtime_error other("что-то");
    EXPECT_EQ(ErrorText(other, TLanguage::English), "что-то");
}

TEST(Language, EveryNameCaptionAndUnitHasEnglish) {
    std::vector<TMessage> texts{TMessage(TMessageId::ProgramTitle), TMessage(DiagramTimeUnit)};
    // The constant and the Russian table hold the same title twice, and this line keeps them
    // equal.
    EXPECT_EQ(Text(TMessageId::ProgramTitle), ProgramTitle);
    for (uint8_t s = 0; s < StrategyCount; ++s)
        texts.push_back(StrategyName(s));
    for (int c = 0; c < 3; ++c)
        texts.push_back(CriterionName(c));
    for (const TMessage& text : texts)
        ExpectEnglish(text);
    // Tables of no run are enough, because only the first row of each, its captions, is compared.
    const TRunTables tables;
    // Each pair holds the same table in Russian and English, so column k of one matches column k
    // of the other. Captions without Cyrillic are skipped, since ExpectBothLanguages would reject
    // them as Russian texts.
    for (const auto& [russian, english] :
         {std::pair{tables.LoadTable(), tables.LoadTable(TLanguage::English)},
          std::pair{tables.NodeTable(), tables.NodeTable(TLanguage::English)},
          std::pair{tables.TaskTimeTable(), tables.TaskTimeTable(TLanguage::English)}})
        for (size_t k = 0; k < russian.front().size(); ++k)
            if (HasCyrillic(russian.front()[k]))
                ExpectBothLanguages(russian.front()[k], english.front()[k]);
}

TEST(Language, EveryRefusalOfAHostileFileHasEnglish) {
    TTempFolder folder;
    // Each file is made once and read twice, by the reader alone and on the way into a full run.
    // The second call also covers errors that appear only when the system is built or run with a
    // file the reader accepts.
    for (const THostileCase& c : HostileCases()) {
        const std::string path = (folder.Path / HostileFileName(c)).string();
        c.Make(path);
        SCOPED_TRACE(c.Name);
        ExpectEnglishError([&] { ReadTask(path); });
        ExpectEnglishError([&] { TTestSystem(2, 1, 1, StrategyMinTime, {path}).Run(); });
    }
}

TEST(Language, EveryRefusalOfADotFileHasEnglish) {
    // The less evident rows: the first gives node a no time, the two with three nodes have two
    // exits (b, c) and two entries (a, b), and the unfinished one breaks off after an arrow.
    const char* const files[] = {
        "digraph { a; b [time=1]; a -> b [volume=1] }",
        "digraph { a [time=1]; b [time=1]; a -> b }",
        "digraph { a [time=x]; b [time=1]; a -> b [volume=1] }",
        "digraph { a [time=1]; b [time=1]; a -> b [volume=256] }",
        "digraph { a [time=1]; b [time=1]; a -> b [volume=1]; a -> b [volume=2] }",
        "digraph { node [time=1]; edge [volume=1]; a -> b; a -> c }",
        "digraph { node [time=1]; edge [volume=1]; a -> c; b -> c }",
        "digraph { node [time=1]; edge [volume=1]; a -> b; b -> a }",
        "graph { a [time=1] }",
        "digraph { }",
        "digraph { a [time=1] } digraph { b [time=1] }",
        "digraph { a [time=1]; b [time=1] a -> ",
        "",
        "digraph { a [time=1]; b [time=\"<x>\"]; a -> b [volume=1] }",
    };
    // The loop runs from 0 to MaxNodes inclusive, which makes one node more than a graph may have.
    std::string many = "digraph { node [time=1];";
    for (int k = 0; k <= MaxNodes; ++k)
        many += " n" + std::to_string(k) + ";";
    std::vector<std::string> texts(std::begin(files), std::end(files));
    texts.push_back(many + " }");
    // The length is given because the text has a zero byte inside: 9 characters before it, the
    // byte itself and the brace make 11. Without the length the string would end at the zero.
    texts.push_back(std::string("digraph {\0}", 11));
    for (const std::string& text : texts) {
        // The text with too many nodes is long, so the trace shows just its beginning.
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_TRUE(ExpectEnglishError([&] { ParseDotFile(text, "task.dot"); }));
    }
}

TEST(Language, EveryRunErrorHasEnglish) {
    TTempFolder folder;
    // The lines are the node count, one matrix row per node and the times: an arc of volume 1 from
    // node 1 to node 2, both of time 1.
    const std::string two = folder.Write("two.dat", {"2", "0 1", "0 0", "1 1"});
    const TTaskSet tasks = ReadTaskSet({two});
    // All but the last are refused by the constructor. The last one is built without complaint and
    // fails in Run, when the arc's data needs a bus and there are none.
    const std::function<void()> runs[] = {
        [&] { TDecisionSystem(0, 0, 0, tasks, DefaultTaskPriorities()); },
        [&] { TDecisionSystem(MaxCPUs + 1, 0, 0, tasks, DefaultTaskPriorities()); },
        [&] { TDecisionSystem(1, MaxBuses + 1, 0, tasks, DefaultTaskPriorities()); },
        [&] { TDecisionSystem(1, 1, 0, TTaskSet{}, DefaultTaskPriorities()); },
        [&] { TDecisionSystem(1, 1, StrategyCount, tasks, DefaultTaskPriorities()); },
        [&] {
            TTaskPriorities priorities = DefaultTaskPriorities();
            // Priorities are indexed from 1. In the default list order task 2 already holds slot
            // 2, so two tasks now share it.
            priorities[1] = 2;
            TDecisionSystem(1, 1, 0, tasks, priorities);
        },
        [&] { TDecisionSystem(2, 0, 0, tasks, DefaultTaskPriorities()).Run(); },
    };
    for (const auto& run : runs)
        EXPECT_TRUE(ExpectEnglishError(run));
}

TEST(Language, EveryRefusalOfTheGeneratorHasEnglish) {
    // Starts from the family's defaults and lets Change spoil a single thing, so that the refusal
    // is about that thing and not about an option left unset.
    const auto options = [](TGraphFamily Family, const std::function<void(TGeneratorOptions&)>& Change) {
        TGeneratorOptions o = DefaultGeneratorOptions(Family);
        Change(o);
        return o;
    };
    using F = TGraphFamily;
    const std::function<void()> makes[] = {
        [&] { GenerateGraph(F::Chain, options(F::Chain, [](auto& o) { o.Nodes = 31; }), 1); },
        [&] { GenerateGraph(F::ForkJoin, options(F::ForkJoin, [](auto& o) { o.Width = 0; }), 1); },
        [&] { GenerateGraph(F::ForkJoin, options(F::ForkJoin, [](auto& o) { o.Levels = 0; }), 1); },
        [&] { GenerateGraph(F::ForkJoin, options(F::ForkJoin, [](auto& o) { o.Width = 30; }), 1); },
        [&] { GenerateGraph(F::InTree, options(F::InTree, [](auto& o) { o.Levels = 0; }), 1); },
        [&] { GenerateGraph(F::InTree, options(F::InTree, [](auto& o) { o.Branching = 0; }), 1); },
        [&] { GenerateGraph(F::Diamond, options(F::Diamond, [](auto& o) { o.Rows = 0; }), 1); },
        [&] { GenerateGraph(F::Diamond, options(F::Diamond, [](auto& o) { o.Cols = 0; }), 1); },
        [&] { GenerateGraph(F::Gaussian, options(F::Gaussian, [](auto& o) { o.Size = 8; }), 1); },
        [&] { GenerateGraph(F::Fft, options(F::Fft, [](auto& o) { o.Points = 3; }), 1); },
        [&] { GenerateGraph(F::Layered, options(F::Layered, [](auto& o) { o.Width = 0; }), 1); },
        [&] { GenerateGraph(F::Layered, options(F::Layered, [](auto& o) { o.Jump = 0; }), 1); },
        [&] { GenerateGraph(F::Layered, options(F::Layered, [](auto& o) { o.Density = 2; }), 1); },
        [&] {
            GenerateGraph(F::Chain, options(F::Chain, [](auto& o) { o.Times = {5, 70000}; }), 1);
        },
        [&] {
            // The lower end of the range is above the upper one, though 5 and 4 are both fine as
            // times.
            GenerateGraph(F::Chain, options(F::Chain, [](auto& o) { o.Times = {5, 4}; }), 1);
        },
        [&] {
            // In the matrix a volume of 0 means that there is no arc, so a range of volumes can't
            // begin at 0.
            GenerateGraph(F::Chain, options(F::Chain, [](auto& o) { o.Volumes = {0, 4}; }), 1);
        },
        [&] {
            GenerateGraph(F::Chain, options(F::Chain, [](auto& o) { o.Volumes = {9, 4}; }), 1);
        },
        [&] { GenerateGraph(F::Chain, options(F::Chain, [](auto& o) { o.Ccr = 2000; }), 1); },
        [&] {
            // 65535 is a time that a single node may have, so this refusal concerns the graph as a
            // whole and not one of its nodes.
            GenerateGraph(F::Chain, options(F::Chain, [](auto& o) { o.Times = {65535, 65535}; }), 1);
        },
        [&] { GenerateDistinctGraphs(F::Chain, DefaultGeneratorOptions(F::Chain), 1, 0); },
        [&] {
            GenerateDistinctGraphs(F::Chain,
                                   options(F::Chain,
                                           [](auto& o) {
                                               // With all times and volumes fixed at 1, chains of
                                               // one length are all the same graph, so the 2
                                               // distinct ones asked for can't be found.
                                               o.Times = {1, 1};
                                               o.Volumes = {1, 1};
                                           }),
                                   1, 2);
        },
        [&] { GenerateGraph(static_cast<F>(99), {}, 1); },
    };
    // The lambdas have no names, so the index in the list is what identifies a failing one.
    for (size_t k = 0; k < std::size(makes); ++k)
        EXPECT_TRUE(ExpectEnglishError(makes[k])) << "refusal " << k;
}

TEST(Language, EveryRefusalAndRemarkOfTheTaskEditorHasEnglish) {
    TEditableGraph editor;
    // The editor is still empty here, and that is already a problem it reports.
    std::vector<TMessage> texts{editor.Analyse().Problems.front().Text};
    const int a = editor.AddNode(0, 0).NodeId, b = editor.AddNode(0, 0).NodeId,
              c = editor.AddNode(0, 0).NodeId;
    editor.AddArc(a, b);
    // All ten calls are made before the loop's first pass, and all must be refused. One that
    // succeeded would give an empty reason, which ExpectEnglish rejects, and an arc added to c
    // would change the entries and exits counted below.
    for (const TEditResult& result :
         {editor.AddArc(a, b), editor.AddArc(b, a), editor.AddArc(a, c, 0), editor.RemoveArc(b, c),
          editor.RemoveNode(99), editor.SetTime(a, 70000), editor.SetVolume(a, b, 256),
          editor.SetVolume(a, c, 1), editor.SetTime(99, 1), editor.AddArc(a, 99)})
        texts.push_back(result.Reason);
    // Two entries (a, c) and two exits (b, c).
    for (const TEditorProblem& problem : editor.Analyse().Problems) {
        texts.push_back(problem.Text);
        texts.push_back(problem.Mark);
    }
    // Fills the graph exactly to its limit, so the next AddNode is the one refused.
    while (editor.Count() < MaxNodes)
        editor.AddNode(0, 0);
    texts.push_back(editor.AddNode(0, 0).Reason);
    // A graph past the clock on one processor.
    TEditableGraph heavy;
    // Each time is allowed by itself, but the two nodes in a row need 131070 ticks.
    const int x = heavy.AddNode(0, 0, 65535).NodeId, y = heavy.AddNode(0, 0, 65535).NodeId;
    heavy.AddArc(x, y);
    for (const TEditorProblem& problem : heavy.Analyse().Problems)
        texts.push_back(problem.Text);
    // The sum is 1 for the empty graph, 10 refused edits, 4 for the text and mark of two problems,
    // 1 for the node too many and 1 for the long graph. It keeps the loop below from passing on
    // fewer messages than intended.
    EXPECT_EQ(texts.size(), 17u);
    for (const TMessage& text : texts)
        ExpectEnglish(text);
}

TEST(Language, AFileThatCannotBeWrittenHasEnglish) {
    TMessage error;
    // Stops the test if the write succeeds, since there would be no message to check.
    ASSERT_FALSE(WriteFileAtomically("/nonexistent-folder/x.dat", "1", &error));
    ExpectEnglish(error);
}
