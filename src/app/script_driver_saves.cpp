// The driver's save commands: reading keys of the save, writing and deleting them, and
// checking one against what a script expects.
#include <cstdint>
#include <ostream>

#include "app/script_arguments.h"
#include "app/script_driver.h"

namespace farmisle {

// None of these commands asks for a running game; they go straight to the host's store.
void ScriptDriver::addSaveCommands() {
  addCommand("key", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 1, e)) return false;
    out_ << a[0] << "=" << keyText(a[0]) << "\n";
    return true;
  });
  addCommand("keys", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 1, e)) return false;
    for (auto& k : host_.store().keys())
      if (k.starts_with(a[0])) out_ << k << "=" << keyText(k) << "\n";
    return true;
  });
  addCommand("set", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 2, e)) return false;
    const std::string& v = a[1];
    long long iv;
    double dv;
    // Quotes decide before the look of the value does: set k "5" stores a string, set k 5 an
    // integer and set k 5.0 a float.
    if (quoted_.size() > 1 && quoted_[1])
      host_.store().setString(a[0], v);
    else if (parseInt(v, iv)) {
      // The value is read as a long long so that one beyond 32 bits, such as 3000000000, is
      // refused here and not wrapped by the cast.
      if (iv < INT32_MIN || iv > INT32_MAX) {
        e = "integer out of range: " + v;
        return false;
      }
      host_.store().setInt(a[0], static_cast<int32_t>(iv));
    } else if (v.find('.') != std::string::npos && parseDouble(v, dv))
      host_.store().setFloat(a[0], static_cast<float>(dv));
    else {
      e = "a value is an integer, a number with '.', or a string in double quotes";
      return false;
    }
    return true;
  });
  addCommand("delete", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 1, e)) return false;
    host_.store().deleteKey(a[0]);
    return true;
  });
  addCommand("expect", [this](auto& a, std::string& e) {
    if (!argumentCount(a, 2, e)) return false;
    // The comparison is between texts, not values: a float 1.5 does not match 1.50, a string 5 and
    // an integer 5 both match 5, and an absent key matches <missing>.
    std::string got = keyText(a[0]);
    if (got != a[1]) {
      e = "expected " + a[0] + "=" + a[1] + ", got " + a[0] + "=" + got;
      return false;
    }
    return true;
  });
}

// Relies on a stored value being an int32_t, a float or a string; std::get throws on another type.
std::string ScriptDriver::keyText(const std::string& key) const {
  auto v = host_.store().value(key);
  if (!v) return "<missing>";
  if (auto* i = std::get_if<int32_t>(&*v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&*v)) return shortestFloat(*f);
  return std::get<std::string>(*v);
}

}  // namespace farmisle
