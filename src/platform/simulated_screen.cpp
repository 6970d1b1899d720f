/*
 * Small builders that add a named child to a given node, fill in its label or sprite, and return a
 * pointer to it while the parent keeps ownership.
 */
#include "platform/simulated_screen.h"

#include "platform/camera.h"

namespace farmisle::simulated {

Node* text(Node& parent, const std::string& name, const std::string& s, Vec2 pos, Vec2 size, float font, Color c,
           bool bold) {
  Node* n = parent.addChild(name);
  n->localPosition = pos;
  n->size = size;
  Label& l = n->labelRef();
  l.text = s;
  l.size = font;
  l.color = c;
  l.bold = bold;
  l.wrap = true;
  return n;
}

Node* shape(Node& parent, const std::string& name, const std::string& picture, Vec2 pos, Vec2 size, Color tint,
            float corner) {
  Node* n = parent.addChild(name);
  n->localPosition = pos;
  n->size = size;
  Sprite& s = n->spriteRef();
  s.picture = picture;
  s.tint = tint;
  s.corner = corner;
  return n;
}

// The sorting order is used as given, so the caller must pick one above whatever the cover should
// hide.
Node* cover(Node& overlay, const std::string& name, Color tint, int sortingOrder) {
  Node* root = overlay.addChild(name);
  root->sortingOrder = sortingOrder;
  // Half the screen size is the screen's centre, which the full-size rectangle is placed around.
  root->localPosition = {kScreenWidth / 2, kScreenHeight / 2};
  root->size = {kScreenWidth, kScreenHeight};
  Sprite& s = root->spriteRef();
  s.picture = "shape:dimmer";
  s.tint = tint;
  s.raycast = true;  // nothing under it can be pressed
  return root;
}

}  // namespace farmisle::simulated
