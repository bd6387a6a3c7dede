// Texts and number formats shared by the windows and the command-line tool.
#pragma once

#include <cstdint>
#include <string>

namespace mvs {

// The program's title, on its windows, its message boxes and its pictures.
inline constexpr const char* ProgramTitle = "Моделирование МВС";
// The time unit of run results and analyses (Latin M and T), the time diagram's own total (Cyrillic М and
// Т) and the unit of loads.
inline constexpr const char* TimeUnit = " MT";
inline constexpr const char* DiagramTimeUnit = " МТ";
inline constexpr const char* PercentUnit = " %";
// Task names in a task list text are joined by this.
inline constexpr const char* TaskListSeparator = " ,  ";

// Strategy texts as the main window's combo box lists them (item order: 1, 0, 2, 3).
extern const char* const StrategyComboTexts[4];
// The strategy number of a combo box item text, or -1 when the text matches none.
int StrategyFromText(const std::string& Text);
// The text of a strategy number 0..3.
std::string StrategyText(uint8_t Strategy);

// Criterion texts of the optimal configuration search, by criterion number 0..2.
extern const char* const CriterionTexts[3];

// A load with one decimal, padded with blanks to at least 4 characters: " 7.5", "45.3", "100.0".
std::string FormatLoad(double Load);
// A load with one decimal and no padding: "87.5".
std::string FormatLoadPlain(double Load);

} // namespace mvs
