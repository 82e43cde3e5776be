// A Modbus TCP server for a running program's tables: it listens, takes any
// number of clients, reads their bytes without ever waiting on one, and
// answers each whole request through libmodbus against the table image.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "controller/modbus_map.h"
#include "sim/state.h"

struct _modbus;  // NOLINT(bugprone-reserved-identifier): libmodbus names its context so

namespace controller {

struct ListenAddress {
    std::string host;  // an IPv4 address, dotted
    int port;          // 0: a free one
};
// "HOST:PORT" or an error text.
std::variant<ListenAddress, std::string> parse_listen_address(const std::string& text);

class ModbusEndpoint {
  public:
    // Listening, or why not (the system's reason).
    static std::variant<std::unique_ptr<ModbusEndpoint>, std::string> listen(
        const ListenAddress& address);
    ~ModbusEndpoint();
    ModbusEndpoint(const ModbusEndpoint&) = delete;
    ModbusEndpoint& operator=(const ModbusEndpoint&) = delete;

    int port() const { return port_; }
    // The tables from the state, after a scan.
    void publish(const sim::State& state) { image_.publish(state); }
    // Waits up to `timeout` for clients and requests, answers every whole
    // request that came, and puts written coils into `state`; returns early,
    // true, once `wake_fd` (if not -1) can be read.
    bool serve(std::chrono::microseconds timeout, sim::State& state, int wake_fd = -1);

    std::int64_t requests_answered() const { return requests_; }

  private:
    struct Client {
        int fd;
        std::vector<std::uint8_t> pending;  // bytes of requests not yet whole
    };

    ModbusEndpoint(_modbus* context, int listen_fd, int port);
    void accept_client();
    // False when the client is to be dropped: it closed, failed, or sent
    // bytes that frame no request.
    bool read_from(Client& client, sim::State& state);
    bool answer(Client& client, const std::uint8_t* frame, std::size_t length, sim::State& state);

    _modbus* context_;
    int listen_fd_;
    int port_;
    std::vector<Client> clients_;
    TableImage image_;
    std::int64_t requests_ = 0;
};

}  // namespace controller
