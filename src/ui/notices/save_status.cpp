#include "ui/notices/save_status.h"

#include "platform/camera.h"
#include "platform/game.h"
#include "platform/purchases/purchase_service.h"
#include "platform/store/newest_backup.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kPanel{1000, 110};
constexpr Vec2 kLongPanel{1000, 190};

// A long path keeps its end, where the file's own name is.
std::string shortPath(const std::string& path) {
  // Counted in bytes, not letters, so a path with accented letters keeps fewer than 70 of them.
  constexpr size_t kKeep = 70;
  if (path.size() <= kKeep) return path;
  // For a path of 100 bytes the cut falls at byte 30; the loop then moves it past any UTF-8
  // continuation bytes, so no letter is split.
  size_t from = path.size() - kKeep;
  while (from < path.size() && (static_cast<unsigned char>(path[from]) & 0xC0) == 0x80) ++from;  // whole letters
  return "…" + path.substr(from);
}

}  // namespace

std::string saveProblemText(SaveStore::Problem problem, Game& game) {
  switch (problem) {
    case SaveStore::Problem::diskFull:
      return game.tr("Cannot save: disk full");
    case SaveStore::Problem::inUse:
      return game.tr("Cannot save: another program holds the save");
    case SaveStore::Problem::other:
      return game.tr("Cannot save: the save file cannot be written");
    case SaveStore::Problem::none:
      break;
  }
  return "";
}

std::string movedAsideText(const std::string& movedTo, Game& game) {
  std::string text =
      game.tr("The save was damaged, so a new game begins. The old save was kept as") + " " + shortPath(movedTo);
  const NewestBackup* backup = game.the<const NewestBackup>();
  if (backup && !backup->file.empty()) {
    text += "\n" + game.tr("Your island has backups: to go back to the newest, quit the game and run") +
            " farmisle --import " + shortPath(backup->file);
  }
  return text;
}

void SaveStatus::install(Game& game) {
  // The notice layer has to exist by now for the status to sit under it; otherwise it goes
  // straight onto the overlay.
  Node* canvas = game.scene().find("thongbaocanvas");
  Node* n = (canvas ? canvas : &game.scene().overlay())->addChild("SaveStatus");
  n->add<SaveStatus>();
}

void SaveStatus::start() {
  const std::string moved = game().store().movedAside();
  if (moved.empty()) return;
  // With a backup to go back to, the message has a second paragraph and more to read.
  const NewestBackup* backup = game().the<const NewestBackup>();
  const bool more = backup && !backup->file.empty();
  show(movedAsideText(moved, game()), more ? kLongPanel : kPanel, more ? kLongLife : kLife);
}

void SaveStatus::update(double dt) {
  SaveStore::Problem now = game().store().problem();
  // The store's record of purchases is part of what is saved.
  if (now == SaveStore::Problem::none)
    // No purchase service without a store to buy from.
    if (auto* purchases = game().the<PurchaseService>()) now = purchases->problem();
  sinceShown_ += dt;
  if (now == SaveStore::Problem::none) {
    shown_ = now;
    return;
  }
  if (now == shown_ && sinceShown_ < kRepeat) return;
  shown_ = now;
  show(saveProblemText(now, game()), kPanel, kLife);
}

void SaveStatus::show(const std::string& text, Vec2 panel, double life) {
  sinceShown_ = 0;
  Scene& scene = game().scene();
  Node* box = scene.spawn(
      [&text, panel](Node& n) {
        n.size = panel;
        Sprite& s = n.spriteRef();
        s.picture = "shape:panel";
        s.tint = {120, 30, 20, 240};
        s.corner = 24;
        ui::LabelStyle ls = ui::counterText();
        ls.size = 24;
        ls.wrap = true;
        ui::label(n, "text", "", {0, 0}, panel - Vec2{40, 16}, ls)->labelRef().text = text;
      },
      node(), "SaveMessage");
  // Below the one-second notices, clear of the HUD's top band.
  box->localPosition = {0, 150};
  scene.destroyAfter(box, life);
}

}  // namespace farmisle
