// Closes graphics and ends the program.
#pragma once

namespace shell {

[[noreturn]] void exit_editor();

}  // namespace shell
