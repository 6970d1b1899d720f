/*
 * Runs HTTP transfers on one worker thread and hands the results to whichever thread calls poll().
 * submit() files the callback under a fresh id and queues the request; the worker starts it,
 * gathers the body, runs the optional reader and posts the response. poll() then drains those
 * posts and runs the callbacks. The callback map stays on the client's side, while the request
 * queue and stop flag cross threads under a mutex.
 */
#include "platform/http/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/main_thread_queue.h"

namespace farmisle {

// A secure request stays secure: its redirects may only go to https. A plain one may go to
// either (keeping or raising the scheme); nothing else is ever followed.
const char* redirectProtocols(const std::string& url) {
  // Without a colon the whole string is taken as the scheme, which ends in the "http,https" case.
  std::string scheme = url.substr(0, url.find(':'));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "https" ? "https" : "http,https";
}

namespace {

struct Request {
  uint64_t id;
  bool post;
  std::string url;
  HttpForm form;
  HttpClient::Reader read;
};

// One running transfer, owned by the worker.
struct Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  size_t maxBody = 0;
  bool tooLarge = false;
  std::string body;
  // curl writes here during the transfer, so the Transfer must outlive its easy handle and keep
  // its address.
  char error[CURL_ERROR_SIZE] = {};
  HttpClient::Reader read;
};

// Keeps the answer until it would pass the cap; returning short makes curl stop the transfer.
size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t len = size * count;
  // The body never exceeds the cap, so this subtraction cannot wrap. With a cap of 100 and 90
  // held, 10 more bytes fit and 11 stop the transfer.
  if (len > t->maxBody - t->body.size()) {
    t->tooLarge = true;
    return 0;
  }
  t->body.append(data, len);
  return len;
}

// "a=1&b=x%20y": names and values escaped by curl.
std::string encodeForm(CURL* easy, const HttpForm& form) {
  std::string out;
  for (const auto& [name, value] : form) {
    if (!out.empty()) out += '&';
    char* n = curl_easy_escape(easy, name.c_str(), static_cast<int>(name.size()));
    char* v = curl_easy_escape(easy, value.c_str(), static_cast<int>(value.size()));
    // A failed escape returns null and leaves that name or value empty; curl_free accepts null.
    if (n) out += n;
    out += '=';
    if (v) out += v;
    curl_free(n);
    curl_free(v);
  }
  return out;
}

}  // namespace

// The worker thread: a curl multi handle fed from a locked queue, woken when work arrives or
// when it must stop, so closing the game never waits for a slow server.
struct CurlHttpClient::Worker {
  CurlHttpOptions options;
  MainThreadQueue done;  // finished transfers, for the main thread
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::vector<Request> queued;  // guarded by mutex
  bool stopping = false;        // guarded by mutex
  std::thread thread;

  explicit Worker(CurlHttpOptions o) : options(o) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    // Started last, because run() uses the multi handle at once.
    thread = std::thread([this] { run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    // The flag is set before the wakeup, so the woken loop sees it. The join comes before the
    // cleanup because the worker uses the handle until it ends.
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
    curl_global_cleanup();
  }

  void add(Request r) {
    {
      std::lock_guard lock(mutex);
      queued.push_back(std::move(r));
    }
    // A wakeup sent while the worker is not polling makes its next poll return at once, so the
    // request does not wait out the timeout.
    curl_multi_wakeup(multi);
  }

  void run() {
    std::vector<Transfer*> active;
    for (;;) {
      std::vector<Request> fresh;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        // Taking the whole batch keeps the lock short; transfers are set up without it.
        fresh.swap(queued);
      }
      for (Request& r : fresh) begin(r, active);
      int running = 0;
      curl_multi_perform(multi, &running);
      finish(active);
      // Sleeps up to 1000 ms, less when a socket is ready, a curl timer is due or a wakeup
      // arrives.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off by the stop are freed without a report, so their callbacks do not run.
    for (Transfer* t : active) {
      curl_multi_remove_handle(multi, t->easy);
      curl_easy_cleanup(t->easy);
      delete t;
    }
  }

  void begin(const Request& r, std::vector<Transfer*>& active) {
    auto* t = new Transfer;
    t->id = r.id;
    t->maxBody = options.maxBody;
    t->read = r.read;
    t->easy = curl_easy_init();
    if (!t->easy) {
      report(r.id, HttpResponse{false, 0, {}, "cannot start a transfer"});
      delete t;
      return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols(r.url));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "FarmIsle/" FARMISLE_VERSION);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    // The same pointer goes to onData as user data and to CURLINFO_PRIVATE, where finish() gets it
    // back.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    if (r.post) {
      std::string body = encodeForm(e, r.form);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      // The size must be set first, since curl copies that many bytes now; body is gone at the end
      // of this block.
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      report(r.id, HttpResponse{false, 0, {}, "cannot start a transfer"});
      curl_easy_cleanup(e);
      delete t;
      return;
    }
    active.push_back(t);
  }

  void finish(std::vector<Transfer*>& active) {
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      HttpResponse resp;
      curl_easy_getinfo(m->easy_handle, CURLINFO_RESPONSE_CODE, &resp.status);
      CURLcode code = m->data.result;
      // Tested first: the short return from onData also shows up as a curl write error, which
      // would hide the real reason.
      if (t->tooLarge) {
        resp.error = "answer longer than " + std::to_string(options.maxBody) + " bytes";
      } else if (code != CURLE_OK) {
        // The buffer can be empty, and then curl's general text for the code is used.
        resp.error = t->error[0] ? t->error : curl_easy_strerror(code);
      } else if (resp.status < 200 || resp.status > 299) {
        resp.error = "HTTP status " + std::to_string(resp.status);
      } else {
        resp.ok = true;
      }
      // A failed response keeps its status and error text but carries no body.
      if (resp.ok) resp.body = std::move(t->body);
      // Runs on the worker thread before the response is posted, so a reader must not touch
      // main-thread state without its own locking.
      if (resp.ok && t->read) t->read(resp);
      // Removing the handle invalidates m, so the status and result code are read out before this.
      curl_multi_remove_handle(multi, t->easy);
      curl_easy_cleanup(t->easy);
      std::erase(active, t);
      report(t->id, std::move(resp));
      delete t;
    }
  }

  void report(uint64_t id, HttpResponse resp) {
    // The response travels inside the task by value, so it no longer depends on the Transfer.
    done.post([this, id, r = std::move(resp)] { deliver(id, r); });
  }

  // Set by the client: runs a finished request's callback (main thread, from drain()).
  std::function<void(uint64_t, const HttpResponse&)> deliver;
};

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : worker_(std::make_unique<Worker>(options)) {
  worker_->deliver = [this](uint64_t id, const HttpResponse& r) {
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) return;
    // Moved out and erased before the call, so a callback may submit another request, which
    // changes this map, and each id is answered at most once.
    Callback cb = std::move(it->second);
    callbacks_.erase(it);
    if (cb) cb(r);
  };
}

// Defined here, where Worker is a complete type; destroying it stops and joins the thread.
CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::get(const std::string& url, Callback done) { submit(false, url, {}, nullptr, std::move(done)); }

void CurlHttpClient::postForm(const std::string& url, const HttpForm& form, Reader read, Callback done) {
  submit(true, url, form, std::move(read), std::move(done));
}

void CurlHttpClient::submit(bool post, const std::string& url, const HttpForm& form, Reader read, Callback done) {
  uint64_t id = nextId_++;
  callbacks_[id] = std::move(done);
  worker_->add(Request{id, post, url, form, std::move(read)});
}

// Callbacks run inside this call, so finished responses wait in the queue until it is made.
void CurlHttpClient::poll() { worker_->done.drain(); }

}  // namespace farmisle
