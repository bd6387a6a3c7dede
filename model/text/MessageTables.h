// The tables of the languages: the text of every message id, one table per language.
#pragma once

#include "Message.h"

#include <span>
#include <string_view>

namespace mvs {

struct TMessageText {
    TMessageId Id;
    const char* Text;
};

// A language's texts and how it counts: a text with forms "a|b|c" takes the form PluralForm gives for the
// number in its first argument.
struct TMessageTable {
    std::span<const TMessageText> Texts;
    int (*PluralForm)(long Count);
};

extern const TMessageTable RussianTexts;
extern const TMessageTable EnglishTexts;

const TMessageTable& TableOf(TLanguage Language);
// The text of Id in Language as the table has it, placeholders and forms unfilled.
std::string_view Wording(TMessageId Id, TLanguage Language);

} // namespace mvs
