// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes; made the current folder for as long as it
// lives when asked to, for code that takes bare file names. In memory
// (/dev/shm, where there is one) for tests that write thousands of files and
// test what is in them, not how they reach the disk: there fsync costs nothing.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

class TempFolder {
  public:
    enum class Enter { no, yes };
    enum class Storage { disk, memory };

    explicit TempFolder(Enter enter = Enter::no, Storage storage = Storage::disk) {
        std::string pattern = (base(storage) / "ladder-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error(
                "mkdtemp", std::error_code(errno, std::generic_category()));
        path_ = pattern;
        if (enter == Enter::yes) {
            previous_ = std::filesystem::current_path();
            std::filesystem::current_path(path_);
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    static std::filesystem::path base(Storage storage) {
        std::error_code ignored;
        if (storage == Storage::memory && std::filesystem::is_directory("/dev/shm", ignored) &&
            ::access("/dev/shm", W_OK) == 0)
            return "/dev/shm";
        return std::filesystem::temp_directory_path();
    }

    std::filesystem::path path_;
    std::filesystem::path previous_;  // the current folder before, when entered
};

}  // namespace test_support
