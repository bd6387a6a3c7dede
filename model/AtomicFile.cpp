// Writing a file beside its target and renaming it over the target once it is whole.
#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mvs {

namespace {

// Replaces a file's contents in one step. The bytes go to a temporary file in the target's
// directory, which gets its permissions, is flushed and closed, and then takes the target's name.
// A failure on the way removes the temporary file and leaves the target alone. Messages are built
// from errno, so cleanup must preserve it.
bool Fail(std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
}

} // namespace

bool WriteFileAtomically(const std::string& FileName, const std::string& Bytes, std::string* Error) {
    std::vector<char> temporary(FileName.begin(), FileName.end());
    const std::string suffix = ".XXXXXX";
    temporary.insert(temporary.end(), suffix.begin(), suffix.end());
    temporary.push_back('\0');
    // mkstemp replaces the six X in place, so it needs a writable, null-terminated buffer.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return Fail(Error, "Не удалось создать файл рядом с " + FileName);
    auto abandon = [&](const std::string& what) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temporary.data());
        errno = saved;
        return Fail(Error, what);
    };
    // The new file gets the old one's permissions, or those a new file gets.
    struct stat old {};
    mode_t mode;
    if (::stat(FileName.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // umask can be read only by setting it, so the second call puts it back; a mask of 022
        // gives mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0)
        return abandon("Не удалось записать " + FileName);
    size_t written = 0;
    while (written < Bytes.size()) {
        const ssize_t n = ::write(fd, Bytes.data() + written, Bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return abandon("Не удалось записать " + FileName);
        // A write may take fewer bytes than asked; the loop goes on from there.
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0)
        return abandon("Не удалось записать " + FileName);
    if (::close(fd) != 0) {
        // abandon is not used here, since it would close fd again.
        const int saved = errno;
        ::unlink(temporary.data());
        errno = saved;
        return Fail(Error, "Не удалось записать " + FileName);
    }
    if (std::rename(temporary.data(), FileName.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.data());
        errno = saved;
        return Fail(Error, "Не удалось заменить " + FileName);
    }
    return true;
}

} // namespace mvs
