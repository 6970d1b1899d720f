// The game's network client: a plain request whose answer is only success or failure, and a
// form POST whose answer text is read. Requests never block the caller; each callback runs
// later on the main thread, from poll(), which the owner calls once a frame. A POST's answer
// can first be read off the main thread, where a long document costs the frame nothing.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace farmisle {

struct HttpResponse {
  bool ok = false;    // a whole answer arrived with a 2xx status
  long status = 0;    // the HTTP status; 0 when no answer arrived
  std::string body;   // the answer's text
  std::string error;  // why it failed, for the log
};

// Form fields in order, sent URL-encoded.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  // Runs on the network's own thread with a successful answer, before the callback runs on the
  // main thread; it may touch only what it captures for itself and the callback alone reads.
  using Reader = std::function<void(const HttpResponse&)>;

  virtual ~HttpClient() = default;

  // A GET; the caller uses only whether it succeeded.
  virtual void get(const std::string& url, Callback done) = 0;
  // A POST of URL-encoded form fields; the answer's text comes back in the response.
  void postForm(const std::string& url, const HttpForm& form, Callback done) {
    postForm(url, form, nullptr, std::move(done));
  }
  // The same, its answer first given to `read` off the main thread.
  virtual void postForm(const std::string& url, const HttpForm& form, Reader read, Callback done) = 0;
  // Runs the callbacks of the requests that finished since the last poll (main thread).
  virtual void poll() = 0;
};

}  // namespace farmisle
