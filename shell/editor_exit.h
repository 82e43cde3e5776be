// ONEND: closes graphics and ends the program.
#pragma once

[[noreturn]] void exit_editor();
