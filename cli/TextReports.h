// The readable reports of mvs-cli, in the terms of the program's windows.
#pragma once

#include "DecisionSystem.h"
#include "Graf.h"
#include "Sweep.h"

#include <string>
#include <vector>

std::string GraphReport(const std::string& Name, const TGraf& Graf);
std::string RunReport(const TDecisionSystem& System, const TTaskPriorities& Priorities,
                      const std::vector<std::string>& Files);
std::string SweepReport(uint8_t Strategy, const TSweepResult& Result, const std::vector<std::string>& Files);
std::string SearchReport(uint16_t RequiredTime, uint8_t Criterion, const TSearchResult& Result,
                         const std::vector<std::string>& Files);
