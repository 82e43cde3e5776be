/* task_driver SCRIPT END_MS: runs the task of a program that iec2c compiled,
 * one cycle per task interval, on the inputs of SCRIPT (the format of
 * `ladder-cli sim`; its expectations are skipped), while the cycles start at
 * or before END_MS, and prints every change of a watched bit as
 * `ladder-cli sim` prints it: "t=<start>ms scan=<k> <operand>=<0|1>".
 *
 * Built with the compiler's output folder and a watch.h on the include path;
 * watch.h lists the bits to print, in the order to print them:
 *   WATCH_LOCATED(X0)   a located variable (X, Y)
 *   WATCH_PLAIN(M3)     any other variable of the program
 *   WATCH_BLOCK(T0)     the output Q of a function block instance (TON, CTU) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "iec_std_lib.h"

/* Read by the library's timers; advanced by one interval every cycle. */
TIME __CURRENT_TIME;
BOOL __DEBUG;

/* Storage of every located variable, and the pointer the program binds to it. */
#define __LOCATED_VAR(type, name, ...) \
    type __##name;                     \
    type* name = &__##name;
#include "LOCATED_VARIABLES.h"
#undef __LOCATED_VAR

/* The resource: its program instance RES0__INSTANCE0, read below. */
#include "Res0.c"

extern unsigned long long common_ticktime__; /* the task interval, ns */
void config_init__(void);
void config_run__(unsigned long tick);

struct Input {
    int byte, bit;
    BOOL* value;
};
#define INPUT_I(byte, bit, value) {byte, bit, value},
#define INPUT_Q(byte, bit, value)
#define __LOCATED_VAR(type, name, direction, size, byte, bit) INPUT_##direction(byte, bit, &__##name)
static struct Input inputs[] = {
#include "LOCATED_VARIABLES.h"
    {-1, -1, NULL}};
#undef __LOCATED_VAR

static const char* const watched_names[] = {
#define WATCH_LOCATED(name) #name,
#define WATCH_PLAIN(name) #name,
#define WATCH_BLOCK(name) #name,
#include "watch.h"
#undef WATCH_LOCATED
#undef WATCH_PLAIN
#undef WATCH_BLOCK
    NULL};
#define WATCHED (sizeof watched_names / sizeof watched_names[0] - 1)
static BOOL* watched[WATCHED + 1];
static BOOL last[WATCHED + 1];

static void find_watched(void) {
    size_t n = 0;
#define WATCH_LOCATED(name) watched[n++] = RES0__INSTANCE0.name.value;
#define WATCH_PLAIN(name) watched[n++] = &RES0__INSTANCE0.name.value;
#define WATCH_BLOCK(name) watched[n++] = &RES0__INSTANCE0.name.Q.value;
#include "watch.h"
#undef WATCH_LOCATED
#undef WATCH_PLAIN
#undef WATCH_BLOCK
}

struct Step {
    long long time_ms;
    int input, on;
};

static void refuse(const char* script, int line, const char* why) {
    fprintf(stderr, "task_driver: %s:%d: %s\n", script, line, why);
    exit(2);
}

/* The input steps of the script, in its order. */
static struct Step* read_script(const char* path, size_t* count) {
    FILE* file = fopen(path, "r");
    if (file == NULL) refuse(path, 0, "cannot be read");
    struct Step* steps = NULL;
    size_t size = 0;
    char text[256];
    for (int line = 1; fgets(text, sizeof text, file) != NULL; ++line) {
        char* at = text + strspn(text, " \t");
        if (*at == '#' || *at == '\n' || *at == '\0') continue;
        char* end;
        const long long time_ms = strtoll(at, &end, 10);
        if (end == at) refuse(path, line, "no time");
        at = end + strspn(end, " \t");
        if (strncmp(at, "expect", 6) == 0) continue;
        int input, on, used;
        if (sscanf(at, "X%d=%d%n", &input, &on, &used) != 2 || (on != 0 && on != 1))
            refuse(path, line, "not an input step");
        steps = realloc(steps, (size + 1) * sizeof *steps);
        steps[size++] = (struct Step){time_ms, input, on};
    }
    fclose(file);
    *count = size;
    return steps;
}

static void set_input(int number, int on) {
    for (struct Input* input = inputs; input->value != NULL; ++input) {
        if (input->byte == number / 8 && input->bit == number % 8) *input->value = on != 0;
    }
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fputs("usage: task_driver SCRIPT END_MS\n", stderr);
        return 2;
    }
    size_t step_count = 0;
    struct Step* steps = read_script(argv[1], &step_count);
    const long long end_ms = atoll(argv[2]);
    const long long interval_ms = (long long)(common_ticktime__ / 1000000ULL);

    config_init__();
    find_watched();
    size_t next = 0;
    for (unsigned long scan = 0; (long long)scan * interval_ms <= end_ms; ++scan) {
        const long long start = (long long)scan * interval_ms;
        for (; next < step_count && steps[next].time_ms <= start; ++next)
            set_input(steps[next].input, steps[next].on);
        config_run__(scan);
        for (size_t k = 0; k < WATCHED; ++k) {
            if (*watched[k] == last[k]) continue;
            last[k] = *watched[k];
            printf("t=%lldms scan=%lu %s=%d\n", start, scan, watched_names[k], (int)last[k]);
        }
        __CURRENT_TIME.tv_nsec += (long)(common_ticktime__ % 1000000000ULL);
        __CURRENT_TIME.tv_sec += (long)(common_ticktime__ / 1000000000ULL);
        if (__CURRENT_TIME.tv_nsec >= 1000000000L) {
            __CURRENT_TIME.tv_nsec -= 1000000000L;
            __CURRENT_TIME.tv_sec += 1;
        }
    }
    free(steps);
    return fflush(stdout) == 0 ? 0 : 2;
}
