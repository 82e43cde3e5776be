/*
 * Resolves a typed name to an entry of the current folder, ignoring letter case and supplying a
 * left-out extension. Both public functions try the name as typed first, then with the extension
 * if it has no dot; they differ in what they return when nothing matches. No file is opened or
 * created here.
 */
#include "shell/file_names.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace shell {

namespace {

constexpr const char* kProgramExtension = ".lad";

bool same_letters(const std::string& a, const std::string& b) {
    // Only A to Z are folded; other bytes must match exactly.
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

// The entry of the current folder named `name`: that very name when it is
// there, else the first, in name order, that differs only in case.
std::optional<std::string> entry_named(const std::string& name) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(name, error))) return name;
    std::optional<std::string> found;
    // A folder that cannot be opened gives an empty loop, hence no match.
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        const std::string candidate = entry.path().filename().string();
        // Folder order is unspecified, so the smallest name wins: for "a.lad", "A.LAD" is taken
        // before "A.lad".
        if (same_letters(candidate, name) && (!found || candidate < *found)) found = candidate;
    }
    return found;
}

bool has_dot(const std::string& name) {
    return name.find('.') != std::string::npos;
}

}  // namespace

std::string file_to_open(const std::string& typed) {
    if (auto found = entry_named(typed)) return *found;
    if (!has_dot(typed))
        if (auto found = entry_named(typed + kProgramExtension)) return *found;
    return typed;
}

std::string file_to_save(const std::string& typed) {
    if (auto found = entry_named(typed)) return *found;
    if (has_dot(typed)) return typed;
    return entry_named(typed + kProgramExtension).value_or(typed + kProgramExtension);
}

}  // namespace shell
