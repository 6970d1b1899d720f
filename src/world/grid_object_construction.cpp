// Construction of a building: the site's countdown ticking once a second and saving itself,
// the resume after a start, finishing early with gold or a video, and what each category does
// when its building is finished.
#include <string>

#include "core/content/local_name.h"
#include "core/finish_now.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/saved_countdown.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"
#include "world/building_record.h"
#include "world/construction_listener.h"
#include "world/grid_object.h"
#include "world/site_panel.h"

namespace farmisle {

namespace {

template <class F>
void eachListener(Node& n, F fn) {
  std::vector<ConstructionListener*> found;
  for (auto& b : n.behaviours())
    if (auto* l = dynamic_cast<ConstructionListener*>(b.get())) found.push_back(l);
  for (ConstructionListener* l : found) fn(*l);
}

}  // namespace

void GridObject::startConstruction() {
  SaveStore& s = store();
  timegoc = s.getInt(keys::timexay);
  time = tutorial() ? tour::kConstructionSeconds : timegoc;
  s.setInt(keys::timexay, timegoc + 10);
  if (!buildsSite()) return;
  setSiteName();
  Xay();
}

void GridObject::setSiteName() {
  if (!site_) site_ = node().get<SitePanel>();
  if (site_) site_->ensure();
  if (!site_ || !site_->txtTen) return;
  auto rec = buildingRecord(manager().content(), category(), id);
  if (rec) ui::setText(*site_->txtTen, localName(game(), *rec));
}

void GridObject::writeSiteLabels() {
  if (!site_) site_ = node().get<SitePanel>();
  if (!site_) return;
  site_->ensure();
  if (site_->txtTime) ui::setText(*site_->txtTime, SavedCountdown::text(time));
  if (site_->txtGia) ui::setText(*site_->txtGia, std::to_string(SavedCountdown::goldPrice(time)));
  if (site_->bar)
    ui::setBar(*site_->bar, timegoc > 0 ? 1.0f - static_cast<float>(time) / static_cast<float>(timegoc) : 1.0f);
}

// One cycle a second: show and save the time left, wait, count down.
void GridObject::Xay(double wait) {
  writeSiteLabels();
  SaveStore& s = store();
  const std::string& n = name();
  countdown().save(game(), time);
  s.setInt(keys::tongtimexay(n), timegoc);
  cancel(tick_);
  tick_ = after(wait, [this] { tick(); });
}

void GridObject::tick() {
  tick_ = {};
  time -= 1;
  if (time >= 1)
    Xay();
  else
    finishConstruction();
}

void GridObject::finishConstruction() {
  SaveStore& s = store();
  const std::string& n = name();
  checkHoanThanh = true;
  if (!checkMove) {  // a lifted building shows its finished picture when it is put down
    show(0, true);
    show(2, false);
  }
  s.deleteKey(keys::timexay(n));
  s.deleteKey(keys::tongtimexay(n));
  s.deleteKey(keys::timethoat(n));
  s.setInt(keys::hoanthanhxay(n), 1);
  showFinishedExtras();
  if (loai == Loai::nhadan) eachListener(node(), [](ConstructionListener& l) { l.batdau(); });
}

SavedCountdown GridObject::countdown() const { return {keys::timexay(name()), keys::timethoat(name())}; }

void GridObject::luuTime() {
  SaveStore& s = store();
  const std::string& n = name();
  time = s.getInt(keys::timexay(n));
  timegoc = s.getInt(keys::tongtimexay(n));
  if (const int32_t left = countdown().secondsLeft(game()); left > 0) {
    if (buildsSite()) setSiteName();
    checkHoanThanh = false;
    time = left;
    show(0, false);
    show(2, true);
    Xay(restoredTickWait());
  } else {
    s.deleteKey(keys::timexay(n));
    s.deleteKey(keys::tongtimexay(n));
    s.deleteKey(keys::timethoat(n));
    checkHoanThanh = true;
    s.setInt(keys::hoanthanhxay(n), 1);
    // Finished while the game was closed: a house's orders begin, a community building shows
    // its lock and a garage posts its first request here too, whichever of the building's
    // behaviours starts first (a repeat is ignored).
    if (loai == Loai::nhadan) eachListener(node(), [](ConstructionListener& l) { l.batdau(); });
    showFinishedExtras();
  }
}

// A finished community building shows its lock; a finished garage its bubble and its first
// request (which a garage that already has one ignores).
void GridObject::showFinishedExtras() {
  if (loai == Loai::nhacongdong) show(3, true);
  if (loai == Loai::nhadacbiet && id == 1) {
    eachListener(node(), [](ConstructionListener& l) { l.rdYeuCau(); });
    show(3, true);
  }
}

// Gold or a video finish the building in the frame they are paid: a close right after finds
// it built.
void GridObject::dungvang() {
  game().need<BtnSetting>().click2();
  if (checkHoanThanh) return;
  Vec2 at = node().child(0) ? node().child(0)->worldPosition() : node().worldPosition();
  finishNowWithGold(manager(), SavedCountdown::goldPrice(time), {"", "", keys::hoanthanhxay(name())}, at,
                    [this] { finishNow(); });
}

void GridObject::OnAdsReward() {
  if (checkHoanThanh) return;
  finishNowWithVideo(manager(), {"", "", keys::hoanthanhxay(name())}, [this] { finishNow(); });
}

void GridObject::finishNow() {
  cancel(tick_);
  time = 0;
  writeSiteLabels();
  finishConstruction();
}

}  // namespace farmisle
