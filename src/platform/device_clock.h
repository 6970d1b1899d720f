// The device's local date and time, read by the game clock `TimeThuc`.
#pragma once

#include <cstdint>
#include <string>

namespace farmisle {

struct LocalTime {
  int year = 2000;
  int month = 1;      // 1..12
  int day = 1;        // day of the month, 1..31
  int dayOfYear = 1;  // 1..366
  int weekday = 0;    // 0 Sunday .. 6 Saturday
  int hour = 0, minute = 0, second = 0;
};

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  virtual LocalTime now() const = 0;
};

// The operating system's local time.
class RealDeviceClock : public DeviceClock {
 public:
  LocalTime now() const override;
};

// A clock for tests and the driver: set to a local date and time, moved by hand or with
// the virtual frame clock. Fractions of a second accumulate.
class FakeDeviceClock : public DeviceClock {
 public:
  FakeDeviceClock();  // starts at the real local time
  explicit FakeDeviceClock(const LocalTime& t) { set(t); }
  LocalTime now() const override;
  void set(const LocalTime& t);
  void advance(double seconds);

 private:
  int64_t seconds_ = 0;  // local time as seconds since 1970 (no time zone involved)
  double fraction_ = 0;
};

// Parses "YYYY-MM-DD HH:MM:SS"; false when malformed or out of range.
bool parseLocalTime(const std::string& text, LocalTime& out);
LocalTime makeLocalTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace farmisle
