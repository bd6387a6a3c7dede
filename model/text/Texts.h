// Texts and number formats shared by the windows and the command-line tool.
#pragma once

#include "Message.h"

#include <cstdint>
#include <string>

namespace mvs {

// The program's title on files' metadata and as the application's name; its words are ProgramTitle's.
inline constexpr const char* ProgramTitle = "Моделирование МВС";
// The time unit of run results and analyses (Latin M and T), the time diagram's own total (Cyrillic М and
// Т in Russian) and the unit of loads.
inline constexpr TMessageId TimeUnit = TMessageId::TimeUnit;
inline constexpr TMessageId DiagramTimeUnit = TMessageId::DiagramTimeUnit;
inline constexpr TMessageId PercentUnit = TMessageId::PercentUnit;
// Task names in a task list text are joined by this.
inline constexpr const char* TaskListSeparator = " ,  ";

// The strategy numbers in the order the main window's combo box lists them.
inline constexpr uint8_t StrategyComboOrder[4] = {1, 0, 2, 3};
// The name of a strategy number 0..3.
TMessage StrategyName(uint8_t Strategy);
// The name of a strategy number 0..3 in Language.
std::string StrategyText(uint8_t Strategy, TLanguage Language = TLanguage::Russian);

// The name of an optimal configuration search's criterion number 0..2.
TMessage CriterionName(int Criterion);
std::string CriterionText(int Criterion, TLanguage Language = TLanguage::Russian);

// Text with its ASCII capitals made small; other bytes, UTF-8 letters among them, stay as they are.
std::string AsciiLowercase(std::string Text);

// A load with one decimal, padded with blanks to at least 4 characters: " 7.5", "45.3", "100.0".
std::string FormatLoad(double Load);
// A load with one decimal and no padding: "87.5".
std::string FormatLoadPlain(double Load);

} // namespace mvs
