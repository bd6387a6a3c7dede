// The program's two languages and the English of the texts the model makes.
#pragma once

#include <string>

namespace mvs {

enum class TLanguage { Russian, English };

// "ru"/"en" (also "russian"/"english", any case) to a language; false when unknown.
bool ParseLanguage(const std::string& Name, TLanguage& Out);

// The text in Language: a text the model makes given as the Russian the model made; returned unchanged for
// Russian and for a text it does not know.
std::string Translated(const std::string& Russian, TLanguage Language);

} // namespace mvs
