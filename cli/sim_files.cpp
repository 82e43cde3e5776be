#include "cli/sim_files.h"

#include <cstdio>
#include <fstream>
#include <variant>

std::optional<sim::Program> compile_program(const mlink* head, const char* path) {
    std::variant<sim::Program, sim::Refusal> compiled = sim::compile(head);
    if (const auto* refusal = std::get_if<sim::Refusal>(&compiled)) {
        std::fprintf(stderr, "ladder-cli: '%s' cannot run: %s\n", path,
                     sim::describe(*refusal).c_str());
        return std::nullopt;
    }
    return std::get<sim::Program>(std::move(compiled));
}

std::optional<std::vector<sim::Step>> load_script(const char* path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "ladder-cli: script '%s' cannot be read\n", path);
        return std::nullopt;
    }
    std::variant<std::vector<sim::Step>, sim::ScriptError> script = sim::parse_script(file);
    if (const auto* error = std::get_if<sim::ScriptError>(&script)) {
        std::fprintf(stderr, "ladder-cli: %s:%d: %s\n", path, error->line, error->why.c_str());
        return std::nullopt;
    }
    return std::get<std::vector<sim::Step>>(std::move(script));
}
