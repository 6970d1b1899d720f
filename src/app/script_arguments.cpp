/*
 * Checks argument counts and turns strings into numbers, accepting a string only when all of it is
 * used, so "12x" and "" fail.
 */
#include "app/script_arguments.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace farmisle {

bool argumentCount(const std::vector<std::string>& a, size_t n, std::string& error) {
  if (a.size() == n) return true;
  error = "expects " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
  return false;
}

bool parseDouble(const std::string& s, double& out) {
  char* end = nullptr;
  // Overwrites out even when the result is false: "1e999" leaves infinity there.
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

bool parseSeconds(const std::string& s, double most, double& out) {
  return parseDouble(s, out) && out >= 0 && out <= most;
}

bool parseInt(const std::string& s, long long& out) {
  // Unlike strtod, from_chars takes no leading space or plus, so "+5" fails.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

}  // namespace farmisle
