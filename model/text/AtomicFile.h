// Writing a file the user keeps: into a new file beside it, renamed over it only once every byte is on disk,
// so a failure never costs the old file.
#pragma once

#include "Message.h"

#include <string>

namespace mvs {

// Writes Bytes to FileName as described (beside what a symbolic link points to, so the link stays); on
// failure the old file (if any) is left exactly as it was, no partial file remains, and Error (when given) is
// "Не удалось записать файл FileName: " and the system's reason. A device or a pipe is written straight
// into, its write errors reported the same way.
bool WriteFileAtomically(const std::string& FileName, const std::string& Bytes, TMessage* Error = nullptr);

} // namespace mvs
