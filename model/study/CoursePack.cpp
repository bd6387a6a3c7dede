// A course pack's model: the class list, the students' variants, their runs, the quiz and the grades table.
#include "CoursePack.h"

#include "CriticalPath.h"
#include "Errors.h"
#include "TaskFileWriter.h"
#include "TaskSet.h"
#include "Texts.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace mvs {

namespace {

using Id = TMessageId;

// A class of a few hundred students is a few kilobytes; more is not a class list.
constexpr std::streamoff MaxClassFileSize = 4 << 20;
// Draws per student before the recipe is taken as too small for the class.
constexpr int VariantAttempts = 1000;
// Counted in bytes, not letters: an id of two-byte Cyrillic letters reaches the limit at 32
// letters.
constexpr size_t MaxIdBytes = 64;

// Puts What inside the message that names the file and line, so a caller gives only the reason. It
// never returns, so code after a refusal may rely on the refused condition being false.
[[noreturn]] void RefuseAt(const std::string& FileName, int Line, const TMessage& What) {
    throw MvsError(TMessage(Id::ClassFileAt, {FileName, Line, What}));
}

// Min + (Value mod the range's size).
int Drawn(const TValueRange& Range, uint64_t Value) {
    // The range must not be reversed: a size of zero would divide by zero, which is why
    // MakeVariants has CheckPackRecipe look at the ranges first. For {8, 12} the size is 5, so the
    // value 13 gives 8 + 3 = 11.
    return Range.Min + static_cast<int>(Value % static_cast<uint64_t>(Range.Max - Range.Min + 1));
}

// For the other families NodeRange is neither checked nor drawn from, and Options goes to the
// generator unchanged. The check and the drawing both ask here, so they cannot disagree about a
// family.
bool ReadsNodes(TGraphFamily Family) {
    return Family == TGraphFamily::Chain || Family == TGraphFamily::Layered;
}

// Reversal is tested first. After that the two ends are enough, since each value drawn lies
// between them.
void CheckRangeWithin(TMessageId What, const char* Field, const TValueRange& Range, int Min, int Max) {
    if (Range.Max < Range.Min)
        throw GeneratorError(
            TMessage(Id::OptionRangeReversed, {TMessage(What), Field, Range.Min, Range.Max}));
    for (int value : {Range.Min, Range.Max})
        if (value < Min || value > Max)
            throw GeneratorError(TMessage(Id::OptionOutside, {TMessage(What), Field, Min, Max, value}));
}

} // namespace

// Refusing a leading dot also shuts out "." and "..", which would lead to the pack's folder itself
// or above it.
bool SafeFolderName(const std::string& Id) {
    // Answers and answers are one folder where names ignore case.
    if (Id.empty() || Id.size() > MaxIdBytes || Id.front() == '.' ||
        AsciiLowercase(Id) == PackAnswersFolder || AsciiLowercase(Id) == PackSubmittedFolder)
        return false;
    // The unsigned type matters: where char is signed, the bytes of a UTF-8 letter would be
    // negative, fall below 0x80 and be refused.
    for (unsigned char c : Id) {
        const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        // Bytes of UTF-8 letters beyond ASCII: none of them is a slash or a control character.
        if (!ascii && c < 0x80)
            return false;
    }
    return true;
}

std::vector<TStudent> ParseClassList(const std::string& Text, const std::string& FileName) {
    const std::vector<TCsvLine> lines = CsvLines(Text);
    if (lines.empty())
        RefuseAt(FileName, 1, TMessage(Id::ClassFileEmpty));
    const std::string& header = lines.front().Text;
    // The header is cut both ways and the larger number of cells wins. "id;name" gives two cells
    // against one, so semicolons; a header of one column is a tie and takes the comma.
    const char separator = CsvCells(header, ';').size() > CsvCells(header, ',').size() ? ';' : ',';
    std::vector<TStudent> students;
    // Lowercased id to the line that first used it, for the message about a duplicate.
    std::map<std::string, int> seen;
    for (size_t k = 1; k < lines.size(); ++k) {
        const int line = lines[k].Number;
        const std::vector<std::string> cells = CsvCells(lines[k].Text, separator);
        TStudent student{line, cells[0], cells.size() > 1 ? cells[1] : ""};
        // Asked before SafeFolderName, which refuses an empty id too but would lead to the wrong
        // message.
        if (student.Id.empty())
            RefuseAt(FileName, line, TMessage(Id::ClassNoId));
        if (!SafeFolderName(student.Id))
            RefuseAt(FileName, line, TMessage(Id::ClassUnsafeId, {student.Id}));
        // Ivanov and ivanov would share a folder where names ignore case.
        const auto [before, added] = seen.emplace(AsciiLowercase(student.Id), line);
        // emplace leaves an existing entry alone, so before->second is still the line of the first
        // use.
        if (!added)
            RefuseAt(FileName, line, TMessage(Id::ClassDuplicateId, {student.Id, before->second}));
        students.push_back(student);
    }
    // A header with no student under it is refused as an empty list, at the header's own line.
    if (students.empty())
        RefuseAt(FileName, lines.front().Number, TMessage(Id::ClassFileEmpty));
    return students;
}

std::vector<TStudent> ReadClassList(const std::string& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    // An empty file passes here, because reading nothing marks the output stream as failed and not
    // the input; ParseClassList then refuses it as empty.
    if (!in || static_cast<std::streamoff>(text.str().size()) > MaxClassFileSize)
        throw MvsError(TMessage(Id::ClassFileNotRead, {FileName}));
    return ParseClassList(text.str(), FileName);
}

void CheckPackRecipe(const TPackRecipe& Recipe) {
    if (ReadsNodes(Recipe.Family))
        CheckRangeWithin(Id::OptionNodes, "nodes", Recipe.NodeRange, 1, MaxNodes);
    CheckRangeWithin(Id::PackProcessors, "cpus", Recipe.CpuRange, 1, MaxCPUs);
    CheckRangeWithin(Id::PackBuses, "buses", Recipe.BusRange, 1, MaxBuses);
    TGeneratorOptions options = Recipe.Options;
    if (ReadsNodes(Recipe.Family))
        options.Nodes = Recipe.NodeRange.Max;
    // A trial graph, thrown away: the call is made for the exceptions the generator raises on the
    // family's options. The node count is the range's largest, so the trial takes the top of what
    // students may draw.
    GenerateGraph(Recipe.Family, options, 0);
}

uint64_t StudentHash(const std::string& Id) {
    // The start value, the multiplier and the order of xor before multiply fix the variants:
    // changing one of them would give students other work for the same seed.
    uint64_t hash = 0xCBF29CE484222325ULL;
    // Read as unsigned, or bytes above 0x7F would be sign-extended where char is signed and the
    // hash would depend on the platform.
    for (unsigned char c : Id) {
        hash ^= c;
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

std::vector<TVariant> MakeVariants(const std::vector<TStudent>& Students, uint64_t Seed,
                                   const TPackRecipe& Recipe) {
    CheckPackRecipe(Recipe);
    std::vector<TVariant> variants;
    std::set<std::string> graphs;
    for (const TStudent& student : Students) {
        // Built from the pack's seed and the id, not from the place in the list. The place matters
        // only through the graphs that earlier students have already taken.
        const uint64_t own = MixSeed(MixSeed(Seed) ^ StudentHash(student.Id));
        bool found = false;
        for (int a = 0; a < VariantAttempts && !found; ++a) {
            // Each attempt has its own derived seed, so a repeated draw is as reproducible as the
            // first.
            TVariant v{student, DerivedSeed(own, static_cast<uint64_t>(a)), {}, 0, 0, 0};
            TGeneratorOptions options = Recipe.Options;
            // The numbers 1 to 4 give each draw its own mixed value. Sharing one would tie two
            // draws together, while with separate ones a changed processor range leaves the nodes,
            // buses and strategy as they were.
            if (ReadsNodes(Recipe.Family))
                options.Nodes = Drawn(Recipe.NodeRange, MixSeed(v.Seed ^ 1));
            v.Cpus = Drawn(Recipe.CpuRange, MixSeed(v.Seed ^ 2));
            v.Buses = Drawn(Recipe.BusRange, MixSeed(v.Seed ^ 3));
            v.Strategy = Drawn({0, StrategyCount - 1}, MixSeed(v.Seed ^ 4));
            v.Graph = GenerateGraph(Recipe.Family, options, v.Seed);
            // The graph alone tells two variants apart: the same graph on another configuration would let
            // one student's work be copied to the other's with little change.
            if (graphs.insert(TaskFileText(v.Graph)).second) {
                variants.push_back(std::move(v));
                found = true;
            }
        }
        // The recipe ran out of new graphs for this student. The message carries how many variants
        // were made before, and the throw discards them.
        if (!found)
            throw GeneratorError(
                TMessage(Id::PackTooFewVariants, {std::string(FamilyName(Recipe.Family)), student.Id,
                                                  static_cast<int>(variants.size())}));
    }
    return variants;
}

std::string VariantTaskFileName(const TStudent& Student) {
    return Student.Id + ".dat";
}

TVariantRun RunVariant(const TVariant& Variant) {
    TTask task = MakeTask(VariantTaskFileName(Variant.Student), Variant.Graph);
    AnalyseTask(task);
    TTaskSet tasks;
    tasks.Tasks.push_back(std::move(task));
    TVariantRun run;
    run.System = std::make_unique<TDecisionSystem>(Variant.Cpus, Variant.Buses, Variant.Strategy, tasks,
                                                   DefaultTaskPriorities());
    // The log is asked for before Run, and the tables are made from the finished system, so these
    // three steps keep their order.
    run.System->SetKeepRunLog(true, false);
    run.System->Run();
    run.Tables = MakeRunTables(*run.System, DefaultTaskPriorities());
    return run;
}

// One pass over the input, so an ampersand written by an escape is not escaped again. Bytes of
// UTF-8 letters take the default branch unchanged.
std::string XmlEscaped(const std::string& Text) {
    std::string escaped;
    for (char c : Text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string Base64(const std::string& Bytes) {
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Four digits for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((Bytes.size() + 2) / 3 * 4);
    for (size_t k = 0; k < Bytes.size(); k += 3) {
        const size_t n = std::min<size_t>(3, Bytes.size() - k);
        uint32_t group = 0;
        // Absent bytes count as zero bits, and the cast keeps high bytes from being sign-extended
        // over the group.
        for (size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < n ? static_cast<unsigned char>(Bytes[k + j]) : 0u);
        // n bytes fill n + 1 digits and the rest is padding. The single byte 77 makes the group 77
        // << 16, whose digits are 19 and 16, so the text is "TQ==".
        for (size_t j = 0; j < 4; ++j)
            text += j <= n ? Digits[(group >> (18 - 6 * j)) & 63] : '=';
    }
    return text;
}

namespace {

// A number as Moodle reads it: a point, no exponent, no trailing zeros.
std::string Decimal(double Value) {
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.3f", Value);
    std::string text = buffer.data();
    // The format always writes a point, so the loop stops there at the latest and zeros before it
    // stay: 100.000 becomes "100." and then "100", and 0.500 becomes "0.5".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

std::string QuizXml(const std::vector<TQuizCategory>& Categories) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (const TQuizCategory& category : Categories) {
        // Moodle files questions under the category question before them, so this one has to
        // precede its questions.
        out << "  <question type=\"category\">\n    <category>\n      <text>$course$/top/"
            << XmlEscaped(category.Name) << "</text>\n    </category>\n  </question>\n";
        for (const TQuizQuestion& q : category.Questions) {
            out << "  <question type=\"numerical\">\n";
            out << "    <name>\n      <text>" << XmlEscaped(q.Name) << "</text>\n    </name>\n";
            // The HTML goes in escaped, as plain text of the element; reading the XML gives the
            // markup back.
            out << "    <questiontext format=\"html\">\n      <text>" << XmlEscaped(q.HtmlText)
                << "</text>\n";
            // The name decides: without one no file element is written, whatever PictureBytes
            // holds.
            if (!q.PictureName.empty())
                out << "      <file name=\"" << XmlEscaped(q.PictureName)
                    << "\" path=\"/\" encoding=\"base64\">" << Base64(q.PictureBytes) << "</file>\n";
            out << "    </questiontext>\n";
            out << "    <generalfeedback format=\"html\">\n      <text></text>\n    </generalfeedback>\n";
            out << "    <defaultgrade>1</defaultgrade>\n    <penalty>0.3333333</penalty>\n"
                << "    <hidden>0</hidden>\n";
            out << "    <answer fraction=\"100\" format=\"moodle_auto_format\">\n      <text>"
                << Decimal(q.Answer) << "</text>\n      <tolerance>" << Decimal(q.Tolerance)
                << "</tolerance>\n      <feedback format=\"html\">\n        <text></text>\n      "
                   "</feedback>\n"
                << "    </answer>\n";
            out << "  </question>\n";
        }
    }
    out << "</quiz>\n";
    return out.str();
}

std::vector<TCsvRow> GradesTable(const std::vector<TVariant>& Variants, const std::vector<int>& TotalTimes) {
    std::vector<TCsvRow> rows{
        {"id", "name", "task", "processors", "buses", "strategy", "total_time", "right", "all", "status"}};
    // TotalTimes is matched to Variants by position. A shorter list leaves the remaining times
    // empty and is no error.
    for (size_t k = 0; k < Variants.size(); ++k) {
        const TVariant& v = Variants[k];
        // The cells follow TGradesColumn and the header above; all three have to change together.
        rows.push_back({v.Student.Id, v.Student.Name, v.Student.Id + "/" + VariantTaskFileName(v.Student),
                        std::to_string(v.Cpus), std::to_string(v.Buses), std::to_string(v.Strategy),
                        k < TotalTimes.size() ? std::to_string(TotalTimes[k]) : "", "", "", ""});
    }
    return rows;
}

} // namespace mvs
