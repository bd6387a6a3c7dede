// mvs-cli grade: a hand-made node table graded against the run, refused when it is not one, and the template.
#include "RunCli.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One row of a node table. ModelNodes fills it by position from the run's JSON, so the order of
// the fields matters, and the tests alter copies of such rows to make wrong answers.
struct TNodeCells {
    std::string Task;
    int Node = 0;
    int CPU = 0;
    int Start = 0;
    int End = 0;
};

// Shared by ModelNodes and GradeArgs, so the run that supplies the expected rows and the run being
// graded have the same settings. The swap 3 - right further down relies on there being exactly two
// processors.
const std::vector<std::string> Configuration = {"--cpus", "2", "--buses", "1", "--strategy", "0"};

// The order here is the order of the table: F1.dat's nodes 1 to 6 come first and chain.dat's 1 to
// 7 after them, so the last row is chain.dat's node 7.
std::vector<std::string> Files() {
    return {Example("F1.dat"), Example("chain.dat")};
}

std::vector<std::string> GradeArgs(const std::string& Answer, std::vector<std::string> More = {}) {
    std::vector<std::string> args{"grade"};
    args.insert(args.end(), Configuration.begin(), Configuration.end());
    args.insert(args.end(), More.begin(), More.end());
    for (const std::string& file : Files())
        args.push_back(file);
    // --answer and its value stay at the very end, because scheduleArgs cuts off the last two
    // arguments to put --schedule in their place.
    args.insert(args.end(), {"--answer", Answer});
    return args;
}

// The run's node table, from run --json.
std::vector<TNodeCells> ModelNodes() {
    std::vector<std::string> args{"run"};
    args.insert(args.end(), Configuration.begin(), Configuration.end());
    for (const std::string& file : Files())
        args.push_back(file);
    // The expected values are taken from the tool itself, so these tests show that grade agrees
    // with run, not that the times themselves are right.
    const nlohmann::json run = RunCliJson(args);
    std::vector<TNodeCells> nodes;
    for (const auto& task : run["tasks"])
        for (const auto& node : task["nodes"])
            nodes.push_back({task["name"], node["node"], node["cpu"], node["start"], node["end"]});
    return nodes;
}

// Rows with the separator given, each line ended.
std::string Answer(const std::vector<TNodeCells>& Nodes,
                   const std::string& Header = "task,node,processor,start,end",
                   const std::string& Separator = ",") {
    std::string text = Header + "\r\n";
    for (const TNodeCells& n : Nodes)
        text += n.Task + Separator + std::to_string(n.Node) + Separator + std::to_string(n.CPU) + Separator +
                std::to_string(n.Start) + Separator + std::to_string(n.End) + "\r\n";
    return text;
}

// An answer file that must be refused. Place has to follow the file's path at the start of
// standard error, while Words may stand anywhere in it.
struct TRefusedCase {
    const char* Label;
    std::string Text;
    // The start of the standard error's line after the file's name.
    std::string Place;
    std::string Words;
};

} // namespace

TEST(CliGrade, ARightAnswerInAnyAcceptedShapeExitsWithZero) {
    const TTempFolder folder;
    std::vector<TNodeCells> nodes = ModelNodes();
    // Six nodes of F1.dat and seven of chain.dat. The cell counts below are worked out from this
    // number, so the test stops here if an example file changes its size.
    ASSERT_EQ(nodes.size(), 13u);
    // With chain.dat's node 7 first, the rows can be matched only by task and node, not by their
    // position.
    std::vector<TNodeCells> reversed(nodes.rbegin(), nodes.rend());
    const std::vector<std::pair<const char*, std::string>> answers = {
        {"in the table's order", Answer(nodes)},
        {"rows reversed", Answer(reversed)},
        {"semicolons and the Russian captions with a BOM",
         "\xEF\xBB\xBF" + Answer(nodes, "Задача;Узел;Процессор;Начало;Окончание", ";")},
    };
    for (const auto& [label, text] : answers) {
        SCOPED_TRACE(label);
        const TCliResult result = RunCli(GradeArgs(folder.WriteRaw("answer.csv", text)));
        EXPECT_EQ(result.Exit, 0) << result.Err;
        EXPECT_EQ(result.Err, "");
        // Three cells are graded in each row, the processor, the start and the end, since task and
        // node only say which row it is: 13 * 3 = 39.
        EXPECT_NE(result.Out.find("Верно ячеек: 39 из 39\n"), std::string::npos) << result.Out;
        EXPECT_NE(result.Out.find("Все ячейки верны."), std::string::npos);
    }
}

TEST(CliGrade, AWrongCellNamesTheRightValueAndTheDecisionsOfItsTick) {
    const TTempFolder folder;
    std::vector<TNodeCells> nodes = ModelNodes();
    // F1.dat's node 4 on the other processor, chain.dat's last node left out.
    const auto four = std::find_if(nodes.begin(), nodes.end(),
                                   [](const TNodeCells& n) { return n.Task == "F1.dat" && n.Node == 4; });
    // The iterator is dereferenced next, so a node that is not found has to end the test here.
    ASSERT_NE(four, nodes.end());
    const int right = four->CPU;
    // Processors are numbered 1 and 2, so 3 - right is the other one: 1 gives 2 and 2 gives 1. The
    // right value is saved first because this overwrites it.
    four->CPU = 3 - right;
    // A copy, not a reference: pop_back destroys the row, and its end time is still needed for the
    // expected message.
    const TNodeCells last = nodes.back();
    nodes.pop_back();
    const std::string answer = folder.WriteRaw("answer.csv", Answer(nodes));
    const TCliResult text = RunCli(GradeArgs(answer));
    EXPECT_EQ(text.Exit, 3) << text.Err;
    EXPECT_EQ(text.Err, "");
    // One changed cell and the three cells of the missing row are wrong: 39 - 1 - 3 = 35.
    EXPECT_NE(text.Out.find("Верно ячеек: 35 из 39\n"), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("  строка 5: F1.dat, узел 4, процессор: в ответе " + std::to_string(3 - right) +
                            ", верно " + std::to_string(right) + "\n"),
              std::string::npos)
        << text.Out;
    // A missing row has no line number to show, so its message begins with the task.
    EXPECT_NE(text.Out.find("  chain.dat, узел 7, окончание: строки нет, верно " + std::to_string(last.End)),
              std::string::npos)
        << text.Out;
    EXPECT_NE(text.Out.find("Первое расхождение: F1.dat, узел 4"), std::string::npos) << text.Out;
    // The explanation is of what the run did, so it names the processor that really took the node,
    // not the one in the answer.
    EXPECT_NE(text.Out.find("  Процессор " + std::to_string(right) + " взял узел 4 задачи F1.dat: готовы"),
              std::string::npos)
        << text.Out;

    const TCliResult json = RunCli(GradeArgs(answer, {"--json", "--lang", "en"}));
    EXPECT_EQ(json.Exit, 3) << json.Err;
    const nlohmann::json report = nlohmann::json::parse(json.Out);
    EXPECT_EQ(report["right"], 35);
    EXPECT_EQ(report["all"], 39);
    EXPECT_EQ(report["all_right"], false);
    // Entry 0 is the changed processor and entries 1 to 3 are the cells of the missing row. The
    // size is asserted because entries 0 and 3 are read below.
    ASSERT_EQ(report["differences"].size(), 4u);
    EXPECT_EQ(report["differences"][0]["line"], 5);
    EXPECT_EQ(report["differences"][0]["column"], "processor");
    EXPECT_EQ(report["differences"][0]["expected"], right);
    // For a row that is not there, both the line and the given value are null, which keeps them
    // apart from a real 0.
    EXPECT_TRUE(report["differences"][3]["line"].is_null());
    EXPECT_TRUE(report["differences"][3]["given"].is_null());
    EXPECT_EQ(report["first_wrong"]["node"], 4);
    const nlohmann::json& decisions = report["first_wrong"]["decisions"];
    // If the report had no such key, indexing would give null, and null counts as empty, so this
    // catches that case too.
    ASSERT_FALSE(decisions.empty());
    // The event is compared first. The decision is const and must not be asked for a key it lacks,
    // so the short circuit keeps the later keys from being read in decisions of another kind.
    EXPECT_TRUE(std::any_of(decisions.begin(), decisions.end(), [](const nlohmann::json& d) {
        return d["event"] == "take" && d["node"] == 4 && d["task"] == "F1.dat" &&
               d["text"].get<std::string>().find("chose the shorter time") != std::string::npos;
    })) << decisions.dump();
}

TEST(CliGrade, AnAnswerThatIsNotANodeTableIsRefusedWithItsLine) {
    const TTempFolder folder;
    const std::vector<TNodeCells> nodes = ModelNodes();
    const std::string header = "task,node,processor,start,end\r\n";
    const std::string first = Answer({nodes.front()}, "task,node,processor,start,end");
    const std::vector<TRefusedCase> cases = {
        {"empty file", "", ":1: ", "в ответе нет ни одной строки"},
        {"wrong columns", "task,node,cpu,start,end\r\n", ":1: ", "ожидалась строка заголовка"},
        {"a node twice", first + "F1.dat,1,2,0,10\r\n", ":3: ", "узел 1 задачи F1.dat уже был в строке 2"},
        {"unknown task", first + "T9.dat,1,1,0,10\r\n", ":3: ", "задачи «T9.dat» в прогоне нет"},
        {"unknown node", first + "F1.dat,99,1,0,10\r\n", ":3: ", "узла 99 в задаче F1.dat нет"},
        {"text in a number", first + "F1.dat,2,1,ten,41\r\n", ":3: ", "в столбце start не целое"},
        {"a row too short", header + "\r\nF1.dat,1,1\r\n", ":3: ", "ячеек в строке 3 вместо 5"},
    };
    for (const TRefusedCase& c : cases) {
        SCOPED_TRACE(c.Label);
        const std::string answer = folder.WriteRaw("answer.csv", c.Text);
        const TCliResult result = RunCli(GradeArgs(answer));
        EXPECT_EQ(result.Exit, 1);
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(result.Err.starts_with("mvs-cli: " + answer + c.Place)) << result.Err;
        EXPECT_NE(result.Err.find(c.Words), std::string::npos) << result.Err;
        // The refusal is a single line, so no second complaint may follow the first one.
        EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
    }
    const TCliResult english = RunCli(GradeArgs(folder.WriteRaw("answer.csv", ""), {"--lang", "en"}));
    EXPECT_EQ(english.Exit, 1);
    EXPECT_NE(english.Err.find(":1: the answer has no lines"), std::string::npos) << english.Err;
    // Nothing was written under this name. The message gives the path without a line number, as
    // there is no line to blame.
    const TCliResult missing = RunCli(GradeArgs(folder.File("none.csv")));
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_NE(missing.Err.find("Не удалось прочитать файл ответа: " + folder.File("none.csv")),
              std::string::npos)
        << missing.Err;
}

TEST(CliGrade, TheTemplateListsEveryNodeAndTheCommandLineIsChecked) {
    std::vector<std::string> args{"grade", "--template"};
    args.insert(args.end(), Configuration.begin(), Configuration.end());
    for (const std::string& file : Files())
        args.push_back(file);
    const TCliResult result = RunCli(args);
    EXPECT_EQ(result.Exit, 0) << result.Err;
    EXPECT_TRUE(result.Out.starts_with("task,node,processor,start,end\r\nF1.dat,1,,,\r\n")) << result.Out;
    EXPECT_NE(result.Out.find("\r\nchain.dat,7,,,\r\n"), std::string::npos) << result.Out;
    // The header and 13 nodes. Counting the newline alone is enough for lines that end in a
    // carriage return and a newline.
    EXPECT_EQ(std::count(result.Out.begin(), result.Out.end(), '\n'), 14);

    // Each command line is paired with words its error must contain. No a.csv is made for them:
    // status 2 rather than 1 shows that the options are judged before a file is looked for.
    const std::vector<std::pair<std::vector<std::string>, std::string>> usage = {
        {{"grade", "--cpus", "2", "--buses", "1", "--strategy", "0", Example("F1.dat")},
         "grade needs --answer, --schedule or --template"},
        {{"grade", "--template", "--answer", "a.csv", "--cpus", "2", "--buses", "1", "--strategy", "0",
          Example("F1.dat")},
         "--template"},
        {{"grade", "--template", "--json", "--cpus", "2", "--buses", "1", "--strategy", "0",
          Example("F1.dat")},
         "--template"},
        {{"grade", "--answer", "a.csv", "--buses", "1", "--strategy", "0", Example("F1.dat")}, "--cpus"},
    };
    for (const auto& [line, words] : usage) {
        const TCliResult refused = RunCli(line);
        EXPECT_EQ(refused.Exit, 2) << refused.Out;
        EXPECT_NE(refused.Err.find(words), std::string::npos) << refused.Err;
    }
}

TEST(CliGrade, ARunPastTheClockFailsAsTheRunDoesBeforeTheAnswerIsRead) {
    const TTempFolder folder;
    // A chain of 65000 ticks: the run stops at the clock's last tick.
    const std::string past = folder.WriteRaw("past.dat", "3\n0 1 0\n0 0 1\n0 0 0\n30000 30000 5000\n");
    // The node times add up to 30000 + 30000 + 5000 = 65000, one more than the 64999 allowed. The
    // answer file does not exist either, so getting the clock's message instead of a reading error
    // proves that the run comes first. The template needs the run as well.
    for (const std::vector<std::string>& more :
         std::vector<std::vector<std::string>>{{"--answer", folder.File("none.csv")}, {"--template"}}) {
        std::vector<std::string> args{"grade", "--cpus", "1", "--buses", "1", "--strategy", "0", past};
        args.insert(args.end(), more.begin(), more.end());
        const TCliResult result = RunCli(args);
        EXPECT_EQ(result.Exit, 1);
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err, "mvs-cli: Время моделирования превышает 64999 тактов\n");
    }
}

TEST(CliGrade, AScheduleIsCarriedOutOrSaysWhyNot) {
    const TTempFolder folder;
    std::vector<TNodeCells> nodes = ModelNodes();
    // Sorting by processor and then by start turns the table into the order in which each
    // processor takes its nodes, which is what a schedule file states. Rows that tie keep the
    // table's order.
    std::stable_sort(nodes.begin(), nodes.end(), [](const TNodeCells& a, const TNodeCells& b) {
        return std::pair(a.CPU, a.Start) < std::pair(b.CPU, b.Start);
    });
    // Only the order of the rows carries the timing here, as no start or end is written. The name
    // order.csv is reused, so each schedule has to be run before the next one is written.
    const auto schedule = [&](const std::vector<TNodeCells>& Rows) {
        std::string text = "processor,task,node\n";
        for (const TNodeCells& n : Rows)
            text += std::to_string(n.CPU) + "," + n.Task + "," + std::to_string(n.Node) + "\n";
        return folder.WriteRaw("order.csv", text);
    };
    const auto scheduleArgs = [](const std::string& File, std::vector<std::string> More = {}) {
        std::vector<std::string> args = GradeArgs("", std::move(More));
        // Drops --answer and its empty value, the last two arguments from GradeArgs.
        args.resize(args.size() - 2);
        args.insert(args.end(), {"--schedule", File});
        return args;
    };
    // These settings and files repeat Configuration and Files and have to be changed together with
    // them, or the totals below would belong to another run.
    const int total = RunCliJson({"run", "--cpus", "2", "--buses", "1", "--strategy", "0", Example("F1.dat"),
                                  Example("chain.dat")})["total_time"];

    // The strategy's own schedule gives its time.
    const TCliResult same = RunCli(scheduleArgs(schedule(nodes)));
    EXPECT_EQ(same.Exit, 0) << same.Err;
    EXPECT_NE(same.Out.find("Расписание выполнимо: общее время " + std::to_string(total) + ".\n"),
              std::string::npos)
        << same.Out;
    EXPECT_NE(same.Out.find("«С  минимальным  временем  выполнения»: " + std::to_string(total) + " (0)\n"),
              std::string::npos)
        << same.Out;

    // Its last row first: processor 2's next node waits for a node behind it.
    std::vector<TNodeCells> late = nodes;
    // Rotating the reversed range by one moves the last row to the front and keeps the rest in
    // order: a, b, c becomes c, a, b.
    std::rotate(late.rbegin(), late.rbegin() + 1, late.rend());
    const TCliResult stalled = RunCli(scheduleArgs(schedule(late), {"--json"}));
    EXPECT_EQ(stalled.Exit, 3) << stalled.Err;
    const nlohmann::json report = nlohmann::json::parse(stalled.Out);
    EXPECT_EQ(report["feasible"], false);
    // A schedule that cannot be carried out has no total time, so it is null, while the strategy's
    // own time is still reported for comparison.
    EXPECT_TRUE(report["total_time"].is_null());
    ASSERT_EQ(report["problems"].size(), 1u);
    EXPECT_NE(report["problems"][0].get<std::string>().find("раньше, чем тот готов"), std::string::npos)
        << report.dump();
    EXPECT_EQ(report["strategies"][0]["total_time"], total);

    const TCliResult refused =
        RunCli(scheduleArgs(folder.WriteRaw("order.csv", "processor,task,node\n1,T9.dat,1\n")));
    // A row naming an unknown task makes the file unusable and gives 1, unlike the readable but
    // impossible schedule above, which gives 3.
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_EQ(refused.Out, "");
    EXPECT_NE(refused.Err.find("order.csv:2: задачи «T9.dat» в прогоне нет"), std::string::npos)
        << refused.Err;
    const TCliResult missing = RunCli(scheduleArgs(folder.File("none.csv"), {"--lang", "en"}));
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_NE(missing.Err.find("Could not read the schedule file: "), std::string::npos) << missing.Err;
    // Neither file exists, yet the status is 2: giving both options is refused before either file
    // is read.
    const TCliResult both = RunCli(scheduleArgs(folder.File("none.csv"), {"--answer", "a.csv"}));
    EXPECT_EQ(both.Exit, 2);
}
