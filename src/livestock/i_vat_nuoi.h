// The feed-drop contract: what a dragged feed tells an animal figure it touches.
#pragma once

namespace farmisle {

class IVatNuoi {
 public:
  virtual ~IVatNuoi() = default;
  // Feed `id` (a factory product index) was dropped on the animal.
  virtual void ThucAn(int id) = 0;
};

}  // namespace farmisle
