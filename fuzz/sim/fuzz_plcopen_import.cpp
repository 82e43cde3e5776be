// Fuzzer for the PLCopen XML import: any bytes are read, or refused with a
// reason, never crash. A program it gives is one the simulator runs, and its
// export imports back as the same program file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/program_text.h"
#include "sim/plcopen_import.h"
#include "sim/plcopen_xml.h"

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "plcopen import: %s\n", what);
    std::abort();
}

std::string text_of(const model::Row* head) {
    std::string text;
    for (const model::Row* row = head; row != nullptr; row = row->next)
        text += model::row_text(*row) + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::variant<model::RowList, std::string> read = sim::import_plcopen_xml(text);
    if (const std::string* why = std::get_if<std::string>(&read)) {
        check(!why->empty(), "a refusal without a reason");
        return 0;
    }
    const model::Row* head = std::get<model::RowList>(read).get();
    const std::variant<std::string, sim::Refusal> exported = sim::export_plcopen_xml(head, {});
    check(std::holds_alternative<std::string>(exported), "an imported program is refused");
    const std::variant<model::RowList, std::string> again =
        sim::import_plcopen_xml(std::get<std::string>(exported));
    check(std::holds_alternative<model::RowList>(again), "an export is not imported");
    check(text_of(std::get<model::RowList>(again).get()) == text_of(head),
          "an export imports as another program");
    return 0;
}
