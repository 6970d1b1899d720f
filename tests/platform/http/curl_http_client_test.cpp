// The libcurl client against a local server: answers, refusals, deadlines, the size cap, the
// protocols it speaks, form encoding, and a main thread that never waits.
#include "platform/http/curl_http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/http/local_server.h"

using namespace farmisle;
using namespace std::chrono_literals;

namespace {

// The pages every case asks for.
struct Pages : farmisle::testing::LocalServer {
  // The routes are all added before start() launches the serving thread, so the route table no
  // longer changes once requests come in.
  Pages() {
    server.Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // 700 ms is well past the fixture's 300 ms deadline, so a client that waited for this page
    // would hand back "late" instead of an error.
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(700ms);
      res.set_content("late", "text/plain");
    });
    // One byte over the client's cap: 1,048,577 against 1,048,576. With /exact, which fills the
    // cap to the byte, it pins the limit from both sides.
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string((size_t{1} << 20) + 1, 'x'), "text/plain");
    });
    server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(size_t{1} << 20, 'y'), "text/plain");
    });
    server.Get("/to-file",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    server.Get("/to-probe", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/probe"); });
    // /hops/n redirects n more times before the answer.
    server.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // The pattern lets only digits through to stoi. /hops/3 redirects to 2, 1 and 0, so it costs
      // three redirects before the 204.
      int n = std::stoi(req.matches[1]);
      if (n == 0)
        res.status = 204;
      else
        res.set_redirect("/hops/" + std::to_string(n - 1));
    });
    // Runs on a server thread and leaves what it saw in the two fields below; a test reads them
    // only after its own request has been answered.
    server.Post("/config", [this](const httplib::Request& req, httplib::Response& res) {
      contentType = req.get_header_value("Content-Type");
      params.clear();
      for (const auto& [k, v] : req.params) params.emplace_back(k, v);
      res.set_content(R"({"status":"ok"})", "application/json");
    });
    start();
  }
  std::string contentType;  // of the last POST
  std::vector<std::pair<std::string, std::string>> params;
};

// The client is declared after the server, so it is destroyed first and its transfers are dropped
// before the server stops and joins its thread.
struct CurlClient : ::testing::Test {
  Pages local;
  CurlHttpClient client{CurlHttpOptions{300ms, 300ms, size_t{1} << 20}};

  // Polls as the main loop would, until the callback has run or `limit` has passed.
  std::optional<HttpResponse> request(bool post, const std::string& url, const HttpForm& form = {},
                                      std::chrono::milliseconds limit = 3000ms) {
    // The limit is ten times the client's 300 ms deadline, so an empty result means that no
    // callback came, not that the server was slow.
    std::optional<HttpResponse> got;
    auto done = [&](const HttpResponse& r) { got = r; };
    if (post)
      client.postForm(url, form, done);
    else
      client.get(url, done);
    auto end = std::chrono::steady_clock::now() + limit;
    // Callbacks run only inside poll(), so without that call `got` would stay empty until the
    // limit.
    while (!got && std::chrono::steady_clock::now() < end) {
      client.poll();
      std::this_thread::sleep_for(2ms);
    }
    return got;
  }
};

}  // namespace

struct GetCase {
  const char* name;
  std::string url;  // a path on the local server, or a whole address
  bool ok;
  // 0 leaves the status unchecked, for failures where the row promises nothing about it.
  long status;
  // "" accepts whatever error text there is, since find("") matches at position 0.
  const char* errorHas;
};

TEST_F(CurlClient, GetSucceedsOnlyOnAWholeAnswerWithA2xxStatus) {
  const GetCase cases[] = {
      {"answer", "/probe", true, 204, ""},
      {"redirect on the same server", "/to-probe", true, 204, ""},
      {"three redirects", "/hops/3", true, 204, ""},
      {"four redirects: too many", "/hops/4", false, 0, ""},
      {"exactly the cap", "/exact", true, 200, ""},
      {"not found", "/missing", false, 404, "404"},
      {"past the deadline", "/slow", false, 0, ""},
      {"past the cap", "/big", false, 200, "longer than"},
      {"refused connection", "http://127.0.0.1:1/probe", false, 0, ""},
      {"redirect to a file", "/to-file", false, 0, ""},
      {"file address", "file:///etc/hostname", false, 0, ""},
      {"ftp address", "ftp://127.0.0.1:1/x", false, 0, ""},
  };
  for (const GetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The local port is known only at run time, so the table holds bare paths and they are
    // completed here.
    std::string url = c.url.starts_with("/") ? local.url(c.url) : c.url;
    auto start = std::chrono::steady_clock::now();
    auto r = request(false, url);
    ASSERT_TRUE(r.has_value()) << "no answer";
    EXPECT_EQ(r->ok, c.ok) << r->error;
    if (c.status) {
      EXPECT_EQ(r->status, c.status);
    }
    EXPECT_EQ(r->error.empty(), c.ok);
    EXPECT_NE(r->error.find(c.errorHas), std::string::npos) << r->error;
    // A failure hands over no partial text, even for /big, where a 200 and part of the body may
    // already have arrived.
    if (!c.ok) {
      EXPECT_TRUE(r->body.empty());
    }
    // Deadlines hold: nothing takes much longer than the 300 ms total.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
  }
}

// A redirect keeps or raises the scheme: from https only to https, never to another protocol.
TEST(CurlRedirects, ASecureRequestIsOnlyRedirectedToHttps) {
  EXPECT_STREQ(redirectProtocols("https://ads.example/config"), "https");
  // An uppercase scheme must count as https too; taken for anything else, it could let a redirect
  // drop to http.
  EXPECT_STREQ(redirectProtocols("HTTPS://ads.example/config"), "https");
  EXPECT_STREQ(redirectProtocols("http://ads.example/config"), "http,https");
}

TEST_F(CurlClient, PostSendsUrlEncodedFieldsAndReturnsTheText) {
  // The second field has separators in both its name and its value. Sent unencoded, its & and =
  // would split it into other fields and the comparison below would fail.
  HttpForm form{{"package_name", "vn.farmisle.game"}, {"odd name&=", "a b&c=d/é?%"}};
  auto r = request(true, local.url("/config"), form);
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->ok) << r->error;
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, R"({"status":"ok"})");
  EXPECT_EQ(local.contentType, "application/x-www-form-urlencoded");
  std::vector<std::pair<std::string, std::string>> want(form.begin(), form.end());
  // Both lists are sorted because the server's parameter container need not keep the order of the
  // form.
  std::sort(want.begin(), want.end());
  std::sort(local.params.begin(), local.params.end());
  EXPECT_EQ(local.params, want);
}

// A POST's answer is read on the worker, before its callback runs on the main thread and
// sees what was read; a failed answer is never read.
TEST_F(CurlClient, AnAnswerIsReadOffTheMainThreadBeforeItsCallback) {
  // /missing has only a GET route, so posting to it also gets a 404 and serves as the failed
  // answer.
  for (const char* path : {"/config", "/missing"}) {
    SCOPED_TRACE(path);
    struct Read {
      std::thread::id on;
      std::string text;
    };
    // Shared, because the reader runs on the worker and keeps its own reference to the result.
    auto read = std::make_shared<std::optional<Read>>();
    std::optional<HttpResponse> got;
    std::optional<Read> seenByCallback;
    client.postForm(
        local.url(path), {},
        [read](const HttpResponse& r) {
          *read = Read{std::this_thread::get_id(), r.body};
        },
        [&](const HttpResponse& r) {
          got = r;
          // Copied inside the callback to prove the order: had the reader run later, this copy
          // would be empty even if `read` were filled by the end.
          seenByCallback = *read;
        });
    const auto end = std::chrono::steady_clock::now() + 3000ms;
    while (!got && std::chrono::steady_clock::now() < end) {
      client.poll();
      std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(got.has_value());
    if (got->ok) {
      ASSERT_TRUE(seenByCallback.has_value());
      // This thread calls poll(), so it stands for the main thread.
      EXPECT_NE(seenByCallback->on, std::this_thread::get_id());
      EXPECT_EQ(seenByCallback->text, R"({"status":"ok"})");
    } else {
      EXPECT_EQ(got->status, 404);
      EXPECT_FALSE(seenByCallback.has_value());
    }
  }
}

TEST_F(CurlClient, CallbacksRunOnlyFromPollAndTheCallerNeverWaits) {
  // Atomic, so that a callback wrongly run on the worker would still be counted properly.
  std::atomic<int> calls = 0;
  auto start = std::chrono::steady_clock::now();
  client.get(local.url("/slow"), [&](const HttpResponse&) { ++calls; });
  client.get(local.url("/probe"), [&](const HttpResponse&) { ++calls; });
  EXPECT_LT(std::chrono::steady_clock::now() - start, 50ms);
  // /slow ends here through its 300 ms deadline, not through its answer at 700 ms.
  std::this_thread::sleep_for(500ms);  // both have ended on the worker by now
  EXPECT_EQ(calls, 0);
  // A finished transfer stays pending until poll() has run its callback; one poll() then delivers
  // both.
  EXPECT_EQ(client.pending(), 2u);
  client.poll();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(client.pending(), 0u);
}

// The server sits outside the timed block, because its own shutdown may have to wait for the
// sleeping /slow handler.
TEST(CurlClientShutdown, ClosingWithASlowTransferRunningDoesNotWaitForIt) {
  Pages local;
  bool called = false;
  auto start = std::chrono::steady_clock::now();
  {
    CurlHttpClient client;  // the real deadlines: 5 s to connect, 10 s in all
    client.get(local.url("/slow"), [&](const HttpResponse&) { called = true; });
    // Gives the worker time to start the transfer, so the destructor meets one that is really
    // running.
    std::this_thread::sleep_for(50ms);
  }
  // Waiting for /slow would take about 700 ms. The bound leaves some 350 ms for closing after the
  // sleep above.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 400ms);
  EXPECT_FALSE(called);
}
