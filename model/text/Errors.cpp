// The errors the model raises, worded from their messages.
#include "Errors.h"

namespace mvs {

// Words each error once in Russian for what() and keeps its TMessage, so that ErrorText can word
// it again in another language through the virtual Text.
MvsError::MvsError(const TMessage& Message) : MvsError(mvs::Text(Message), Message) {}

MvsError::MvsError(const std::string& What, TMessage Message)
    : std::runtime_error(What), Message(std::move(Message)) {}

std::string MvsError::Text(TLanguage Language) const {
    return mvs::Text(Message, Language);
}

// Message keeps the reason alone, so Text has to add the file name again.
TaskFileError::TaskFileError(const std::string& fileName, const TMessage& reason)
    : MvsError(mvs::Text(reason) + ": " + fileName, reason), FileName(fileName) {}

std::string TaskFileError::Text(TLanguage Language) const {
    return mvs::Text(Message, Language) + ": " + FileName;
}

// The base is initialised before the member, so the text is worded before Message is moved from.
ConfigurationError::ConfigurationError(TMessage Message)
    : std::invalid_argument(mvs::Text(Message)), Message(std::move(Message)) {}

std::string ErrorText(const std::exception& Error, TLanguage Language) {
    if (const auto* error = dynamic_cast<const MvsError*>(&Error))
        return error->Text(Language);
    // ConfigurationError is not an MvsError, so it needs its own cast.
    if (const auto* error = dynamic_cast<const ConfigurationError*>(&Error))
        return Text(error->Message, Language);
    return Error.what();
}

} // namespace mvs
