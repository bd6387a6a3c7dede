// mvs-cli grade: a hand-made node table graded against the run, as text or JSON, and the table to fill in.
#pragma once

#include "DecisionSystem.h"
#include "Grading.h"
#include "Language.h"
#include "RunTables.h"

#include <nlohmann/json.hpp>

#include <string>

// The answer file read and checked; a file that cannot be read or is not a node table throws MvsError naming
// the file and the line.
mvs::TGrading GradeAnswerFile(const std::string& FileName, const mvs::TRunTables& Tables);

// The run's header, the score, every difference and the decisions of the tick the first was decided at.
// System keeps its decision log.
std::string GradeReport(const mvs::TDecisionSystem& System, const mvs::TRunTables& Tables,
                        const mvs::TGrading& Grading, mvs::TLanguage Language);
nlohmann::ordered_json GradeJson(const mvs::TDecisionSystem& System, const mvs::TRunTables& Tables,
                                 const mvs::TGrading& Grading, mvs::TLanguage Language);
