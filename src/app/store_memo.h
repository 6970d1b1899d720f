// Which of the texture store's pictures a caller's own small key named last time, so a picture
// drawn again frame after frame is found without building its store key (text made of the
// picture's name, size and style) and hashing it. Forgets everything whenever the store has
// dropped a picture (what it pointed at may be gone), and when it grows past `kMost` keys (a
// zoom makes new sizes every frame).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "app/texture_store.h"

namespace farmisle {

template <class Key, class Value, class Hash>
class StoreMemo {
 public:
  static constexpr size_t kMost = 8192;

  // What `key` was told to name, its picture marked as used this frame; null when not known.
  const Value* find(TextureStore& store, const Key& key) {
    forgetIfDropped(store);
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    store.touch(*entryOf(it->second));
    return &it->second;
  }
  void put(const TextureStore& store, Key key, Value value) {
    forgetIfDropped(store);
    if (map_.size() >= kMost) map_.clear();
    map_.insert_or_assign(std::move(key), std::move(value));
  }
  size_t size() const { return map_.size(); }

 private:
  static const TextureStore::Entry* entryOf(const TextureStore::Entry* e) { return e; }
  template <class V>
  static const TextureStore::Entry* entryOf(const V& v) {
    return v.entry;
  }
  void forgetIfDropped(const TextureStore& store) {
    if (store.drops() == drops_) return;
    map_.clear();
    drops_ = store.drops();
  }

  std::unordered_map<Key, Value, Hash> map_;
  uint64_t drops_ = 0;
};

// Hashes of the keys' parts, combined.
inline uint64_t memoMix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xBF58476D1CE4E5B9ull;
}

}  // namespace farmisle
