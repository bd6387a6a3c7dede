// Stub of the model's translations until the table lands: every text stays Russian.
#include "Language.h"

#include <algorithm>
#include <cctype>

namespace mvs {

bool ParseLanguage(const std::string& Name, TLanguage& Out) {
    std::string lower = Name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "ru" || lower == "russian") {
        Out = TLanguage::Russian;
        return true;
    }
    if (lower == "en" || lower == "english") {
        Out = TLanguage::English;
        return true;
    }
    return false;
}

std::string Translated(const std::string& Russian, TLanguage /*Language*/) {
    return Russian;
}

} // namespace mvs
