#pragma once

#include "unit/support/AllocationCounter.h"
