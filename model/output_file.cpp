// The one writer of output files: checks first, then a private temporary in
// the target's folder, renamed over the target once all of it is on disk.
#include "model/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "model/link_rule.h"
#include "model/text_escape.h"

namespace model {

namespace {

// Temporary files are named after their writer, ".ladder-save-HOST.PID.X",
// so that one a killed write left behind can be told from one being written.
const std::string& temporary_prefix() {
    static const std::string kPrefix = [] {
        char host[256] = "";
        if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
        return std::string(".ladder-save-") + host + ".";
    }();
    return kPrefix;
}

// Removes the temporary files that writes on this host left in `folder` when
// they were killed before their rename: those whose process is gone. A file
// of a process that still runs, or of another host, is never touched.
void remove_abandoned_temporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::string& prefix = temporary_prefix();
    while (const dirent* entry = ::readdir(dir)) {
        if (!std::string_view(entry->d_name).starts_with(prefix)) continue;
        const char* digits = entry->d_name + prefix.size();
        char* end = nullptr;
        errno = 0;
        const long pid = std::strtol(digits, &end, 10);
        if (end == digits || *end != '.' || pid <= 0 || errno != 0) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// A new private file (0600) with a unique name in `folder`, never an
// existing one, open for writing and removed again unless committed; its
// descriptor is -1 (errno set) when none could be made.
class Temporary {
  public:
    explicit Temporary(const std::string& folder) {
        static unsigned counter = 0;
        static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
        const std::string writer = temporary_prefix() + std::to_string(::getpid()) + ".";
        for (int attempt = 0; attempt < 100; ++attempt) {
            auto seed = static_cast<unsigned long long>(
                std::chrono::steady_clock::now().time_since_epoch().count());
            seed ^= static_cast<unsigned long long>(::getpid()) << 32;
            seed += 0x9E3779B97F4A7C15ULL * ++counter;
            std::string suffix;
            for (int i = 0; i < 8; ++i) {
                suffix += kDigits[seed % 36];
                seed /= 36;
            }
            name_.assign(folder).append("/").append(writer).append(suffix);
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd_ >= 0) return;
            if (errno != EEXIST && errno != EINTR) return;
        }
        errno = EEXIST;
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    // Also when the content's writer throws: no temporary stays behind.
    ~Temporary() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_ && fd_ != kNeverMade) ::unlink(name_.c_str());
    }

    int fd() const { return fd_; }
    // Closes it; false (errno set) when the close failed.
    bool close() {
        const int fd = fd_;
        fd_ = kClosed;
        return ::close(fd) == 0;
    }
    bool rename_to(const std::string& target) {
        committed_ = ::rename(name_.c_str(), target.c_str()) == 0;
        return committed_;
    }

  private:
    static constexpr int kNeverMade = -1;
    static constexpr int kClosed = -2;
    std::string name_;
    int fd_ = kNeverMade;
    bool committed_ = false;
};

void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename has happened either way
    ::close(fd);
}

// The mode of any new file: 0666 less the umask, which can only be read by
// setting it (the editor and ladder-cli run one thread).
mode_t new_file_mode() {
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return 0666 & ~mask;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The input that `target` is, if any: by device and inode when either
// exists, else by the path each names through its links.
const std::string* input_written_over(const std::string& target, const struct stat* target_info,
                                      std::span<const std::string> inputs) {
    std::error_code ignored;
    const std::filesystem::path target_path = std::filesystem::weakly_canonical(target, ignored);
    for (const std::string& input : inputs) {
        struct stat info {};
        const bool found =
            input == "-" ? ::fstat(STDIN_FILENO, &info) == 0 : ::stat(input.c_str(), &info) == 0;
        if (found && target_info != nullptr) {
            if (same_file(info, *target_info)) return &input;
            continue;
        }
        if (input != "-" && std::filesystem::weakly_canonical(input, ignored) == target_path)
            return &input;
    }
    return nullptr;
}

OutputResult refused(const std::string& file, OutputError error, int system_error = 0) {
    OutputResult result;
    result.file = file;
    result.error = error;
    result.system_error = system_error;
    return result;
}

// Writes a stream's content to a descriptor through a stream of its own, so
// the descriptor stays the caller's to close.
FdContent through_stream(const StreamContent& content) {
    return [&content](int fd, std::string*) {
        const int own = ::dup(fd);
        // Closed (and so flushed) also when the content's writer throws.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(own < 0 ? nullptr : ::fdopen(own, "wb"),
                                                            std::fclose);
        if (!out) {
            if (own >= 0) ::close(own);
            return false;
        }
        errno = 0;
        bool written = content(out.get()) && std::fflush(out.get()) == 0 && !std::ferror(out.get());
        const int write_error = errno != 0 ? errno : EIO;
        written = std::fclose(out.release()) == 0 && written;
        if (!written && errno == 0) errno = write_error;
        return written;
    };
}

// Standard output, unless it is a file the command reads.
OutputResult write_standard_output(const FdContent& content, std::span<const std::string> inputs) {
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) == 0 && S_ISREG(info.st_mode)) {
        if (const std::string* input = input_written_over("-", &info, inputs)) {
            OutputResult result = refused("standard output", OutputError::same_as_input);
            result.input = *input;
            return result;
        }
    }
    std::string why;
    errno = 0;
    if (std::fflush(stdout) == 0 && content(STDOUT_FILENO, &why)) return {};
    if (!why.empty()) {
        OutputResult result = refused("standard output", OutputError::content_refused);
        result.content_reason = why;
        return result;
    }
    return refused("standard output", OutputError::system_refused, errno != 0 ? errno : EIO);
}

}  // namespace

std::string OutputResult::reason() const {
    switch (error) {
        case OutputError::none:
            return "written";
        case OutputError::no_name:
            return "no file name";
        case OutputError::not_regular_file:
            return "not a regular file";
        case OutputError::unsafe_link:
            return kUnsafeLinkReason;
        case OutputError::same_as_input:
            return "the same file as the input " + escape_file_name(input) + ", not overwritten";
        case OutputError::system_refused:
            return std::strerror(system_error);
        case OutputError::content_refused:
            return content_reason;
    }
    return "cannot be written";
}

std::string OutputResult::message() const {
    return escape_file_name(file) + ": " + reason();
}

OutputResult replace_file(const std::string& path, const FdContent& content,
                          std::span<const std::string> inputs) {
    if (path.empty()) return refused(path, OutputError::no_name);
    if (path.back() == '/') return refused(path, OutputError::system_refused, EISDIR);
    std::string target = path;

    // A symbolic link is followed, so the file it points to is replaced and
    // the link stays (a dangling link is refused), unless it is another
    // user's link in a folder anyone may write.
    if (is_unsafe_link(target)) return refused(path, OutputError::unsafe_link);
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char* real = ::realpath(target.c_str(), nullptr);
        if (real == nullptr) return refused(path, OutputError::system_refused, errno);
        target = real;
        std::free(real);
    }

    // Only an ordinary file is replaced: a folder, a device (/dev/full) or a
    // pipe is refused before anything is written. Writing into an existing
    // file needs the right to write it, as opening it for writing would.
    bool replacing = false;
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return refused(path, OutputError::system_refused, EISDIR);
        if (!S_ISREG(info.st_mode)) return refused(path, OutputError::not_regular_file);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return refused(path, OutputError::system_refused, errno);
        replacing = true;
    } else if (errno != ENOENT) {
        return refused(path, OutputError::system_refused, errno);
    }
    if (const std::string* input =
            input_written_over(target, replacing ? &info : nullptr, inputs)) {
        OutputResult result = refused(path, OutputError::same_as_input);
        result.input = *input;
        return result;
    }

    const std::string folder = folder_of(target);
    remove_abandoned_temporaries(folder);
    Temporary file(folder);
    if (file.fd() < 0) return refused(path, OutputError::system_refused, errno);

    // The data first, while nobody else may read it; then the owner (it may
    // clear set-id bits) and the final mode; then all of it on disk in one
    // sync, before the name is taken. A user who may not give the file away
    // keeps it as their own.
    OutputResult result;
    result.file = path;
    bool ok = true;
    const auto step = [&](bool done) {
        if (ok && !done) result = refused(path, OutputError::system_refused, errno);
        ok = ok && done;
    };
    std::string why;
    errno = 0;
    if (!content(file.fd(), &why)) {
        ok = false;
        result = why.empty() ? refused(path, OutputError::system_refused, errno != 0 ? errno : EIO)
                             : refused(path, OutputError::content_refused);
        result.content_reason = why;
    }
    if (ok && replacing) {
        if (::fchown(file.fd(), info.st_uid, info.st_gid) != 0) { /* not permitted: keep ours */
        }
    }
    step(ok && ::fchmod(file.fd(), replacing ? info.st_mode & 07777 : new_file_mode()) == 0);
    step(ok && ::fsync(file.fd()) == 0);
    step(file.close() && ok);
    step(ok && file.rename_to(target));
    if (ok) sync_folder(folder);
    return result;
}

OutputResult write_output_file(const std::string& path, const FdContent& content,
                               std::span<const std::string> inputs) {
    if (path == "-") return write_standard_output(content, inputs);
    return replace_file(path, content, inputs);
}

OutputResult write_output_file(const std::string& path, const StreamContent& content,
                               std::span<const std::string> inputs) {
    return write_output_file(path, through_stream(content), inputs);
}

OutputResult write_output_file(const std::string& path, std::string_view bytes,
                               std::span<const std::string> inputs) {
    return write_output_file(
        path,
        [bytes](std::FILE* out) {
            return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        },
        inputs);
}

}  // namespace model
