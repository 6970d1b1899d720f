// HttpClient on libcurl. One worker thread runs every transfer; the main thread only queues
// requests and, in poll(), runs the callbacks of those that ended. Only http and https are
// spoken, answers are capped in size, and every transfer has a deadline.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/http/http_client.h"

namespace farmisle {

struct CurlHttpOptions {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{10000};
  size_t maxBody = size_t{1} << 20;  // longer answers fail
};

// The protocols a request to `url` may be redirected to: "https" from https, "http,https"
// from http.
const char* redirectProtocols(const std::string& url);

class CurlHttpClient final : public HttpClient {
 public:
  static constexpr long kMaxRedirects = 3;
  explicit CurlHttpClient(CurlHttpOptions options = {});
  // Stops the worker at once; transfers still running are abandoned and their callbacks
  // never run.
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void get(const std::string& url, Callback done) override;
  using HttpClient::postForm;
  void postForm(const std::string& url, const HttpForm& form, Reader read, Callback done) override;
  void poll() override;

  // Requests queued or running whose callback has not run yet.
  size_t pending() const { return callbacks_.size(); }

 private:
  struct Worker;
  void submit(bool post, const std::string& url, const HttpForm& form, Reader read, Callback done);

  std::unique_ptr<Worker> worker_;
  std::unordered_map<uint64_t, Callback> callbacks_;  // main thread only
  uint64_t nextId_ = 1;
};

}  // namespace farmisle
