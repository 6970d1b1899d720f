/*
 * Holds completed purchases until they are confirmed, and copies the whole list to disk after each
 * add and each removal that found something. The constructor loads the earlier list first, so old
 * purchases keep their ids and the counter carries on from where it stood.
 */
#include "platform/purchases/purchase_ledger.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

namespace farmisle {

namespace {

std::string randomPrefix() {
  std::random_device rd;
  char buf[32];
  // Two 32-bit draws make 16 hex digits, well within the buffer with its terminator.
  std::snprintf(buf, sizeof buf, "%08x%08x", rd(), rd());
  return buf;
}

}  // namespace

PurchaseLedger::PurchaseLedger(std::string path) : path_(std::move(path)), prefix_(randomPrefix()) {
  if (!path_.empty()) load();
}

void PurchaseLedger::load() {
  std::ifstream in(path_);
  if (!in) return;  // no ledger yet
  try {
    nlohmann::json doc = nlohmann::json::parse(in);
    next_ = doc.at("next").get<uint64_t>();
    for (const auto& p : doc.at("pending"))
      pending_.push_back({p.at("transaction").get<std::string>(), p.at("product").get<std::string>()});
  } catch (const std::exception& e) {
    // Kept aside rather than overwritten by the next purchase, so nothing in it is lost.
    in.close();
    const std::string aside = path_ + ".unreadable";
    std::rename(path_.c_str(), aside.c_str());
    error_ = "unreadable purchase ledger " + path_ + " (kept as " + aside + "): " + e.what();
    // Drops entries read before a later one threw, so a half-read list is never offered as
    // pending.
    pending_.clear();
  }
}

void PurchaseLedger::save() {
  if (path_.empty()) return;
  nlohmann::json doc;
  doc["next"] = next_;
  doc["pending"] = nlohmann::json::array();
  for (const Purchase& p : pending_)
    doc["pending"].push_back({{"transaction", p.transactionId}, {"product", p.productId}});
  const std::string tmp = path_ + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << doc.dump(1) << "\n";
    out.flush();
    // The flush brings a write error out here; returning before the rename leaves the previous
    // ledger file in place.
    if (!out) {
      error_ = "cannot write the purchase ledger " + tmp;
      return;
    }
  }
  if (std::rename(tmp.c_str(), path_.c_str()) != 0) error_ = "cannot replace the purchase ledger " + path_;
}

Purchase PurchaseLedger::add(const std::string& productId) {
  // With the counter at 7 the id is the prefix followed by "-7", and 8 is saved as next.
  Purchase p{prefix_ + "-" + std::to_string(next_++), productId};
  pending_.push_back(p);
  save();
  return p;
}

void PurchaseLedger::remove(const std::string& transactionId) {
  auto n = std::erase_if(pending_, [&](const Purchase& p) { return p.transactionId == transactionId; });
  if (n) save();
}

}  // namespace farmisle
