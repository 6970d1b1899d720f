// Field access for content records.
#include "core/content/record_reader.h"

#include <cmath>
#include <limits>

#include "core/content/content_limits.h"
#include "core/content/picture_id.h"
#include "platform/content_error.h"

namespace farmisle {

// An empty `where` is left out along with its separator. Line breaks become spaces because the
// parts can quote text from the record, and the message must stay on one line.
void contentFail(const std::string& file, const std::string& where, const std::string& rule) {
  std::string line = file;
  if (!where.empty()) line += ": " + where;
  line += ": " + rule;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  throw ContentError(line);
}

// The record is held by reference, so the JSON must outlive the reader, while the two names are
// its own copies.
RecordReader::RecordReader(const nlohmann::json& record, std::string file, std::string where)
    : record_(record), file_(std::move(file)), where_(std::move(where)) {
  if (!record_.is_object()) contentFail(file_, where_, "must be an object");
}

// An empty key reports a rule about the record as a whole. This never returns, so the readers
// below carry on after a failed check without a return of their own.
void RecordReader::fail(const std::string& key, const std::string& rule) const {
  contentFail(file_, where_, key.empty() ? rule : "field " + key + ": " + rule);
}

// Asking does not count as reading: an optional field that is found but then not read is still
// refused by finish().
bool RecordReader::has(const char* key) const { return record_.contains(key); }

// The typed readers all fetch through here, and that is what marks a key as known for finish().
const nlohmann::json& RecordReader::field(const char* key) {
  auto it = record_.find(key);
  if (it == record_.end()) fail(key, "missing");
  used_.insert(key);
  return *it;
}

int RecordReader::integer(const char* key) { return integer(key, -limits::kMaxNumber, limits::kMaxNumber); }

int RecordReader::integer(const char* key, int min) { return integer(key, min, limits::kMaxNumber); }

// Read as a double first when it is not a whole number of JSON's own, so 2^32, 1e300 or 1.5
// are refused by name instead of wrapping or rounding.
int RecordReader::integer(const char* key, int min, int max) {
  const auto& v = field(key);
  // A number written as 2.0 or 1e3 is parsed as floating point and refused here, although its
  // value is whole.
  if (!v.is_number_integer()) fail(key, "must be a whole number");
  // This must come before the signed conversion: 18446744073709551615 would turn into -1 there and
  // could pass the range checks.
  if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(max))
    fail(key, "must be at most " + std::to_string(max));
  long long n = v.get<long long>();
  if (n < min) fail(key, "must be at least " + std::to_string(min) + " (is " + std::to_string(n) + ")");
  if (n > max) fail(key, "must be at most " + std::to_string(max) + " (is " + std::to_string(n) + ")");
  return static_cast<int>(n);
}

float RecordReader::number(const char* key) {
  const auto& v = field(key);
  if (!v.is_number()) fail(key, "must be a number");
  const double d = v.get<double>();
  // Checked as a double, before narrowing, so an oversized value never reaches the float
  // conversion. Whole numbers are accepted as well.
  if (!std::isfinite(d) || std::fabs(d) > limits::kMaxReal)
    fail(key, "must lie within -" + std::to_string(static_cast<long>(limits::kMaxReal)) + " and " +
                  std::to_string(static_cast<long>(limits::kMaxReal)));
  return static_cast<float>(d);
}

bool RecordReader::flag(const char* key) {
  const auto& v = field(key);
  if (!v.is_boolean()) fail(key, "must be true or false");
  return v.get<bool>();
}

std::string RecordReader::text(const char* key) {
  const auto& v = field(key);
  if (!v.is_string()) fail(key, "must be a string");
  std::string s = v.get<std::string>();
  if (s.empty()) fail(key, "must not be empty");
  return s;
}

std::string RecordReader::picture(const char* key) {
  std::string s = text(key);
  if (!isPictureId(s))
    fail(key, "\"" + s + "\" is not a picture id (emoji:HEX[-HEX...] or shape:NAME, optionally #grey)");
  return s;
}

// An empty array is allowed and gives an empty list; order and duplicates are kept.
std::vector<int> RecordReader::integers(const char* key) {
  const auto& v = array(key);
  std::vector<int> out;
  for (const auto& e : v) {
    if (!e.is_number_integer()) fail(key, "every entry must be a whole number");
    // The unsigned test stands first so that a huge value is refused before it can wrap to a
    // negative one.
    if ((e.is_number_unsigned() && e.get<unsigned long long>() > static_cast<unsigned long long>(limits::kMaxNumber)) ||
        e.get<long long>() > limits::kMaxNumber || e.get<long long>() < -limits::kMaxNumber)
      fail(key, "every entry must lie within -" + std::to_string(limits::kMaxNumber) + " and " +
                    std::to_string(limits::kMaxNumber));
    out.push_back(static_cast<int>(e.get<long long>()));
  }
  return out;
}

std::vector<std::string> RecordReader::texts(const char* key) {
  const auto& v = array(key);
  std::vector<std::string> out;
  for (const auto& e : v) {
    if (!e.is_string() || e.get<std::string>().empty()) fail(key, "every entry must be a non-empty string");
    out.push_back(e.get<std::string>());
  }
  return out;
}

std::vector<std::string> RecordReader::pictures(const char* key) {
  std::vector<std::string> out = texts(key);
  for (const auto& s : out)
    if (!isPictureId(s)) fail(key, "\"" + s + "\" is not a picture id");
  return out;
}

const nlohmann::json& RecordReader::array(const char* key) {
  const auto& v = field(key);
  if (!v.is_array()) fail(key, "must be an array");
  return v;
}

// Only the outer key is marked as read. The fields inside are checked for unknown names only if a
// child() reader is made for them and its finish() is called.
const nlohmann::json& RecordReader::object(const char* key) {
  const auto& v = field(key);
  if (!v.is_object()) fail(key, "must be an object");
  return v;
}

// Call it after the last read, since a valid field not yet read would be reported as unknown.
void RecordReader::finish() const {
  for (auto it = record_.begin(); it != record_.end(); ++it)
    if (!used_.count(it.key())) fail(it.key(), "unknown field");
}

// The child starts with its own empty set of read keys, and its errors carry the parent's place
// before its own.
RecordReader RecordReader::child(const nlohmann::json& record, const std::string& where) const {
  return RecordReader(record, file_, where_ + ": " + where);
}

}  // namespace farmisle
