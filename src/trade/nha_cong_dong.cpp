/*
 * Runs the unlocking of a community house, whose progress is kept in the save store under the
 * house's node name. The first start draws and saves the tools to ask for, a tap opens the dialog
 * while the house is built and locked, and MoKhoaNha records the unlock.
 */
#include "trade/nha_cong_dong.h"

#include <algorithm>

#include "core/content/catalogues.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "trade/dialog_nha_cong_dong.h"
#include "trade/icon_lock_cong_dong.h"
#include "ui/settings/btn_setting.h"

namespace farmisle {

NhaCongDong* NhaCongDong::install(Node& house, const BuildingLayout& l) {
  if (auto* existing = house.get<NhaCongDong>()) return existing;
  auto* h = house.add<NhaCongDong>();
  h->mangId = l.mangId;
  h->slDanMax = l.slDanMax;
  h->idnha = l.idnha;
  if (Node* extra = house.child(3))
    if (Node* khoa = extra->childNamed("khoa")) {
      khoa->area = Area{};
      khoa->add<IconLockCongDong>()->id = l.idnha;
    }
  return h;
}

bool NhaCongDong::built() const { return game().store().hasKey(keys::hoanthanhxay(node().name())); }
bool NhaCongDong::unlocked() const { return game().store().hasKey(keys::damokhoa(node().name())); }

void NhaCongDong::start() {
  if (!game().store().hasKey(keys::slvpmonhacongdong(node().name()))) drawRequirement();
  showLock();
}

// One to three distinct tools of the house's list, saved once.
void NhaCongDong::drawRequirement() {
  SaveStore& s = game().store();
  const std::string& name = node().name();
  std::vector<int> pool = mangId;
  std::sort(pool.begin(), pool.end());
  pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
  if (pool.empty()) return;
  // The limit is the count of distinct tools: a mangId of 4, 4, 7 leaves a pool of 2, so n is at
  // most 2. With n at 3 the redraw loop below would search forever for a third tool.
  const int n = std::min(game().random().range(1, kToiDa + 1), static_cast<int>(pool.size()));
  s.setInt(keys::slvpmonhacongdong(name), n);
  idchon.clear();
  for (int j = 0; j < n; ++j) {
    do {
      idvp = mangId[static_cast<size_t>(game().random().range(0, static_cast<int>(mangId.size())))];
    } while (std::find(idchon.begin(), idchon.end(), idvp) != idchon.end());
    idchon.push_back(idvp);
    s.setInt(keys::idmonhacongdong(j, name), idvp);
  }
}

void NhaCongDong::showLock() {
  if (Node* extra = node().child(3)) extra->setActive(built() && !unlocked());
}

void NhaCongDong::onPointerUp(const PointerEvent& e) {
  if (tap_.released(game(), e)) OpenDialog();
}

void NhaCongDong::OpenDialog() {
  if (unlocked() || !built()) return;
  if (Tutorial::of(game()).running()) return;  // not unlocked during the tour
  game().need<DialogNhaCongDong>().Open(node().name(), idnha);
}

void NhaCongDong::MoKhoaNha() {
  game().need<BtnSetting>().hoanthanhdonhang();
  Manager& m = game().need<Manager>();
  m.tangDanMax(slDanMax);
  game().store().setInt(keys::damokhoa(node().name()), 1);
  // Must follow the saved flag, because showLock reads unlocked() from the store and would
  // otherwise leave the lock showing.
  showLock();
  if (Node* first = node().child(0)) m.BanPhaoHoa(first->worldPosition());
}

}  // namespace farmisle
