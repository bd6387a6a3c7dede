// Wording a message: its id's text in the language's table, its placeholders filled.
#include "Message.h"

#include "MessageTables.h"

#include <array>
#include <cstdlib>
#include <ostream>

namespace mvs {

// Words a message in three steps: Wording looks the id up in the language's table, Form picks the
// plural form, and Text fills the placeholders. An argument may itself be a message, so Text and
// ArgumentText call each other down the nesting, in the same language throughout. Inner messages
// are shared and const, so copies of an argument point to the same one.
TArgument::TArgument(TMessage Inner) : Message(std::make_shared<const TMessage>(std::move(Inner))) {}

bool TArgument::operator==(const TArgument& Other) const {
    // Inner messages are compared by content, not by pointer; this check leaves either both
    // present or both absent.
    if (Plain != Other.Plain || !Message != !Other.Message)
        return false;
    return !Message || *Message == *Other.Message;
}

const TMessageTable& TableOf(TLanguage Language) {
    return Language == TLanguage::English ? EnglishTexts : RussianTexts;
}

namespace {

using TIndex = std::array<const char*, MessageIdCount>;

// Ids the table does not list stay null, which Wording turns into an empty text.
TIndex IndexOf(const TMessageTable& Table) {
    TIndex index{};
    for (const TMessageText& entry : Table.Texts)
        index[static_cast<size_t>(entry.Id)] = entry.Text;
    return index;
}

} // namespace

// A table without Id (the tables' test forbids it) gives nothing.
std::string_view Wording(TMessageId Id, TLanguage Language) {
    // Built once, on the first call, so each later lookup is a plain array access.
    static const TIndex russian = IndexOf(RussianTexts), english = IndexOf(EnglishTexts);
    const char* text = (Language == TLanguage::English ? english : russian)[static_cast<size_t>(Id)];
    return text ? text : "";
}

namespace {

std::string ArgumentText(const TArgument& Argument, TLanguage Language) {
    return Argument.Message ? Text(*Argument.Message, Language) : Argument.Plain;
}

// The form of a text "a|b|c" for the count in the first argument.
std::string_view Form(std::string_view Wording, const TMessage& Message, TLanguage Language) {
    if (Wording.find('|') == std::string_view::npos)
        return Wording;
    // No argument, a nested message or a text that does not start with a number counts as 0.
    const long count = Message.Arguments.empty() ? 0 : std::atol(Message.Arguments[0].Plain.c_str());
    int form = TableOf(Language).PluralForm(count);
    size_t from = 0;
    // Skips one bar per form: for "a|b|c" and form 1, from becomes 2 and the result is "b". With
    // too few forms the last one is used.
    for (; form > 0; --form) {
        const size_t bar = Wording.find('|', from);
        if (bar == std::string_view::npos)
            break;
        from = bar + 1;
    }
    return Wording.substr(from, Wording.find('|', from) - from);
}

} // namespace

std::string Text(const TMessage& Message, TLanguage Language) {
    // The form is chosen before arguments go in, so a '|' inside an argument is plain text.
    const std::string_view wording = Form(Wording(Message.Id, Language), Message, Language);
    std::string text;
    for (size_t at = 0; at < wording.size(); ++at) {
        const char c = wording[at];
        if (c == '{' && at + 2 < wording.size() && wording[at + 2] == '}' && wording[at + 1] >= '1' &&
            wording[at + 1] <= '9') {
            const size_t k = static_cast<size_t>(wording[at + 1] - '1');
            // A placeholder without an argument vanishes. Inserted text is not scanned again, so
            // braces in a file name stay as they are.
            if (k < Message.Arguments.size())
                text += ArgumentText(Message.Arguments[k], Language);
            at += 2;
        } else {
            text += c;
        }
    }
    return text;
}

std::string Text(TMessageId Id, TLanguage Language) {
    return Text(TMessage(Id), Language);
}

std::ostream& operator<<(std::ostream& Out, const TMessage& Message) {
    return Out << Text(Message);
}

TMessage ListMessage(const std::vector<TMessage>& Items) {
    if (Items.empty())
        return {};
    TMessage list = Items.front();
    // Nests to the left: A, B, C becomes LogList(LogList(A, B), C). A single item is returned
    // unwrapped.
    for (size_t k = 1; k < Items.size(); ++k)
        list = TMessage(TMessageId::LogList, {std::move(list), Items[k]});
    return list;
}

} // namespace mvs
