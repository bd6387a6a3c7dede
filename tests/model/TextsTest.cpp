// Strategy and criterion names and load formats.
#include "Texts.h"

#include <gtest/gtest.h>

using namespace mvs;

TEST(Texts, StrategiesAndCriteriaAreNamedByTheirNumbers) {
    // Strategy 3 has no criterion of the same number, so its row expects an empty criterion text.
    // The doubled spaces in the strategy names are part of the expected text.
    const struct {
        int Number;
        std::string Strategy;
        std::string Criterion;
    } cases[] = {
        {0, "С  минимальным  временем  выполнения", "Минимальное время решения"},
        {1, "С  максимальным  временем  выполнения", "Минимальное количество процессоров"},
        {2, "С  максимальным  количеством  последователей", "Максимальная загрузка процессоров"},
        {3, "По принадлежности  к  критическому  пути", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrategyText(static_cast<uint8_t>(c.Number)), c.Strategy);
        EXPECT_EQ(Text(StrategyName(static_cast<uint8_t>(c.Number))), c.Strategy);
        EXPECT_EQ(CriterionText(c.Number), c.Criterion);
    }
    EXPECT_EQ(StrategyText(1, TLanguage::English), "With the maximum execution time");
    EXPECT_EQ(CriterionText(2, TLanguage::English), "Highest processor load");
    // 4 is the first number past the last strategy; it gives an empty message.
    EXPECT_TRUE(StrategyName(4).Empty());
}

TEST(Texts, LoadFormatsPadToFourCharacters) {
    // Four is a least width, not a limit: 7.5 gains one leading space, while 100.0 already has
    // five characters and stays whole.
    EXPECT_EQ(FormatLoad(45.3), "45.3");
    EXPECT_EQ(FormatLoad(7.5), " 7.5");
    EXPECT_EQ(FormatLoad(100), "100.0");
    EXPECT_EQ(FormatLoad(0), " 0.0");
    EXPECT_EQ(FormatLoad(200.0 / 3), "66.7");
    // The plain form has the same one decimal but no padding.
    EXPECT_EQ(FormatLoadPlain(87.5), "87.5");
    EXPECT_EQ(FormatLoadPlain(7.5), "7.5");
}
