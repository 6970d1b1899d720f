// The seed-drop contract: an object that a dragged seed plants when it passes over it.
#pragma once

namespace farmisle {

class IHatGiong {
 public:
  virtual ~IHatGiong() = default;
  // Plants crop `id` when the object is empty; ignored otherwise.
  virtual void idHatGiong(int id) = 0;
};

}  // namespace farmisle
