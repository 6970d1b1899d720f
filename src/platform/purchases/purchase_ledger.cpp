#include "platform/purchases/purchase_ledger.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace farmisle {

namespace {

std::string randomPrefix() {
  std::random_device rd;
  char buf[32];
  // Two 32-bit draws make 16 hex digits, well within the buffer with its terminator.
  std::snprintf(buf, sizeof buf, "%08x%08x", rd(), rd());
  return buf;
}

// Writes all of `text` to fd; false with errno set when it cannot.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string line(const nlohmann::json& j) { return j.dump() + "\n"; }

}  // namespace

PurchaseLedger::PurchaseLedger(std::string path) : path_(std::move(path)), prefix_(randomPrefix()) {
  if (!path_.empty()) load();
}

// The older form: {"next": n, "pending": [{"transaction": id, "product": p}, ...]}.
bool PurchaseLedger::loadWhole(const std::string& text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("pending")) return false;
  next_ = doc.at("next").get<uint64_t>();
  for (const auto& p : doc.at("pending"))
    pending_.push_back({p.at("transaction").get<std::string>(), p.at("product").get<std::string>()});
  return true;
}

void PurchaseLedger::load() {
  std::ifstream in(path_);
  if (!in) return;  // no ledger yet
  std::stringstream all;
  all << in.rdbuf();
  in.close();
  const std::string text = all.str();
  try {
    if (!loadWhole(text)) {
      std::istringstream lines(text);
      std::string l;
      bool torn = false;
      bool first = true;
      while (std::getline(lines, l)) {
        if (l.empty()) continue;
        // Only the last line can be cut short (a power cut while it was written): it is
        // dropped. One cut short before the end, or a first line that is not whole, is damage.
        if (torn) throw std::runtime_error("a line cut short before the end");
        nlohmann::json j = nlohmann::json::parse(l, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
          if (first) throw std::runtime_error("not a purchase ledger");
          torn = true;
          continue;
        }
        first = false;
        if (j.contains("next")) {
          next_ = std::max(next_, j.at("next").get<uint64_t>());
        } else if (j.contains("add")) {
          pending_.push_back({j.at("add").get<std::string>(), j.at("product").get<std::string>()});
          next_ = std::max(next_, j.value("n", uint64_t{0}) + 1);
        } else if (j.contains("done")) {
          const std::string id = j.at("done").get<std::string>();
          auto it =
              std::find_if(pending_.begin(), pending_.end(), [&](const Purchase& p) { return p.transactionId == id; });
          if (it != pending_.end()) pending_.erase(it);
        } else {
          throw std::runtime_error("a line of an unknown kind");
        }
      }
    }
  } catch (const std::exception& e) {
    // Kept aside rather than overwritten by the next purchase, so nothing in it is lost.
    const std::string aside = path_ + ".unreadable";
    std::rename(path_.c_str(), aside.c_str());
    error_ = "unreadable purchase ledger " + path_ + " (kept as " + aside + "): " + e.what();
    pending_.clear();
    next_ = 1;
    return;
  }
  // Once a start: what was confirmed leaves the file, and an older one takes the new form.
  rewrite();
}

void PurchaseLedger::fail(const std::string& what, int err) {
  error_ = what + ": " + std::strerror(err);
  problem_ = err == ENOSPC || err == EDQUOT ? SaveStore::Problem::diskFull : SaveStore::Problem::other;
}

bool PurchaseLedger::rewrite() {
  lastTry_ = std::chrono::steady_clock::now();
  std::string text = line({{"next", next_}});
  for (const Purchase& p : pending_) text += line({{"add", p.transactionId}, {"product", p.productId}});
  const std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    fail("cannot write the purchase ledger " + tmp, errno);
    return false;
  }
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  if (!written) {
    ::unlink(tmp.c_str());
    fail("cannot write the purchase ledger " + tmp, err);
    return false;
  }
  if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
    fail("cannot replace the purchase ledger " + path_, errno);
    return false;
  }
  error_.clear();
  problem_ = SaveStore::Problem::none;
  return true;
}

// One line more; after a line that could not be written the whole record is written instead,
// so no line is ever missing from the middle.
void PurchaseLedger::append(const std::string& text) {
  if (path_.empty()) return;
  if (problem_ != SaveStore::Problem::none || !error_.empty()) {
    rewrite();
    return;
  }
  int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0 || !writeAll(fd, text)) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    fail("cannot write the purchase ledger " + path_, err);
    return;
  }
  ::close(fd);
}

void PurchaseLedger::retry() {
  if (path_.empty() || problem_ == SaveStore::Problem::none) return;
  if (std::chrono::steady_clock::now() - lastTry_ < std::chrono::duration<double>(kRetrySeconds)) return;
  rewrite();
}

bool PurchaseLedger::flush() {
  if (path_.empty() || problem_ == SaveStore::Problem::none) return true;
  return rewrite();
}

Purchase PurchaseLedger::add(const std::string& productId) {
  const uint64_t n = next_++;
  Purchase p{prefix_ + "-" + std::to_string(n), productId};
  pending_.push_back(p);
  append(line({{"add", p.transactionId}, {"product", p.productId}, {"n", n}}));
  return p;
}

void PurchaseLedger::remove(const std::string& transactionId) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const Purchase& p) { return p.transactionId == transactionId; });
  if (it == pending_.end()) return;
  pending_.erase(it);
  append(line({{"done", transactionId}}));
}

}  // namespace farmisle
