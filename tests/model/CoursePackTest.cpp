// A course pack's model: class lists as spreadsheets write them, variants from (seed, id), the quiz's pieces.
#include "CoursePack.h"
#include "Errors.h"
#include "TaskFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace mvs;

namespace {

// Keeps the list order, so one comparison checks both which students were read and their sequence.
std::vector<std::string> Ids(const std::vector<TStudent>& Students) {
    std::vector<std::string> ids;
    for (const TStudent& s : Students)
        ids.push_back(s.Id);
    return ids;
}

// Class(3) gives s1, s2, s3 with first fields 2, 3, 4, as if they stood below a one-line header. A
// smaller class is the beginning of a larger one with the same prefix.
std::vector<TStudent> Class(int Count, const std::string& Prefix = "s") {
    std::vector<TStudent> students;
    for (int k = 1; k <= Count; ++k)
        students.push_back({k + 1, Prefix + std::to_string(k), "Student " + std::to_string(k)});
    return students;
}

// Joins everything drawn for a variant and leaves the student out, so keys compare the draw and
// not its owner. The slashes keep neighbouring numbers apart: 1 and 12 cannot read as 11 and 2.
std::string Key(const TVariant& v) {
    return TaskFileText(v.Graph) + "/" + std::to_string(v.Cpus) + "/" + std::to_string(v.Buses) + "/" +
           std::to_string(v.Strategy);
}

} // namespace

TEST(ClassList, ReadsWhatSpreadsheetsWrite) {
    struct TCase {
        const char* What;
        std::string Text;
        std::vector<std::string> Ids;
        std::vector<std::string> Names;
    };
    // In the second case the separator is a semicolon, so the comma must stay inside the name. In
    // the fourth, a line of blanks counts as empty, the third cell is dropped, and "r " and " Rose
    // " lose their outer spaces.
    const std::vector<TCase> cases = {
        {"commas, LF", "id,name\na1,Ann\nb2,Bob\n", {"a1", "b2"}, {"Ann", "Bob"}},
        {"a BOM, semicolons, CR LF",
         "\xEF\xBB\xBFid;ФИО\r\nivanov;Иванов, Иван\r\n",
         {"ivanov"},
         {"Иванов, Иван"}},
        {"quotes with a separator and a doubled quote",
         "id,name\n\"x-1\",\"Smith, \"\"Jo\"\"\"\n",
         {"x-1"},
         {"Smith, \"Jo\""}},
        {"an empty name, blank lines, more cells",
         "\nid,name,group\n\nq,,A\n  \nr , Rose ,B\n",
         {"q", "r"},
         {"", "Rose"}},
        {"Cyrillic ids, no final line end", "id,name\nпетров.п,Пётр", {"петров.п"}, {"Пётр"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::vector<TStudent> students = ParseClassList(c.Text, "class.csv");
        EXPECT_EQ(Ids(students), c.Ids);
        std::vector<std::string> names;
        for (const TStudent& s : students)
            names.push_back(s.Name);
        EXPECT_EQ(names, c.Names);
    }
}

TEST(ClassList, RefusesWhatCannotNameAStudentsFolder) {
    struct TCase {
        std::string Text;
        const char* Says; // the file, the line and the cause
    };
    const std::vector<TCase> cases = {
        {"", "class.csv, строка 1: в списке группы нет ни одного студента"},
        {"id,name\n\n", "class.csv, строка 1: в списке группы нет ни одного студента"},
        {"id,name\na,A\n,B\n", "class.csv, строка 3: у студента нет id"},
        {"id,name\na,A\nb,B\na,C\n", "class.csv, строка 4: id «a» уже есть в строке 2"},
        {"id,name\nIvanov,A\nivanov,B\n", "строка 3: id «ivanov» уже есть в строке 2"},
        {"id,name\n../up,A\n", "строка 2: id «../up» не годится"},
        {"id,name\na/b,A\n", "id «a/b» не годится"},
        {"id,name\n.hidden,A\n", "id «.hidden» не годится"},
        {"id,name\nanswers,A\n", "id «answers» не годится"},
        {"id,name\nsubmitted,A\n", "id «submitted» не годится"},
        {"id,name\nAnswers,A\n", "id «Answers» не годится"},
        {"id,name\n\"a b\",A\n", "id «a b» не годится"},
        {"id,name\n\"a\\b\",A\n", "не годится"},
        {"id,name\n" + std::string(65, 'x') + ",A\n", "не годится"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            ParseClassList(c.Text, "class.csv");
            // Reached only when nothing was thrown. ADD_FAILURE does not leave the function, so
            // the remaining cases still run.
            ADD_FAILURE() << "taken";
        } catch (const MvsError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Says), std::string::npos) << error.what();
        }
    }
}

TEST(Variants, DifferBetweenStudentsAndStayWhenOthersJoin) {
    const TPackRecipe recipe;
    const std::vector<TStudent> students = Class(60);
    const std::vector<TVariant> variants = MakeVariants(students, 2024, recipe);
    ASSERT_EQ(variants.size(), 60u);
    // A set drops repeats, so its size equals the class size only if no two students share a
    // graph.
    std::set<std::string> graphs;
    for (const TVariant& v : variants) {
        graphs.insert(TaskFileText(v.Graph));
        EXPECT_GE(v.Graph.NodeCount, recipe.NodeRange.Min);
        EXPECT_LE(v.Graph.NodeCount, recipe.NodeRange.Max);
        EXPECT_GE(v.Cpus, recipe.CpuRange.Min);
        EXPECT_LE(v.Cpus, recipe.CpuRange.Max);
        EXPECT_GE(v.Buses, recipe.BusRange.Min);
        EXPECT_LE(v.Buses, recipe.BusRange.Max);
    }
    // The graph text alone must differ: two variants with one graph and different processor counts
    // would not be enough.
    EXPECT_EQ(graphs.size(), 60u);
    // Every processor count, bus count and strategy of the ranges is drawn over a large class.
    std::set<std::string> configurations;
    // 200 draws over 24 configurations give about eight for each, and the fixed seed makes the
    // outcome repeatable instead of a matter of luck.
    for (const TVariant& v : MakeVariants(Class(200), 2024, recipe))
        configurations.insert(std::to_string(v.Cpus) + "/" + std::to_string(v.Buses) + "/" +
                              std::to_string(v.Strategy));
    EXPECT_EQ(configurations.size(), 3u * 2u * 4u);

    // A student added first or last, and the list in another order, change nobody else's variant.
    std::vector<TStudent> more = students;
    // Putting a newcomer in front shifts everybody's position, which would show a draw that
    // depends on the index.
    more.insert(more.begin(), {1, "new-first", ""});
    more.push_back({99, "new-last", ""});
    // Turns round everything between the two newcomers: s60 now follows new-first and s1 stands
    // just before new-last. A generator carried on from student to student would give other
    // variants here.
    std::reverse(more.begin() + 1, more.end() - 1);
    // Looked up by id, because positions in the two lists no longer match.
    std::map<std::string, std::string> before;
    for (const TVariant& v : variants)
        before[v.Student.Id] = Key(v);
    // The newcomers have no earlier variant and are passed over; the contains check also keeps
    // operator[] from adding empty entries for them.
    for (const TVariant& v : MakeVariants(more, 2024, recipe))
        if (before.contains(v.Student.Id)) {
            EXPECT_EQ(Key(v), before[v.Student.Id]) << v.Student.Id;
        }

    // Another seed gives the class other variants.
    const std::vector<TVariant> other = MakeVariants(students, 2025, recipe);
    int same = 0;
    // Both lists come from the same students in the same order, so index k compares one student
    // under two seeds. Each equal pair adds 1.
    for (size_t k = 0; k < other.size(); ++k)
        same += TaskFileText(other[k].Graph) == TaskFileText(variants[k].Graph);
    EXPECT_EQ(same, 0);
}

TEST(Variants, ARecipeTooSmallForTheClassIsRefused) {
    TPackRecipe recipe;
    recipe.Family = TGraphFamily::Chain;
    recipe.Options = DefaultGeneratorOptions(TGraphFamily::Chain);
    recipe.NodeRange = {2, 2};
    recipe.Options.Times = {1, 2};
    // With a single volume the arc offers no choice, so only the times tell graphs apart: 2 * 2 =
    // 4.
    recipe.Options.Volumes = {1, 1};
    // Two nodes of two times each: four graphs, however the configurations differ.
    EXPECT_EQ(MakeVariants(Class(4), 7, recipe).size(), 4u);
    try {
        // Four graphs cannot serve five students without a repeat, so the call must throw and not
        // hand out a duplicate or search forever.
        MakeVariants(Class(5), 7, recipe);
        ADD_FAILURE() << "five variants from four graphs";
    } catch (const GeneratorError& error) {
        // The message has to name the student for whom no graph was left, here the fifth.
        EXPECT_NE(std::string(error.what()).find("s5"), std::string::npos) << error.what();
    }
    TPackRecipe reversed;
    // The minimum is above the maximum, so there is no value to draw.
    reversed.CpuRange = {4, 2};
    EXPECT_THROW(MakeVariants(Class(1), 1, reversed), GeneratorError);
    TPackRecipe noBus;
    // The upper bound is usable, but a range that merely includes zero buses is refused as a
    // whole.
    noBus.BusRange = {0, 1};
    EXPECT_THROW(MakeVariants(Class(1), 1, noBus), GeneratorError);
}

TEST(Variants, RunAsTheirConfigurationSays) {
    const std::vector<TVariant> variants = MakeVariants(Class(3), 5, TPackRecipe());
    for (const TVariant& v : variants) {
        const TVariantRun run = RunVariant(v);
        EXPECT_EQ(run.Tables.CPUCount, v.Cpus);
        EXPECT_EQ(run.Tables.BusCount, v.Buses);
        EXPECT_EQ(run.Tables.Strategy, v.Strategy);
        // One table row for each node of the graph, with no extra entry for an unused index 0.
        EXPECT_EQ(run.Tables.Nodes.size(), static_cast<size_t>(v.Graph.NodeCount));
        EXPECT_GT(run.Tables.TotalTime, 0);
        ASSERT_NE(run.System->RunLog(), nullptr);
    }
}

TEST(Quiz, Base64AndEscapes) {
    // The lengths cover each remainder by three: one byte left over pads with "==", two with "=",
    // none with nothing. The last row passes its length because the literal holds a zero byte, at
    // which a plain conversion would stop.
    const std::vector<std::pair<std::string, std::string>> base64 = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\x00\x10", 3), "/wAQ"}};
    // Traced for FF 00 10: the 24 bits split into 63, 48, 0 and 16, which are "/", "w", "A" and
    // "Q".
    for (const auto& [bytes, text] : base64)
        EXPECT_EQ(Base64(bytes), text) << text;
    EXPECT_EQ(XmlEscaped("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
    // The first question carries a picture, whose bytes "foo" must come out as Zm9v; the second
    // has none. The slash in "Lab <1>/load" survives escaping, so it goes on dividing the category
    // path.
    const std::string xml = QuizXml({{"Lab <1>", {{"V & 1", "<p>x</p>", "g.png", "foo", 37, 0}}},
                                     {"Lab <1>/load", {{"V2", "<p>y</p>", "", "", 12.5, 0.5}}}});
    EXPECT_NE(xml.find("<text>$course$/top/Lab &lt;1&gt;</text>"), std::string::npos);
    // Each category stands before its questions.
    EXPECT_LT(xml.find("<text>V &amp; 1</text>"), xml.find("<text>$course$/top/Lab &lt;1&gt;/load</text>"));
    EXPECT_LT(xml.find("<text>$course$/top/Lab &lt;1&gt;/load</text>"), xml.find("<text>V2</text>"));
    EXPECT_NE(xml.find("<text>V &amp; 1</text>"), std::string::npos);
    EXPECT_NE(xml.find("<file name=\"g.png\" path=\"/\" encoding=\"base64\">Zm9v</file>"), std::string::npos);
    // A fraction keeps its decimal point, while the whole answer 37 below is written without one.
    EXPECT_NE(xml.find("<text>12.5</text>\n      <tolerance>0.5</tolerance>"), std::string::npos);
    EXPECT_NE(xml.find("<text>37</text>\n      <tolerance>0</tolerance>"), std::string::npos);
}

TEST(Variants, StudentHashIsFnv1a) {
    // Written out in code, never the library's hash: the same variant on every machine.
    EXPECT_EQ(StudentHash(""), 0xCBF29CE484222325ULL);
    // One byte is XORed into the starting value and the result multiplied by 0x100000001B3 modulo
    // 2^64. With no bytes the starting value itself comes back, as above.
    EXPECT_EQ(StudentHash("a"), 0xAF63DC4C8601EC8CULL);
}
