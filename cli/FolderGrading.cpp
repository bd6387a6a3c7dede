// mvs-cli grade over a pack's folder of answers: the pack's runs made again from its files, each answer
// graded.
#include "FolderGrading.h"

#include "CoursePack.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "GradeReports.h"
#include "TaskSet.h"
#include "Texts.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace mvs;
namespace fs = std::filesystem;
using Id = TMessageId;

namespace {

// Row 0 of the result is the header, kept so that the table can be written back whole.
std::vector<TCsvRow> ReadGrades(const fs::path& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    if (!in)
        throw MvsError(TMessage(Id::GradesNotRead, {FileName.string(), std::string(std::strerror(errno))}));
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<TCsvRow> rows;
    for (const TCsvLine& line : CsvLines(text.str())) {
        TCsvRow row = CsvCells(line.Text, ',');
        // Short rows are padded so that the fixed column numbers can be used without a check;
        // longer rows keep their extra cells for now.
        row.resize(std::max<size_t>(row.size(), GradesColumns));
        rows.push_back(std::move(row));
    }
    // An empty file gives no rows, so emptiness is tested before front(). The padding above makes
    // the GradesId cell present even in a blank header.
    if (rows.empty() || rows.front()[GradesId] != "id")
        throw MvsError(TMessage(Id::GradesNotRead, {FileName.string(), std::string("id,name,task,...")}));
    return rows;
}

// The whole cell must be a number within Min..Max. from_chars stops at the first foreign
// character, so "4x" leaves end short of the cell's end and is refused, as are an empty cell and
// one with a leading space.
int Whole(const std::string& Cell, int Min, int Max, const fs::path& FileName) {
    int value = 0;
    const auto [end, error] = std::from_chars(Cell.data(), Cell.data() + Cell.size(), value);
    if (error != std::errc() || end != Cell.data() + Cell.size() || value < Min || value > Max)
        throw MvsError(TMessage(Id::GradesNotRead, {FileName.string(), Cell}));
    return value;
}

} // namespace

// All grading is done on rows in memory and the table is written once at the end, so an exception
// from the loop leaves the grades file as it was.
std::string GradeFolderCommand(const std::string& ClassFile, const std::string& Answers, TLanguage Language,
                               bool& Mistakes) {
    const std::vector<TStudent> students = ReadClassList(ClassFile);
    // A trailing separator survives normalising and leaves an empty filename: "pack/answers/" must
    // lose it first, or its parent would be "pack/answers" instead of "pack".
    fs::path answers = fs::path(Answers).lexically_normal();
    if (answers.filename().empty())
        answers = answers.parent_path();
    const fs::path pack = answers.has_parent_path() ? answers.parent_path() : fs::path(".");
    const fs::path gradesFile = pack / PackGradesFile;
    std::vector<TCsvRow> rows = ReadGrades(gradesFile);
    std::map<std::string, size_t> rowOf;
    // Counting starts at 1 to pass over the header. emplace keeps the first row of a repeated id,
    // so later ones are not filled in.
    for (size_t k = 1; k < rows.size(); ++k)
        rowOf.emplace(rows[k][GradesId], k);

    std::ostringstream report;
    int answered = 0;
    Mistakes = false;
    for (const TStudent& student : students) {
        const auto found = rowOf.find(student.Id);
        if (found == rowOf.end())
            throw MvsError(TMessage(Id::GradesNoStudent, {student.Id, gradesFile.string()}));
        // The reference stays valid because rows is not resized inside the loop.
        TCsvRow& row = rows[found->second];
        // The task file is named after the id, never after a cell someone may have edited.
        TTaskSet tasks = ReadTaskSet({(pack / student.Id / VariantTaskFileName(student)).string()});
        // The configuration comes from the student's own row, and Whole checks each cell's range
        // before it is narrowed to uint8_t.
        TDecisionSystem system(
            static_cast<uint8_t>(Whole(row[GradesCpus], 1, MaxCPUs, gradesFile)),
            static_cast<uint8_t>(Whole(row[GradesBuses], 0, MaxBuses, gradesFile)),
            static_cast<uint8_t>(Whole(row[GradesStrategy], 0, StrategyCount - 1, gradesFile)), tasks,
            DefaultTaskPriorities());
        system.Run();
        const TRunTables tables = MakeRunTables(system, DefaultTaskPriorities());
        // The total is taken from the run just made, whether or not the student has answered.
        row[GradesTotal] = std::to_string(tables.TotalTime);
        const fs::path answer = answers / (student.Id + ".csv");
        std::error_code error;
        if (!fs::exists(answer, error)) {
            row[GradesRight] = row[GradesAll] = "";
            row[GradesStatus] = Text(Id::GradedNoAnswer, Language);
            Mistakes = true;
        } else {
            // Counted before grading, so a refused file is still an answered one in the closing
            // line.
            ++answered;
            try {
                const TGrading grading = GradeAnswerFile(answer.string(), tables);
                row[GradesRight] = std::to_string(grading.Right);
                row[GradesAll] = std::to_string(grading.All);
                row[GradesStatus] = Text(grading.AllRight() ? Id::GradedRight : Id::GradedMistakes, Language);
                Mistakes = Mistakes || !grading.AllRight();
            } catch (const MvsError& refused) {
                // Marks left from an earlier grading are cleared, so the refusal does not stand
                // beside old numbers. The loop then goes on to the next student.
                row[GradesRight] = row[GradesAll] = "";
                row[GradesStatus] = refused.Text(Language);
                Mistakes = true;
            }
        }
        // Blank marks are shown as "-" in the report only; the cells of the table stay empty.
        report << Text(TMessage(Id::GradedStudent,
                                {student.Id, row[GradesRight].empty() ? "-" : row[GradesRight],
                                 row[GradesAll].empty() ? "-" : row[GradesAll], row[GradesStatus]}),
                       Language)
               << '\n';
    }
    // ReadGrades made every row at least this long, so this only cuts extra cells, in the header
    // and in other students' rows too.
    for (TCsvRow& row : rows)
        row.resize(GradesColumns);
    TMessage failure;
    if (!WriteCsvFile(gradesFile.string(), rows, &failure))
        throw MvsError(failure);
    report << Text(TMessage(Id::GradedFolder,
                            {gradesFile.string(), answered, static_cast<int>(students.size())}),
                   Language)
           << '\n';
    return report.str();
}
