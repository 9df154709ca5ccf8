// The app's record modules, read into the type model from the record system's registry and field tables.
#pragma once

#include "codegen/type_model.h"

#include <span>
#include <string_view>
#include <vector>

namespace pellomar::codegen {

/// One code module of records: its name, its registrar, and the custom value types whose serialisers it owns.
struct RecordModule {
    std::string_view name;
    void (*registerRecords)();
    void (*registerCustomTypes)() = nullptr;
    std::span<const std::string_view> customTypeNames = {};
};

/// Every module whose records the app registers.
std::span<const RecordModule> appRecordModules();

/// Runs each module's registrars and adds the module to the type model: its record classes with their titles and
/// field descriptors, the types their fields hold, and its custom type handlers. The module named like the record
/// package ("Tovrin") fills the package itself.
std::vector<const AssemblyInfo*> loadRecordModules(TypeSystem& types, std::span<const RecordModule> modules);

} // namespace pellomar::codegen
