/* Runs a program exported with ladder-cli export --to c on an input script
   of the form ladder-cli sim reads ("TIME X0=1" sets an input from that time
   on; expectations and comments are passed over) and prints every change of
   an operand the program names as ladder-cli sim prints it.
   Usage: script_driver SCRIPT SCAN_MS END_MS */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "program.h"

#define MAX_STEPS 10000

struct input_step {
    long long time_ms;
    int number;
    int on;
};

static int read_script(const char *path, struct input_step *steps)
{
    char line[256];
    int count = 0;
    FILE *in = fopen(path, "r");
    if (in == NULL) return -1;
    while (fgets(line, sizeof line, in) != NULL && count < MAX_STEPS) {
        long long time_ms;
        int number, on;
        char *comment = strchr(line, '#');
        if (comment != NULL) *comment = '\0';
        if (sscanf(line, "%lld X%d=%d", &time_ms, &number, &on) == 3) {
            steps[count].time_ms = time_ms;
            steps[count].number = number;
            steps[count].on = on;
            ++count;
        }
    }
    fclose(in);
    return count;
}

static unsigned char *bit_of(struct ladder_state *st, struct ladder_operand operand)
{
    switch (operand.letter) {
    case 'X': return &st->x[operand.number];
    case 'Y': return &st->y[operand.number];
    case 'M': return &st->m[operand.number];
    case 'S': return &st->s[operand.number];
    case 'T': return &st->t[operand.number];
    default: return &st->c[operand.number];
    }
}

int main(int argc, char **argv)
{
    static struct input_step steps[MAX_STEPS];
    static struct ladder_state st;
    static unsigned char last[LADDER_OPERANDS + 1];
    long long scan, scan_ms, end_ms;
    int count, next = 0, k;
    if (argc != 4) return 2;
    count = read_script(argv[1], steps);
    scan_ms = atoll(argv[2]);
    end_ms = atoll(argv[3]);
    if (count < 0 || scan_ms <= 0) return 2;
    for (scan = 0; scan * scan_ms <= end_ms; ++scan) {
        for (; next < count && steps[next].time_ms <= scan * scan_ms; ++next)
            st.x[steps[next].number] = (unsigned char)steps[next].on;
        ladder_scan(&st, scan == 0 ? 0u : (unsigned)scan_ms);
        for (k = 0; k < LADDER_OPERANDS; ++k) {
            unsigned char now = *bit_of(&st, ladder_operands[k]);
            if (now == last[k]) continue;
            last[k] = now;
            printf("t=%lldms scan=%lld %c%d=%d\n", scan * scan_ms, scan, ladder_operands[k].letter,
                   ladder_operands[k].number, now);
        }
    }
    return 0;
}
