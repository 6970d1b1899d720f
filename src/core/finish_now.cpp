/*
 * Ends a timer early by writing its finished state to the store and then running the caller's
 * completion, with the gold route taking payment first.
 */
#include "core/finish_now.h"

#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "ui/notices/thong_bao_controller.h"

namespace farmisle {

void saveFinished(Manager& m, const FinishedTimer& t) {
  SaveStore& s = m.game().store();
  if (!t.left.empty()) s.setInt(t.left, 0);
  if (!t.clock.empty()) s.setInt(t.clock, m.TimeThuc());
  if (!t.done.empty()) s.setInt(t.done, 1);
}

bool finishNowWithGold(Manager& m, int32_t cost, const FinishedTimer& t, std::optional<Vec2> noticeAt,
                       const std::function<void()>& finish) {
  // Nothing has been saved yet, so a refused payment leaves the timer running.
  if (auto refused = m.accounts().spend(Currency::Coin, cost)) {
    auto& tb = m.game().need<ThongBaoController>();
    if (noticeAt)
      tb.hienThongBao(*refused, 0, *noticeAt);
    else
      tb.hienCanvas(*refused, 0);
    return false;
  }
  // Saved before `finish` runs, so the callback already reads a finished timer from the store.
  saveFinished(m, t);
  if (finish) finish();
  return true;
}

void finishNowWithVideo(Manager& m, const FinishedTimer& t, const std::function<void()>& finish) {
  saveFinished(m, t);
  if (finish) finish();
}

}  // namespace farmisle
