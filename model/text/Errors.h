// The errors the model raises; each carries its message, the window decides how to show it.
#pragma once

#include "Message.h"

#include <stdexcept>
#include <string>

namespace mvs {

// what() is the message in Russian; Text words it in any language.
class MvsError : public std::runtime_error {
  public:
    explicit MvsError(const TMessage& Message);
    virtual std::string Text(TLanguage Language) const;

    TMessage Message;

  protected:
    MvsError(const std::string& What, TMessage Message);
};

// A task file that cannot be opened or read, or that the reader rejects: "reason: file name".
class TaskFileError : public MvsError {
  public:
    TaskFileError(const std::string& fileName, const TMessage& reason);
    std::string Text(TLanguage Language) const override;

    std::string FileName;
};

// A run that cannot be modelled: it no longer progresses, or its clock would overflow.
class RunError : public MvsError {
  public:
    using MvsError::MvsError;
};

// A run whose clock would pass the last tick it can count. A sweep or a search takes it as a result
// ("over the limit"), not as a failure.
class ClockLimitError : public RunError {
  public:
    using RunError::RunError;
};

// A configuration outside the run's tables (processors, buses, tasks, strategy, priorities).
class ConfigurationError : public std::invalid_argument {
  public:
    explicit ConfigurationError(TMessage Message);

    TMessage Message;
};

// What Error says in Language: the model's errors worded from their messages, any other by what().
std::string ErrorText(const std::exception& Error, TLanguage Language);

} // namespace mvs
