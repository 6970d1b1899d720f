// Listener lists and the connections they hand out. A connection is a plain handle: copying
// or dropping it changes nothing, `cut()` removes the listener, and cutting after the list is
// gone is safe. A behaviour that listens keeps its connection (`Behaviour::keep`), so the
// listener is cut whichever way the behaviour leaves.
//
//   keep(lifecycle.listen([this](bool bg) { onAppBackground(bg); }));
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace farmisle {

namespace detail {
class SlotList {
 public:
  virtual ~SlotList() = default;
  virtual void cut(uint64_t id) = 0;
  virtual bool has(uint64_t id) const = 0;
};
}  // namespace detail

class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SlotList> list, uint64_t id) : list_(std::move(list)), id_(id) {}
  // Removes the listener; later calls, and calls after the list is gone, do nothing.
  void cut() {
    if (auto l = list_.lock()) l->cut(id_);
    list_.reset();
  }
  bool connected() const {
    auto l = list_.lock();
    return l && l->has(id_);
  }

 private:
  std::weak_ptr<detail::SlotList> list_;
  uint64_t id_ = 0;
};

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  Connection connect(Slot fn) {
    uint64_t id = list_->next++;
    list_->slots.push_back({id, std::move(fn)});
    return {list_, id};
  }

  // Tells every listener present when the call began; one cut meanwhile is not told.
  void emit(Args... args) {
    std::vector<uint64_t> ids;
    ids.reserve(list_->slots.size());
    for (const Entry& e : list_->slots) ids.push_back(e.id);
    auto keepAlive = list_;
    for (uint64_t id : ids) {
      auto& slots = keepAlive->slots;
      auto it = std::find_if(slots.begin(), slots.end(), [id](const Entry& e) { return e.id == id; });
      if (it == slots.end()) continue;
      Slot fn = it->fn;
      fn(args...);
    }
  }

  size_t size() const { return list_->slots.size(); }

 private:
  struct Entry {
    uint64_t id;
    Slot fn;
  };
  struct List : detail::SlotList {
    std::vector<Entry> slots;
    uint64_t next = 1;
    void cut(uint64_t id) override {
      std::erase_if(slots, [id](const Entry& e) { return e.id == id; });
    }
    bool has(uint64_t id) const override {
      return std::any_of(slots.begin(), slots.end(), [id](const Entry& e) { return e.id == id; });
    }
  };
  std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace farmisle
