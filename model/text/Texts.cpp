// Texts and number formats shared by the windows and the command-line tool.
#include "Texts.h"

#include <cstdio>

namespace mvs {

// Maps strategy and criterion numbers to messages that are worded only when a language is given,
// and formats loads and lowercases text without regard to language.
TMessage StrategyName(uint8_t Strategy) {
    constexpr TMessageId names[4] = {TMessageId::StrategyMinTime, TMessageId::StrategyMaxTime,
                                     TMessageId::StrategyMostSuccessors, TMessageId::StrategyCriticalPath};
    // A number past the table gives the empty message, with id None, instead of reading beyond the
    // array.
    return Strategy < 4 ? TMessage(names[Strategy]) : TMessage();
}

std::string StrategyText(uint8_t Strategy, TLanguage Language) {
    return Text(StrategyName(Strategy), Language);
}

TMessage CriterionName(int Criterion) {
    constexpr TMessageId names[3] = {TMessageId::CriterionMinTime, TMessageId::CriterionMinCPUs,
                                     TMessageId::CriterionMaxLoad};
    // Criterion is signed, unlike Strategy, so it is checked from below as well.
    return Criterion >= 0 && Criterion < 3 ? TMessage(names[Criterion]) : TMessage();
}

std::string CriterionText(int Criterion, TLanguage Language) {
    return Text(CriterionName(Criterion), Language);
}

std::string FormatLoad(double Load) {
    char text[64];
    // 4 is the least width, not a limit: 7.5 gets one leading blank, while 100.0 takes five
    // characters.
    std::snprintf(text, sizeof text, "%4.1f", Load);
    return text;
}

std::string FormatLoadPlain(double Load) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", Load);
    return text;
}

std::string AsciiLowercase(std::string Text) {
    for (char& c : Text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return Text;
}

} // namespace mvs
