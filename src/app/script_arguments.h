// How the driver's commands read their arguments: counts, numbers and spans of seconds, each
// refused with the reason a script's author is told.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "app/script_driver.h"

namespace farmisle {

// The longest a script may close the game for (a century: the clock's dates stay ordinary),
// and play on for (as many frames as a count of them holds).
constexpr double kLongestClose = 100 * 365.25 * 86400;
constexpr double kLongestPlay = std::numeric_limits<int>::max() * ScriptDriver::kFrame;

// True when there are exactly n arguments, else "expects n arguments" in `error`.
bool argumentCount(const std::vector<std::string>& a, size_t n, std::string& error);
bool parseDouble(const std::string& s, double& out);
bool parseSeconds(const std::string& s, double most, double& out);
bool parseInt(const std::string& s, long long& out);

}  // namespace farmisle
