// Small programs written as text, one string a row: cells separated by
// blanks, "." an empty cell, "-" a horizontal wire, otherwise id:name or
// id:name:parameter (1:X0, 9:T0:K5, 10:RET:C0). Missing cells are empty; the
// program has at least the ten rows of a new one.
#pragma once

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_builder.h"

// The text cut to what the field holds, terminated.
template <std::size_t N>
void put_text(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    text.copy(field, N - 1);
}

inline model::RowList program_from(const std::vector<std::string>& rows) {
    model::RowList head = make_program(static_cast<int>(rows.size()));
    model::Row* row = head.get();
    for (const std::string& text : rows) {
        std::istringstream cells(text);
        std::string cell;
        for (int x = 0; x < model::kGridColumns && cells >> cell; ++x) {
            if (cell == ".") continue;
            if (cell == "-") {
                set_cell(row->cells[x], model::kHorizontalWire);
                continue;
            }
            const std::size_t colon = cell.find(':');
            const std::size_t second = cell.find(':', colon + 1);
            const std::string name =
                colon == std::string::npos ? "" : cell.substr(colon + 1, second - colon - 1);
            const std::string parameter =
                second == std::string::npos ? "" : cell.substr(second + 1);
            model::Cell& element = row->cells[x];
            element.id = static_cast<std::int16_t>(std::stoi(cell.substr(0, colon)));
            put_text(element.name, name);
            put_text(element.parameter, parameter);
        }
        row = row->next;
    }
    return head;
}
