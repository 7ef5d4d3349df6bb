#include "engine/MainEngine.h"
