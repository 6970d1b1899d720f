#include "app/follow_command.h"

#include <ostream>

#include "app/game_host.h"
#include "app/script_driver.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "ui/guide/tour_hand.h"

namespace farmisle {

namespace {

constexpr double kWaitForHand = 30;   // game seconds a step may take to show its hand
constexpr double kWaitForTarget = 5;  // for a target to come into view and stop moving

constexpr const char* kLevelUpClose = "dialogLenLV/DongLenlv";
constexpr const char* kAdClose = "AdOverlay/btnCloseAd";
constexpr double kWaitForAd = 60;  // for an advertisement to let itself be closed

using Hint = Tutorial::Hint;

class Follow {
 public:
  Follow(ScriptDriver& d, GameHost& host, std::ostream& out) : d_(d), host_(host), out_(out) {}

  bool run(std::string& e) {
    Tutorial* t = host_.game().the<Tutorial>();
    if (!t || !t->running()) return over();
    if (adShown()) return closeAd(e) && run(e);
    Hint h = t->hint();
    for (double waited = 0; h.kind == Hint::Kind::None; waited += ScriptDriver::kFrame) {
      if (adShown()) return closeAd(e) && run(e);
      // A level reached on the way covers the hand: the player takes the gift first.
      if (Node* lv = host_.game().scene().find("dialogLenLV"); lv && lv->shown()) {
        settle(kLevelUpClose);
        out_ << "follow: tap " << kLevelUpClose << "\n";
        return d_.pressAndRelease(kLevelUpClose, 3 * ScriptDriver::kFrame, e);
      }
      if (waited >= kWaitForHand) {
        e = "no hand shown for " + std::to_string(static_cast<int>(kWaitForHand)) + " s at step " +
            std::to_string(t->step());
        return false;
      }
      d_.runFrames(1);
      if (!host_.running() || !(t = host_.game().the<Tutorial>()) || !t->running()) return over();
      h = t->hint();
    }
    settle(h.target);
    h = t->hint();  // what it shows once the view has settled
    switch (h.kind) {
      case Hint::Kind::Tap:
      case Hint::Kind::Guide:
        out_ << "follow: tap " << h.target << "\n";
        return d_.pressAndRelease(tapPoint(h.target), 3 * ScriptDriver::kFrame, e);
      case Hint::Kind::Drag:
        if (h.dragTo.empty()) {
          // Where the drag hand's stroke ends, as a player would read it.
          Vec2 end;
          auto* hand = t->obBanTay ? t->obBanTay->get<TourHand>() : nullptr;
          bool toward = hand && hand->dragPoint(end);
          out_ << "follow: place " << h.target << "\n";
          return d_.placeBuilding(h.target, e, toward ? &end : nullptr);
        }
        out_ << "follow: drag " << h.target << " " << h.dragTo << "\n";
        return d_.dragThrough({h.target, h.dragTo}, e);
      case Hint::Kind::None:
        break;
    }
    return run(e);  // the hand went while the view settled
  }

 private:
  bool over() {
    out_ << "follow: the tour is over\n";
    return true;
  }

  // An advertisement covers everything: the player closes it as soon as it lets them.
  bool adShown() {
    Node* ad = host_.game().scene().find("AdOverlay");
    return ad && ad->shown();
  }

  bool closeAd(std::string& e) {
    for (double waited = 0; waited < kWaitForAd; waited += ScriptDriver::kFrame) {
      Node* close = host_.game().scene().findPath(kAdClose);
      if (close && close->shown()) {
        out_ << "follow: tap " << kAdClose << "\n";
        return d_.pressAndRelease(kAdClose, 3 * ScriptDriver::kFrame, e);
      }
      d_.runFrames(1);
      if (!host_.running() || !adShown()) return true;
    }
    e = "the advertisement cannot be closed";
    return false;
  }

  // A map object is tapped where it shows, not under a neighbour that stands in front of it:
  // the first point of its tap area, from the middle out, that reaches it.
  std::string tapPoint(const std::string& target) {
    Game& g = host_.game();
    Node* n = g.scene().findPath(target);
    if (!n || n->space() != Space::World) return target;
    Node* area = n;
    if (!area->area)
      for (auto& c : n->children())
        if (c->area && !c->area->trigger) area = c.get();
    Vec2 size = area->area && (area->area->size.x != 0 || area->area->size.y != 0) ? area->area->size : area->size;
    Vec2 centre = area->worldPosition() + (area->area ? area->area->offset : Vec2{}) * area->worldScale();
    size = size * area->worldScale();
    for (float ring = 0; ring <= 0.4f; ring += 0.1f)
      for (float ax : {0.f, -ring, ring})
        for (float ay : {0.f, -ring, ring}) {
          Vec2 w = centre + Vec2{ax * size.x, ay * size.y};
          Node* hit = g.input().hitTest(g.camera().worldToScreen(w));
          if (hit && (hit == n || hit->isDescendantOf(n))) return shortestFloat(w.x) + "," + shortestFloat(w.y);
        }
    return target;
  }

  // Waits, as a player would, until the camera has stopped and nothing covers the target.
  void settle(const std::string& target) {
    Game& g = host_.game();
    for (double waited = 0; waited < kWaitForTarget; waited += ScriptDriver::kFrame) {
      Vec2 cam = g.camera().position;
      std::string why;
      Vec2 p;
      Node* n = nullptr;
      bool clear = d_.resolvePoint(target, p, &n, why) && n;
      if (clear) {
        Node* hit = g.input().hitTest(p);
        clear = hit && (hit == n || hit->isDescendantOf(n) || n->isDescendantOf(hit));
      }
      d_.runFrames(1);
      if (clear && g.camera().position == cam) return;
    }
  }

  ScriptDriver& d_;
  GameHost& host_;
  std::ostream& out_;
};

}  // namespace

void addFollowCommand(ScriptDriver& driver, GameHost& host, std::ostream& out) {
  driver.addCommand("follow", [&driver, &host, &out](const std::vector<std::string>& a, std::string& e) {
    if (!a.empty()) {
      e = "expects no arguments";
      return false;
    }
    if (!driver.needGame(e)) return false;
    Follow f(driver, host, out);
    return f.run(e);
  });
}

}  // namespace farmisle
