#include "platform/http/fake_http_client.h"

#include <algorithm>

namespace farmisle {

void FakeHttpClient::get(const std::string& url, Callback done) { add({"GET", url, {}}, std::move(done)); }

void FakeHttpClient::postForm(const std::string& url, const HttpForm& form, Callback done) {
  add({"POST", url, form}, std::move(done));
}

void FakeHttpClient::add(Request r, Callback done) {
  HttpResponse resp = answer ? answer(r) : HttpResponse{false, 0, {}, "offline"};
  requests.push_back(std::move(r));
  answers_.post([done = std::move(done), resp = std::move(resp)] {
    if (done) done(resp);
  });
}

size_t FakeHttpClient::count(const std::string& url) const {
  return static_cast<size_t>(
      std::count_if(requests.begin(), requests.end(), [&](const Request& r) { return r.url == url; }));
}

}  // namespace farmisle
