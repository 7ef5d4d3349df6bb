#pragma once

#include "data/FxDataHandler.h"

#include <map>
#include <string>

// Every lettered field of every effect record, keyed "record/letter" (a modulatable
// field adds ".value", ".src1", ...), so a test can see exactly what a property changed.
using FxRecordSnapshot = std::map<std::string, double>;

FxRecordSnapshot takeFxRecordSnapshot (const FxDataHandler&);

// Keys whose values differ between two snapshots (a NaN always differs).
std::map<std::string, double> changedFxFields (const FxRecordSnapshot& before, const FxRecordSnapshot& after);
