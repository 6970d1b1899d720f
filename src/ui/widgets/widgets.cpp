/*
 * Builds interface pieces by adding a node under a parent, filling in its sprite, label or button
 * part, and handing the node back for the caller to adjust. Bigger pieces are made from smaller
 * ones: a gold button starts as a plain button whose caption is then renamed and moved. The
 * setters find their target again by child name or position, so the names "caption" and "count"
 * and a bar's first child are a contract between builder and setter. Copies rebuild a node tree
 * part by part, re-adding just the behaviours a template needs.
 */
#include "ui/widgets/widgets.h"

#include <algorithm>

#include "platform/camera.h"
#include "ui/language/language_control.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/ui_button_scalse.h"

namespace farmisle::ui {

// ---- labels --------------------------------------------------------------------------------

LabelStyle titleText() {
  LabelStyle s;
  s.size = style::fontTitle;
  s.bold = true;
  return s;
}

LabelStyle bodyText() { return {}; }

LabelStyle smallText() {
  LabelStyle s;
  s.size = style::fontSmall;
  return s;
}

LabelStyle counterText() {
  LabelStyle s;
  s.color = style::textOnButton;
  s.outline = style::textOutline;
  s.bold = true;
  return s;
}

Node* label(Node& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size, LabelStyle st) {
  Node* n = parent.addChild(name);
  n->localPosition = pos;
  n->size = size;
  Label& l = n->labelRef();
  l.text = text;
  l.size = st.size;
  l.color = st.color;
  l.bold = st.bold;
  l.align = st.align;
  l.wrap = st.wrap;
  l.outline = st.outline;
  // An empty text gets no LanguageControl, which leaves figures and names written later from code
  // out of translation.
  if (!text.empty()) n->add<LanguageControl>();
  return n;
}

void setText(Node& label, const std::string& text) { label.labelRef().text = text; }

// ---- pictures ------------------------------------------------------------------------------

Vec2 nativeSize(const std::string& picture) {
  if (picture.starts_with("emoji:")) return {style::emojiNative, style::emojiNative};
  return {0, 0};
}

Node* image(Node& parent, const std::string& name, const std::string& picture, Vec2 pos, Vec2 size) {
  Node* n = parent.addChild(name);
  n->localPosition = pos;
  n->size = size;
  n->spriteRef().picture = picture;
  // Both sides must be zero to ask for the native size; a shape has none, so it stays at zero.
  if (size.x == 0 && size.y == 0) setNativeSize(*n);
  return n;
}

void setPicture(Node& image, const std::string& picture, bool native) {
  image.spriteRef().picture = picture;
  if (native) setNativeSize(image);
}

void setNativeSize(Node& image) {
  Vec2 s = nativeSize(image.spriteRef().picture);
  if (s.x != 0 || s.y != 0) image.size = s;
}

void setFill(Node& image, float amount, FillMode mode) {
  Sprite& s = image.spriteRef();
  s.fillMode = mode;
  s.fill = amount;
}

// ---- panels --------------------------------------------------------------------------------

Node* panel(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color face) {
  Node* n = parent.addChild(name);
  n->localPosition = pos;
  n->size = size;
  Sprite& s = n->spriteRef();
  s.picture = "shape:panel";
  s.tint = style::border;
  s.corner = style::corner;
  s.raycast = true;
  Node* f = n->addChild("face");
  // The border is the outer shape showing around this smaller face. The clamp keeps a panel
  // thinner than two borders from getting a negative size, and the face's radius shrinks by the
  // border width so both curves run parallel.
  f->size = {std::max(0.f, size.x - 2 * style::borderWidth), std::max(0.f, size.y - 2 * style::borderWidth)};
  Sprite& fs = f->spriteRef();
  fs.picture = "shape:panel";
  fs.tint = face;
  fs.corner = std::max(0.f, style::corner - style::borderWidth);
  return n;
}

Node* detailsPanel(Node& parent, const std::string& name, Vec2 pos, const char* timeLabel, const char* priceLabel,
                   const char* stockLabel) {
  Node* card = panel(parent, name, pos, {320, 190});
  LabelStyle title = titleText();
  title.size = 28;
  label(*card, "txtName", "", {0, -62}, {290, 44}, title);
  LabelStyle line = bodyText();
  line.align = TextAlign::Left;
  const struct {
    const char* label;
    const char* icon;
    float y;
  } lines[] = {{timeLabel, "emoji:23F1", -14}, {priceLabel, "emoji:1F4B5", 26}, {stockLabel, "emoji:1F4E6", 64}};
  for (const auto& l : lines) {
    Node* t = label(*card, l.label, "", {30, l.y}, {200, 36}, line);
    // The icon is placed from its label's centre: 30 - 130 puts it at -100 in the card, ending at
    // -83, while the text begins at -70.
    image(*t, "icon", l.icon, {-130, 0}, {34, 34});
  }
  return card;
}

Node* dimmer(Node& parent, const std::string& name) {
  Node* n = parent.addChild(name);
  n->size = {kScreenWidth, kScreenHeight};
  Sprite& s = n->spriteRef();
  s.picture = "shape:dimmer";
  s.tint = style::dimmer;
  s.raycast = true;
  return n;
}

// ---- buttons -------------------------------------------------------------------------------

namespace {

Color buttonColour(ButtonStyle st) {
  switch (st) {
    case ButtonStyle::Primary:
      return style::green;
    case ButtonStyle::Gold:
      return style::gold;
    case ButtonStyle::Danger:
      return style::red;
    case ButtonStyle::Info:
      return style::blue;
    case ButtonStyle::Plain:
      return style::cream;
  }
  // Reached only by a value outside the enumerators; with no default case above, compilers can
  // warn when a new style lacks a colour.
  return style::green;
}

}  // namespace

Node* button(Node& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& caption,
             std::function<void()> action, ButtonStyle st) {
  Node* n = parent.addChild(name);
  n->localPosition = pos;
  n->size = size;
  Sprite& s = n->spriteRef();
  s.picture = "shape:button";
  s.tint = buttonColour(st);
  // The radius stops at half the height, where the ends are already half circles.
  s.corner = std::min(style::buttonCorner, size.y / 2);
  n->button.emplace();
  n->button->action = std::move(action);
  n->add<UIButtonScalse>();
  LabelStyle ls = st == ButtonStyle::Plain ? bodyText() : counterText();
  ls.bold = true;
  // Half the height caps the figure size, so a button 30 high gets at most 15.
  ls.size = std::min(style::fontBody + 4, size.y * 0.5f);
  label(*n, "caption", caption, {0, 0}, {size.x - 16, size.y}, ls);
  return n;
}

Node* goldButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size, std::function<void()> action,
                 const std::string& captionName) {
  // The empty caption keeps LanguageControl off the label, as the caller writes a price there.
  Node* b = button(parent, name, pos, size, "", std::move(action), ButtonStyle::Gold);
  // The lookup has to come before the rename: afterwards `captionOf` finds this label only if
  // `captionName` is still "caption".
  if (Node* cap = captionOf(*b)) {
    cap->setName(captionName);
    // Caption and coin share the width without touching. At 200x60 the caption spans -82.4 to 41.6
    // and the coin 44.2 to 83.8.
    cap->localPosition = {-size.y * 0.34f, 0};
    cap->size = {size.x - size.y - 16, size.y - 12};
  }
  image(*b, "imgCoin", "emoji:1FA99", {size.x / 2 - size.y * 0.6f, 0}, {size.y * 0.66f, size.y * 0.66f});
  return b;
}

Node* iconButton(Node& parent, const std::string& name, const std::string& picture, Vec2 pos, Vec2 size,
                 std::function<void()> action) {
  Node* n = image(parent, name, picture, pos, size);
  n->button.emplace();
  n->button->action = std::move(action);
  n->add<UIButtonScalse>();
  return n;
}

Node* closeButton(Node& window, const std::string& name, std::function<void()> action, bool inside) {
  const float d = 56;
  // Distance of the cross's centre from both edges: 44 inside leaves a gap of 16 around it, while
  // 16.8 lets it stick out by 11.2.
  const float in = inside ? d / 2 + 16 : d * 0.3f;
  Vec2 corner{window.size.x / 2 - in, -window.size.y / 2 + in};
  Node* n = window.addChild(name);
  n->localPosition = corner;
  n->size = {d, d};
  Sprite& s = n->spriteRef();
  s.picture = "shape:circle";
  s.tint = style::red;
  n->button.emplace();
  n->button->action = std::move(action);
  n->add<UIButtonScalse>();
  n->add<BackButton>(BackButton::Role::Close);
  LabelStyle ls = counterText();
  ls.size = 30;
  // Written after the label is made, so the sign is not taken for authored text and gets no
  // LanguageControl.
  label(*n, "cross", "", {0, -1}, {d, d}, ls)->labelRef().text = "\xE2\x9C\x95";  // U+2715
  return n;
}

Node* captionOf(Node& button) { return button.childNamed("caption"); }

void setEnabled(Node& button, bool on) {
  if (!button.button) button.button.emplace();
  button.button->enabled = on;
  if (button.sprite) button.sprite->grey = !on;
  // A button disabled in mid-press would otherwise stay shrunk until the pointer is released.
  if (!on)
    if (auto* press = button.get<UIButtonScalse>()) press->restore();
}

bool isEnabled(const Node& button) { return button.button && button.button->enabled; }

void setAction(Node& button, std::function<void()> action) {
  if (!button.button) button.button.emplace();
  button.button->action = std::move(action);
}

// ---- copies --------------------------------------------------------------------------------

namespace {

// Copies depth first, keeping the order of children, which `setBar` relies on. A copied action
// keeps what the original captured, so a pointer to the template still points to the template.
// Press feedback is added afresh and takes its own resting scale; other behaviours must be
// attached by the caller.
void copyInto(const Node& from, Node& to) {
  to.localPosition = from.localPosition;
  to.localScale = from.localScale;
  to.size = from.size;
  to.depth = from.depth;
  to.sortingOrder = from.sortingOrder;
  to.clipChildren = from.clipChildren;
  to.sprite = from.sprite;
  to.label = from.label;
  to.button = from.button;
  to.area = from.area;
  if (from.get<LanguageControl>()) to.add<LanguageControl>();
  if (from.get<UIButtonScalse>()) to.add<UIButtonScalse>();
  for (auto& c : from.children()) {
    if (c->destroyed()) continue;
    Node* k = to.addChild(c->name());
    copyInto(*c, *k);
    // Hidden descendants stay hidden; the top node's own hidden state is left out, which lets a
    // hidden template yield a visible row.
    if (!c->active()) k->setActive(false);
  }
}

}  // namespace

// `parent` must not be `original` or lie inside it, or the copy would keep meeting itself among
// the children.
Node* copyOf(const Node& original, Node& parent, const std::string& name) {
  Node* n = parent.addChild(name);
  copyInto(original, *n);
  return n;
}

// ---- bars and badges -----------------------------------------------------------------------

Node* fillBar(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color fill, const std::string& fillName) {
  Node* n = parent.addChild(name);
  n->localPosition = pos;
  n->size = size;
  Sprite& s = n->spriteRef();
  s.picture = "shape:bar";
  s.tint = style::barBack;
  s.corner = size.y / 2;
  // Must stay the first child, because `setBar` and `barAmount` reach it by position and not by
  // `fillName`.
  Node* f = n->addChild(fillName);
  f->size = size;
  Sprite& fs = f->spriteRef();
  fs.picture = "shape:bar";
  fs.tint = fill;
  fs.corner = size.y / 2;
  fs.fillMode = FillMode::Horizontal;
  fs.fill = 0;
  return n;
}

void setBar(Node& bar, float amount) {
  if (bar.childCount() > 0) bar.child(0)->spriteRef().fill = amount;
}

// Gives back the amount as it was set, unclamped: after `setBar(bar, 1.2f)` it returns 1.2.
float barAmount(const Node& bar) {
  Node* f = bar.child(0);
  return f && f->sprite ? f->sprite->fill : 0;
}

Node* badge(Node& parent, const std::string& name, Vec2 pos) {
  const float d = 30;
  Node* n = parent.addChild(name);
  n->localPosition = pos;
  n->size = {d, d};
  Sprite& s = n->spriteRef();
  s.picture = "shape:circle";
  s.tint = style::badge;
  LabelStyle ls = counterText();
  ls.size = 18;
  label(*n, "count", "", {0, 0}, {d, d}, ls);
  // Starts hidden; `setBadge` shows it once there is something to count.
  n->setActive(false);
  return n;
}

// Restyles an existing node and adds no child, so the node's child positions are unaffected.
void well(Node& n, float corner, Color face) {
  Sprite& s = n.spriteRef();
  s.picture = "shape:panel";
  s.tint = face;
  s.corner = corner;
  s.raycast = true;
}

Node* doneMark(Node& parent, const std::string& name, Vec2 pos, float d) {
  Node* n = parent.addChild(name);
  n->localPosition = pos;
  n->size = {d, d};
  Sprite& s = n->spriteRef();
  s.picture = "shape:circle";
  s.tint = style::green;
  Node* check = n->addChild("check");
  check->size = {d * 0.7f, d * 0.7f};
  check->spriteRef().picture = "shape:check";
  return n;
}

void setBadge(Node& badge, int count) {
  if (Node* c = badge.childNamed("count")) c->labelRef().text = std::to_string(count);
  // A negative count hides the bubble just as 0 does.
  badge.setActive(count > 0);
}

}  // namespace farmisle::ui
