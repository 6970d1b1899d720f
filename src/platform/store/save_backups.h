// The save's automatic backups: consistent copies in `backups/` beside the save, one a day of
// play (`<name>-<UTC date>.db` for a save `<name>.db`), and one before the save is changed
// wholesale (a format step, an import), of which the newest kKept are kept. A copy is made on
// a thread of its own, so the frame goes on while it runs.
#pragma once

#include <atomic>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace farmisle {

class SaveBackups {
 public:
  static constexpr size_t kKept = 7;

  explicit SaveBackups(std::string savePath);
  // Waits for a copy under way: the copy is whole or not there.
  ~SaveBackups();
  SaveBackups(const SaveBackups&) = delete;
  SaveBackups& operator=(const SaveBackups&) = delete;

  std::string folder() const;
  // The backup file of a day ("2027-01-04"), with a tag for one made for a reason of its own.
  std::string fileFor(const std::string& date, const std::string& tag = "") const;
  static std::string utcDate(std::time_t when);

  // Starts the day's copy off the frame when the day has none yet and no copy runs; true when
  // it started.
  bool startDaily(std::time_t now);
  // Starts a copy to `file` off the frame; false when one is under way.
  bool start(const std::string& file);
  // Makes a copy to `file` now, waiting for one under way first.
  bool makeNow(const std::string& file, std::string& error);
  bool running() const { return running_; }
  void wait();

  // The backups there are, oldest first.
  std::vector<std::string> list() const;
  std::string newest() const;
  // Removes all but the newest kKept, and copies a crash left half made.
  void prune() const;

  // Copies finished so far, and why the last one failed ("" when it did not).
  long made() const { return made_; }
  std::string lastError() const;

 private:
  bool copyTo(const std::string& file, std::string& error);

  std::string save_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<long> made_{0};
  mutable std::mutex mutex_;
  std::string lastError_;
};

}  // namespace farmisle
