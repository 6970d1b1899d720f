/*
 * Reads and changes the saved figures of a pen, and takes the gold for animals and feed. All pen
 * data sits in the save store under keys made from the pen's name, and from the slot for a single
 * animal. The can... functions only check, while buyAnimal and payFeed spend through the manager's
 * accounts; an empty Verdict means success.
 */
#include "livestock/livestock_rules.h"

#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "platform/store/save_store.h"

namespace farmisle::vatnuoi {

int owned(const SaveStore& s, std::string_view pen) { return s.getInt(keys::slvatnuoi(pen)); }

std::string state(const SaveStore& s, int k, std::string_view pen) {
  return s.getString(keys::trangthaivatnuoi(k, pen));
}

int readyCount(const SaveStore& s, std::string_view pen) {
  int n = 0;
  // Every slot is read, not just the owned ones; a slot without an animal has an empty state and
  // does not count.
  for (int k = 0; k < kMaxAnimals; ++k)
    if (state(s, k, pen) == thuhoach) ++n;
  return n;
}

Verdict canBuyAnimal(Game& game, std::string_view pen) {
  if (Tutorial::of(game).running()) return refuse(LoaiKey::lamtheohuongdan);
  const SaveStore& s = game.store();
  // Exactly 20 gold is enough and 19 is not; the sixth animal can be bought while five are owned.
  if (owned(s, pen) >= kMaxAnimals || s.getInt(keys::coin) < kAnimalPrice) return refuseSilently();
  return std::nullopt;
}

Verdict buyAnimal(Game& game, std::string_view pen) {
  if (auto refused = canBuyAnimal(game, pen)) return refused;
  // The gold is taken before anything is written, so a refused payment leaves the pen unchanged.
  if (auto refused = paid(game.need<Manager>().accounts().spend(Currency::Coin, kAnimalPrice))) return refused;
  SaveStore& s = game.store();
  // The old count is also the first free slot: with 2 owned, the new animal goes into slot 2 and
  // the count becomes 3. This keeps owned slots contiguous from 0, which the dialog relies on.
  const int n = owned(s, pen);
  s.setString(keys::trangthaivatnuoi(n, pen), doi);
  s.setInt(keys::timevatnuoi(n, pen), 0);
  s.setInt(keys::slvatnuoi(pen), n + 1);
  return std::nullopt;
}

Verdict canPayFeed(const SaveStore& s) {
  if (s.getInt(keys::coin) < kFeedGoldPrice) return refuse(LoaiKey::khongduvang);
  return std::nullopt;
}

Verdict payFeed(Game& game) { return paid(game.need<Manager>().accounts().spend(Currency::Coin, kFeedGoldPrice)); }

}  // namespace farmisle::vatnuoi
