#include "runtime/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>

namespace morvelin {
namespace {

// The system's words for `error`, as strerror gives them.
Text systemReason(int error) { return fromUtf8(std::error_code(error, std::generic_category()).message()); }

// Why a file of this kind is neither read nor written over; none for a regular file.
std::optional<Text> notRegular(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return Text(u"it is a folder");
    return Text(u"it is not a regular file");
}

// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes it now: 0, or the error of close.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// The file a symbolic link names, where it is one that names a file; else `path` itself.
std::string target(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// A temporary file beside `path`, created for writing, and its name; the descriptor is -1 and the
// name empty, with errno set, when none can be made.
std::pair<int, std::string> temporaryBeside(const std::string& path) {
    static std::atomic<unsigned> made{0};
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary =
            folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(made++) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return {fd, temporary};
        if (errno != EEXIST) return {-1, {}};
    }
    return {-1, {}};
}

// Writes all of `bytes`: 0, or the error.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Writes the temporary file and puts it in the place of `path`: 0, or the error.
int replaceWith(int fd, const std::string& temporary, const std::string& path, std::string_view bytes,
                const std::optional<mode_t>& mode) {
    Descriptor file(fd);
    if (mode && ::fchmod(fd, *mode) != 0) return errno;
    if (const int error = writeAll(fd, bytes)) return error;
    if (::fsync(fd) != 0) return errno;
    if (const int error = file.close()) return error;
    if (::rename(temporary.c_str(), path.c_str()) != 0) return errno;
    return 0;
}

}  // namespace

std::variant<std::string, Text> readWholeFile(const std::string& path, std::size_t most) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return systemReason(errno);
    if (std::optional<Text> why = notRegular(info)) return *why;
    // Without waiting, should a pipe have been put in its place since; and asked again once open.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return systemReason(errno);
    if (::fstat(file.get(), &info) != 0) return systemReason(errno);
    if (std::optional<Text> why = notRegular(info)) return *why;
    std::string bytes(most + 1, '\0');
    std::size_t read = 0;
    while (read < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + read, bytes.size() - read);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemReason(errno);
        if (n == 0) break;
        read += static_cast<std::size_t>(n);
    }
    bytes.resize(read);
    return bytes;
}

std::optional<Text> writeWholeFile(const std::string& path, std::string_view bytes) {
    const std::string file = target(path);
    std::optional<mode_t> mode;
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) {
        if (std::optional<Text> why = notRegular(info)) return why;
        mode = info.st_mode & 07777;
    }
    const auto [fd, temporary] = temporaryBeside(file);
    if (fd < 0) return systemReason(errno);
    if (const int error = replaceWith(fd, temporary, file, bytes, mode)) {
        ::unlink(temporary.c_str());
        return systemReason(error);
    }
    // The rename lasts once the folder is on the disk too; a folder that cannot say so leaves it as it is.
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    if (const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.get() >= 0)
        ::fsync(dir.get());
    return std::nullopt;
}

Text notWritten(TextView file, TextView why) {
    Text message = u"The file " + Text(file) + u" could not be written";
    if (!why.empty()) message += u": " + Text(why);
    return message + u". Nothing was saved.";
}

}  // namespace morvelin
