#include "codegen/record_modules.h"

#include "utils/records/package_records.h"
#include "utils/records/we_data.h"

#include <cxxabi.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <map>
#include <typeinfo>

namespace pellomar::codegen {

namespace {

constexpr std::array<std::string_view, 2> kVectorTypes{"glm.vec2", "glm.vec3"};

// One row per code module of records; a folder that brings records of its own adds its registrar here.
constexpr std::array kAppModules{
    RecordModule{"Tovrin", &C_Register_Tovrin::S_RegisterWeDataType},
    RecordModule{"OpxUtils", &C_Register_OpxUtils::S_RegisterWeDataType, &CC_M3::WeCustomType::S_Register,
                 kVectorTypes},
    RecordModule{"OplexCommon", &C_Register_OplexCommon::S_RegisterWeDataType},
};

std::string boundText(const FieldBound& bound) {
    if (const auto* whole = std::get_if<int32_t>(&bound)) return std::to_string(*whole);
    if (const auto* number = std::get_if<float>(&bound)) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number);
        return std::string(buffer, result.ptr);
    }
    return std::get<std::string>(bound);
}

/// The unqualified class name of a serialiser object.
std::string className(const pellomar::WeCustomType& handler) {
    int status = 0;
    char* text = abi::__cxa_demangle(typeid(handler).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : typeid(handler).name();
    std::free(text);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

class ModuleReader {
public:
    explicit ModuleReader(TypeSystem& types) : types_(types) {}

    /// Registers a module's records and enters its record classes, without their fields yet.
    AssemblyInfo& readClasses(const RecordModule& module) {
        AssemblyInfo& assembly = module.name == "Tovrin" ? types_.recordPackage() : types_.addAssembly(module.name);
        if (module.registerCustomTypes) module.registerCustomTypes();
        for (std::string_view handled : module.customTypeNames) addHandler(assembly, handled);

        std::vector<WeDataPtr> prototypes;
        auto saved = WeData::d_RegisterWeDataEvent;
        WeData::d_RegisterWeDataEvent = [&](const WeDataPtr& prototype, std::string_view, const std::any&) {
            prototypes.push_back(prototype);
        };
        module.registerRecords();
        WeData::d_RegisterWeDataEvent = saved;

        for (const WeDataPtr& prototype : prototypes) {
            const pellomar::CTitle4* title = prototype->S_GetTitle4();
            if (!title) continue;
            TypeInfo& type = types_.addTypeByFullName(assembly, prototype->fullClassName(), &types_.weData());
            records_[std::string(prototype->fullClassName())] = &type;
            pending_.push_back({&assembly, &type, prototype, title});
        }
        return assembly;
    }

    /// Fills in the titles and fields of every class entered so far.
    void readFields() {
        for (const Pending& entry : pending_) {
            current_ = entry.assembly;
            CTitle4 title;
            if (entry.title->o_onlyId) {
                title.o_onlyId = {entry.title->o_onlyId->a(), entry.title->o_onlyId->b(), entry.title->o_onlyId->c(),
                                  entry.title->o_onlyId->d()};
            }
            title.o_objId = entry.title->o_objId;
            title.o_linkType = entry.title->o_linkType ? &map(*entry.title->o_linkType) : nullptr;
            title.o_genType = entry.title->o_genType;
            title.o_tag = entry.title->o_tag;
            entry.type->titles.push_back(std::move(title));

            for (const pellomar::CField& source : entry.prototype->S_GetWeFields()) {
                auto field = std::make_shared<CField>();
                field->o_index = static_cast<uint8_t>(source.o_index());
                field->o_fieldName = source.o_fieldName;
                field->o_chineseName = source.o_chineseName;
                field->o_chineseExplain = source.o_chineseExplain;
                field->o_showType = source.o_showType;
                field->o_valueMin = boundText(source.o_valueMin);
                field->o_valueMax = boundText(source.o_valueMax);
                field->o_rfStruct = source.o_rfStruct ? &map(*source.o_rfStruct) : nullptr;
                field->o_sortLayer = source.o_sortLayer;
                const TypeInfo& fieldType =
                    source.o_fieldType ? map(*source.o_fieldType) : types_.valueType(E_BaseType::e012_string);
                types_.addMember(*entry.type, source.o_fieldName, fieldType, std::move(field));
            }
        }
    }

private:
    struct Pending {
        AssemblyInfo* assembly;
        TypeInfo* type;
        WeDataPtr prototype;
        const pellomar::CTitle4* title;
    };

    void addHandler(AssemblyInfo& assembly, std::string_view handled) {
        pellomar::WeCustomType* handler = CBaseType::S_GetWeCustomType(handled);
        if (!handler) return;
        TypeInfo& value = types_.addTypeByFullName(assembly, handled, nullptr);
        handledTypes_[std::string(handled)] = &value;
        const std::string name = className(*handler);
        TypeInfo& handlerType = types_.addCustomHandler(
            assembly, assembly.fullName.substr(0, assembly.fullName.find(',')), name, value, handler->o_defNull());
        types_.S_RegisterWeCustomType(handlerType);
    }

    /// The model type of a record-system type; types seen for the first time join the current module.
    const TypeInfo& map(const WeType& type) {
        if (auto known = mapped_.find(&type); known != mapped_.end()) return *known->second;
        const TypeInfo* result = nullptr;
        switch (type.kind) {
        case WeTypeKind::Value:
            if (type.fullName == types_.cint4().fullName) result = &types_.cint4();
            else if (const TypeInfo* core = types_.coreLibrary().find(type.fullName)) result = core;
            break;
        case WeTypeKind::Array: result = &types_.arrayOf(map(*type.element)); break;
        case WeTypeKind::List: result = &types_.listOf(map(*type.element)); break;
        case WeTypeKind::Dictionary: result = &types_.dictionaryOf(map(*type.element), map(*type.element2)); break;
        case WeTypeKind::Record:
            if (auto record = records_.find(type.fullName); record != records_.end()) result = record->second;
            else result = &types_.addTypeByFullName(*current_, type.fullName, &types_.weData());
            break;
        case WeTypeKind::Enum: {
            TypeInfo& enumType =
                types_.addTypeByFullName(*current_, type.fullName, types_.coreLibrary().find("System.Enum"));
            enumType.isEnum = true;
            result = &enumType;
            break;
        }
        case WeTypeKind::Custom:
            if (auto handled = handledTypes_.find(type.fullName); handled != handledTypes_.end())
                result = handled->second;
            break;
        default: break;
        }
        if (!result) result = &types_.addTypeByFullName(*current_, type.fullName, nullptr);
        mapped_[&type] = result;
        return *result;
    }

    TypeSystem& types_;
    AssemblyInfo* current_ = nullptr;
    std::vector<Pending> pending_;
    std::map<std::string, const TypeInfo*> records_;
    std::map<std::string, const TypeInfo*> handledTypes_;
    std::map<const WeType*, const TypeInfo*> mapped_;
};

} // namespace

std::span<const RecordModule> appRecordModules() { return kAppModules; }

std::vector<const AssemblyInfo*> loadRecordModules(TypeSystem& types, std::span<const RecordModule> modules) {
    ModuleReader reader(types);
    std::vector<const AssemblyInfo*> loaded;
    for (const RecordModule& module : modules) loaded.push_back(&reader.readClasses(module));
    reader.readFields();
    return loaded;
}

} // namespace pellomar::codegen
