// ladder-cli: the editor's program files, translated, checked and searched
// without a screen.
#include <cstdio>
#include <cstring>

#include "cli/commands.h"
#include "platform/scripted.h"

namespace {

const Command* const kCommands[] = {&kIlCommand,   &kCheckCommand, &kFindCommand,   &kDumpCommand,
                                    &kXrefCommand, &kDiffCommand,  &kRenderCommand, &kIconCommand};

constexpr int kCallColumn = 18;

void print_usage(std::FILE* to) {
    std::fputs(
        "usage: ladder-cli COMMAND OPERANDS...\n"
        "       ladder-cli --help\n\ncommands:\n",
        to);
    for (const Command* command : kCommands) {
        char call[40];
        std::snprintf(call, sizeof call, "%s %s", command->name, command->operands);
        // A call too long for its column gets the summary on a line of its own.
        if (std::strlen(call) > kCallColumn)
            std::fprintf(to, "  %s\n  %-*s %s\n", call, kCallColumn, "", command->summary);
        else
            std::fprintf(to, "  %-*s %s\n", kCallColumn, call, command->summary);
    }
    std::fputs(
        "\nrender --il: at the instruction list; --check: while the check's message is open\n"
        "\nexit status: 0 done (check: no rule broken; find: found; xref: no warning;\n"
        "               diff: the programs are equal),\n"
        "             1 check: a rule is broken; find: not found; xref: warnings;\n"
        "               diff: the programs differ,\n"
        "             2 wrong call, FILE unreadable or refused, font missing (render),\n"
        "               or output lost\n",
        to);
}

const Command* find_command(const char* name) {
    for (const Command* command : kCommands) {
        if (std::strcmp(command->name, name) == 0) return command;
    }
    return nullptr;
}

bool takes(const Command& command, int operands) {
    return operands >= command.operand_count &&
           operands <= command.operand_count + command.optional_operands;
}

// Output that could not be written turns any result into a failure.
int finish(int exit_code) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("ladder-cli: cannot write the output\n", stderr);
        return kExitFailure;
    }
    return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
    // render and icon draw with the editor's own code, on a script.
    platform::install_front_end(platform::scripted::front_end);
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        print_usage(stdout);
        return finish(kExitDone);
    }
    const Command* command = argc >= 2 ? find_command(argv[1]) : nullptr;
    if (argc >= 2 && command == nullptr) {
        std::fprintf(stderr, "ladder-cli: no command '%s'\n", argv[1]);
    } else if (command != nullptr && !takes(*command, argc - 2)) {
        std::fprintf(stderr, "ladder-cli: %s takes %s\n", command->name, command->operands);
    }
    if (command == nullptr || !takes(*command, argc - 2)) {
        print_usage(stderr);
        return kExitFailure;
    }
    return finish(command->run(argv + 2));
}
