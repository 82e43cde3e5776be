// ladder-cli: the editor's program files, translated, checked, searched,
// written as text and built from it, without a screen.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "model/text_escape.h"
#include "platform/scripted.h"

namespace cli {
namespace {

constexpr int kCallColumn = 18;

void print_commands(std::FILE* to) {
    for (const Command* command : kCommands) {
        const std::string call = std::string(command->name) + " " + command->operands;
        // A call too long for its column gets the summary on a line of its own.
        if (call.size() > kCallColumn)
            std::fprintf(to, "  %s\n  %-*s %s\n", call.c_str(), kCallColumn, "", command->summary);
        else
            std::fprintf(to, "  %-*s %s\n", kCallColumn, call.c_str(), command->summary);
    }
}

void print_usage() {
    std::fputs(
        "usage: ladder-cli COMMAND OPERANDS...\n"
        "       ladder-cli help [COMMAND] | -h | --help | --version\n"
        "       ladder-cli COMMAND --help\n\ncommands:\n",
        stdout);
    print_commands(stdout);
    std::fputs(
        "\nA FILE of - is standard input, an OUT of - standard output; -- ends the options.\n"
        "\nexit status: 0 done (check: no rule broken; find: found; xref: no warning;\n"
        "               diff: the programs are equal),\n"
        "             1 check: a rule is broken (with --strict, or a list differs from\n"
        "               its picture); find: not found; xref: warnings;\n"
        "               diff: the programs differ,\n"
        "             2 wrong call, FILE unreadable or refused, font missing (render),\n"
        "               or output lost,\n"
        "           130 sim, render --run: the run was ended by SIGINT\n",
        stdout);
}

void print_command_usage(const Command& command) {
    std::printf("usage: ladder-cli %s %s\n\n%s\n", command.name, command.operands, command.summary);
    if (command.details != nullptr) std::printf("\n%s", command.details);
}

const Command* find_command(std::string_view name) {
    for (const Command* command : kCommands) {
        if (name == command->name) return command;
    }
    return nullptr;
}

// What a command's call takes, read from its operands text: "WORD" an
// operand, "[WORD]" an optional one, "[--a|--b]" a choice of at most one
// flag, "[--name VALUE]" an option with a value.
struct CallShape {
    std::vector<std::string> operands;  // required, then optional ones
    std::vector<std::string> flags;     // at most one of them
    std::vector<std::string> options;   // each with a value
};

CallShape shape_of(const Command& command) {
    CallShape shape;
    std::string_view words = command.operands;
    const auto next_word = [&words] {
        const std::size_t end = words.find(' ');
        const std::string_view word = words.substr(0, end);
        words = end == std::string_view::npos ? "" : words.substr(end + 1);
        return word;
    };
    while (!words.empty()) {
        std::string_view word = next_word();
        if (word.starts_with("[--") && !word.ends_with("]")) {
            shape.options.emplace_back(word.substr(1));
            next_word();  // its VALUE]
            continue;
        }
        if (word.starts_with("[")) word = word.substr(1, word.size() - 2);
        if (!word.starts_with("--")) {
            shape.operands.emplace_back(word);
            continue;
        }
        for (std::size_t bar; (bar = word.find('|')) != std::string_view::npos;) {
            shape.flags.emplace_back(word.substr(0, bar));
            word.remove_prefix(bar + 1);
        }
        shape.flags.emplace_back(word);
    }
    return shape;
}

// One command's parser and the values it fills.
struct CommandCall {
    const Command* command;
    CallShape shape;
    CLI::App* parser;
    std::vector<std::string> operands;
    std::vector<std::string> option_values;
};

void add_command(CLI::App& app, const Command& command, CommandCall& call) {
    call.command = &command;
    call.shape = shape_of(command);
    const CallShape& shape = call.shape;
    call.parser = app.add_subcommand(command.name, command.summary);
    call.operands.resize(shape.operands.size());
    for (std::size_t k = 0; k < shape.operands.size(); ++k) {
        CLI::Option* option = call.parser->add_option(shape.operands[k], call.operands[k]);
        if (static_cast<int>(k) < command.operand_count) option->required();
    }
    std::vector<CLI::Option*> flags;
    for (const std::string& flag : shape.flags) flags.push_back(call.parser->add_flag(flag));
    for (CLI::Option* flag : flags) {
        for (CLI::Option* other : flags) {
            if (other != flag) flag->excludes(other);
        }
    }
    call.option_values.resize(shape.options.size());
    for (std::size_t k = 0; k < shape.options.size(); ++k)
        call.parser->add_option(shape.options[k], call.option_values[k]);
}

// Runs the command with its operands, then its flag, then each option given
// with its value, as one argv-like list.
int run(CommandCall& call) {
    std::vector<std::string> given;
    for (std::size_t k = 0; k < call.operands.size(); ++k) {
        if (call.parser->count(call.shape.operands[k]) != 0) given.push_back(call.operands[k]);
    }
    for (const std::string& flag : call.shape.flags) {
        if (call.parser->count(flag) != 0) given.push_back(flag);
    }
    for (std::size_t k = 0; k < call.shape.options.size(); ++k) {
        if (call.parser->count(call.shape.options[k]) == 0) continue;
        given.push_back(call.shape.options[k]);
        given.push_back(call.option_values[k]);
    }
    std::vector<char*> argv;
    argv.reserve(given.size() + 1);
    for (std::string& operand : given) argv.push_back(operand.data());
    argv.push_back(nullptr);
    return call.command->run(argv.data());
}

// The first word of the call that looks like an option the command does not
// take, said so with the option meant when one begins like it (--scan for
// --scan-ms); nothing when every option word is the command's.
std::optional<std::string> unknown_option(const CommandCall& call, int argc, char** argv) {
    std::vector<std::string> known = call.shape.flags;
    known.insert(known.end(), call.shape.options.begin(), call.shape.options.end());
    known.emplace_back("--help");
    for (int k = 2; k < argc; ++k) {
        const std::string_view given = argv[k];
        if (given == "--") break;
        if (!given.starts_with("--")) continue;
        const std::string_view word = given.substr(0, given.find('='));
        if (std::find(known.begin(), known.end(), word) != known.end()) continue;
        std::string said = model::escape_file_name(word) + " is not an option";
        for (const std::string& option : known) {
            if (word.size() > 2 && (option.starts_with(word) || word.starts_with(option))) {
                said += " (did you mean " + option + "?)";
                break;
            }
        }
        return said;
    }
    return std::nullopt;
}

// Output that could not be written turns any result into a failure.
int finish(int exit_code) {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        report_file("standard output", errno != 0 ? std::strerror(errno) : "cannot be written");
        return kExitFailure;
    }
    return exit_code;
}

int run_cli(int argc, char** argv) {
    // render and icon draw with the editor's own code, on a script.
    platform::install_front_end(platform::scripted::kFrontEnd);
    CLI::App app{"", "ladder-cli"};
    bool version = false;
    app.add_flag("--version", version);
    CLI::App* help_command = app.add_subcommand("help", "");
    std::string help_topic;
    help_command->add_option("COMMAND", help_topic);

    // A call that begins with a command's name gets that command's parser
    // alone: setting up every command's took a third of the instructions of
    // a short command. Any other call (help, an option first) gets them all
    // to choose from.
    const Command* first = argc >= 2 ? find_command(argv[1]) : nullptr;
    const std::span<const Command* const> parsed =
        first != nullptr ? std::span(&first, 1) : kCommands;
    std::vector<CommandCall> calls(parsed.size());
    for (std::size_t k = 0; k < calls.size(); ++k) add_command(app, *parsed[k], calls[k]);
    app.require_subcommand(0, 1);

    // A first word that names no command is said so, not taken as an operand.
    if (argc >= 2 && argv[1][0] != '-' && std::strcmp(argv[1], "help") != 0 &&
        find_command(argv[1]) == nullptr) {
        return report_wrong_call("no command '" + model::escape_file_name(argv[1]) + "'");
    }
    // The library finds the call; what is printed is said here.
    const auto chosen = [&]() -> const CommandCall* {
        for (const CommandCall& call : calls) {
            if (call.parser->parsed()) return &call;
        }
        return nullptr;
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        if (const CommandCall* call = chosen())
            print_command_usage(*call->command);
        else
            print_usage();
        return finish(kExitDone);
    } catch (const CLI::ParseError& error) {
        const CommandCall* call = chosen();
        if (call != nullptr) {
            if (const std::optional<std::string> said = unknown_option(*call, argc, argv))
                return report_wrong_call(std::string(call->command->name) + ": " + *said);
        }
        std::string what = model::escape_file_name(error.what());  // it quotes the operands
        // "The following argument ..." reads on after a colon; "FILE is ..." stays.
        if (what.size() > 1 && std::islower(static_cast<unsigned char>(what[1])))
            what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
        return report_wrong_call((call ? std::string(call->command->name) + ": " : "") + what);
    }

    if (version) {
        std::puts("ladder-cli " LADDER_VERSION);
        return finish(kExitDone);
    }
    if (help_command->parsed()) {
        if (help_topic.empty()) {
            print_usage();
        } else if (const Command* command = find_command(help_topic)) {
            print_command_usage(*command);
        } else {
            return report_wrong_call("no command '" + model::escape_file_name(help_topic) + "'");
        }
        return finish(kExitDone);
    }
    for (CommandCall& call : calls) {
        if (call.parser->parsed()) return finish(run(call));
    }
    return report_wrong_call("no command given");
}

}  // namespace
}  // namespace cli

int main(int argc, char** argv) {
    // Only a broken library or no memory gets here; say so as any failure.
    try {
        return cli::run_cli(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ladder-cli: %s\n", error.what());
        return cli::kExitFailure;
    }
}
