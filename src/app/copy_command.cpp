#include "app/copy_command.h"

#include <cmath>
#include <ostream>

#include "app/game_host.h"
#include "app/script_driver.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "ui/guide/tour_hand.h"

namespace farmisle {

namespace {

constexpr double kWaitForHand = 30;  // game seconds a step may take to show its hand
constexpr double kWaitForStill = 5;  // for the hand to stop moving with the camera
constexpr int kStillFrames = 10;
constexpr const char* kLevelUpClose = "dialogLenLV/DongLenlv";

// What the screen shows the player to do now.
struct Shown {
  enum class Kind { None, Tap, Drag, Guide } kind = Kind::None;
  Vec2 at{}, to{};
};

std::string point(Vec2 p) {
  return std::to_string(static_cast<int>(std::lround(p.x))) + "," + std::to_string(static_cast<int>(std::lround(p.y)));
}

class Copy {
 public:
  Copy(ScriptDriver& d, GameHost& host, std::ostream& out) : d_(d), host_(host), out_(out) {}

  // The tour's hand on the screen: where it presses, or where its stroke starts and ends; the
  // guide who speaks; and the seed bar's hand on the cutter, whose stroke goes to the plot.
  Shown shown() {
    Game& g = host_.game();
    Tutorial* t = g.the<Tutorial>();
    if (!t || !t->running()) return {};
    const Tutorial::Hint h = t->hint();
    std::string why;
    Node* n = nullptr;
    Shown s;
    if (h.kind == Tutorial::Hint::Kind::Guide) {
      if (!d_.resolvePoint(h.target, s.at, &n, why)) return {};
      s.kind = Shown::Kind::Guide;
      return s;
    }
    auto* hand = t->obBanTay ? t->obBanTay->get<TourHand>() : nullptr;
    if (hand && hand->visible()) {
      if (!hand->targetPoint(s.at)) return {};
      s.kind = hand->kind == TourHand::Kind::Drag ? Shown::Kind::Drag : Shown::Kind::Tap;
      if (s.kind == Shown::Kind::Drag) hand->dragPoint(s.to);
      return s;
    }
    if (h.kind == Tutorial::Hint::Kind::Drag && d_.resolvePoint(h.target, s.at, &n, why) &&
        d_.resolvePoint(h.dragTo, s.to, &n, why)) {
      s.kind = Shown::Kind::Drag;
      return s;
    }
    return {};
  }

  bool hand() {
    Shown s = shown();
    switch (s.kind) {
      case Shown::Kind::None:
        out_ << "hand=none\n";
        break;
      case Shown::Kind::Tap:
        out_ << "hand=tap " << point(s.at) << "\n";
        break;
      case Shown::Kind::Guide:
        out_ << "hand=guide " << point(s.at) << "\n";
        break;
      case Shown::Kind::Drag:
        out_ << "hand=drag " << point(s.at) << " " << point(s.to) << "\n";
        break;
    }
    return true;
  }

  bool copy(std::string& e) {
    if (!tourRuns()) return over();
    Shown s = shown();
    for (double waited = 0; s.kind == Shown::Kind::None; waited += ScriptDriver::kFrame) {
      // A level reached on the way covers the hand: the player takes the gift first.
      if (Node* lv = host_.game().scene().find("dialogLenLV"); lv && lv->shown()) {
        out_ << "copy: tap " << kLevelUpClose << "\n";
        d_.runSeconds(0.5);
        return d_.pressAndRelease(kLevelUpClose, 3 * ScriptDriver::kFrame, e);
      }
      if (waited >= kWaitForHand) {
        e = "no hand shown for " + std::to_string(static_cast<int>(kWaitForHand)) + " s";
        return false;
      }
      d_.runFrames(1);
      if (!tourRuns()) return over();
      s = shown();
    }
    s = still(s);
    if (s.kind == Shown::Kind::None) return copy(e);
    const std::string at = "screen:" + point(s.at);
    if (s.kind != Shown::Kind::Drag) {
      out_ << "copy: tap " << what(s.at) << "\n";
      return d_.pressAndRelease(at, 3 * ScriptDriver::kFrame, e);
    }
    out_ << "copy: drag " << what(s.at) << " to " << where(s.to) << "\n";
    return d_.dragThrough({at, "screen:" + point(s.to)}, e);
  }

 private:
  bool tourRuns() {
    if (!host_.running()) return false;
    Tutorial* t = host_.game().the<Tutorial>();
    return t && t->running();
  }

  bool over() {
    out_ << "copy: the tour is over\n";
    return true;
  }

  // Waits, as a player would, until what the hand shows stays put (the camera has stopped).
  Shown still(Shown s) {
    int same = 0;
    for (double waited = 0; waited < kWaitForStill && same < kStillFrames; waited += ScriptDriver::kFrame) {
      d_.runFrames(1);
      if (!tourRuns()) return {};
      Shown now = shown();
      same = now.kind == s.kind && distance(now.at, s.at) < 0.5f && distance(now.to, s.to) < 0.5f ? same + 1 : 0;
      s = now;
    }
    return s;
  }

  // What a press at a screen point reaches (for the record).
  std::string what(Vec2 p) {
    Node* hit = host_.game().input().hitTest(p);
    return hit ? hit->path() : "nothing";
  }
  // Where a stroke ends: a cell of the map, or what of the interface lies there.
  std::string where(Vec2 p) {
    Game& g = host_.game();
    if (Node* ui = g.input().hitOverlay(p)) return ui->path();
    Manager* m = g.the<Manager>();
    if (!m) return "nothing";
    Cell c = m->cellAt(g.camera().screenToWorld(p));
    return "cell " + std::to_string(c.nx) + "," + std::to_string(c.nz);
  }

  ScriptDriver& d_;
  GameHost& host_;
  std::ostream& out_;
};

}  // namespace

void addCopyCommands(ScriptDriver& driver, GameHost& host, std::ostream& out) {
  driver.addCommand("hand", [&driver, &host, &out](const std::vector<std::string>& a, std::string& e) {
    if (!a.empty()) {
      e = "expects no arguments";
      return false;
    }
    if (!driver.needGame(e)) return false;
    return Copy(driver, host, out).hand();
  });
  driver.addCommand("copy", [&driver, &host, &out](const std::vector<std::string>& a, std::string& e) {
    if (!a.empty()) {
      e = "expects no arguments";
      return false;
    }
    if (!driver.needGame(e)) return false;
    return Copy(driver, host, out).copy(e);
  });
}

}  // namespace farmisle
