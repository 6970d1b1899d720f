// Everything under content/ as typed, validated records. Loaded once at start; a broken file
// stops the game with one ContentError line naming the file, the record and the rule.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/content/catalogues.h"
#include "core/content/island_layout.h"
#include "core/content/shop_rows.h"
#include "platform/content_error.h"

namespace farmisle {

class Game;

// The pictures the level-up dialog shows for one level.
struct mangLenCap {
  std::vector<std::string> icon;
};

struct Content {
  DataNongSan ns;
  DataNhaDan nd;
  DataNhaCongDong ncd;
  DataNhaDacBiet ndb;
  DataNhaThuongMai ntm;
  DataNhaMay nm;
  DataVPOto oto;
  DataVPThuyen thuyen;
  DataSanPhamNhaMay spNhaMay;
  DataVatNuoi vn;
  DataTrangTri tt;
  ShopRows shopRows;
  IslandLayout island;
  // Indexed by level: what reaching that level unlocks (derived from the catalogues).
  std::vector<mangLenCap> mangLC;

  // The unlocks of a level; levels past the last unlock have an empty list.
  const mangLenCap& lenCap(int level) const;
};

// Reads and checks every file of the content folder. Throws ContentError.
Content loadContent(const std::string& dir);

// Runs the checks alone: a summary line per file on out and 0, or the error line on err and 2.
int checkContent(const std::string& dir, std::ostream& out, std::ostream& err);

// The content folder of this build.
std::string defaultContentDir();

// The catalogues the host registered in the game.
const Content& content(const Game& game);

}  // namespace farmisle
