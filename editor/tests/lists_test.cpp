#include "editor_rig.h"
