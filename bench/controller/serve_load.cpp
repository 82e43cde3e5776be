// ladder-cli serve under load: CLIENTS libmodbus clients (8 unless given)
// poll the server as fast as they can, each for at most SECONDS (5) and at
// most REQUESTS requests (200,000); then the server is stopped with SIGINT
// and its line on how late the scans started is shown beside the requests
// answered per second.
// Usage: serve_load LADDER_CLI PROGRAM.lad [CLIENTS [SECONDS [REQUESTS]]]
#include <modbus/modbus.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Server {
    pid_t pid;
    std::FILE* out;
    int port;
};

Server start_server(const char* cli, const char* program) {
    int out[2];
    if (pipe(out) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {cli, "serve", program, "--listen", "127.0.0.1:0", nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, cli, &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
        std::perror("serve_load: cannot start ladder-cli");
        std::exit(1);
    }
    close(out[1]);
    Server server{pid, fdopen(out[0], "r"), 0};
    char line[256];
    if (std::fgets(line, sizeof line, server.out) == nullptr ||
        std::sscanf(line, "serving %*s on 127.0.0.1:%d", &server.port) != 1) {
        std::fprintf(stderr, "serve_load: the server did not start\n");
        std::exit(1);
    }
    return server;
}

// One client's loop: the reads an HMI makes and the writes a plant model
// makes, in turn, until the time or the count is up.
long poll_as_fast_as_possible(int port, Clock::time_point until, long most) {
    modbus_t* client = modbus_new_tcp("127.0.0.1", port);
    if (client == nullptr || modbus_connect(client) != 0) return -1;
    std::uint8_t bits[16];
    std::uint16_t registers[4];
    long done = 0;
    for (; done < most && Clock::now() < until; ++done) {
        int rc = 0;
        switch (done % 4) {
            case 0:
                rc = modbus_read_bits(client, 0, 16, bits);  // X
                break;
            case 1:
                rc = modbus_read_input_bits(client, 0, 16, bits);  // Y
                break;
            case 2:
                rc = modbus_read_input_registers(client, 0, 4, registers);  // T times
                break;
            case 3:
                rc = modbus_write_bit(client, static_cast<int>(done / 4 % 8), done / 32 % 2);
                break;
        }
        if (rc == -1) {
            std::fprintf(stderr, "serve_load: %s\n", modbus_strerror(errno));
            break;
        }
    }
    modbus_close(client);
    modbus_free(client);
    return done;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: serve_load LADDER_CLI PROGRAM.lad [CLIENTS [SECONDS [REQUESTS]]]\n");
        return 2;
    }
    const int clients = argc > 3 ? std::atoi(argv[3]) : 8;
    const double seconds = argc > 4 ? std::atof(argv[4]) : 5.0;
    const long most = argc > 5 ? std::atol(argv[5]) : 200'000;
    Server server = start_server(argv[1], argv[2]);

    const auto start = Clock::now();
    const auto until =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<long> done(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back(
            [&, c] { done[c] = poll_as_fast_as_possible(server.port, until, most); });
    for (std::thread& thread : threads) thread.join();
    if (clients == 0) std::this_thread::sleep_until(until);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    kill(server.pid, SIGINT);
    char line[256] = "";
    if (std::fgets(line, sizeof line, server.out) == nullptr)
        std::snprintf(line, sizeof line, "(no stop line)\n");
    int status = 0;
    waitpid(server.pid, &status, 0);

    long total = 0;
    for (const long d : done) total += d < 0 ? 0 : d;
    std::printf("%d clients, %.2f s: %ld requests answered, %.0f requests/s\nserver: %s", clients,
                elapsed, total, static_cast<double>(total) / elapsed, line);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
