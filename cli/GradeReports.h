// mvs-cli grade: a hand-made node table graded against the run, as text or JSON, the table to fill in, and a
// hand-made schedule carried out.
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

// The schedule file read and carried out; a file that cannot be read or is not a schedule throws MvsError
// naming the file and the line.
mvs::TScheduleGrading GradeScheduleFile(const std::string& FileName, const mvs::TTaskSet& Tasks,
                                        const mvs::TTaskPriorities& Priorities,
                                        const mvs::TRunTables& Tables);

// The configuration, whether the schedule can be carried out (and why not), its time beside the strategies'
// and the bounds.
std::string ScheduleReport(const mvs::TRunTables& Tables, const mvs::TScheduleGrading& Grading,
                           mvs::TLanguage Language);
nlohmann::ordered_json ScheduleJson(const mvs::TRunTables& Tables, const mvs::TScheduleGrading& Grading,
                                    mvs::TLanguage Language);
