// make_rung_program ROWS FILE: saves a program of ROWS valid rungs.
#include <cstdio>
#include <cstdlib>

#include "bench/il/rung_program.h"

using namespace model;

int main(int argc, char** argv) {
    const int rows = argc == 3 ? std::atoi(argv[1]) : 0;
    if (rows < kGridRows || rows > kMaxRows) {
        std::fprintf(stderr, "usage: make_rung_program ROWS(10..%d) FILE\n", kMaxRows);
        return 2;
    }
    const RowList program = make_rung_program(rows);
    if (row_count(program.get()) != rows || save_program_file(program.get(), argv[2]) != 1) {
        std::fprintf(stderr, "make_rung_program: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
