// The ten currency packs, in the order a completed product is matched: five gold packs, then
// five money packs.
#pragma once

#include <array>
#include <string>

namespace farmisle {

struct CurrencyPack {
  const char* field;  // the pack's settings field and its buy button's name
  bool gold;          // gold (`coin`), else money (`usd`)
  int amount;
};

inline constexpr std::array<CurrencyPack, 10> kCurrencyPacks = {{
    {"coin_purchase_100", true, 100},
    {"coin_purchase_250", true, 250},
    {"coin_purchase_500", true, 500},
    {"coin_purchase_1000", true, 1000},
    {"coin_purchase_2500", true, 2500},
    {"money_purchase_500", false, 500},
    {"money_purchase_1000", false, 1000},
    {"money_purchase_1500", false, 1500},
    {"money_purchase_2500", false, 2500},
    {"money_purchase_4000", false, 4000},
}};

}  // namespace farmisle
