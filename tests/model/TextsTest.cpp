// Strategy texts and load formats.
#include "Texts.h"

#include <gtest/gtest.h>

using namespace mvs;

// Pins how strategy texts map to numbers and back, and how loads are rounded and padded. The first
// two combo items are swapped against their numbers, so an item's index can't serve as the
// strategy.
TEST(Texts, StrategyComboTextsMapFirstItemToOneAndSecondToZero) {
    EXPECT_EQ(StrategyFromText(StrategyComboTexts[0]), 1);
    EXPECT_EQ(StrategyFromText(StrategyComboTexts[1]), 0);
    EXPECT_EQ(StrategyFromText(StrategyComboTexts[2]), 2);
    EXPECT_EQ(StrategyFromText(StrategyComboTexts[3]), 3);
    EXPECT_EQ(StrategyFromText("С максимальным временем выполнения"), -1); // single blanks
    EXPECT_EQ(StrategyText(0), "С  минимальным  временем  выполнения");
}

TEST(Texts, LoadFormatsPadToFourCharacters) {
    EXPECT_EQ(FormatLoad(45.3), "45.3");
    EXPECT_EQ(FormatLoad(7.5), " 7.5");
    // Four characters is a minimum: 100.0 takes five and is not cut.
    EXPECT_EQ(FormatLoad(100), "100.0");
    EXPECT_EQ(FormatLoad(0), " 0.0");
    EXPECT_EQ(FormatLoad(200.0 / 3), "66.7");
    EXPECT_EQ(FormatLoadPlain(87.5), "87.5");
    EXPECT_EQ(FormatLoadPlain(7.5), "7.5");
}
