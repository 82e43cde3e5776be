// For checks that run after every event of a session: after a Save, the file
// just written must hold the program the editor holds; after an Open, the
// editor must hold the file just read.
//
// A save shows as a file of the folder that is new or was replaced since the
// last look: a save renames a new file over the old one, so even the same
// bytes come with a new inode. An Open shows as a new row list, which only a
// successful Open makes; the new list is built while the old one still
// lives, so its first row never has the old one's address.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "model/program.h"
#include "shell/editor_state.h"

namespace scenario {

// What differs between the program held (the row list and, from row top_row
// on, the view grid) and the bytes of a program file, or "" when nothing
// does. The file is decoded here, independently of the model's reader: a
// text is its bytes up to the first zero byte and at most the field's width
// less one; bytes after it carry no meaning.
std::string program_differs(const model::Grid grid, const shell::EditorState& editor_state,
                            const std::string& file_bytes);

class ProgramFileWatch {
  public:
    // The files now in `folder` count as seen; the program as not yet seen.
    explicit ProgramFileWatch(std::string folder = ".");

    // Looks at the folder and the program after an event: "" when they
    // agree, otherwise what went wrong, naming the Save or Open.
    std::string look(const model::Grid grid, const shell::EditorState& editor_state);

    std::uint64_t saves_seen() const { return saves_; }
    std::uint64_t opens_seen() const { return opens_; }

  private:
    struct Stamp {
        std::uint64_t device, inode, size;
        std::int64_t modified_ns, changed_ns;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> scan() const;
    std::string read(const std::string& name) const;

    std::string folder_;
    std::map<std::string, Stamp> files_;
    const model::Row* head_ = nullptr;
    std::uint64_t saves_ = 0;
    std::uint64_t opens_ = 0;
};

}  // namespace scenario
