// The eleven catalogues of the game, read-only records indexed from 0 by catalogue id.
// Field names are the game's own; pictures are picture ids (core/content/picture_id.h).
#pragma once

#include <string>
#include <vector>

namespace farmisle {

// What a building template builds on the map: its footprint in cells and its pictures.
struct BuildingLayout {
  int sizeX = 1;
  int sizeZ = 1;
  std::vector<std::string> pictures;  // child 0: the building itself first, small signs after it
  int loai = 0;                       // GridObject.Loai of the catalogue the template belongs to
  int id = 0;                         // the record's catalogue id

  // Pens (commercial ids 0 to 5): the animal kind and the three animated animals drawn on top.
  int idChuong = -1;
  std::vector<std::string> animals;
  // Factories (commercial ids from 6): the factory kind.
  int idNhaMay = -1;
  // Community buildings: the tools the unlock may ask for, the ceiling raise and the catalogue id.
  std::vector<int> mangId;
  int slDanMax = 0;
  int idnha = -1;
};

struct DataNongSan {
  struct NongSan {
    std::string ten, name;
    int time = 0, capmo = 0, giamua = 0, giaban = 0, exp = 0, sanluong = 0;
    std::string gd1, gd2, gd3, iconsanpham, iconsanphamlock;
  };
  std::vector<NongSan> data;
};

struct DataVPOto {
  struct VPOTO {
    std::string ten, name, mota, detail;
    int giamua = 0, giaban = 0;
    std::string iconOpen;
  };
  std::vector<VPOTO> data;
};

struct DataVPThuyen {
  struct VPThuyen {
    std::string ten, name, mota, detail;
    int capmo = 0, giamua = 0, giaban = 0, time = 0;
    std::string iconOpen, iconLock;
  };
  std::vector<VPThuyen> data;
};

struct DataSanPhamNhaMay {
  struct SanPhamNM {
    int id = 0;
    std::string ten, name, mota, detail;
    int capmo = 0, giamua = 0, giaban = 0;
    std::string iconOpen, iconLock;
  };
  std::vector<SanPhamNM> data;
};

struct DataNhaMay {
  enum class Loai { nongsan = 0, spnhamay = 1, spoto = 2, spcangbien = 3, tien = 4 };
  struct NguyenLieu {
    Loai loai = Loai::nongsan;
    int id = 0;  // ignored for tien
    int sl = 0;  // units, or money for tien
  };
  struct VatPham {
    std::string tenvp, namevp;
    int idvatpham = 0, capmo = 0, timesanxuat = 0, sanluong = 0, exp = 0;
    std::string iconOpen, iconLock;
    std::vector<NguyenLieu> nl;
  };
  struct NhaMay {
    int idNhaMay = 0;
    std::string tenNhaMay, nameNhaMay;
    std::vector<VatPham> vp;
  };
  std::vector<NhaMay> data;
};

struct DataVatNuoi {
  struct Vatnuoi {
    std::string ten, name;
    int time = 0, giamua = 0, giaban = 0, exp = 0, sanluong = 0, idthucan = 0, idsanpham = 0;
    std::string iconsanpham;
  };
  std::vector<Vatnuoi> data;
};

struct DataNhaDan {
  struct NhaDan {
    std::string ten, name;
    int giamua = 0, exp = 0, sodan = 0;
    std::string iconshop, iconshoplock;
    BuildingLayout nha;
  };
  std::vector<NhaDan> data;
};

struct DataNhaCongDong {
  struct NhaCongDong {
    std::string ten, name;
    int giamua = 0, exp = 0, sodan = 0;
    std::string iconshop, iconshoplock;
    BuildingLayout nha;
    std::string headerSp;
  };
  std::vector<NhaCongDong> data;
};

struct DataNhaThuongMai {
  struct NhaThuongMai {
    std::string ten, name;
    int giamua = 0, exp = 0;
    std::string iconshop, iconshoplock;
    BuildingLayout nha;
  };
  std::vector<NhaThuongMai> data;
};

struct DataNhaDacBiet {
  struct NhaDacBiet {
    std::string ten, name;
    int giamua = 0, exp = 0;
    std::string iconshop, iconshoplock;
    BuildingLayout nha;
  };
  std::vector<NhaDacBiet> data;
};

struct DataTrangTri {
  struct TrangTri {
    std::string ten, name;
    int giamua = 0, exp = 0;
    std::string iconshop, iconshoplock;
    BuildingLayout vattrangtri;
  };
  std::vector<TrangTri> data;
};

}  // namespace farmisle
