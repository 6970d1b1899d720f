// The Device of the window: the language from --lang or the locale, the build's version,
// the package id, the whole window as the safe area, and quitting as a request the main loop
// answers.
#pragma once

#include <string>

#include "platform/device.h"

namespace farmisle {

class SdlDevice : public Device {
 public:
  explicit SdlDevice(std::string language) : language_(std::move(language)) {}
  std::string language() const override { return language_; }
  std::string version() const override { return FARMISLE_VERSION; }
  std::string packageId() const override { return "vn.farmisle.game"; }
  Rect safeArea() const override { return {0, 0, 1280, 720}; }
  void quit() override { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::string language_;
  bool quitRequested_ = false;
};

}  // namespace farmisle
