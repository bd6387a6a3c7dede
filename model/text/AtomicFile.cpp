// Writing a file beside its target and renaming it over the target once it is whole.
#include "AtomicFile.h"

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
               TMessage* Error) {
    const int fd = ::open(Target.c_str(), O_WRONLY | O_CLOEXEC);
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

bool WriteFileAtomically(const std::string& FileName, const std::string& Bytes, TMessage* Error) {
    const std::string target = LinkTarget(FileName);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return WriteInto(target, FileName, Bytes, Error);

    std::vector<char> temporary(target.begin(), target.end());
    const std::string suffix = ".XXXXXX";
    temporary.insert(temporary.end(), suffix.begin(), suffix.end());
    temporary.push_back('\0');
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
