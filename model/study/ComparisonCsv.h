// The comparison of the strategies as one CSV table, written by mvs-cli compare --csv and the comparison
// window alike.
#pragma once

#include "Comparison.h"
#include "CsvTable.h"

#include <string>
#include <vector>

namespace mvs {

// The header row first, with the names of mvs-cli's JSON: a row per strategy side by side (part
// "strategies"), then a row per strategy and processor count (part "curve"). Every strategy of the shortest
// time is marked best, ties included. A gap leaves its figures empty, so a spreadsheet sees no number there,
// and writes its reason (in Language); the last column names the task set, TaskList, so a table kept apart
// still says what it compares. Takes a finished comparison, not a cancelled one.
std::vector<TCsvRow> CompareCsvRows(const TComparisonResult& Result, const std::string& TaskList,
                                    TLanguage Language = TLanguage::Russian);

} // namespace mvs
