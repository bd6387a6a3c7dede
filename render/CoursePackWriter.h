// A course pack written into its folder: a folder per student, the answers, the quiz and the grades table.
#pragma once

#include "CoursePack.h"
#include "Language.h"
#include "ParallelRuns.h"

#include <cstdint>
#include <functional>
#include <string>

namespace mvs {

struct TPackRequest {
    std::string ClassFile;
    uint64_t Seed = 1;
    TPackRecipe Recipe;
    std::string Folder;
    // An existing folder: its pack files rewritten (nothing else in it touched), else refused.
    bool Force = false;
    TLanguage Language = TLanguage::Russian;
    // Above 0: the quiz has a second category, the load of processor 1 of each variant in per cent within
    // this tolerance.
    double LoadTolerance = 0;
    // The students' files are made on these threads; a stop through it cancels the pack as Progress does.
    TParallelOptions Parallel;
};

// Called after each student with the students done and all of them, from one thread at a time (not always
// the same); false stops the pack.
using TPackProgress = std::function<bool(int Done, int All)>;

struct TPackResult {
    int Variants = 0;
    // Stopped by the progress: a new folder is then not made at all.
    bool Cancelled = false;
};

// The pack in Request.Folder:
//   <id>/<id>.dat, <id>/sheet.pdf, <id>/answer.csv      for each student
//   answers/<id>/diagram.png, nodes.csv, totals.csv, trace.csv
//   quiz.xml, grades.csv
// A new folder is filled beside it and renamed into place once whole, so a failure or a cancel leaves no
// folder; an existing one is refused unless Force, and then each file is written beside and renamed over its
// old one. Symbolic links under the pack's names are refused. Throws MvsError (GeneratorError for a recipe
// that gives too few variants).
TPackResult WriteCoursePack(const TPackRequest& Request, const TPackProgress& Progress = {});

} // namespace mvs
