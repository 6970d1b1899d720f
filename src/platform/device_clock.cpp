/*
 * Converts between calendar fields and a plain count of seconds. The fake clock stores that count
 * plus a fraction and turns it back into fields on each read. Its conversions treat local fields
 * as if they were UTC, so no zone or daylight saving shift enters; the real clock alone asks the
 * system for its zone.
 */
#include "platform/device_clock.h"

#include <cstdio>
#include <ctime>

namespace farmisle {

namespace {

LocalTime fromTm(const std::tm& tm) {
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.dayOfYear = tm.tm_yday + 1;
  t.weekday = tm.tm_wday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  return t;
}

int64_t toSeconds(const LocalTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  return static_cast<int64_t>(timegm(&tm));
}

LocalTime fromSeconds(int64_t s) {
  std::time_t tt = static_cast<std::time_t>(s);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  return fromTm(tm);
}

}  // namespace

LocalTime RealDeviceClock::now() const {
  std::time_t tt = std::time(nullptr);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return fromTm(tm);
}

FakeDeviceClock::FakeDeviceClock() { set(RealDeviceClock().now()); }

LocalTime FakeDeviceClock::now() const { return fromSeconds(seconds_); }

void FakeDeviceClock::set(const LocalTime& t) {
  seconds_ = toSeconds(t);
  fraction_ = 0;
}

void FakeDeviceClock::advance(double seconds) {
  fraction_ += seconds;
  auto whole = static_cast<int64_t>(fraction_);
  // The cast truncates towards zero, so negatives are floored here: from a zero fraction, -0.25
  // gives whole 0, then -1, and leaves 0.75.
  if (fraction_ < 0 && fraction_ != static_cast<double>(whole)) --whole;
  seconds_ += whole;
  fraction_ -= static_cast<double>(whole);
}

LocalTime makeLocalTime(int year, int month, int day, int hour, int minute, int second) {
  LocalTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return fromSeconds(toSeconds(t));  // fills day of year and weekday
}

bool parseLocalTime(const std::string& text, LocalTime& out) {
  int y, mo, d, h, mi, s;
  char tail;
  // The seventh conversion succeeds only when a character follows the seconds, so exactly 6 means
  // no trailing text.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  if (y < 1971 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
      s > 59)
    return false;
  LocalTime t = makeLocalTime(y, mo, d, h, mi, s);
  // The conversion normalises impossible days: 2023-02-31 comes back as 3 March, and out stays
  // untouched.
  if (t.day != d || t.month != mo) return false;  // 31 February and the like
  out = t;
  return true;
}

}  // namespace farmisle
