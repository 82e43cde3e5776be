/*
 * Serves a run over Modbus: listen opens the endpoint, and follow passes the run's state to it.
 */
#include "shell/served_run.h"

#include <chrono>
#include <cstdio>

namespace shell {

std::unique_ptr<ServedRun> ServedRun::listen(const controller::ListenAddress& address) {
    auto endpoint = controller::ModbusEndpoint::listen(address);
    if (const auto* why = std::get_if<std::string>(&endpoint)) {
        std::fprintf(stderr, "ladder: cannot listen on %s:%d: %s\n", address.host.c_str(),
                     address.port, why->c_str());
        // The reason has gone to stderr, so the caller gets only null and must test for it.
        return nullptr;
    }
    auto served = std::unique_ptr<ServedRun>(new ServedRun(std::get<0>(std::move(endpoint))));
    std::fprintf(stderr, "ladder: run mode served on %s:%d\n", address.host.c_str(),
                 served->endpoint_->port());
    return served;
}

void ServedRun::follow(sim::State& state) {
    // Published first, so requests served next see the current state.
    endpoint_->publish(state);
    endpoint_->serve(std::chrono::microseconds(0), state);
}

}  // namespace shell
