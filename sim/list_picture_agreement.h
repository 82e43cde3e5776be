// Whether the instruction list means what the picture shows: for each network
// of a program, the power each output gets from the list run as a controller
// runs it, against the power the simulator finds in the drawing, over the
// network's inputs (every combination up to 12 inputs, 4096 random ones
// above). The condition of an edge contact counts as an input of its own.
#pragma once

#include <string>
#include <vector>

#include "model/program.h"
#include "sim/boolean_formula.h"
#include "sim/program.h"

namespace sim {

struct NetworkOutput {
    std::string label;  // as ListedOutput::label
    Formula power;
    int row = 0;  // the program row of the output (the picture's outputs)
};

struct NetworkComparison {
    int first_row = 0;
    std::vector<NetworkOutput> list;     // what the listed lines give each output
    std::vector<NetworkOutput> picture;  // the power flow of the drawing
    bool agree = true;
    // The outputs whose power differs (indices into both), when both name
    // the same outputs in the same order.
    std::vector<std::size_t> differing;
    std::string unreadable;           // a listed line the machine does not know
    std::vector<std::string> advice;  // what to change in the drawing, when they differ
};

// Every network that has an output or a line the machine cannot read, in
// row order; `program` is `head`
// compiled.
std::vector<NetworkComparison> compare_list_with_picture(const model::Row* head,
                                                         const Program& program);

// "row R: the instruction list reads this network as Y0 = …, the picture as
// Y0 = …; <what to change>" (each change that fits, joined by "and").
std::string describe(const NetworkComparison& comparison);

// "row R: the list differs; <the first change>": short enough for a status bar.
std::string summarize(const NetworkComparison& comparison);

struct ListPictureWarning {
    std::string line;     // describe()
    std::string summary;  // summarize()
};
// A warning for each network where the two differ; none for a program the
// simulator refuses (nothing runs it).
std::vector<ListPictureWarning> list_picture_warnings(const model::Row* head);

}  // namespace sim
