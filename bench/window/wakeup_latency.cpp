// Wake-up latency of the window front end: how long a real pointer move
// takes from the X server to the program's next driver query. A helper
// thread warps the pointer over the window (its own X connection, random
// pauses so that the program is asleep in its wait each time); the main
// thread polls function 3 as a waiting loop does and, like the software cursor,
// draws at every new position. Prints the distribution in milliseconds.
// Run under an X server (see wakeup_latency.sh).
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "platform/frontend_window.h"
#include "platform/graphics.h"
#include "platform/mouse_driver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMoves = 300;

// The front end's window, found by its title among the top windows and
// their children (a window manager puts each window into a frame of its own).
Window find_window(Display* display, Window parent, int depth) {
    Window root_return, parent_return, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root_return, &parent_return, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (std::strcmp(name, "QV/TAL-C") == 0) found = children[i];
            XFree(name);
        }
        if (found == 0 && depth > 0) found = find_window(display, children[i], depth - 1);
    }
    if (children != nullptr) XFree(children);
    return found;
}

struct Shared {
    std::atomic<long long> sent_at_ns{0};  // when move i was sent
    std::atomic<int> sent{-1};             // index of the last move sent
    std::atomic<int> seen{-1};             // index of the last move the program saw
};

void move_pointer(Shared& shared) {
    Display* display = XOpenDisplay(nullptr);
    const Window window =
        display != nullptr ? find_window(display, DefaultRootWindow(display), 2) : 0;
    if (window == 0) {
        // The program sleeps until the pointer moves: nothing would ever wake it.
        std::fputs("wakeup_latency: no window to move the pointer over\n", stderr);
        std::_Exit(1);
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause_ms(5, 40);
    for (int i = 0; i <= kMoves; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms(random)));
        // Window points 4 apart: a new surface pixel at any whole scale up to 4.
        const int x = 40 + 4 * (i % 100), y = 40 + 4 * (i % 2);
        // Published before the move: the program may see it before XFlush returns.
        shared.sent_at_ns = Clock::now().time_since_epoch().count();
        shared.sent = i;
        XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
        XFlush(display);
        while (shared.seen.load() < i) shared.seen.wait(i - 1);
    }
    XCloseDisplay(display);
}

double percentile(const std::vector<double>& sorted, double p) {
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()))];
}

}  // namespace

int main() {
    platform::install_front_end(platform::window::kFrontEnd);
    // Titled like the editor, the window the scripts look for.
    platform::set_picture_title("QV/TAL-C");
    int graphdriver = DETECT, graphmode = 0;
    initgraph(&graphdriver, &graphmode, "");
    if (graphresult() != grOk) {
        std::fputs("wakeup_latency: no display to open a window on\n", stderr);
        return 2;
    }
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, getmaxx(), getmaxy());

    Shared shared;
    std::thread mover(move_pointer, std::ref(shared));
    std::vector<double> latencies_ms;
    platform::MouseRegisters status{3, 0, 0, 0};
    platform::mouse_interrupt(status);
    int last_x = status.cx, last_y = status.dx;
    while (shared.seen.load() < kMoves) {
        status = {3, 0, 0, 0};
        platform::mouse_interrupt(status);
        if (status.cx == last_x && status.dx == last_y) continue;
        const long long now = Clock::now().time_since_epoch().count();
        const int move = shared.sent.load();
        if (move > 0)
            latencies_ms.push_back((now - shared.sent_at_ns.load()) /
                                   1e6);  // move 0 enters the window
        last_x = status.cx;
        last_y = status.dx;
        // As the software cursor does: draw at the new place, to be presented.
        setfillstyle(SOLID_FILL, move % 2 ? YELLOW : WHITE);
        bar(last_x, last_y, last_x + 15, last_y + 15);
        shared.seen = move;
        shared.seen.notify_all();
    }
    mover.join();
    closegraph();
    if (latencies_ms.empty()) return 1;

    std::sort(latencies_ms.begin(), latencies_ms.end());
    std::printf(
        "pointer move to the next query, %zu moves: median %.3f ms, p90 %.3f ms, p99 %.3f ms, max "
        "%.3f ms\n",
        latencies_ms.size(), percentile(latencies_ms, 0.5), percentile(latencies_ms, 0.9),
        percentile(latencies_ms, 0.99), latencies_ms.back());
    const auto within_frame = std::count_if(latencies_ms.begin(), latencies_ms.end(),
                                            [](double ms) { return ms <= 1000.0 / 60; });
    std::printf("within one 60 Hz frame (16.7 ms): %td of %zu\n", within_frame,
                latencies_ms.size());
    return 0;
}
