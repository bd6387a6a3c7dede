// The JSON objects mvs-cli prints with --json, one per subcommand.
#pragma once

#include "DecisionSystem.h"
#include "RunTables.h"
#include "Sweep.h"
#include "TaskGraph.h"

#include <nlohmann/json.hpp>

#include <string>

nlohmann::ordered_json GraphJson(const std::string& Name, const mvs::TTaskGraph& Graph);
// The tables of a run, and every device's time line from the run itself.
nlohmann::ordered_json RunJson(const mvs::TDecisionSystem& System, const mvs::TRunTables& Tables);
nlohmann::ordered_json SweepJson(uint8_t Strategy, const mvs::TSweepResult& Result);
nlohmann::ordered_json SearchJson(const mvs::TSearchResult& Result);

// One line of text; names that are not valid UTF-8 get replacement characters.
std::string JsonText(const nlohmann::ordered_json& Object);
