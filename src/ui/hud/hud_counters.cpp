/*
 * Refreshes the HUD label behind one account key each time the accounts report a change. The
 * signal carries only the key and show reads the number back from the save store, so the store
 * must already hold the new value when the signal fires.
 */
#include "ui/hud/hud_counters.h"

#include <string>

#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"

namespace farmisle {

namespace {

void put(Node* label, const std::string& text) {
  if (label) label->labelRef().text = text;
}

}  // namespace

HudCounters* HudCounters::install(Node& gui, Manager& manager) {
  auto* c = gui.add<HudCounters>();
  c->m_ = &manager;
  c->keep(manager.accounts().changed.connect([c](std::string_view key) { c->show(key); }));
  return c;
}

void HudCounters::show(std::string_view key) {
  const SaveStore& s = game().store();
  Manager& m = *m_;
  if (key == keys::usd) {
    put(m.txtMoney, std::to_string(s.getInt(keys::usd)));
  } else if (key == keys::coin) {
    put(m.txtCoin, std::to_string(s.getInt(keys::coin)));
  } else if (key == keys::sodan || key == keys::sodanmax) {
    // Either key of the pair rewrites both halves, so the text never mixes an old count with a new
    // limit.
    put(m.txtPeople, std::to_string(s.getInt(keys::sodan)) + "/" + std::to_string(s.getInt(keys::sodanmax)));
  } else if (key == keys::kinhnghiem || key == keys::kinhnghiemmax) {
    const int32_t now = s.getInt(keys::kinhnghiem), need = s.getInt(keys::kinhnghiemmax);
    put(m.txtExp, std::to_string(now) + "/" + std::to_string(need));
    // A need of zero empties the bar instead of dividing by it; 30 of 120 fills 0.25.
    if (m.imgFill) m.imgFill->spriteRef().fill = need > 0 ? static_cast<float>(now) / static_cast<float>(need) : 0;
  } else if (key == keys::level) {
    put(m.txtLevel, std::to_string(s.getInt(keys::level)));
  }
}

}  // namespace farmisle
