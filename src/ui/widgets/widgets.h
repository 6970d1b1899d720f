// The building blocks every dialog and the HUD are made of. Each builder adds one node (with
// a few named children) under `parent` and returns it; positions are the node's centre in its
// parent, sizes its whole rectangle, both in logical pixels on the overlay.
//
//   label(parent, "txtName", "Shop", pos, size)      a text; authored texts are translated
//   image(parent, "icon", "emoji:1F33D", pos)        a picture (native size when size is 0)
//   panel(parent, "box", pos, size)                  a cream panel with a brown border
//   button(parent, "btnYes", pos, size, "Yes", fn)   a large rounded button running fn
//   iconButton(parent, "btnShop", picture, pos, size, fn)
//   goldButton(parent, "dungVang", pos, size, fn, "txtCoin")  a price in gold
//   closeButton(window, "Close", fn)                 the red cross at a window's corner
//   fillBar(parent, "bar", pos, size)                a bar; setBar(bar, 0.4f)
//   badge(parent, "badge", pos)                      a red count bubble; setBadge(b, 3)
//   copyOf(templateRow, parent, "row3")             a copy of a template node
//   addDialog<D>(game, "DialogKho", windowSize)      a dialog (ui/widgets/dialog.h)
//   ScrollList::create(parent, "list", ...)          a clipped list (ui/widgets/scroll_list.h)
//
// Names follow the house rules: a button is named after the operation it runs (`btnYes`,
// `DongLenlv`), other nodes after the field that holds them (`txtLv`). Texts given to
// `label` and `button` are the English layout text; a LanguageControl on the label swaps in
// the Vietnamese one when it starts on a Vietnamese device. Leave a label's text empty when
// the code writes it later (numbers, catalogue names, messages chosen by language).
#pragma once

#include <functional>
#include <string>

#include "platform/node.h"
#include "ui/widgets/style.h"

namespace farmisle::ui {

// ---- labels

struct LabelStyle {
  float size = style::fontBody;
  Color color = style::text;
  bool bold = false;
  TextAlign align = TextAlign::Centre;
  bool wrap = false;
  Color outline = colors::clear;
};

LabelStyle titleText();    // large, bold, brown
LabelStyle bodyText();     // the default
LabelStyle smallText();    // secondary lines
LabelStyle counterText();  // white bold figures with a brown outline (HUD, badges, buttons)

// A text in the node's rectangle. A non-empty `text` is authored and carries LanguageControl.
Node* label(Node& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size, LabelStyle style = {});
// Writes a text from code (never translated again).
void setText(Node& label, const std::string& text);

// ---- pictures

// The size a picture has by nature: emoji are square at style::emojiNative; shapes have none
// (zero), so they keep the size they were given.
Vec2 nativeSize(const std::string& picture);
// A picture; a zero `size` gives it its native size.
Node* image(Node& parent, const std::string& name, const std::string& picture, Vec2 pos, Vec2 size = {});
// Changes the picture; with `native` the node also takes the picture's native size.
void setPicture(Node& image, const std::string& picture, bool native = false);
void setNativeSize(Node& image);
// Shows `amount` (0..1) of the picture, cut along `mode` (bars, timers).
void setFill(Node& image, float amount, FillMode mode = FillMode::Horizontal);

// ---- panels

// A rounded cream panel with a warm brown border. Its child 0 is the face ("face"); content
// added afterwards draws on it. It catches the pointer, so nothing behind it is tapped.
Node* panel(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color face = style::cream);

// The details card a goods row shows while pressed: a 320x190 panel with the name on top
// ("txtName") and three lines below it, time, price and units in storage, each a label named
// as given with its icon ("icon") at its left.
Node* detailsPanel(Node& parent, const std::string& name, Vec2 pos, const char* timeLabel, const char* priceLabel,
                   const char* stockLabel);

// A full-screen shade over everything drawn before it that catches every press (a dialog's
// dimmer, or one under a panel shown over a dialog). Place it under a node that fills the screen.
Node* dimmer(Node& parent, const std::string& name);

// Makes a node (a list row, a slot) a rounded well of `face` inside a panel; it catches the
// pointer like the panel.
void well(Node& n, float corner = 16, Color face = style::creamDeep);

// ---- buttons

enum class ButtonStyle { Primary, Gold, Danger, Info, Plain };

// A large rounded button with a caption (its child "caption", authored text); a click runs
// `action` unless the button is disabled.
Node* button(Node& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& caption,
             std::function<void()> action, ButtonStyle style = ButtonStyle::Primary);
// A gold button with a price: its caption (named `captionName`) holds the figure, written by
// the caller, and a coin stands at its right end.
Node* goldButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size, std::function<void()> action,
                 const std::string& captionName = "caption");
// A button that is a picture.
Node* iconButton(Node& parent, const std::string& name, const std::string& picture, Vec2 pos, Vec2 size,
                 std::function<void()> action);
// The round red cross at the top-right corner of a window (a panel or a dialog's window),
// over its corner, or `inside` it for windows that reach up to the HUD's counters.
Node* closeButton(Node& window, const std::string& name, std::function<void()> action, bool inside = false);
// The caption label of a button made by `button`, or null.
Node* captionOf(Node& button);
// A disabled button is drawn greyed out and swallows clicks without running its action.
void setEnabled(Node& button, bool on);
bool isEnabled(const Node& button);
void setAction(Node& button, std::function<void()> action);

// ---- copies

// A copy of a node laid out as a template (a hidden row kept as a list's first child): the
// same names, transform, size and parts, children included, shown. Behaviours are not copied,
// except that an authored label keeps its translation.
Node* copyOf(const Node& original, Node& parent, const std::string& name);

// ---- bars and badges

// A rounded bar: the node is the track, its child `fillName` the filled part.
Node* fillBar(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color fill = style::barFill,
              const std::string& fillName = "fill");
// Fills the bar made by `fillBar` to `amount` (clamped to 0..1 when drawn).
void setBar(Node& bar, float amount);
float barAmount(const Node& bar);

// A green disc with a white tick (child "check"): a product done, goods in stock, an order
// that can be filled.
Node* doneMark(Node& parent, const std::string& name, Vec2 pos, float diameter);

// A small red bubble with a number (child "count"), hidden while the count is 0.
Node* badge(Node& parent, const std::string& name, Vec2 pos);
void setBadge(Node& badge, int count);

}  // namespace farmisle::ui
