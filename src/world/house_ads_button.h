// The video button of a construction site: offered only while a rewarded video is ready;
// a watched video finishes the building at once (`GridObject::OnAdsReward`).
#pragma once

#include "platform/behaviour.h"

namespace farmisle {

class GridObject;

class HouseAdsButton : public Behaviour {
 public:
  GridObject* building = nullptr;
  void onEnable() override;
  void onClick(const PointerEvent& e) override;
  // Whether a rewarded video is ready to offer (never during the tour).
  bool videoReady() const;
};

}  // namespace farmisle
