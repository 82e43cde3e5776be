// `ladder --serve [ADDRESS]`: run mode's run served over Modbus TCP, the same
// tables as `ladder-cli serve`, so an HMI watches the run the user watches.
// Part of the window editor only (the web page has no sockets).
#pragma once

#include <memory>
#include <string>

#include "controller/modbus_endpoint.h"
#include "shell/run_mode.h"

namespace shell {

class ServedRun : public RunFollower {
  public:
    // Listening on `address`, or null after one line on stderr saying why.
    static std::unique_ptr<ServedRun> listen(const controller::ListenAddress& address);
    // The state's tables published, then every request that came answered.
    void follow(sim::State& state) override;

  private:
    explicit ServedRun(std::unique_ptr<controller::ModbusEndpoint> endpoint)
        : endpoint_(std::move(endpoint)) {}
    std::unique_ptr<controller::ModbusEndpoint> endpoint_;
};

}  // namespace shell
