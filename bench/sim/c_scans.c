/* SCANS scans of a program exported with ladder-cli export --to c, the
   even inputs on: prints the nanoseconds a scan took, on average, and at the end
   Y0 and the number of M bits on.
   Usage: c_scans SCANS */
#define _POSIX_C_SOURCE 199309L
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "program.h"

static long long now_ns(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

int main(int argc, char **argv)
{
    static struct ladder_state st;
    long scans = argc > 1 ? atol(argv[1]) : 1000, k, m_on = 0;
    long long start;
    for (k = 0; k < (long)sizeof st.x; ++k) st.x[k] = (unsigned char)(k % 2 == 0);
    start = now_ns();
    for (k = 0; k < scans; ++k) ladder_scan(&st, 10);
    printf("generated C: %.1f ns a scan", (double)(now_ns() - start) / (double)scans);
    for (k = 0; k < (long)sizeof st.m; ++k) m_on += st.m[k];
    printf(", Y0=%d, %ld M on\n", st.y[0], m_on);
    return 0;
}
