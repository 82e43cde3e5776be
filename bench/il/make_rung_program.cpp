// make_rung_program ROWS FILE [distinct|mixed]: saves a program of ROWS valid
// rungs, all alike, (distinct) each of its own, or (mixed) each of its own
// with one, two or three contacts in turn (bench/il/rung_program.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/il/rung_program.h"

using namespace model;

int main(int argc, char** argv) {
    const std::string kind = argc == 4 ? argv[3] : "";
    const bool mixed = kind == "mixed";
    const bool distinct = kind == "distinct" || mixed;
    const int rows = argc == 3 || distinct ? std::atoi(argv[1]) : 0;
    if (rows < kGridRows || rows > kMaxRows) {
        std::fprintf(stderr, "usage: make_rung_program ROWS(10..%d) FILE [distinct|mixed]\n",
                     kMaxRows);
        return 2;
    }
    const RowList program = distinct ? make_distinct_program(rows, mixed) : make_rung_program(rows);
    if (row_count(program.get()) != rows || save_program_file(program.get(), argv[2]) != 1) {
        std::fprintf(stderr, "make_rung_program: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
