// The saved state held in memory only: the store of unit tests, and the read cache of
// the SQLite store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/store/save_store.h"

namespace farmisle {

class MemoryStore final : public SaveStore {
 public:
  // A read with another type than the key holds gives that type's default.
  int32_t getInt(const std::string& key) const override;
  float getFloat(const std::string& key) const override;
  std::string getString(const std::string& key) const override;
  std::string getString(const std::string& key, const std::string& def) const override;

  // Setting a key with another type replaces its value and type.
  void setInt(const std::string& key, int32_t value) override;
  void setFloat(const std::string& key, float value) override;
  void setString(const std::string& key, const std::string& value) override;

  bool hasKey(const std::string& key) const override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;

  std::optional<StoredValue> value(const std::string& key) const override;
  std::vector<std::string> keys() const override;

  // The value under key without a copy, or nullptr when the key is missing. The pointer stays valid
  // until the key is next written or deleted.
  const StoredValue* find(const std::string& key) const;

  // Stores a value of any type and returns where it now lies; the reference stays valid
  // until the key is next deleted.
  const StoredValue& set(const std::string& key, StoredValue value);

 private:
  std::unordered_map<std::string, StoredValue> values_;
};

}  // namespace farmisle
