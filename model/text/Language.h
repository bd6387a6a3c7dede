// The languages of the program's texts.
#pragma once

#include <string>

namespace mvs {

enum class TLanguage { Russian, English };

// "ru"/"en" (also "russian"/"english", any case) to a language; false when unknown.
bool ParseLanguage(const std::string& Name, TLanguage& Out);

} // namespace mvs
