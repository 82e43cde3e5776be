// save_program_file and read_program_file on a 32,768-row program (13,762,560 bytes), each
// measured in the same run as a plain single write (or read) of as many
// bytes into the same folder. The save fsyncs for durability, so it is
// compared with a plain write that fsyncs too; the plain write without fsync
// is reported beside them. Target: each at most 3 times its plain one.
//
// Reading is measured twice: as the editor opens a program (the current list
// still held, so the heap reuses memory the process has) against a plain read
// into a buffer the process has; and cold, the list's pages fresh from the
// system, against a plain read into freshly mapped pages. On this kind of
// virtual machine a fresh page costs about 2.5 us, which is most of a cold read.
//
// The folder is $LADDER_BENCH_DIR, else the system's temporary folder.
// Run: program_file_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/program.h"

using namespace model;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBytes = static_cast<std::size_t>(kMaxRows) * kRowRecordBytes;

long minor_faults() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

fs::path folder() {
    const char* dir = std::getenv("LADDER_BENCH_DIR");
    return dir != nullptr ? fs::path(dir) : fs::temp_directory_path();
}

fs::path path(const char* name) {
    return folder() / (std::string("link-bench-") + std::to_string(::getpid()) + "-" + name);
}

// A full program: every cell holds an element with both texts.
RowList full_program() {
    RowList list(new Row{});
    Row* last = list.get();
    for (int k = 1; k < kMaxRows; ++k) {
        last->next = new Row{};
        last->next->row_number = static_cast<std::int16_t>(k);
        last = last->next;
    }
    for (Row* r = list.get(); r != nullptr; r = r->next) {
        for (int x = 0; x < kGridColumns; ++x) {
            Cell& c = r->cells[x];
            c.id = static_cast<std::int16_t>(1 + (x + r->row_number) % 26);
            std::snprintf(c.name, sizeof c.name, "M%d", r->row_number % 8256);
            std::snprintf(c.parameter, sizeof c.parameter, "K%d", x * 100);
        }
    }
    return list;
}

std::vector<char> bytes_like_a_program() {
    std::vector<char> b(kBytes);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i * 31 % 251);
    return b;
}

bool plain_write(const fs::path& p, const std::vector<char>& data, bool sync) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
    if (sync) ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

void BM_savetofile(benchmark::State& state) {
    RowList list = full_program();
    const fs::path p = path("save.lad");
    for (auto _ : state) {
        if (save_program_file(list.get(), p.c_str()) != 1) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
    fs::remove(p);
}

void BM_plain_write_fsync(benchmark::State& state) {
    const std::vector<char> data = bytes_like_a_program();
    const fs::path p = path("plain-fsync");
    for (auto _ : state) {
        if (!plain_write(p, data, true)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
    fs::remove(p);
}

void BM_plain_write_no_fsync(benchmark::State& state) {
    const std::vector<char> data = bytes_like_a_program();
    const fs::path p = path("plain");
    for (auto _ : state) {
        if (!plain_write(p, data, false)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
    fs::remove(p);
}

fs::path saved_program(const char* name) {
    const fs::path p = path(name);
    RowList list = full_program();
    if (save_program_file(list.get(), p.c_str()) != 1) std::abort();
    return p;
}

// As the editor opens a program: the new list is read while the current one
// is still held, then replaces it (the release is not part of the read). The
// heap then serves each read from memory the process already has.
void BM_readfmfile(benchmark::State& state) {
    const fs::path p = saved_program("read.lad");
    // Warm, like the plain read's buffer: the heap keeps the pages of a
    // released list for the next one instead of giving them back at once.
    ::mallopt(M_TRIM_THRESHOLD, 512 << 20);
    const std::size_t before = mallinfo2().uordblks;
    RowList current = read_program_file(p.c_str());
    const std::size_t heap = mallinfo2().uordblks - before;  // the list's heap, overhead included
    long faults = 0;
    for (auto _ : state) {
        const long f0 = minor_faults();
        RowList list = read_program_file(p.c_str());
        state.PauseTiming();
        faults += minor_faults() - f0;
        if (!list || row_count(list.get()) != kMaxRows) state.SkipWithError("read failed");
        current = std::move(list);
        state.ResumeTiming();
    }
    current.reset();
    ::malloc_trim(0);
    ::mallopt(M_TRIM_THRESHOLD, 128 << 10);  // glibc's default again
    state.counters["list_heap_per_file_byte"] = static_cast<double>(heap) / kBytes;
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
    fs::remove(p);
}

// A plain single read of as many bytes into a buffer the process has.
void BM_plain_read(benchmark::State& state) {
    const fs::path p = path("plain-read");
    plain_write(p, bytes_like_a_program(), true);
    std::vector<char> buffer(kBytes);  // allocated and touched once, outside the loop
    long faults = 0;
    for (auto _ : state) {
        const long f0 = minor_faults();
        const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        faults += minor_faults() - f0;
        if (n != static_cast<ssize_t>(kBytes)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
    fs::remove(p);
}

// Cold: the previous list is released first, so the heap gives its pages
// back and the read takes fresh pages from the system (page faults included).
void BM_readfmfile_cold(benchmark::State& state) {
    const fs::path p = saved_program("read-cold.lad");
    long faults = 0;
    for (auto _ : state) {
        const long f0 = minor_faults();
        RowList list = read_program_file(p.c_str());
        state.PauseTiming();
        faults += minor_faults() - f0;
        if (!list || row_count(list.get()) != kMaxRows) state.SkipWithError("read failed");
        list.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
    fs::remove(p);
}

// The plain read's cold counterpart: one read into pages fresh from the system.
void BM_plain_read_cold(benchmark::State& state) {
    const fs::path p = path("plain-read-cold");
    plain_write(p, bytes_like_a_program(), true);
    for (auto _ : state) {
        void* fresh =
            ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t n = ::read(fd, fresh, kBytes);
        ::close(fd);
        if (n != static_cast<ssize_t>(kBytes)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(fresh);
        state.PauseTiming();
        ::munmap(fresh, kBytes);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
    fs::remove(p);
}

// The two compared within each iteration, back to back, so that whatever
// else the machine is doing weighs on both alike. The iteration's time is
// the model's; counters give the plain one's time and the ratio.
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void report_pair(benchmark::State& state, double model, double plain) {
    state.counters["plain_ms"] = benchmark::Counter(plain * 1e3 / state.iterations());
    state.counters["ratio"] = model / plain;
}

void BM_save_vs_plain_write_fsync(benchmark::State& state) {
    RowList list = full_program();
    const std::vector<char> data = bytes_like_a_program();
    const fs::path p = path("pair-save.lad"), q = path("pair-plain");
    double model = 0, plain = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        if (!plain_write(q, data, true)) state.SkipWithError("write failed");
        plain += seconds_since(t);
        t = Clock::now();
        if (save_program_file(list.get(), p.c_str()) != 1) state.SkipWithError("save failed");
        const double m = seconds_since(t);
        model += m;
        state.SetIterationTime(m);
    }
    report_pair(state, model, plain);
    fs::remove(p);
    fs::remove(q);
}

void BM_read_vs_plain_read(benchmark::State& state) {
    const fs::path p = saved_program("pair-read.lad"), q = path("pair-plain-read");
    plain_write(q, bytes_like_a_program(), true);
    std::vector<char> buffer(kBytes);
    ::mallopt(M_TRIM_THRESHOLD, 512 << 20);  // warm, as in BM_readfmfile
    RowList current = read_program_file(p.c_str());
    double model = 0, plain = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        const int fd = ::open(q.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        plain += seconds_since(t);
        benchmark::DoNotOptimize(buffer.data());
        t = Clock::now();
        RowList list = read_program_file(p.c_str());
        const double m = seconds_since(t);
        model += m;
        state.SetIterationTime(m);
        if (n != static_cast<ssize_t>(kBytes) || !list) state.SkipWithError("read failed");
        current = std::move(list);  // the old list goes, as when the editor opens a file
    }
    current.reset();
    ::malloc_trim(0);
    ::mallopt(M_TRIM_THRESHOLD, 128 << 10);
    report_pair(state, model, plain);
    fs::remove(p);
    fs::remove(q);
}

}  // namespace

BENCHMARK(BM_savetofile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_plain_write_fsync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_plain_write_no_fsync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_readfmfile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_plain_read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_readfmfile_cold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_plain_read_cold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_save_vs_plain_write_fsync)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_read_vs_plain_read)->Unit(benchmark::kMillisecond)->UseManualTime();
