// The cell mapping lives in core (core/grid_geometry.h), beside the map's grid; this name
// stays for the map objects that include it from here.
#pragma once

#include "core/grid_geometry.h"
