// ONEND: the one way out of the editor.
#include "shell/ONEND.h"

#include "console/GRAPH.h"
#include "platform/front_end.h"

void OnEnd() {
    close_graphics();
    platform::end_program(0);
}
