// Writing a file the user keeps: into a new file beside it, renamed over it only once every byte is on disk,
// so a failure never costs the old file.
#pragma once

#include "Message.h"

#include <string>

namespace mvs {

// What a symbolic link under the name to write stands for: the user's own link, followed (the link stays,
// what it points to is replaced), or a link someone else may have planted among a command's own names,
// refused.
enum class TLinks { Follow, Refuse };

// Writes Bytes to FileName as described; on failure the old file (if any) is left exactly as it was, no
// partial file remains, and Error (when given) is "Не удалось записать файл FileName: " and the system's
// reason (a link to itself or a ring of links too), or FileIsLink for a link refused. A device or a pipe is
// written straight into, its write errors reported the same way.
bool WriteFileAtomically(const std::string& FileName, const std::string& Bytes, TMessage* Error = nullptr,
                         TLinks Links = TLinks::Follow);

} // namespace mvs
