// The languages: names, and the English of every text the model makes, messages with numbers and names in
// them included.
#include "Language.h"
#include "../HostileFiles.h"
#include "AtomicFile.h"
#include "DecisionSystem.h"
#include "DotFormat.h"
#include "EditableGraph.h"
#include "Errors.h"
#include "Generator.h"
#include "RunTables.h"
#include "TaskFile.h"
#include "TestFiles.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mvs;

namespace {

bool HasCyrillic(const std::string& Text) {
    // Cyrillic letters are U+0400..U+04FF: UTF-8 lead bytes 0xD0..0xD3.
    return std::any_of(Text.begin(), Text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xD0 && byte <= 0xD3;
    });
}

void ExpectEnglish(const std::string& Russian) {
    ASSERT_TRUE(HasCyrillic(Russian)) << "not a Russian text: " << Russian;
    const std::string english = Translated(Russian, TLanguage::English);
    EXPECT_NE(english, Russian);
    EXPECT_FALSE(HasCyrillic(english)) << Russian << "\n -> " << english;
    EXPECT_EQ(Translated(Russian, TLanguage::Russian), Russian);
}

// The message of what Make throws; empty when it throws nothing.
std::string MessageOf(const std::function<void()>& Make) {
    try {
        Make();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

} // namespace

TEST(Language, ParsesItsNamesInAnyCaseAndRefusesOthers) {
    const struct {
        const char* Name;
        bool Known;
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
        TLanguage language = TLanguage::English;
        EXPECT_EQ(ParseLanguage(c.Name, language), c.Known) << c.Name;
        if (c.Known) {
            EXPECT_EQ(language, c.Language) << c.Name;
        }
    }
}

TEST(Language, FillsTemplatesWithWhatTheMessageWasMadeWith) {
    const struct {
        const char* Russian;
        const char* English;
    } cases[] = {
        {"Дуга из узла 3 в узел 2 не ведёт к узлу с большим номером: /tmp/a: b.dat",
         "The arc from node 3 to node 2 does not lead to a node with a higher number: /tmp/a: b.dat"},
        {"Не удалось открыть файл задачи: файл не найден: Grafs/f1.dat",
         "Could not open the task file: file not found: Grafs/f1.dat"},
        // A part of the message is itself a text of the table.
        {"Время узла «a» (атрибут time) вне пределов 0..65535: 70000: x.dot",
         "The time of node «a» (attribute time) is outside 0..65535: 70000: x.dot"},
        {"Число ветвей (width) вне пределов 1..30: 31",
         "The number of branches (width) is outside 1..30: 31"},
        {"Узлов в графе не больше 30: 31-й узел не добавлен",
         "A graph has at most 30 nodes: node 31 not added"},
        {"Объём дуги 1 → 2 — целое от 1 до 255: 0 не принят",
         "The volume of arc 1 → 2 is a whole number from 1 to 255: 0 not accepted"},
        {"Стратегия 3", "Strategy 3"},
        // A file name full of what parts a reason from its file.
        {"Файл задачи пуст: a: b: c: d: e: f: g: h: i: j: k: l: m: n: o: p: q: r: s: t: u: v: w: x: y: z: a: "
         "b: c: d",
         "The task file is empty: a: b: c: d: e: f: g: h: i: j: k: l: m: n: o: p: q: r: s: t: u: v: w: x: y: "
         "z: a: b: c: d"},
        // The Russian of a text it does not know, or with a text it does not know in a placeholder.
        {"Неведомая ошибка", "Неведомая ошибка"},
        {"Неведомая ошибка: a: b: c: d: e: f: g: h: i: j: k: l: m: n: o: p: q: r: s: t: u: v: w: x: y: z: a: "
         "b: c",
         "Неведомая ошибка: a: b: c: d: e: f: g: h: i: j: k: l: m: n: o: p: q: r: s: t: u: v: w: x: y: z: a: "
         "b: c"},
        {"", ""},
        {"Граф содержит цикл", "Граф содержит цикл"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Translated(c.Russian, TLanguage::English), c.English) << c.Russian;
        EXPECT_EQ(Translated(c.Russian, TLanguage::Russian), c.Russian);
    }
}

TEST(Language, EveryNameCaptionAndUnitHasEnglish) {
    std::vector<std::string> texts{ProgramTitle, DiagramTimeUnit};
    for (uint8_t s = 0; s < StrategyCount; ++s)
        texts.push_back(StrategyText(s));
    for (const char* criterion : CriterionTexts)
        texts.push_back(criterion);
    const TRunTables tables;
    for (const auto& rows : {tables.LoadTable(), tables.NodeTable(), tables.TaskTimeTable()})
        for (const std::string& caption : rows.front())
            if (HasCyrillic(caption))
                texts.push_back(caption);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ExpectEnglish(text);
    }
}

TEST(Language, EveryRefusalOfAHostileFileHasEnglish) {
    TTempFolder folder;
    for (const THostileCase& c : HostileCases()) {
        const std::string path = (folder.Path / HostileFileName(c)).string();
        c.Make(path);
        for (const std::string& message : {MessageOf([&] { ReadTask(path); }), MessageOf([&] {
                                               TTestSystem(2, 1, 1, StrategyMinTime, {path}).Run();
                                           })})
            if (!message.empty()) {
                SCOPED_TRACE(c.Name);
                ExpectEnglish(message);
            }
    }
}

TEST(Language, EveryRefusalOfADotFileHasEnglish) {
    const char* const files[] = {
        "digraph { a; b [time=1]; a -> b [volume=1] }",
        "digraph { a [time=1]; b [time=1]; a -> b }",
        "digraph { a [time=x]; b [time=1]; a -> b [volume=1] }",
        "digraph { a [time=1]; b [time=1]; a -> b [volume=256] }",
        "digraph { a [time=1]; b [time=1]; a -> b [volume=1]; a -> b [volume=2] }",
        "digraph { node [time=1]; edge [volume=1]; a -> b; a -> c }",
        "digraph { }",
        "digraph { a [time=1] } digraph { b [time=1] }",
        "",
        "digraph { a [time=1]; b [time=\"<x>\"]; a -> b [volume=1] }",
    };
    std::string many = "digraph { node [time=1];";
    for (int k = 0; k <= MaxNodes; ++k)
        many += " n" + std::to_string(k) + ";";
    std::vector<std::string> texts(std::begin(files), std::end(files));
    texts.push_back(many + " }");
    texts.push_back(std::string("digraph {\0}", 11));
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        const std::string message = MessageOf([&] { ParseDotFile(text, "task.dot"); });
        ASSERT_FALSE(message.empty());
        ExpectEnglish(message);
    }
}

TEST(Language, EveryRunErrorHasEnglish) {
    TTempFolder folder;
    const std::string two = folder.Write("two.dat", {"2", "0 1", "0 0", "1 1"});
    const TTaskSet tasks = ReadTaskSet({two});
    const std::function<void()> runs[] = {
        [&] { TDecisionSystem(0, 0, 0, tasks, DefaultTaskPriorities()); },
        [&] { TDecisionSystem(MaxCPUs + 1, 0, 0, tasks, DefaultTaskPriorities()); },
        [&] { TDecisionSystem(1, MaxBuses + 1, 0, tasks, DefaultTaskPriorities()); },
        [&] { TDecisionSystem(1, 1, 0, TTaskSet{}, DefaultTaskPriorities()); },
        [&] { TDecisionSystem(1, 1, StrategyCount, tasks, DefaultTaskPriorities()); },
        [&] {
            TTaskPriorities priorities = DefaultTaskPriorities();
            priorities[1] = 2;
            TDecisionSystem(1, 1, 0, tasks, priorities);
        },
        [&] { TDecisionSystem(2, 0, 0, tasks, DefaultTaskPriorities()).Run(); },
    };
    for (const auto& run : runs) {
        const std::string message = MessageOf(run);
        ASSERT_FALSE(message.empty());
        ExpectEnglish(message);
    }
}

TEST(Language, EveryRefusalOfTheGeneratorHasEnglish) {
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
            GenerateGraph(F::Chain, options(F::Chain, [](auto& o) { o.Times = {5, 4}; }), 1);
        },
        [&] {
            GenerateGraph(F::Chain, options(F::Chain, [](auto& o) { o.Volumes = {0, 4}; }), 1);
        },
        [&] {
            GenerateGraph(F::Chain, options(F::Chain, [](auto& o) { o.Volumes = {9, 4}; }), 1);
        },
        [&] { GenerateGraph(F::Chain, options(F::Chain, [](auto& o) { o.Ccr = 2000; }), 1); },
        [&] {
            GenerateGraph(F::Chain, options(F::Chain, [](auto& o) { o.Times = {65535, 65535}; }), 1);
        },
        [&] { GenerateDistinctGraphs(F::Chain, DefaultGeneratorOptions(F::Chain), 1, 0); },
        [&] {
            GenerateDistinctGraphs(F::Chain,
                                   options(F::Chain,
                                           [](auto& o) {
                                               o.Times = {1, 1};
                                               o.Volumes = {1, 1};
                                           }),
                                   1, 2);
        },
        [&] { GenerateGraph(static_cast<F>(99), {}, 1); },
    };
    for (size_t k = 0; k < std::size(makes); ++k) {
        const std::string message = MessageOf(makes[k]);
        ASSERT_FALSE(message.empty()) << "refusal " << k;
        SCOPED_TRACE(message);
        ExpectEnglish(message);
    }
}

TEST(Language, EveryRefusalAndRemarkOfTheTaskEditorHasEnglish) {
    TEditableGraph editor;
    std::vector<std::string> texts{editor.Analyse().Problems.front().Text};
    const int a = editor.AddNode(0, 0).NodeId, b = editor.AddNode(0, 0).NodeId,
              c = editor.AddNode(0, 0).NodeId;
    editor.AddArc(a, b);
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
    while (editor.Count() < MaxNodes)
        editor.AddNode(0, 0);
    texts.push_back(editor.AddNode(0, 0).Reason);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ExpectEnglish(text);
    }
}

TEST(Language, AFileThatCannotBeWrittenHasEnglish) {
    std::string error;
    ASSERT_FALSE(WriteFileAtomically("/nonexistent-folder/x.dat", "1", &error));
    ExpectEnglish(error);
}
