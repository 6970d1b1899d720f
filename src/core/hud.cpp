/*
 * Builds the row of counters at the top of the screen as nodes under one "GUI" root and hands the
 * changing ones to the Manager. Three local helpers each create a named child, place it, size it
 * and give it a sprite or a label. buildHud nests icons and labels inside their pill, so their
 * positions are offsets from the pill and move with it. The labels are left without text here, so
 * nothing shows in them until other code fills them through the stored pointers.
 */
#include "core/hud.h"

#include "core/manager.h"
#include "platform/game.h"

namespace farmisle {

namespace {

constexpr Color kCream{255, 248, 228, 235};
constexpr Color kBrown{120, 78, 40, 255};
constexpr Color kText{70, 45, 20, 255};

// The corner radius is half the height, which rounds the ends fully: the 36 high experience box
// gets a radius of 18.
Node* pill(Node& parent, const char* name, Vec2 pos, Vec2 size) {
  Node* n = parent.addChild(name);
  n->localPosition = pos;
  n->size = size;
  Sprite& s = n->spriteRef();
  s.picture = "shape:panel";
  s.tint = kCream;
  s.corner = size.y / 2;
  return n;
}

Node* icon(Node& parent, const char* name, const char* picture, Vec2 pos, float size) {
  Node* n = parent.addChild(name);
  n->localPosition = pos;
  n->size = {size, size};
  n->spriteRef().picture = picture;
  return n;
}

Node* text(Node& parent, const char* name, Vec2 pos, Vec2 size, float fontSize) {
  Node* n = parent.addChild(name);
  n->localPosition = pos;
  n->size = size;
  Label& l = n->labelRef();
  l.size = fontSize;
  l.color = kText;
  l.bold = true;
  return n;
}

}  // namespace

void buildHud(Game& game, Manager& m) {
  Node& gui = *game.scene().overlay().addChild("GUI");
  m.GUI = &gui;

  // Level star and experience bar, top left.
  Node* expBox = pill(gui, "expBar", {200, 40}, {260, 36});
  Node* back = expBox->addChild("imgFillBack");
  back->size = {200, 16};
  back->localPosition = {10, 0};
  back->spriteRef().picture = "shape:bar";
  back->spriteRef().tint = {214, 196, 160, 255};
  // The fill has the same size and offset as the bar behind it, so the two must be changed
  // together. Its width stays at 200, and progress is shown through the sprite's fill amount,
  // which starts empty.
  m.imgFill = expBox->addChild("imgFill");
  m.imgFill->size = {200, 16};
  m.imgFill->localPosition = {10, 0};
  Sprite& fill = m.imgFill->spriteRef();
  fill.picture = "shape:bar";
  fill.tint = {120, 200, 80, 255};
  fill.fillMode = FillMode::Horizontal;
  fill.fill = 0;
  m.txtExp = text(*expBox, "txtExp", {10, 0}, {200, 30}, 16);
  Node* star = icon(gui, "imgExp", "emoji:2B50", {60, 40}, 64);
  m.txtLevel = text(*star, "txtLevel", {0, 2}, {40, 40}, 22);
  // The label pointer can be used directly because text() has already created the label through
  // labelRef().
  m.txtLevel->label->outline = kBrown;
  m.txtLevel->label->color = colors::white;

  // Money, gold, population and the warehouse, along the top.
  Node* money = pill(gui, "moneyBox", {470, 40}, {180, 40});
  icon(*money, "imgUsd", "emoji:1F4B5", {-75, 0}, 44);
  m.txtMoney = text(*money, "txtMoney", {12, 0}, {140, 34}, 22);
  Node* coin = pill(gui, "coinBox", {670, 40}, {160, 40});
  icon(*coin, "imgCoin", "emoji:1FA99", {-65, 0}, 44);
  m.txtCoin = text(*coin, "txtCoin", {12, 0}, {120, 34}, 22);
  Node* people = pill(gui, "peopleBox", {860, 40}, {160, 40});
  icon(*people, "imgPeople", "emoji:1F465", {-65, 0}, 40);
  m.txtPeople = text(*people, "txtPeople", {12, 0}, {120, 34}, 20);
  Node* kho = pill(gui, "khoBox", {1050, 40}, {160, 40});
  icon(*kho, "iconKho", "emoji:1F4E6", {-65, 0}, 42);
  // This label's node is not stored in the Manager, so its name is the handle left for finding it.
  text(*kho, "SLKHO", {12, 0}, {120, 34}, 20);
}

}  // namespace farmisle
