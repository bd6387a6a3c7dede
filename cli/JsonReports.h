// The JSON objects mvs-cli prints with --json, one per subcommand.
#pragma once

#include "DecisionSystem.h"
#include "Graf.h"
#include "Sweep.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

nlohmann::ordered_json GraphJson(const std::string& Name, const TGraf& Graf);
nlohmann::ordered_json RunJson(const TDecisionSystem& System, const TTaskPriorities& Priorities,
                               const std::vector<std::string>& Files);
nlohmann::ordered_json SweepJson(uint8_t Strategy, const TSweepResult& Result);
nlohmann::ordered_json SearchJson(const TSearchResult& Result);

// One line of text; names that are not valid UTF-8 get replacement characters.
std::string JsonText(const nlohmann::ordered_json& Object);
