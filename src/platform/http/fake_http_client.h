// The network of tests: requests are recorded, answered by a function the test sets, and the
// answer arrives at the next poll, as from a real worker; a POST's reader runs on a thread of
// its own first, as on the real worker. Without an answer function every request fails as if
// offline.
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
  using HttpClient::postForm;
  void postForm(const std::string& url, const HttpForm& form, Reader read, Callback done) override;
  void poll() override { answers_.drain(); }

  // Requests to `url` so far, and those whose answer was read off the main thread.
  size_t count(const std::string& url) const;
  size_t readOffTheMainThread(const std::string& url) const;

 private:
  void add(Request r, Reader read, Callback done);
  MainThreadQueue answers_;
  std::vector<std::string> readOff_;  // the url of every answer read off the main thread
};

}  // namespace farmisle
