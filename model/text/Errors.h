// The errors the model raises; each carries its cause, the window decides how to show it.
#pragma once

#include <stdexcept>
#include <string>

namespace mvs {

class MvsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A task file that cannot be opened or read, or that the reader rejects.
class TaskFileError : public MvsError {
  public:
    TaskFileError(const std::string& fileName, const std::string& reason)
        : MvsError(reason + ": " + fileName), FileName(fileName) {}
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

} // namespace mvs
