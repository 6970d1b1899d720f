/*
 * GET and POST both go through one path that makes up the answer at once, records the request and
 * queues its callback until the queue is drained.
 */
#include "platform/http/fake_http_client.h"

#include <algorithm>
#include <thread>

namespace farmisle {

void FakeHttpClient::get(const std::string& url, Callback done) { add({"GET", url, {}}, nullptr, std::move(done)); }

void FakeHttpClient::postForm(const std::string& url, const HttpForm& form, Reader read, Callback done) {
  add({"POST", url, form}, std::move(read), std::move(done));
}

void FakeHttpClient::add(Request r, Reader read, Callback done) {
  // The answer function runs before the request is recorded, so `requests` holds only earlier ones
  // then.
  HttpResponse resp = answer ? answer(r) : HttpResponse{false, 0, {}, "offline"};
  if (resp.ok && read) {
    // Joined at once, so `resp` may be captured by reference and is fully read before its callback
    // is queued.
    std::thread([&] { read(resp); }).join();
    readOff_.push_back(r.url);
  }
  requests.push_back(std::move(r));
  answers_.post([done = std::move(done), resp = std::move(resp)] {
    if (done) done(resp);
  });
}

size_t FakeHttpClient::count(const std::string& url) const {
  return static_cast<size_t>(
      std::count_if(requests.begin(), requests.end(), [&](const Request& r) { return r.url == url; }));
}

size_t FakeHttpClient::readOffTheMainThread(const std::string& url) const {
  return static_cast<size_t>(std::count(readOff_.begin(), readOff_.end(), url));
}

}  // namespace farmisle
