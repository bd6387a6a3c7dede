// The languages of the program's texts.
#include "Language.h"

#include <algorithm>
#include <cctype>

namespace mvs {

// Matches a language name against two spellings per language, ignoring case, and leaves Out
// untouched when none fits.
bool ParseLanguage(const std::string& Name, TLanguage& Out) {
    std::string name = Name;
    // tolower needs a value in unsigned char's range; a plain char may be negative.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "ru" || name == "russian") {
        Out = TLanguage::Russian;
        return true;
    }
    if (name == "en" || name == "english") {
        Out = TLanguage::English;
        return true;
    }
    return false;
}

} // namespace mvs
