// The island as laid out at the start of a game: grid settings, sea and rocks, locked land,
// the pre-placed buildings, roads, boats and marker points. Cells are (nx, nz) grid nodes;
// an object at cell c covers c.nx .. c.nx + sizeX - 1 by c.nz .. c.nz + sizeZ - 1.
#pragma once

#include <string>
#include <vector>

namespace farmisle {

struct Cell {
  int nx = 0;
  int nz = 0;
};

struct ZoneLayout {  // a prohibited zone
  std::string name;
  std::string kind;  // "water", "rock" or "forest"
  Cell cell;
  int sizeX = 1, sizeZ = 1;
  std::string picture;
};

struct ParcelLayout {  // a land parcel (OdatMoRong)
  std::string name;
  Cell cell;
  int sizeX = 1, sizeZ = 1;
  std::vector<std::string> tiepGiap;  // neighbouring parcels, by name
  int unLock = 0;                     // 0 locked, 1 buyable, 2 open
};

struct ChildLayout {  // a named part of a pre-placed object, such as NhaKho on WareHouse
  std::string name;
  std::string picture;
};

struct ObjectLayout {  // a pre-placed building
  std::string name;
  std::string kind;  // "warehouse", "seaport", "market", "truck" or "fieldPlot"
  Cell cell;
  int sizeX = 1, sizeZ = 1;
  std::vector<std::string> pictures;
  int loai = 4;  // GridObject.Loai
  int id = -1;   // catalogue id, for catalogue buildings (the field plots: special id 0)
  int check = 2;
  bool cosan = true;
  std::vector<ChildLayout> children;
};

struct RoadLayout {  // a road tile placed in the scene (ObDuong.coSan)
  std::string name;
  Cell cell;
};

struct MarkerLayout {  // a point the camera moves to
  std::string name;
  Cell cell;
};

struct BoatLayout {
  std::string name;
  Cell posStart;  // mooring point
  Cell posEnd;    // far point at sea
  std::string picture;
};

struct IslandLayout {
  int sizeX = 0, sizeZ = 0;
  int cellSize = 100;
  float W_H_RATE = 0.5f;
  float originX = 0, originY = 0;  // world position of node (0, 0)'s corner

  std::vector<ZoneLayout> prohibitedZones;
  std::vector<ParcelLayout> landParcels;
  std::string parcelPicture, balloonPicture;
  std::vector<ObjectLayout> objects;
  std::vector<RoadLayout> roads;
  std::string roadPicture;
  std::vector<MarkerLayout> markers;
  std::vector<BoatLayout> boats;
  std::vector<std::string> marketSlots;  // names of the market stand's slots
  std::vector<std::string> avatar;       // customer portraits
  std::vector<std::string> mangXe;       // car pictures

  const ObjectLayout* object(const std::string& name) const;
  const MarkerLayout* marker(const std::string& name) const;
  const ParcelLayout* parcel(const std::string& name) const;
};

}  // namespace farmisle
