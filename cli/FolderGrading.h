// mvs-cli grade --class --answers: every submitted answer of a course pack graded into its grades table.
#pragma once

#include "Language.h"

#include <string>

// Answers is the pack's folder of submitted answers (ID.csv for each student); the pack is the folder that
// holds it, with the students' task files and grades.csv, whose right, all and status cells are filled for
// every student of the class list (rows of others stay as they were). A missing answer is "no answer"; an
// answer that cannot be read or is refused gets its reason as the status. Mistakes tells whether any student
// is not all right. Throws MvsError for a class list or grades table that cannot be read, or one that cannot
// be written.
std::string GradeFolderCommand(const std::string& ClassFile, const std::string& Answers,
                               mvs::TLanguage Language, bool& Mistakes);
