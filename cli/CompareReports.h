// The reports of mvs-cli compare: the four strategies side by side, then their curves over 1..20 processors.
// Both take a finished comparison (not a cancelled one) and list the strategies by number, 0..3; the CSV
// table, shared with the comparison window, is the model's CompareCsvRows.
#pragma once

#include "Comparison.h"
#include "ComparisonCsv.h"
#include "Language.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// In Language, in the terms of the program's windows. A gap shows "нет" in every figure, and its reason is
// listed below its table; "-" is a figure of a run that took no time, as in the run's report.
std::string CompareReport(const mvs::TComparisonResult& Result, const std::string& TaskList,
                          mvs::TLanguage Language);

// One object; the reasons in Language. A gap is null in every figure, its reason beside it: "reason" of a
// strategy side by side, the same place of a curve's "reasons" (null where the run was modelled).
nlohmann::ordered_json CompareJson(const mvs::TComparisonResult& Result, mvs::TLanguage Language);
