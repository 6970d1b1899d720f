/*
 * Draws the title scene and runs its progress bar on elapsed time alone, then swaps in the play
 * scene. buildLoadingScene lays out the art and the bar, then gives the Loading component its
 * nodes and the play scene's builder. From there update moves through three states: adding time
 * and redrawing, one call that requests the play scene, and doing nothing once that request is
 * made.
 */
#include "ui/loading/loading.h"

#include <algorithm>
#include <cmath>

#include "core/create_manager.h"
#include "platform/game.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

// Clamps the amount to 0..1 and rounds up, so 0.361 reads "37 %", 0 stays "0 %" and "100 %"
// appears just before the bar is full.
std::string Loading::percentText(float amount) {
  // Float noise must not push an exact 37.0 up to 38.
  int percent = static_cast<int>(std::ceil(static_cast<double>(std::clamp(amount, 0.f, 1.f)) * 100.0 - 1e-4));
  return std::to_string(percent) + " %";
}

void Loading::start() {
  timer_ = 0;
  framesAfterEnd_ = -1;
  handedOver_ = false;
}

void Loading::show() {
  // The last step usually carries the timer past the duration; the clamp holds the bar at exactly
  // full.
  float amount = std::clamp(static_cast<float>(timer_ / kDuration), 0.f, 1.f);
  if (fill) ui::setFill(*fill, amount);
  if (txt) ui::setText(*txt, percentText(amount));
}

// One step of the bar per frame until four seconds have passed, then one more frame, then
// the play scene replaces this one at the start of the next frame.
void Loading::update(double dt) {
  if (handedOver_) return;
  if (framesAfterEnd_ < 0) {
    timer_ += dt;
    show();
    // The state changes after show has drawn the full bar, and the return leaves the hand-over to
    // the next update, so the full bar gets a frame of its own.
    if (timer_ >= kDuration) framesAfterEnd_ = 0;
    return;
  }
  // Set before the request, so a further update of this component cannot ask for the scene twice.
  handedOver_ = true;
  game().loadScene(kPlaySceneName, buildPlay);
}

namespace {

Node* picture(Node& parent, const char* name, const char* pic, Vec2 pos, float size, bool flip = false) {
  Node* n = ui::image(parent, name, pic, pos, {size, size});
  // A negative horizontal scale mirrors the picture left to right.
  if (flip) n->localScale.x = -1;
  return n;
}

// The title art: sky, sea, and the island with a farm on it.
void buildTitleArt(Node& root) {
  Node* sky = ui::image(root, "sky", "shape:sky", {640, 200}, {1280, 400});
  sky->sprite->tint = {96, 178, 238, 255};
  Node* sea = ui::image(root, "sea", "shape:sea", {640, 540}, {1280, 400});
  sea->sprite->tint = {38, 140, 206, 255};
  Node* sun = ui::image(root, "sun", "shape:glow", {1080, 110}, {220, 220});
  sun->sprite->tint = {255, 232, 120, 255};
  ui::image(root, "cloud0", "shape:cloud", {230, 120}, {240, 100});
  ui::image(root, "cloud1", "shape:cloud", {820, 80}, {180, 76});
  ui::image(root, "cloud2", "shape:cloud", {520, 220}, {150, 62});

  Node* island = ui::image(root, "island", "shape:island", {640, 452}, {900, 250});
  island->sprite->tint = {120, 196, 84, 255};
  // These pictures are children of the island, so their positions are offsets from it and they
  // move along if it is moved.
  picture(*island, "house", "emoji:1F3E1", {-30, -70}, 150);
  picture(*island, "barn", "emoji:1F3E0", {-230, -40}, 110);
  picture(*island, "palm0", "emoji:1F334", {-360, -40}, 120);
  picture(*island, "palm1", "emoji:1F334", {350, -50}, 130, true);
  picture(*island, "tree", "emoji:1F333", {150, -80}, 110);
  picture(*island, "cow", "emoji:1F404", {210, 20}, 84, true);
  picture(*island, "hen", "emoji:1F414", {-140, 40}, 60);
  picture(*island, "tractor", "emoji:1F69C", {80, 40}, 76);
  picture(*island, "corn0", "emoji:1F33D", {-260, 40}, 54);
  picture(*island, "corn1", "emoji:1F33E", {-320, 10}, 54);
  picture(*island, "flower0", "emoji:1F33B", {300, 10}, 50);
  picture(*island, "flower1", "emoji:1F337", {-60, 60}, 44);
  picture(root, "boat", "emoji:26F5", {1120, 560}, 96);
  picture(root, "fish", "emoji:1F41F", {170, 640}, 50, true);

  ui::LabelStyle title = ui::counterText();
  title.size = 104;
  title.outline = {110, 66, 26, 255};
  ui::label(root, "txtTitle", "Farm Isle", {640, 150}, {1000, 140}, title);
}

}  // namespace

void buildLoadingScene(Game& game, std::function<void(Game&)> buildPlay) {
  Node& root = *game.scene().overlay().addChild("Loading");
  root.localPosition = {0, 0};
  buildTitleArt(root);

  // The bar: a brown frame, the track, the fill and the percentage on it.
  Node* frame = ui::panel(root, "barFrame", {640, 640}, {700, 58});
  // Half the frame's height of 58, which makes its ends full half circles; the inner panel gets a
  // smaller radius to follow the curve.
  frame->sprite->corner = 29;
  frame->child(0)->sprite->corner = 24;
  Node* bar = ui::fillBar(*frame, "bar", {0, 0}, {680, 38}, ui::style::barFill, "fill");
  ui::LabelStyle percent = ui::counterText();
  percent.size = 24;
  Node* txt = ui::label(*frame, "txt", "", {0, 0}, {200, 38}, percent);
  ui::LabelStyle caption = ui::counterText();
  caption.size = 30;
  Node* txtLoad = ui::label(root, "txtLoad", "Loading...", {640, 586}, {600, 44}, caption);

  Loading* l = root.add<Loading>();
  l->txt = txt;
  l->txtLoad = txtLoad;
  l->fill = bar->childNamed("fill");
  l->buildPlay = std::move(buildPlay);
  // start does not draw anything, so the label would stay blank until the first update without
  // this.
  ui::setText(*txt, Loading::percentText(0));
}

}  // namespace farmisle
