// mvs-cli trace: a run's decision log as text in the windows' terms, or one JSON object an event.
#pragma once

#include "DecisionSystem.h"
#include "Language.h"
#include "RunLog.h"
#include "RunTables.h"

#include <nlohmann/json.hpp>

#include <string>

// The events of ticks From..To under their ticks, the preliminary pass's first when the log kept them.
std::string TraceReport(const mvs::TDecisionSystem& System, const mvs::TRunTables& Tables, int From, int To,
                        mvs::TLanguage Language);
// One event as JSON.
nlohmann::ordered_json EventJson(const mvs::TDecisionSystem& System, const mvs::TRunLog& Log,
                                 const mvs::TRunEvent& Event, mvs::TLanguage Language);
// The events of ticks From..To, one JSON object a line.
std::string TraceJsonLines(const mvs::TDecisionSystem& System, int From, int To, mvs::TLanguage Language);
