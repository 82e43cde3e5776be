// make_rung_program ROWS FILE [distinct]: saves a program of ROWS valid rungs,
// all alike or (distinct) each of its own (bench/il/rung_program.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/il/rung_program.h"

using namespace model;

int main(int argc, char** argv) {
    const bool distinct = argc == 4 && std::string(argv[3]) == "distinct";
    const int rows = argc == 3 || distinct ? std::atoi(argv[1]) : 0;
    if (rows < kGridRows || rows > kMaxRows) {
        std::fprintf(stderr, "usage: make_rung_program ROWS(10..%d) FILE [distinct]\n", kMaxRows);
        return 2;
    }
    const RowList program = distinct ? make_distinct_program(rows) : make_rung_program(rows);
    if (row_count(program.get()) != rows || save_program_file(program.get(), argv[2]) != 1) {
        std::fprintf(stderr, "make_rung_program: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
