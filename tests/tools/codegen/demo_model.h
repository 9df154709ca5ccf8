// A small module of records that holds every field kind once, the model the expected sources are written for.
#pragma once

#include "codegen/record_model.h"

#include <memory>

namespace pellomar::codegen::testing {

/// The type model of module "Shop-Demo": records Shop.Item and Shop.Order (one field of every kind), an enum, a
/// plain class, a custom value type with its handler.
struct DemoModel {
    DemoModel();

    TypeSystem types;
    AssemblyInfo* shop = nullptr;
    TypeInfo* item = nullptr;
    TypeInfo* order = nullptr;

    /// A new descriptor: index, field name, display name, explanation.
    static std::shared_ptr<CField> field(uint8_t index, std::string_view name, std::string_view chineseName,
                                         std::string_view explain = {});
};

} // namespace pellomar::codegen::testing
