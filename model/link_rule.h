// The rule every reader and writer of files keeps about symbolic links, as
// the kernel's protected-symlinks rule keeps it: a link is not followed when
// it lies in a sticky world-writable folder (/tmp) and belongs neither to
// the user following it nor to the owner of what it points to.
#pragma once

#include <string>

namespace model {

// The folder a file name lives in ("." for a bare name).
std::string folder_of(const std::string& path);

// True when `path` is such a link.
bool is_unsafe_link(const std::string& path);

// The reason a message gives for one.
inline constexpr char kUnsafeLinkReason[] =
    "symbolic link of another user in a sticky folder, not followed";

}  // namespace model
