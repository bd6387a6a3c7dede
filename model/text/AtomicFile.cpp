// Writing a file beside its target and renaming it over the target once it is whole.
#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mvs {

namespace {

bool Fail(TMessage* Error, const std::string& FileName) {
    if (Error)
        *Error = TMessage(TMessageId::FileNotWrittenBecause, {FileName, std::strerror(errno)});
    return false;
}

// The new file's name beside Target: Target's own name and ".XXXXXX", its name cut short enough that the
// whole stays a legal name (a 255-byte name is legal, the same name and 7 more bytes is not).
std::vector<char> TemporaryName(const std::string& Target) {
    const size_t slash = Target.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::string suffix = ".XXXXXX";
    const size_t keep = std::min(Target.size() - start, static_cast<size_t>(NAME_MAX) - suffix.size());
    std::vector<char> name(Target.begin(), Target.begin() + static_cast<std::ptrdiff_t>(start + keep));
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    return name;
}

// The file a name stands for, its symbolic links followed: the link stays, what it points to is replaced.
std::string LinkTarget(const std::string& FileName) {
    std::string name = FileName;
    // The system's own limit on links in a row; past it the open fails with ELOOP anyway.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat link {};
        if (::lstat(name.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return name;
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = ::readlink(name.c_str(), target.data(), PATH_MAX);
        if (length <= 0)
            return name;
        const std::string to(target.data(), static_cast<size_t>(length));
        const size_t slash = name.rfind('/');
        if (to.front() == '/' || slash == std::string::npos) {
            name = to;
        } else {
            name.resize(slash + 1);
            name += to;
        }
    }
    return name;
}

bool WriteAll(int Fd, const std::string& Bytes) {
    size_t written = 0;
    while (written < Bytes.size()) {
        const ssize_t n = ::write(Fd, Bytes.data() + written, Bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// A device or a pipe cannot be replaced by a renamed file (and renaming over /dev/full as root would swap
// the device for a plain file): its bytes go straight in, and a failed write is still reported.
bool WriteInto(const std::string& Target, const std::string& FileName, const std::string& Bytes,
               TMessage* Error, TLinks Links) {
    const int fd = ::open(Target.c_str(), O_WRONLY | O_CLOEXEC | (Links == TLinks::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0)
        return Fail(Error, FileName);
    if (!WriteAll(fd, Bytes)) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return Fail(Error, FileName);
    }
    return ::close(fd) == 0 || Fail(Error, FileName);
}

} // namespace

bool WriteFileAtomically(const std::string& FileName, const std::string& Bytes, TMessage* Error,
                         TLinks Links) {
    struct stat own {};
    if (Links == TLinks::Refuse && ::lstat(FileName.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
        struct stat pointed {};
        if (::stat(FileName.c_str(), &pointed) != 0 && errno == ELOOP)
            return Fail(Error, FileName);
        if (Error)
            *Error = TMessage(TMessageId::FileIsLink, {FileName});
        return false;
    }
    const std::string target = Links == TLinks::Follow ? LinkTarget(FileName) : FileName;
    // Refused links are not followed even when one is planted after the check above.
    struct stat old {};
    const bool exists =
        (Links == TLinks::Follow ? ::stat(target.c_str(), &old) : ::lstat(target.c_str(), &old)) == 0;
    // A link to itself or a ring of links: renaming over it would quietly put a plain file in its place.
    if (!exists && errno == ELOOP)
        return Fail(Error, FileName);
    if (exists && !S_ISREG(old.st_mode))
        return WriteInto(target, FileName, Bytes, Error, Links);

    // mkstemp opens with O_CREAT | O_EXCL: a link planted under the new name is never followed.
    std::vector<char> temporary = TemporaryName(target);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return Fail(Error, FileName);
    auto abandon = [&](bool open) {
        const int saved = errno;
        if (open)
            ::close(fd);
        ::unlink(temporary.data());
        errno = saved;
        return Fail(Error, FileName);
    };
    // The new file gets the old one's permissions, or those a new file gets.
    mode_t mode;
    if (exists) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, Bytes) || ::fsync(fd) != 0)
        return abandon(true);
    if (::close(fd) != 0)
        return abandon(false);
    if (std::rename(temporary.data(), target.c_str()) != 0)
        return abandon(false);
    return true;
}

} // namespace mvs
