// The file a name typed into the file dialog stands for in the current
// folder. Names there are matched as the system this design comes from
// matched them, whatever the case of their letters, and a name without a dot
// is the program file NAME.lad unless a file of that very name is there.
#pragma once

#include <string>

namespace shell {

// Open: the file of the typed name in any case, else NAME.lad in any case
// for a name without a dot, else the name as typed (which then fails to open).
std::string file_to_open(const std::string& typed);
// Save As: the file of the typed name or of NAME.lad in any case when one is
// there, so it is written over under its own name; else the name as typed,
// with ".lad" added when it has no dot.
std::string file_to_save(const std::string& typed);

}  // namespace shell
