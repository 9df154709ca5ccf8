// Registers the package's records once, so that fuzzed graphs can name them.
#pragma once

#include "utils/records/package_records.h"

inline void registerFuzzRecords() {
    static bool done = [] {
        pellomar::C_Register_Tovrin::S_RegisterWeDataType();
        pellomar::C_Register_OpxUtils::S_RegisterWeDataType();
        pellomar::C_Register_OplexCommon::S_RegisterWeDataType();
        return true;
    }();
    (void)done;
}
