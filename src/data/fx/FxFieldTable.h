#pragma once

#include "data/QoFieldTable.h"

// Field types of the effect records; a field's type is its storage rule (QoFieldStore).
using FxSwitch = QoRelaxedAtomic<bool>;
using FxInteger = QoRelaxedAtomic<int32_t>;
using FxNumber = QoRelaxedAtomic<float>;
using FxParam = MyParam<float>;
using FxLane = QoLane;

// The letters of one effect record; every effect record is filled through its table.
template <typename Record>
using FxFieldTable = QoFieldTable<Record>;
