// A course pack's model: the class list, a variant for every student from (seed, id), its run, the quiz for
// the course site in Moodle's question XML and the grades table.
#pragma once

#include "CsvTable.h"
#include "DecisionSystem.h"
#include "Generator.h"
#include "Language.h"
#include "RunTables.h"
#include "TaskGraph.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mvs {

// One student of the class list, at its line of the file (1 is the header).
struct TStudent {
    int Line = 0;
    std::string Id;
    std::string Name;
};

// The students of a class list: a header line, then an id and a name a line (more cells are ignored), UTF-8
// with or without a BOM, commas or semicolons (whichever parts the header into more cells), quotes as
// spreadsheets write them, blank lines skipped. An id must be a safe folder name (SafeFolderName); a name may
// be empty. Throws MvsError naming FileName and the line for an empty list, a line without an id, an id
// given twice (in any case of its Latin letters) or an id that is no safe folder name.
std::vector<TStudent> ParseClassList(const std::string& Text, const std::string& FileName);
// The file read and parsed; a file that cannot be read throws MvsError naming it.
std::vector<TStudent> ReadClassList(const std::string& FileName);

// Names the pack keeps for itself beside the students' folders.
inline constexpr const char* PackAnswersFolder = "answers";
inline constexpr const char* PackSubmittedFolder = "submitted";
inline constexpr const char* PackGradesFile = "grades.csv";
inline constexpr const char* PackQuizFile = "quiz.xml";

// Whether Id can name a folder inside the pack's folder and nothing outside it: letters (any UTF-8 letter
// too), digits, '-', '_' and '.', not starting with a dot, at most 64 bytes, and none of the pack's own
// names in any case.
bool SafeFolderName(const std::string& Id);

// What a variant is made of: a graph family with its options (Nodes drawn from NodeRange where the family
// reads Nodes), processors and buses drawn from their ranges, a strategy from 0..3.
struct TPackRecipe {
    TGraphFamily Family = TGraphFamily::Layered;
    TGeneratorOptions Options = DefaultGeneratorOptions(TGraphFamily::Layered);
    TValueRange NodeRange{8, 12};
    TValueRange CpuRange{2, 4};
    TValueRange BusRange{1, 2};
};

// Throws GeneratorError for ranges out of bounds or reversed (and the family's own options as the generator
// checks them).
void CheckPackRecipe(const TPackRecipe& Recipe);

struct TVariant {
    TStudent Student;
    uint64_t Seed = 0; // the graph's: GenerateGraph(Family, Options with the drawn nodes, Seed)
    TTaskGraph Graph;
    int Cpus = 0;
    int Buses = 0;
    int Strategy = 0;
};

// The stable hash of a student's id: FNV-1a over its bytes, the same on every platform.
uint64_t StudentHash(const std::string& Id);

// A variant for each student, in the class order, from (Seed, id) alone: adding a student changes nobody
// before them. No two share the same graph and configuration: a student whose draw repeats an earlier
// student's draws again. Throws GeneratorError when the recipe cannot give that many distinct variants.
std::vector<TVariant> MakeVariants(const std::vector<TStudent>& Students, uint64_t Seed,
                                   const TPackRecipe& Recipe);

// The task file's name of a variant, inside the student's folder.
std::string VariantTaskFileName(const TStudent& Student);

// A variant's run with its decision log kept, and its tables.
struct TVariantRun {
    std::unique_ptr<TDecisionSystem> System;
    TRunTables Tables;
};
TVariantRun RunVariant(const TVariant& Variant);

// One numerical question of the quiz: its name, its text in HTML (the picture referred to as
// @@PLUGINFILE@@/PictureName), the picture's bytes, the answer and its tolerance (both ends included).
struct TQuizQuestion {
    std::string Name;
    std::string HtmlText;
    std::string PictureName;
    std::string PictureBytes;
    double Answer = 0;
    double Tolerance = 0;
};

// A question category of the quiz: its name and its questions.
struct TQuizCategory {
    std::string Name;
    std::vector<TQuizQuestion> Questions;
};

// Moodle's question XML: each category as a category question, then its questions.
std::string QuizXml(const std::vector<TQuizCategory>& Categories);

// Text escaped for XML content and attribute values.
std::string XmlEscaped(const std::string& Text);
// Bytes in base64 (RFC 4648, with padding, no line breaks).
std::string Base64(const std::string& Bytes);

// The grades table as the pack writes it, to be filled by grading a folder of answers: id, name, task file,
// processors, buses, strategy, total time, then right, all and status left empty.
std::vector<TCsvRow> GradesTable(const std::vector<TVariant>& Variants, const std::vector<int>& TotalTimes);

// Columns of the grades table.
enum TGradesColumn {
    GradesId,
    GradesName,
    GradesTask,
    GradesCpus,
    GradesBuses,
    GradesStrategy,
    GradesTotal,
    GradesRight,
    GradesAll,
    GradesStatus,
    GradesColumns
};

} // namespace mvs
