// The languages of the program's texts, and the English of the texts the model makes in Russian.
#pragma once

#include <string>

namespace mvs {

enum class TLanguage { Russian, English };

// "ru"/"en" (also "russian"/"english", any case) to a language; false when unknown.
bool ParseLanguage(const std::string& Name, TLanguage& Out);

// The text in Language: a text the model makes (strategy and criterion names, units, captions of
// reports, every error message, including messages made from a template with numbers or file names
// in them, e.g. "Дуга из узла 3 в узел 2 …") given as the Russian the model made; returned unchanged
// for Russian and for a text it does not know.
std::string Translated(const std::string& Russian, TLanguage Language);

} // namespace mvs
