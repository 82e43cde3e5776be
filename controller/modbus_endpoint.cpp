// libmodbus's own receive waits for the rest of a request once its first
// bytes came, which would hold every scan on a client that stalls halfway;
// so the bytes are gathered here, per client, from non-blocking sockets, and
// only whole requests are handed to modbus_reply.
#include "controller/modbus_endpoint.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <modbus/modbus.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <span>

namespace controller {

namespace {

// The unit byte belongs to both counts: it is the last of these 7 bytes and the first one the
// length field covers.
constexpr int kHeaderBytes = 7;      // MBAP: transaction, protocol, length, unit
constexpr int kLongestLength = 254;  // the length field: unit and PDU
constexpr int kBacklog = 16;
constexpr std::size_t kMostClients = 64;
constexpr std::size_t kReadBytes = 4096;

}  // namespace

std::variant<ListenAddress, std::string> parse_listen_address(const std::string& text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return "'" + text + "' is not HOST:PORT";
    ListenAddress address{text.substr(0, colon), 0};
    in_addr parsed{};
    if (inet_pton(AF_INET, address.host.c_str(), &parsed) != 1)
        return "'" + address.host + "' is not an IPv4 address";
    const std::string port = text.substr(colon + 1);
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), address.port);
    // from_chars stops at the first character that is no digit, so "502x" is caught by the end
    // check, an empty port by the error code, and "-1" or "70000" by the range.
    if (error != std::errc() || end != port.data() + port.size() || address.port < 0 ||
        address.port > 65535)
        return "'" + port + "' is not a port number 0..65535";
    return address;
}

std::variant<std::unique_ptr<ModbusEndpoint>, std::string> ModbusEndpoint::listen(
    const ListenAddress& address) {
    modbus_t* context = modbus_new_tcp(address.host.c_str(), address.port);
    if (context == nullptr) return std::string(modbus_strerror(errno));
    const int fd = modbus_tcp_listen(context, kBacklog);
    if (fd == -1) {
        // The reason is read before modbus_free, which could change errno.
        const std::string why = modbus_strerror(errno);
        modbus_free(context);
        return why;
    }
    // With port 0 the system picks a free one, so the port really bound is asked from the socket.
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    return std::unique_ptr<ModbusEndpoint>(new ModbusEndpoint(context, fd, ntohs(bound.sin_port)));
}

ModbusEndpoint::ModbusEndpoint(modbus_t* context, int listen_fd, int port)
    : context_(context), listen_fd_(listen_fd), port_(port) {}

ModbusEndpoint::~ModbusEndpoint() {
    // modbus_free closes no socket, so the clients' sockets and the listening one are closed here.
    for (const Client& client : clients_) close(client.fd);
    close(listen_fd_);
    modbus_free(context_);
}

// Makes one pass: a single select over the listening socket, the wake descriptor and the clients,
// then one read from each client that has bytes. The caller calls it again for whatever comes
// later.
bool ModbusEndpoint::serve(std::chrono::microseconds timeout, sim::State& state, int wake_fd) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(listen_fd_, &readable);
    int highest = listen_fd_;
    if (wake_fd != -1) {
        FD_SET(wake_fd, &readable);
        highest = std::max(highest, wake_fd);
    }
    for (const Client& client : clients_) {
        FD_SET(client.fd, &readable);
        highest = std::max(highest, client.fd);
    }
    // select refuses a negative time, so an overdue caller gets a wait of 0, a plain poll. 1250000
    // microseconds become 1 s and 250000.
    const auto micros = std::max<std::int64_t>(timeout.count(), 0);
    timeval wait{static_cast<time_t>(micros / 1000000), static_cast<suseconds_t>(micros % 1000000)};
    // On a timeout or an interrupted wait the set says nothing about what can be read, so it is
    // not looked at.
    if (select(highest + 1, &readable, nullptr, nullptr, &wait) <= 0) return false;
    // Clients are read before a new one is accepted: the set holds only descriptors select has
    // looked at, and a place freed here counts for the newcomer at once.
    std::erase_if(clients_, [&](Client& client) {
        if (!FD_ISSET(client.fd, &readable) || read_from(client, state)) return false;
        close(client.fd);
        return true;
    });
    if (FD_ISSET(listen_fd_, &readable)) accept_client();
    return wake_fd != -1 && FD_ISSET(wake_fd, &readable);
}

void ModbusEndpoint::accept_client() {
    const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd == -1) return;
    // A client over the limit is accepted and closed at once. Left in the queue, it would keep the
    // listening socket readable and end every select without a wait.
    if (clients_.size() >= kMostClients) {
        close(fd);
        return;
    }
    clients_.push_back({fd, {}});
}

bool ModbusEndpoint::read_from(Client& client, sim::State& state) {
    std::uint8_t bytes[kReadBytes];
    const ssize_t got = recv(client.fd, bytes, sizeof bytes, 0);
    if (got == 0) return false;
    // An empty socket or a signal is no failure: the client stays and is read again on a later
    // pass.
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    client.pending.insert(client.pending.end(), bytes, bytes + got);
    std::size_t used = 0;
    // One read may bring several requests, or only part of one. `used` counts the bytes already
    // answered, and `frame` points into `pending`, so `pending` must not change inside this loop.
    while (client.pending.size() - used >= kHeaderBytes) {
        const std::uint8_t* frame = client.pending.data() + used;
        const int protocol = frame[2] << 8 | frame[3];
        const int length = frame[4] << 8 | frame[5];
        // Without a function code, or longer than any request, or of another
        // protocol: the stream cannot be framed from here on.
        if (protocol != 0 || length < 2 || length > kLongestLength) return false;
        // The length field counts from the unit byte, after the first 6 bytes. A read request has
        // length 6, so it is whole at 12 bytes; with 9 there, the loop stops and keeps them.
        const std::size_t whole = 6u + static_cast<std::size_t>(length);
        if (client.pending.size() - used < whole) break;
        if (!answer(client, frame, whole, state)) return false;
        used += whole;
    }
    // Erasing once after the loop leaves only the start of an unfinished request, fewer than 260
    // bytes, so a stalled client holds little memory.
    client.pending.erase(client.pending.begin(), client.pending.begin() + static_cast<long>(used));
    return true;
}

bool ModbusEndpoint::answer(Client& client, const std::uint8_t* frame, std::size_t length,
                            sim::State& state) {
    const std::span<const std::uint8_t> pdu(frame + kHeaderBytes, length - kHeaderBytes);
    // One context serves all clients, so it is pointed at this client's socket before each reply.
    modbus_set_socket(context_, client.fd);
    ++requests_;
    // Checked ahead of modbus_reply, which knows only the size of each table: it would serve the
    // gaps between blocks and let a client write the Y coils.
    if (const int exception = exception_for(pdu); exception != 0)
        return modbus_reply_exception(context_, frame, static_cast<unsigned>(exception)) != -1;
    if (modbus_reply(context_, frame, static_cast<int>(length), image_.mapping()) == -1)
        return false;
    // modbus_reply itself stores written coils in the mapping, so they can be copied into the
    // state only after it.
    if (writes_coils(pdu)) image_.take_writes(pdu, state);
    return true;
}

}  // namespace controller
