// The language test lives in the engine (it reads only the device); this name stays for the
// files that include it from here.
#pragma once

#include "platform/vietnamese.h"
