// The numbers the game and the content check both stand on, kept once: a new game's values,
// the levels that open the trading buildings, the reward of a level and the roles of the tools.
// The content check (core/content/content_validator.cpp) refuses content that breaks what
// these promise, so changing one here changes both sides at once.
#pragma once

#include <cstdint>

namespace farmisle::rules {

// ---- a new game (Manager::firstRun)
inline constexpr int32_t kNewGameLevel = 1;
inline constexpr int32_t kNewGameCoin = 100;
inline constexpr int32_t kNewGameUsd = 2000;
inline constexpr int32_t kNewGameSodan = 5;           // population
inline constexpr int32_t kNewGameSodanMax = 40;       // its ceiling
inline constexpr int32_t kNewGameKinhNghiemMax = 10;  // experience to reach level 2
inline constexpr int32_t kNewGameTimexay = 100;       // construction seconds of the first new building
inline constexpr int32_t kNewGameSlkhomax = 50;       // warehouse capacity
inline constexpr int32_t kNewGameToolsEach = 2;       // of every tool, counted in the warehouse
inline constexpr int32_t kNewGameLandPrice = 100;     // money for the first parcel
inline constexpr int32_t kNewGameLandTools = 1;       // of each of its three tools

// ---- the levels that open the trading buildings
inline constexpr int kSeaportLevel = 4;
inline constexpr int kGarageLevel = 7;
inline constexpr int kMarketLevel = 8;
inline constexpr int kTruckLevel = 10;

// ---- what residents order from which level (trade/order_rules)
inline constexpr int kOrderProductLevel = 5;  // factory products join the crops
inline constexpr int kOrderSeaLevel = 10;     // and sea goods

// ---- what the trading places pay and ask, per unit of a good's catalogue prices
inline constexpr int32_t kOrderMoneyFactor = 2;  // an order pays 2 x giaban a unit
inline constexpr int32_t kMarketPriceBand = 10;  // the stand sells for up to giaban + 10
inline constexpr int32_t kTruckPriceFactor = 2;  // the truck asks 2 x giamua a unit

// ---- the reward of every level, paid when its dialog closes
inline constexpr int32_t kLevelRewardCoin = 10;
inline constexpr int32_t kLevelRewardUsd = 200;

// ---- the tools' roles: their index in the tool catalogue (`oto`)
namespace tool {
inline constexpr int kBoCao = 0;  // the rake: new land, and the video's tool offer
inline constexpr int kGach = 5;   // brick: the warehouse upgrade
inline constexpr int kNgoi = 6;   // tile: the warehouse upgrade
inline constexpr int kDinh = 7;   // nail: the warehouse upgrade
inline constexpr int kXeDay = 9;  // cart: new land
inline constexpr int kXeng = 10;  // shovel: new land

// Each role with the word its English name must hold (the content check reads it).
struct Role {
  int index;
  const char* word;
};
inline constexpr Role kRoles[] = {{kBoCao, "rake"}, {kGach, "brick"}, {kNgoi, "tile"},
                                  {kDinh, "nail"},  {kXeDay, "cart"}, {kXeng, "shovel"}};
}  // namespace tool

}  // namespace farmisle::rules
