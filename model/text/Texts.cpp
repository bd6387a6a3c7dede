// Texts and number formats shared by the windows and the command-line tool.
#include "Texts.h"

#include <cstdio>

namespace mvs {

const char* const StrategyComboTexts[4] = {
    "С  максимальным  временем  выполнения",
    "С  минимальным  временем  выполнения",
    "С  максимальным  количеством  последователей",
    "По принадлежности  к  критическому  пути",
};

const char* const CriterionTexts[3] = {
    "Минимальное время решения",
    "Минимальное количество процессоров",
    "Максимальная загрузка процессоров",
};

namespace {
// The strategy number of each combo box item, in item order.
constexpr uint8_t ComboStrategies[4] = {1, 0, 2, 3};
} // namespace

int StrategyFromText(const std::string& Text) {
    for (int item = 0; item < 4; ++item)
        if (Text == StrategyComboTexts[item])
            return ComboStrategies[item];
    return -1;
}

std::string StrategyText(uint8_t Strategy) {
    for (int item = 0; item < 4; ++item)
        if (ComboStrategies[item] == Strategy)
            return StrategyComboTexts[item];
    return {};
}

std::string FormatLoad(double Load) {
    char text[64];
    std::snprintf(text, sizeof text, "%4.1f", Load);
    return text;
}

std::string FormatLoadPlain(double Load) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", Load);
    return text;
}

} // namespace mvs
