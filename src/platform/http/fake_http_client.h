// The network of tests: requests are recorded, answered by a function the test sets, and the
// answer arrives at the next poll, as from a real worker. Without an answer function every
// request fails as if offline.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/http/main_thread_queue.h"

namespace farmisle {

class FakeHttpClient final : public HttpClient {
 public:
  struct Request {
    std::string method;  // "GET" or "POST"
    std::string url;
    HttpForm form;
  };

  std::function<HttpResponse(const Request&)> answer;
  std::vector<Request> requests;  // every request made, in order

  void get(const std::string& url, Callback done) override;
  void postForm(const std::string& url, const HttpForm& form, Callback done) override;
  void poll() override { answers_.drain(); }

  // Requests to `url` so far.
  size_t count(const std::string& url) const;

 private:
  void add(Request r, Callback done);
  MainThreadQueue answers_;
};

}  // namespace farmisle
