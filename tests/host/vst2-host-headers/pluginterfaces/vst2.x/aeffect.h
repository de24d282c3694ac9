// See aeffectx.h beside this file.
#pragma once

#include "aeffectx.h"
