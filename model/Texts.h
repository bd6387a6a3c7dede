// Texts and number formats shared by the windows and the command-line tool.
#pragma once

#include <cstdint>
#include <string>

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
