// Map-backed SaveStore.
#include "platform/store/memory_store.h"

#include <algorithm>
#include <utility>

namespace farmisle {

namespace {

// Gives nullptr both for a missing key and for a value of another type, so the getters need one
// fallback for the two cases: a key holding the int 5 reads as 0.0 through getFloat().
template <typename T>
const T* typed(const StoredValue* value) {
  return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

const StoredValue* MemoryStore::find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int32_t MemoryStore::getInt(const std::string& key) const {
  const int32_t* v = typed<int32_t>(find(key));
  return v ? *v : 0;
}

float MemoryStore::getFloat(const std::string& key) const {
  const float* v = typed<float>(find(key));
  return v ? *v : 0.0f;
}

std::string MemoryStore::getString(const std::string& key) const {
  const std::string* v = typed<std::string>(find(key));
  return v ? *v : std::string();
}

// The default also stands in for a value of another type, but a stored empty string is returned as
// it is.
std::string MemoryStore::getString(const std::string& key, const std::string& def) const {
  const std::string* v = typed<std::string>(find(key));
  return v ? *v : def;
}

const StoredValue& MemoryStore::set(const std::string& key, StoredValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) return values_.emplace(key, std::move(value)).first->second;
  // Assigns in place, so the element keeps its address; adding other keys does not move it either,
  // as unordered_map elements stay put on a rehash.
  it->second = std::move(value);
  return it->second;
}

void MemoryStore::setInt(const std::string& key, int32_t value) { set(key, value); }

void MemoryStore::setFloat(const std::string& key, float value) { set(key, value); }

void MemoryStore::setString(const std::string& key, const std::string& value) { set(key, value); }

bool MemoryStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void MemoryStore::deleteKey(const std::string& key) { values_.erase(key); }

void MemoryStore::deleteAll() { values_.clear(); }

// Returns a copy, which outlives later writes and deletes, unlike the pointer from find().
std::optional<StoredValue> MemoryStore::value(const std::string& key) const {
  const StoredValue* v = find(key);
  return v ? std::optional<StoredValue>(*v) : std::nullopt;
}

std::vector<std::string> MemoryStore::keys() const {
  std::vector<std::string> all;
  all.reserve(values_.size());
  for (const auto& entry : values_) all.push_back(entry.first);
  // The map has no defined order, so sorting makes the list repeatable.
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace farmisle
