// Stands in front of Debian's header of the same name; see Vst2Interface.h.
#pragma once

#include "../../Vst2Interface.h"
