// A web server on 127.0.0.1 for network tests: add routes to `server`, then start() it; it
// serves on its own thread until destroyed.
#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace farmisle::testing {

class LocalServer {
 public:
  httplib::Server server;

  // Binds a free port; connections wait in the backlog until the loop runs.
  void start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
  }
  ~LocalServer() {
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int port_ = 0;
  std::thread thread_;
};

}  // namespace farmisle::testing
