/*
 * Makes dated copies of a save file in a sibling folder and keeps their number bounded. Background
 * and immediate copies both go through copyTo, which creates the folder, copies the save, records
 * the outcome and prunes after a success. Listing and pruning recognise files by name alone, so
 * the names fileFor builds and the pattern isBackupName accepts must change together. The running
 * flag and the count are atomic and the last error sits behind a mutex, because the worker thread
 * writes them.
 */
#include "platform/store/save_backups.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/store/save_copy.h"

namespace farmisle {

namespace fs = std::filesystem;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "<stem>-YYYY-MM-DD.db" or "<stem>-YYYY-MM-DD-<tag>.db" (tag of letters, digits, dashes).
bool isBackupName(const std::string& name, const std::string& stem) {
  const std::string head = stem + "-";
  // The 13 is ten date characters plus ".db", so the date loop below can't read past the end of
  // rest.
  if (name.size() < head.size() + 13 || name.compare(0, head.size(), head) != 0) return false;
  if (name.compare(name.size() - 3, 3, ".db") != 0) return false;
  const std::string rest = name.substr(head.size(), name.size() - head.size() - 3);
  static constexpr char kDate[] = "dddd-dd-dd";
  for (size_t i = 0; i < 10; ++i) {
    if (kDate[i] == 'd' ? !isDigit(rest[i]) : rest[i] != '-') return false;
  }
  if (rest.size() == 10) return true;
  // A tag needs its dash and at least one character: "save-2027-01-04-.db" is refused.
  if (rest[10] != '-' || rest.size() == 11) return false;
  return std::all_of(rest.begin() + 11, rest.end(),
                     [](char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || c == '-'; });
}

}  // namespace

SaveBackups::SaveBackups(std::string savePath) : save_(std::move(savePath)) {}

SaveBackups::~SaveBackups() { wait(); }

std::string SaveBackups::folder() const {
  const fs::path parent = fs::path(save_).parent_path();
  return (parent.empty() ? fs::path("backups") : parent / "backups").string();
}

std::string SaveBackups::fileFor(const std::string& date, const std::string& tag) const {
  const std::string stem = fs::path(save_).stem().string();
  return (fs::path(folder()) / (stem + "-" + date + (tag.empty() ? "" : "-" + tag) + ".db")).string();
}

std::string SaveBackups::utcDate(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

bool SaveBackups::startDaily(std::time_t now) {
  if (running_) return false;
  const std::string file = fileFor(utcDate(now));
  std::error_code ec;
  // If the check itself fails, exists gives false and the copy is still attempted.
  if (fs::exists(file, ec)) return false;
  return start(file);
}

bool SaveBackups::start(const std::string& file) {
  if (running_) return false;
  // A finished thread stays joinable until joined, and assigning over a joinable std::thread ends
  // the program.
  if (thread_.joinable()) thread_.join();
  // Set before the thread exists, so a second call is refused even if the worker has not begun.
  running_ = true;
  thread_ = std::thread([this, file] {
    std::string error;
    copyTo(file, error);
    running_ = false;
  });
  return true;
}

bool SaveBackups::makeNow(const std::string& file, std::string& error) {
  wait();
  return copyTo(file, error);
}

void SaveBackups::wait() {
  if (thread_.joinable()) thread_.join();
}

bool SaveBackups::copyTo(const std::string& file, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder(), ec);
  // The copy is attempted only once the folder exists; otherwise error is filled in below.
  bool ok = !ec && copySave(save_, file, error);
  if (ec) error = "cannot create " + folder() + ": " + ec.message();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    lastError_ = ok ? "" : error;
  }
  if (ok) {
    ++made_;
    // Pruning follows only a successful copy, so a failed one costs no older backup.
    prune();
  }
  return ok;
}

std::vector<std::string> SaveBackups::list() const {
  std::vector<std::string> found;
  const std::string stem = fs::path(save_).stem().string();
  std::error_code ec;
  for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (isBackupName(name, stem) && it->is_regular_file(ec)) found.push_back(it->path().string());
  }
  // The date leads the name, so the names sort by day; a day's tagged copies after its own.
  std::sort(found.begin(), found.end());
  return found;
}

std::string SaveBackups::newest() const {
  auto all = list();
  return all.empty() ? "" : all.back();
}

void SaveBackups::prune() const {
  auto all = list();
  std::error_code ec;
  // Adding kKept to i avoids unsigned wraparound with few files: of 9 backups, indexes 0 and 1 go;
  // of 3, none.
  for (size_t i = 0; i + kKept < all.size(); ++i) fs::remove(all[i], ec);
  const std::string stem = fs::path(save_).stem().string();
  for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Stripping ".part" must leave one of this save's backup names, so other files in the folder
    // stay.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0 &&
        isBackupName(name.substr(0, name.size() - 5), stem)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

std::string SaveBackups::lastError() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastError_;
}

}  // namespace farmisle
