/*
 * Decides from file metadata whether a symbolic link may be followed, each test settling the clear
 * cases before the link's folder is judged.
 */
#include "model/link_rule.h"

#include <sys/stat.h>
#include <unistd.h>

namespace model {

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool is_unsafe_link(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
    if (link.st_uid == ::geteuid()) return false;
    struct stat target {};
    // A dangling link fails this stat and so goes on to the folder test.
    if (::stat(path.c_str(), &target) == 0 && target.st_uid == link.st_uid) return false;
    struct stat folder {};
    if (::stat(folder_of(path).c_str(), &folder) != 0) return true;
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

}  // namespace model
