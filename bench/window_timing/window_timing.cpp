// window_timing EDITOR_TIMED LADDER FOLDER: the editor's figures in a real
// window, driven through the X server's test extension as a user's mouse and
// keyboard would. FOLDER is the editor's current folder and holds BIG, a
// 32768-row program. Run it under run.sh, which starts a private X server.
//
// With EDITOR_TIMED (the editor with its presents time-stamped):
//   - start-up: from the spawn of the process to the present of the welcome
//     picture;
//   - click to picture: a work-area cell clicked, from the moment the button
//     event is sent to the server to the present of the picture with the
//     cell selected; and from the moment SDL queued that event;
//   - peak memory before and after opening BIG through File, Open.
// With LADDER (the editor as shipped): CPU time over a span with the pointer
// still in each screen area, and with a button held.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

long long now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "window_timing: %s\n", why.c_str());
    std::exit(1);
}

// ---------------------------------------------------------------- the editor's log
// One line of present_log.cpp's output.
struct Record {
    enum Kind { display, presenting, present, input } kind;
    long long ns;
    unsigned long long value;  // refresh rate, change count shown, or SDL event type
};

class Log {
  public:
    explicit Log(int fd) : reader_([this, fd] { read_all(fd); }) {}
    ~Log() { reader_.join(); }

    std::vector<Record> records() {
        const std::lock_guard lock(mutex_);
        return records_;
    }
    // Waits until a record after `since` satisfies `wanted`.
    std::optional<Record> wait_for(long long since,
                                   const std::function<bool(const Record&)>& wanted,
                                   std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        std::optional<Record> found;
        arrived_.wait_for(lock, timeout, [&] {
            for (const Record& r : records_)
                if (r.ns > since && wanted(r)) {
                    found = r;
                    return true;
                }
            return false;
        });
        return found;
    }

  private:
    void read_all(int fd) {
        std::FILE* in = fdopen(fd, "r");
        char line[128];
        while (std::fgets(line, sizeof line, in) != nullptr) {
            char kind[16];
            long long ns = 0;
            unsigned long long value = 0;
            if (std::sscanf(line, "%15s %lld %llu", kind, &ns, &value) != 3) continue;
            static constexpr const char* kKinds[] = {"display", "presenting", "present", "input"};
            const auto named =
                std::find_if(std::begin(kKinds), std::end(kKinds),
                             [&](const char* k) { return std::strcmp(k, kind) == 0; });
            if (named == std::end(kKinds)) continue;
            const std::lock_guard lock(mutex_);
            records_.push_back({static_cast<Record::Kind>(named - std::begin(kKinds)), ns, value});
            arrived_.notify_all();
        }
        std::fclose(in);
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Record> records_;
    std::thread reader_;
};

// ---------------------------------------------------------------- the process
struct Child {
    pid_t pid = -1;
    int out = -1;  // its standard output, when taken
};

Child spawn(const std::string& program, const std::string& folder, bool take_output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    int pipe_fds[2] = {-1, -1};
    if (take_output) {
        if (pipe(pipe_fds) != 0) fail("no pipe");
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    }
    const std::string path = std::filesystem::absolute(program).string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    Child child;
    if (posix_spawn(&child.pid, path.c_str(), &actions, nullptr, argv, environ) != 0)
        fail("cannot start " + path);
    posix_spawn_file_actions_destroy(&actions);
    if (take_output) {
        close(pipe_fds[1]);
        child.out = pipe_fds[0];
    }
    return child;
}

// Nanoseconds of CPU, user and system, all threads together, from the
// clock-tick counts of /proc (10 ms a tick here).
long long cpu_ns(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the name, which is in parentheses and may hold blanks.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) stime = std::atoll(field.c_str());
    }
    return (utime + stime) * 1'000'000'000LL / sysconf(_SC_CLK_TCK);
}

long long status_kib(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atoll(line.c_str() + std::strlen(field));
    return -1;
}

// The exit status, -1 for a signal, -2 when still running after `timeout`.
int wait_exit(pid_t pid, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) return -2;
        std::this_thread::sleep_for(20ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---------------------------------------------------------------- the X server
class Desk {
  public:
    Desk() : d_(XOpenDisplay(nullptr)) {
        int event = 0, error = 0, major = 0, minor = 0;
        if (d_ == nullptr) fail("no X display");
        if (!XTestQueryExtension(d_, &event, &error, &major, &minor)) fail("no XTest extension");
    }
    ~Desk() { XCloseDisplay(d_); }

    // Finds the editor's window, of the class SDL gives it (the program's
    // file name), and where its 640x480 picture lies on the screen: the
    // largest whole scale that fits, centred.
    bool find_editor(const std::string& program) {
        const std::string name = std::filesystem::path(program).filename().string();
        const std::optional<Window> w = find(DefaultRootWindow(d_), name.c_str());
        if (!w) return false;
        XWindowAttributes a{};
        XGetWindowAttributes(d_, *w, &a);
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(d_, *w, DefaultRootWindow(d_), 0, 0, &x, &y, &child);
        scale_ = std::max(1, std::min(a.width / 640, a.height / 480));
        left_ = x + (a.width - 640 * scale_) / 2;
        top_ = y + (a.height - 480 * scale_) / 2;
        return a.map_state == IsViewable;
    }

    // Moves onto surface pixel (x, y).
    void move(int x, int y) {
        XTestFakeMotionEvent(d_, -1, left_ + x * scale_ + scale_ / 2,
                             top_ + y * scale_ + scale_ / 2, CurrentTime);
        XFlush(d_);
    }
    // The program's loops advance only while the pointer moves; the front
    // end takes only the last of the moves queued behind each other, so they
    // come slower than a present.
    void wiggle_at(int x, int y) {
        for (int i = 0; i < 12; ++i) {
            move(x + 1, y);
            std::this_thread::sleep_for(8ms);
            move(x, y);
            std::this_thread::sleep_for(8ms);
        }
    }
    // 1 left, 3 right.
    void button(unsigned which, bool down) {
        XTestFakeButtonEvent(d_, which, down ? True : False, CurrentTime);
        XFlush(d_);
    }
    void click_at(int x, int y) {
        wiggle_at(x, y);
        std::this_thread::sleep_for(60ms);
        button(1, true);
        std::this_thread::sleep_for(60ms);
        button(1, false);
        std::this_thread::sleep_for(150ms);
    }
    void key(KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(d_, symbol);
        XTestFakeKeyEvent(d_, code, True, CurrentTime);
        XTestFakeKeyEvent(d_, code, False, CurrentTime);
        XFlush(d_);
        std::this_thread::sleep_for(30ms);
    }
    // The surface pixels of a rectangle as the screen shows them.
    std::vector<unsigned long> pixels(int left, int top, int right, int bottom) {
        std::vector<unsigned long> out;
        XImage* image =
            XGetImage(d_, DefaultRootWindow(d_), left_ + left * scale_, top_ + top * scale_,
                      (right - left + 1) * scale_, (bottom - top + 1) * scale_, AllPlanes, ZPixmap);
        if (image == nullptr) return out;
        for (int y = 0; y <= bottom - top; ++y)
            for (int x = 0; x <= right - left; ++x)
                out.push_back(XGetPixel(image, x * scale_, y * scale_));
        XDestroyImage(image);
        return out;
    }

  private:
    // The window of class `name` (its title changes with the program's file).
    std::optional<Window> find(Window w, const char* name) {
        XClassHint hint{};
        if (XGetClassHint(d_, w, &hint) != 0) {
            const bool match = hint.res_class != nullptr && std::strcmp(hint.res_class, name) == 0;
            XFree(hint.res_name);
            XFree(hint.res_class);
            if (match) return w;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        std::optional<Window> found;
        if (XQueryTree(d_, w, &root, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count && !found; ++i) found = find(children[i], name);
            if (children != nullptr) XFree(children);
        }
        return found;
    }

    Display* d_;
    int scale_ = 1, left_ = 0, top_ = 0;
};

void wait_for_window(Desk& desk, const std::string& program) {
    for (int i = 0; i < 200; ++i) {
        if (desk.find_editor(program)) return;
        std::this_thread::sleep_for(50ms);
    }
    fail("the editor's window did not appear");
}

// ---------------------------------------------------------------- figures
double ms(long long ns) {
    return static_cast<double>(ns) / 1e6;
}

double median(std::vector<long long> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : ms(v[v.size() / 2]);
}

// Centre of work-area cell (column, row).
int cell_x(int column) {
    return 20 + 60 * column + 30;
}
int cell_y(int row) {
    return 100 + 35 * row + 17;
}

bool is_present(const Record& r) {
    return r.kind == Record::present;
}

// The change count of the picture on the screen now.
unsigned long long shown(Log& log) {
    unsigned long long changes = 0;
    for (const Record& r : log.records())
        if (is_present(r)) changes = r.value;
    return changes;
}

// A left click at (x, y), made again while the picture does not change, as a
// user clicks again when nothing happened.
bool click_seen(Desk& desk, Log& log, int x, int y) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        desk.wiggle_at(x, y);
        std::this_thread::sleep_for(100ms);
        const unsigned long long before = shown(log);
        const long long pressed = now_ns();
        desk.button(1, true);
        std::this_thread::sleep_for(60ms);
        desk.button(1, false);
        if (log.wait_for(
                pressed, [before](const Record& r) { return is_present(r) && r.value > before; },
                500ms))
            return true;
    }
    return false;
}

struct ClickFigures {
    std::vector<long long> from_send, from_sdl, in_present_call;
    int on_press = 0, on_release = 0, unchanged = 0;
};

// One click on a cell that is not the selected one, after the pointer has
// been still for longer than a frame; the changed picture follows the press
// or the release, whichever the work area's loop takes.
void time_click(Desk& desk, Log& log, int column, int row, ClickFigures& f) {
    desk.wiggle_at(cell_x(column), cell_y(row));
    std::this_thread::sleep_for(150ms);
    const unsigned long long before = shown(log);
    const long long down = now_ns();
    desk.button(1, true);
    std::this_thread::sleep_for(150ms);
    const long long up = now_ns();
    desk.button(1, false);
    std::this_thread::sleep_for(150ms);

    const std::optional<Record> picture = log.wait_for(
        down, [before](const Record& r) { return is_present(r) && r.value > before; }, 500ms);
    if (!picture) {
        ++f.unchanged;
        return;
    }
    const bool on_press = picture->ns < up;
    const long long sent = on_press ? down : up;
    (on_press ? f.on_press : f.on_release) += 1;
    f.from_send.push_back(picture->ns - sent);
    const unsigned type = on_press ? 1025u : 1026u;  // SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP
    const std::optional<Record> queued = log.wait_for(
        sent, [type](const Record& r) { return r.kind == Record::input && r.value == type; }, 0ms);
    if (queued && queued->ns <= picture->ns) f.from_sdl.push_back(picture->ns - queued->ns);
    long long called = -1;
    for (const Record& r : log.records())
        if (r.kind == Record::presenting && r.ns <= picture->ns) called = r.ns;
    if (called >= 0) f.in_present_call.push_back(picture->ns - called);
}

double longest(const std::vector<long long>& v) {
    return v.empty() ? 0 : ms(*std::max_element(v.begin(), v.end()));
}

int within(const std::vector<long long>& v, double limit_ms) {
    return static_cast<int>(
        std::count_if(v.begin(), v.end(), [&](long long ns) { return ms(ns) <= limit_ms; }));
}

// The close button, clicked again while the editor has not ended.
int close_editor(Desk& desk, pid_t pid) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        desk.click_at(625, 14);
        const int status = wait_exit(pid, 3s);
        if (status != -2) return status;
    }
    kill(pid, SIGKILL);
    return wait_exit(pid, 3s);
}

void timed_run(Desk& desk, const std::string& editor, const std::string& folder) {
    const long long spawned = now_ns();
    const Child child = spawn(editor, folder, true);
    Log log(child.out);
    const std::optional<Record> welcome = log.wait_for(
        0, [](const Record& r) { return is_present(r) && r.value > 0; }, 20s);
    if (!welcome) fail("no welcome picture");
    const std::optional<Record> first = log.wait_for(0, is_present, 0ms);
    const std::optional<Record> display = log.wait_for(
        0, [](const Record& r) { return r.kind == Record::display; }, 0ms);
    const double frame_ms = 1000.0 / (display && display->value > 0 ? display->value : 60);
    std::printf(
        "display frame as the front end takes it: %.2f ms (refresh rate reported: %llu Hz)\n",
        frame_ms, display ? display->value : 0ULL);
    std::printf("start-up, spawn to the first present: %.1f ms\n", ms(first->ns - spawned));
    std::printf("start-up, spawn to the present of the welcome picture: %.1f ms\n",
                ms(welcome->ns - spawned));

    wait_for_window(desk, editor);
    desk.move(320, 300);
    desk.key(XK_space);
    if (!log.wait_for(welcome->ns, is_present, 5s)) fail("the welcome key changed nothing");
    std::this_thread::sleep_for(300ms);

    ClickFigures clicks;
    constexpr int kClicks = 40;
    for (int i = 0; i < kClicks; ++i)
        time_click(desk, log, i % 2 == 0 ? 2 : 6, i % 2 == 0 ? 3 : 7, clicks);
    std::printf(
        "click on a cell to the present of the picture with it selected, %d clicks (%d taken "
        "on the press, %d on the release, %d changed nothing):\n",
        kClicks, clicks.on_press, clicks.on_release, clicks.unchanged);
    std::printf(
        "  from the button event sent to the X server: median %.2f ms, max %.2f ms, "
        "%d within one frame\n",
        median(clicks.from_send), longest(clicks.from_send), within(clicks.from_send, frame_ms));
    std::printf("  from SDL queueing the event:               median %.2f ms, max %.2f ms\n",
                median(clicks.from_sdl), longest(clicks.from_sdl));
    std::printf("  of which inside SDL_RenderPresent:         median %.2f ms, max %.2f ms\n",
                median(clicks.in_present_call), longest(clicks.in_present_call));

    // How close presents come while the pointer moves: the front end's pacing.
    long long closest = -1, previous = -1;
    for (const Record& r : log.records()) {
        if (!is_present(r)) continue;
        if (previous >= 0 && (closest < 0 || r.ns - previous < closest)) closest = r.ns - previous;
        previous = r.ns;
    }
    std::printf("  closest two presents while the pointer moved: %.2f ms apart\n", ms(closest));

    const long long before = status_kib(child.pid, "VmHWM:");
    const std::vector<unsigned long> first_cell = desk.pixels(21, 101, 79, 134);
    const bool clicked = click_seen(desk, log, 25, 32) &&  // File
                         click_seen(desk, log, 45, 75) &&  // Open
                         click_seen(desk, log, 300, 186);  // the name field
    for (const KeySym k : {XK_b, XK_i, XK_g, XK_Return}) desk.key(k);
    if (!clicked || !click_seen(desk, log, 325, 220))
        fail("File, Open, BIG, OK: a click was not taken");
    desk.wiggle_at(300, 400);  // off the pull-down, which closes it
    std::this_thread::sleep_for(2s);
    const bool opened = desk.pixels(21, 101, 79, 134) != first_cell;
    const long long after = status_kib(child.pid, "VmHWM:");
    std::printf(
        "peak resident memory (VmHWM): %lld KiB at the editing screen, %lld KiB with the "
        "32768-row program open (+%lld KiB); first cell %s\n",
        before, after, after - before,
        opened ? "redrawn with the program" : "UNCHANGED: not opened");
    std::printf("closed with the close button: status %d\n", close_editor(desk, child.pid));
}

void idle_run(Desk& desk, const std::string& ladder, const std::string& folder) {
    const Child child = spawn(ladder, folder, false);
    wait_for_window(desk, ladder);
    std::this_thread::sleep_for(1s);
    desk.move(320, 300);
    desk.key(XK_space);
    std::this_thread::sleep_for(500ms);

    const auto cpu_percent = [&](std::chrono::seconds span) {
        std::this_thread::sleep_for(500ms);  // let what the last event started finish
        const long long start = cpu_ns(child.pid);
        const long long t0 = now_ns();
        std::this_thread::sleep_for(span);
        return 100.0 * static_cast<double>(cpu_ns(child.pid) - start) /
               static_cast<double>(now_ns() - t0);
    };
    struct Place {
        const char* name;
        int x, y;
    };
    constexpr Place kPlaces[] = {{"title bar", 300, 14},  {"menu bar", 300, 35},
                                 {"palette", 560, 55},    {"edit toolbar", 300, 78},
                                 {"work area", 300, 300}, {"status bar", 300, 465}};
    std::printf("CPU of the editor as shipped, %% of one core:\n");
    {  // the counter against something that does cost: a pointer never still
        const long long start = cpu_ns(child.pid);
        const long long t0 = now_ns();
        while (now_ns() - t0 < 3'000'000'000LL) desk.wiggle_at(300, 300);
        std::printf("  pointer moving over the work area all the time (3 s): %.2f %%\n",
                    100.0 * static_cast<double>(cpu_ns(child.pid) - start) /
                        static_cast<double>(now_ns() - t0));
    }
    for (const Place& p : kPlaces) {
        desk.wiggle_at(p.x, p.y);
        std::printf("  pointer still over the %-12s (10 s): %.2f %%\n", p.name, cpu_percent(10s));
    }
    desk.wiggle_at(300, 300);
    const struct {
        const char* name;
        std::vector<unsigned> buttons;
    } kHeld[] = {{"left", {1}}, {"right", {3}}, {"left and right", {1, 3}}};
    for (const auto& held : kHeld) {
        for (const unsigned b : held.buttons) desk.button(b, true);
        std::printf("  %s button held over the work area (20 s): %.2f %%\n", held.name,
                    cpu_percent(20s));
        for (const unsigned b : held.buttons) desk.button(b, false);
        std::this_thread::sleep_for(300ms);
    }
    std::printf("closed with the close button: status %d\n", close_editor(desk, child.pid));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: window_timing EDITOR_TIMED LADDER FOLDER\n");
        return 2;
    }
    Desk desk;
    timed_run(desk, argv[1], argv[3]);
    std::this_thread::sleep_for(500ms);
    idle_run(desk, argv[2], argv[3]);
}
