// Reading the program file a command works on.
#include <cstdio>

#include "cli/commands.h"

RowList load_program(const char* path) {
    ReadError error = ReadError::none;
    RowList head = readfmfile(path, &error);
    if (!head) std::fprintf(stderr, "ladder-cli: file '%s' %s\n", path, describe(error));
    return head;
}
