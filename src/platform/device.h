// Facts about the device the game runs on, and leaving the game.
#pragma once

#include <string>

#include "platform/geometry.h"

namespace farmisle {

class Device {
 public:
  virtual ~Device() = default;
  virtual std::string language() const = 0;  // e.g. "vi", "en"
  virtual std::string version() const = 0;
  virtual std::string packageId() const = 0;
  virtual Rect safeArea() const = 0;  // in logical screen pixels
  virtual void quit() = 0;
};

// The device of tests and the headless driver: fixed facts, and quitting is recorded.
class FixedDevice : public Device {
 public:
  std::string lang = "en";
  bool quitRequested = false;
  std::string language() const override { return lang; }
  std::string version() const override;
  std::string packageId() const override { return "vn.farmisle.game"; }
  Rect safeArea() const override { return {0, 0, 1280, 720}; }
  void quit() override { quitRequested = true; }
};

// Vietnamese when the locale starts with "vi": LC_ALL, then LC_MESSAGES, then LANG.
std::string languageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

}  // namespace farmisle
