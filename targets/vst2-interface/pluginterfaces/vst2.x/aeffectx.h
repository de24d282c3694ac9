// Stands in front of Debian's header of the same name; see StandardOpcodes.h.
#pragma once

#include "../../StandardOpcodes.h"
