// ONEND: the one way out of the editor.
#include "shell/ONEND.h"

#include "console/GRAPH.h"

void OnEnd() {
    close_graphics();
    end_program(0);
}
