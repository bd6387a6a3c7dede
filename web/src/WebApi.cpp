// The page's requests answered by the model and mvs-cli's reports, so that the page shows what the tool
// prints.
#include "WebApi.h"

#include "CompareReports.h"
#include "Comparison.h"
#include "DotFormat.h"
#include "Errors.h"
#include "Generator.h"
#include "GraphCommands.h"
#include "GraphLayout.h"
#include "JsonReports.h"
#include "Language.h"
#include "RunLog.h"
#include "RunView.h"
#include "Sweep.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "TaskSet.h"
#include "TeachingFigures.h"
#include "TextReports.h"
#include "Texts.h"
#include "TraceReports.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using nlohmann::ordered_json;

namespace mvs::web {

namespace {

// The page's files live here; requests name them bare, so messages name them as the student does.
const char* const Folder = "/tasks";

// A name without folders: a file from the page is always one of its own.
bool IsBareName(const std::string& Name) {
    // "." and ".." hold no slash, so the search alone would let them through as folders. A name
    // such as "a..dat" passes, because the dots are compared with the whole name.
    return !Name.empty() && Name.find('/') == std::string::npos && Name != "." && Name != "..";
}

// A missing member takes the default written beside it. A member of the wrong JSON type throws
// instead, and Request turns the exception into an error answer.
TCliOptions OptionsOf(const ordered_json& Request) {
    TCliOptions options;
    options.Language = Request.value("lang", "ru") == "en" ? TLanguage::English : TLanguage::Russian;
    options.Cpus = Request.value("cpus", 1);
    options.Buses = Request.value("buses", 0);
    options.Strategy = Request.value("strategy", 0);
    // The test for the key comes first because operator[] on a const JSON object must not be given
    // a missing key. An empty list counts as no list and leaves Priorities as TCliOptions sets it.
    if (Request.contains("priorities") && !Request["priorities"].empty())
        options.Priorities = Request["priorities"].get<std::vector<int>>();
    options.From = Request.value("from", 0);
    options.To = Request.value("to", static_cast<int>(NoEvent));
    // Kept within what the search window's controls allow, as they keep it.
    options.RequiredTime = std::clamp(Request.value("time", 1), 1, static_cast<int>(SearchMaxRequiredTime));
    options.Criterion = std::clamp(Request.value("criterion", 0), 0, static_cast<int>(CriterionMaxLoad));
    // Kept as text here. Compare turns it into a curve, so an unknown name is no error at this
    // point.
    options.Curve = Request.value("curve", "fixed");
    // One thread: a page has no others to give.
    options.Jobs = 1;
    // The name is checked before the count, so a name with a folder refuses the whole request even
    // when it stands beyond the first MaxTasks files. The order given is kept, and so are repeated
    // names.
    for (const std::string& file : Request.value("files", std::vector<std::string>{})) {
        if (!IsBareName(file))
            throw TaskFileError(file, TMessageId::TaskFileNotRead);
        // As mvs-cli: the first MaxTasks files given are those in use.
        if (options.Files.size() < static_cast<size_t>(MaxTasks))
            options.Files.push_back(file);
    }
    return options;
}

// The lines mvs-cli writes to standard error before a command: a file read with remarks.
ordered_json Warnings(const TCliOptions& Options) {
    // Made an array explicitly: a default JSON value would be written as null, not [], when there
    // are no remarks.
    ordered_json warnings = ordered_json::array();
    for (const std::string& warning : RemarkWarnings(Options))
        warnings.push_back(warning);
    return warnings;
}

ordered_json LayoutJson(const TGraphLayout& Layout) {
    ordered_json nodes = ordered_json::array(), arcs = ordered_json::array();
    // The braces decide the JSON type: a list of pairs that each begin with a string becomes an
    // object, while a pair of numbers, as in the corners, becomes the array [x, y].
    for (const TNodeLayout& node : Layout.Nodes)
        nodes.push_back({{"node", node.Number},
                         {"x", node.Centre.X},
                         {"y", node.Centre.Y},
                         {"corner", {node.PictureCorner.X, node.PictureCorner.Y}},
                         {"time_corner", {node.TimeCorner.X, node.TimeCorner.Y}},
                         {"time", node.TimeLabel}});
    for (const TArcLayout& arc : Layout.Arcs)
        arcs.push_back({{"from", arc.From},
                        {"to", arc.To},
                        {"start", {arc.Start.X, arc.Start.Y}},
                        {"end", {arc.End.X, arc.End.Y}},
                        {"critical", arc.Critical},
                        {"label_corner", {arc.LabelCorner.X, arc.LabelCorner.Y}},
                        {"label", arc.Label}});
    return {{"node_size", NodePictureSize}, {"nodes", nodes}, {"arcs", arcs}};
}

// The time diagram's geometry at scale 1, as the windows' painter lays it out (render/TimeDiagramPainter):
// a row of 60 pixels a device, processors first; time lines from x = 120, 5 pixels a tick; a box from 5
// above the row's top to 13 below it.
constexpr int DiagramRowHeight = 60;
constexpr int DiagramLeft = 120;
constexpr int DiagramRightMargin = 30;
// Ticks count from 1, so tick 1 begins at DiagramLeft itself and tick n at 120 + 5 * (n - 1).
// Neighbouring boxes therefore touch without a gap.
constexpr int DiagramTickWidth = 5;
constexpr int BoxTop = -5;
constexpr int BoxBottom = 13;

// The boxes of a device's row: runs of work (and of waiting, drawn hatched where asked), each of one node;
// a tick of no node is a box of its own.
void AddBoxes(ordered_json& Boxes, const TDevice& Device, int TotalTime, int Row, const char* Kind,
              int Number, int TaskCount) {
    for (const TTimeRun& run : TimeRuns(Device, TotalTime)) {
        // Ticks in other states get no box and stay as gaps in the row.
        if (run.Slot.Status != DeviceWorking && run.Slot.Status != DeviceWaiting)
            continue;
        // A zero task or node number means that the ticks share no node, so they must not be
        // merged into one box even though they form one run.
        const bool oneNode = run.Slot.TaskNo != 0 && run.Slot.NodeNo != 0;
        // Both ends of a run are inclusive. A run over ticks 3 to 6 of one node makes a single
        // pass with to = 6, then from becomes 7 and the loop ends. Without a node the same run
        // makes four passes, each with to equal to from.
        for (int from = run.From; from <= run.To; from = oneNode ? run.To + 1 : from + 1) {
            const int to = oneNode ? run.To : from;
            // For ticks 3 to 6 in row 2, x is 120 + 5 * 2 = 130, the width 5 * 4 = 20, y 60 * 2 -
            // 5 = 115 and the height 13 + 5 = 18. Colours run against the task numbers: of three
            // tasks, task 1 has colour 3 and task 3 colour 1, while a tick of no task gets 4, one
            // past the tasks' own.
            Boxes.push_back({{"kind", Kind},
                             {"device", Number},
                             {"row", Row},
                             {"from", from},
                             {"to", to},
                             {"task", run.Slot.TaskNo},
                             {"node", run.Slot.NodeNo},
                             {"waiting", run.Slot.Status == DeviceWaiting},
                             {"colour", TaskCount + 1 - run.Slot.TaskNo},
                             {"x", DiagramLeft + DiagramTickWidth * (from - 1)},
                             {"y", DiagramRowHeight * Row + BoxTop},
                             {"width", DiagramTickWidth * (to - from + 1)},
                             {"height", BoxBottom - BoxTop}});
        }
    }
}

ordered_json DiagramJson(const TDecisionSystem& System) {
    ordered_json boxes = ordered_json::array();
    const int total = System.TotalTime();
    for (int i = 1; i <= System.CPUCount(); ++i)
        AddBoxes(boxes, System.CPU(i), total, i, "cpu", i, System.TaskCount());
    // Bus rows follow the last processor row: with 4 processors, bus 1 is drawn in row 5 but keeps
    // device number 1. Only "kind" then tells it from processor 1.
    for (int b = 1; b <= System.BusCount(); ++b)
        AddBoxes(boxes, System.Bus(b), total, System.CPUCount() + b, "bus", b, System.TaskCount());
    // Rows are numbered from 1, so the height counts one row more than there are devices. Two
    // processors, one bus and 100 ticks give a width of 500 + 120 + 30 = 650 and a height of 60 *
    // 4 = 240.
    return {{"row_height", DiagramRowHeight},
            {"left", DiagramLeft},
            {"tick_width", DiagramTickWidth},
            {"width", DiagramTickWidth * total + DiagramLeft + DiagramRightMargin},
            {"height", DiagramRowHeight * (System.CPUCount() + System.BusCount() + 1)},
            {"boxes", boxes}};
}

ordered_json Run(const TCliOptions& Options) {
    const TCliRun run = RunOf(Options);
    // RunJson supplies the base object and the rest is added to it. It has to come first, since
    // the load texts below read "cpu_load" and "bus_load" back from it.
    ordered_json result = RunJson(*run.System, run.Tables);
    result["report"] = RunReport(run.Tables, Options.Language);
    result["diagram"] = DiagramJson(*run.System);
    result["one_processor_time"] = OneProcessorTime(*run.System);
    // The figures as the windows and the report write them.
    ordered_json cpuLoads = ordered_json::array(), busLoads = ordered_json::array();
    // Devices are numbered from 1 but JSON arrays from 0, so the text of processor i stands at
    // index i - 1. The same holds for the buses.
    for (int i = 1; i <= run.System->CPUCount(); ++i)
        cpuLoads.push_back(FormatLoadPlain(run.System->CPU(i).Load));
    for (int b = 1; b <= run.System->BusCount(); ++b)
        busLoads.push_back(FormatLoadPlain(run.System->Bus(b).Load));
    result["texts"] = {{"cpu_loads", cpuLoads},
                       {"bus_loads", busLoads},
                       {"cpu_load", FormatLoadPlain(result["cpu_load"].get<double>())},
                       {"bus_load", FormatLoadPlain(result["bus_load"].get<double>())},
                       {"speedup", SpeedupText(*run.System)},
                       {"efficiency", EfficiencyText(*run.System)}};
    return result;
}

// The names the page's choices show, in the request's language.
ordered_json Names(TLanguage Language) {
    ordered_json strategies = ordered_json::array(), criteria = ordered_json::array(),
                 families = ordered_json::array();
    // The place in the list is the number given to StrategyText, so the order carries meaning.
    // Criteria are listed by number in the same way, while a family is known by its name, which
    // Generate looks up.
    for (int k = 0; k < StrategyCount; ++k)
        strategies.push_back(StrategyText(static_cast<uint8_t>(k), Language));
    for (int k = 0; k < 3; ++k)
        criteria.push_back(CriterionText(k, Language));
    for (TGraphFamily family : GraphFamilies())
        families.push_back(std::string(FamilyName(family)));
    return {{"strategies", strategies}, {"criteria", criteria},  {"families", families},
            {"max_cpus", MaxCPUs},      {"max_buses", MaxBuses}, {"max_tasks", MaxTasks}};
}

ordered_json Trace(const TCliOptions& Options) {
    const TCliRun run = RunOf(Options, true);
    // The log can be null. Both neighbours are then -1, the same answer as for a log with no event
    // on that side.
    const TRunLog* log = run.System->RunLog();
    // The ticks the step-through's previous and next event buttons go to from From (-1: none).
    return {{"lines", TraceJsonLines(*run.System, Options.From, Options.To, Options.Language)},
            {"report", TraceReport(*run.System, run.Tables, Options.From, Options.To, Options.Language)},
            {"previous", log ? log->PreviousEventTick(Options.From) : -1},
            {"next", log ? log->NextEventTick(Options.From) : -1}};
}

ordered_json Graph(const TCliOptions& Options, const ordered_json& Request) {
    // Only the first file is drawn. With no file at all, at() throws, and the caller gets an error
    // answer instead of a read past the end.
    TTask task = ReadTask(Options.Files.at(0));
    // Takes the task in place, so it stands before the JSON, the layout and the report, which all
    // read the graph after it.
    AnalyseTask(task);
    ordered_json result = GraphJson(task.Name, task.Graph);
    // The picture's size has no place in TCliOptions, which is why this command is handed the
    // request as well.
    result["layout"] = LayoutJson(LayoutGraph(task.Graph, Request.value("width", DefaultPictureWidth),
                                              Request.value("height", DefaultPictureHeight)));
    result["report"] = GraphReport(task.Name, task.Graph, Options.Language);
    // What the reading let pass, as mvs-cli check lists it (none for DOT).
    ordered_json remarks = ordered_json::array();
    // The task read above is not asked for its remarks: the source is gone through again by
    // CheckTaskFile. DOT sources skip this and leave the list empty.
    if (!IsDotFileName(task.Source))
        for (const TReadingRemark& remark : CheckTaskFile(task.Source))
            remarks.push_back({{"line", remark.Line},
                               {"column", remark.Column},
                               {"text", Text(remark.Message, Options.Language)}});
    result["remarks"] = remarks;
    return result;
}

ordered_json Sweep(const TCliOptions& Options) {
    const TTaskSet tasks = ReadTaskSet(Options.Files);
    // The set is read once and used for both the sweep and the report's task list, so the two
    // describe the same tasks.
    const TSweepResult result = RunSweep(tasks, Options.Strategy, {}, nullptr, {Options.Jobs, {}});
    ordered_json json = SweepJson(Options.Strategy, result);
    json["report"] = SweepReport(Options.Strategy, result, tasks.ListText(), Options.Language);
    return json;
}

ordered_json Optimize(const TCliOptions& Options) {
    const TTaskSet tasks = ReadTaskSet(Options.Files);
    // The required time and the criterion were already clamped by OptionsOf. The same two values
    // go to the report, which thus names what was really searched for.
    const TSearchResult result =
        RunOptimalSearch(tasks, Options.RequiredTime, Options.Criterion, {}, {Options.Jobs, {}});
    ordered_json json = SearchJson(result);
    json["report"] =
        SearchReport(Options.RequiredTime, Options.Criterion, result, tasks.ListText(), Options.Language);
    return json;
}

ordered_json Compare(const TCliOptions& Options) {
    const TTaskSet tasks = ReadTaskSet(Options.Files);
    // The page offers the two curves only; anything else is the default, as mvs-cli's is.
    const TBusCurve curve = BusCurveFromName(Options.Curve).value_or(TBusCurve::Fixed);
    const TComparisonResult result =
        RunComparison(tasks, Options.Cpus, Options.Buses, curve, {}, {Options.Jobs, {}});
    ordered_json json = CompareJson(result, Options.Language);
    json["report"] = CompareReport(result, tasks.ListText(), Options.Language);
    // The CSV travels inside the answer as text; no file is written for it.
    json["csv"] = CsvText(CompareCsvRows(result, tasks.ListText(), Options.Language));
    return json;
}

ordered_json Generate(const ordered_json& Request) {
    const std::string name = Request.value("family", "");
    TGraphFamily family{};
    if (!FindGraphFamily(name, family)) {
        // The refusal lists the known names. The separator goes before each name but the first, so
        // there is none at the end.
        std::string list;
        for (TGraphFamily known : GraphFamilies())
            list += (list.empty() ? "" : ", ") + std::string(FamilyName(known));
        throw GeneratorError(TMessage(TMessageId::UnknownFamilyName, {name, list}));
    }
    // Nodes is set only when the request has it, so that GeneratorOptionsOf is given the untouched
    // default otherwise.
    TGenerateOptions given;
    if (Request.contains("nodes"))
        given.Nodes = Request["nodes"].get<int>();
    // Read as 64 bits because the default has that type; a plain 1 would make value() return an
    // int and cut large seeds.
    const uint64_t seed = Request.value("seed", uint64_t{1});
    const TTaskGraph graph = GenerateGraph(family, GeneratorOptionsOf(family, given), seed);
    // The name holds the family and the seed but not the node count. Seed 7 gives a name ending in
    // "-7.dat", and generating again with another count replaces that file.
    const std::string file = std::string(FamilyName(family)) + "-" + std::to_string(seed) + ".dat";
    const std::string text = TaskFileText(graph);
    // Stored as well as returned, so a later request can name the file in "files" without the page
    // sending it back.
    if (!PutFile(file, text))
        throw MvsError(TMessage(TMessageId::FileNotWritten, {file}));
    return {{"name", file}, {"text", text}};
}

} // namespace

// The string serves as a plain byte container: zero bytes and bytes that are not UTF-8 reach the
// file unchanged, whereas a JavaScript string would be converted on the way.
bool PutFileBytes(const std::string& Name, const emscripten::val& Bytes) {
    const std::vector<uint8_t> bytes = emscripten::convertJSArrayToNumberVector<uint8_t>(Bytes);
    return PutFile(Name, std::string(bytes.begin(), bytes.end()));
}

bool PutFile(const std::string& Name, const std::string& Text) {
    if (!IsBareName(Name))
        return false;
    std::error_code error;
    std::filesystem::create_directories(Folder, error);
    // Entering the folder is what places a bare name inside it, and the change lasts for the whole
    // process. This call also overwrites the error of the one before, which loses nothing: a
    // folder that could not be made cannot be entered either.
    std::filesystem::current_path(Folder, error);
    if (error)
        return false;
    // Binary mode keeps line ends as they came, and truncation replaces an earlier file of the
    // same name.
    std::ofstream out(Name, std::ios::binary | std::ios::trunc);
    out << Text;
    // The flush comes before the test, so that a failure held back in the buffer is noticed. A
    // stream that never opened gives false here too.
    return static_cast<bool>(out.flush());
}

// Answers with JSON text in both cases: "ok" true with a result, or "ok" false with an error.
// Standard exceptions from parsing, reading or the model are caught here and do not reach the
// page's script.
std::string Request(const std::string& Json) {
    // Declared outside the try so that the handler can use it. Text that does not parse is
    // answered in Russian, as no language has been read yet.
    TLanguage language = TLanguage::Russian;
    try {
        const ordered_json request = ordered_json::parse(Json);
        const TCliOptions options = OptionsOf(request);
        language = options.Language;
        std::error_code error;
        std::filesystem::create_directories(Folder, error);
        // Must come before any command: the task files are opened by their bare names, relative to
        // this folder.
        std::filesystem::current_path(Folder, error);
        const std::string command = request.value("command", "");
        // The empty warnings are there for "names" and "generate", which return before any are
        // gathered. If a command throws, this object is dropped and the handler builds its own.
        ordered_json answer = {{"ok", true}, {"warnings", ordered_json::array()}};
        if (command == "names") {
            answer["result"] = Names(language);
            return JsonText(answer);
        }
        if (command == "generate") {
            answer["result"] = Generate(request);
            return JsonText(answer);
        }
        // Gathered before the command is looked at, so an unknown command is refused only after
        // the files' remarks have been collected.
        answer["warnings"] = Warnings(options);
        if (command == "run")
            answer["result"] = Run(options);
        else if (command == "trace")
            answer["result"] = Trace(options);
        else if (command == "graph")
            answer["result"] = Graph(options, request);
        else if (command == "sweep")
            answer["result"] = Sweep(options);
        else if (command == "optimize")
            answer["result"] = Optimize(options);
        else if (command == "compare")
            answer["result"] = Compare(options);
        else
            return JsonText({{"ok", false}, {"error", "unknown command: " + command}});
        return JsonText(answer);
    } catch (const std::exception& error) {
        return JsonText({{"ok", false}, {"error", ErrorText(error, language)}});
    }
}

} // namespace mvs::web

// The script's putFile is PutFileBytes, which takes an array of bytes; PutFile itself is called
// from C++ and is not bound.
EMSCRIPTEN_BINDINGS(mvs) {
    emscripten::function("putFile", &mvs::web::PutFileBytes);
    emscripten::function("request", &mvs::web::Request);
}
