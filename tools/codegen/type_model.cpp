#include "codegen/type_model.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace pellomar::codegen {

namespace {

struct CoreValue {
    E_BaseType code;
    const char* name;
};

// The core library's value types; all but the signed byte are registered base types.
constexpr std::array kCoreValues{
    CoreValue{E_BaseType::e001_bool, "Boolean"},  CoreValue{E_BaseType::e002_sbyte, "SByte"},
    CoreValue{E_BaseType::e003_byte, "Byte"},     CoreValue{E_BaseType::e004_short, "Int16"},
    CoreValue{E_BaseType::e005_ushort, "UInt16"}, CoreValue{E_BaseType::e006_int, "Int32"},
    CoreValue{E_BaseType::e007_uint, "UInt32"},   CoreValue{E_BaseType::e008_float, "Single"},
    CoreValue{E_BaseType::e009_double, "Double"}, CoreValue{E_BaseType::e010_long, "Int64"},
    CoreValue{E_BaseType::e011_ulong, "UInt64"},  CoreValue{E_BaseType::e012_string, "String"},
};

constexpr std::string_view kCoreFullName =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string assemblyQualified(const TypeInfo& type) {
    return type.fullName + ", " + (type.assembly ? type.assembly->fullName : std::string(kCoreFullName));
}

} // namespace

std::string baseTypeName(E_BaseType code) {
    const std::string_view name = pellomar::enumName(code);
    return name == "unknown" ? std::to_string(static_cast<int32_t>(code)) : std::string(name);
}

std::string CInt4::ToString(std::string_view separator) const {
    std::string text = std::to_string(a);
    for (int32_t part : {b, c, d}) {
        text += separator;
        text += std::to_string(part);
    }
    return text;
}

const TypeInfo* AssemblyInfo::find(std::string_view typeFullName) const {
    for (const auto& type : types) {
        if (type.fullName == typeFullName) return &type;
    }
    return nullptr;
}

TypeSystem::TypeSystem() {
    core_ = &newAssembly("mscorlib", "mscorlib.dll");
    core_->fullName = std::string(kCoreFullName);
    object_ = &newType(*core_, "System", "Object", "System.Object", nullptr);
    const TypeInfo& valueBase = newType(*core_, "System", "ValueType", "System.ValueType", object_);
    newType(*core_, "System", "Enum", "System.Enum", &valueBase);
    newType(*core_, "System", "Array", "System.Array", object_);
    for (const auto& value : kCoreValues) {
        const bool isText = value.code == E_BaseType::e012_string;
        const TypeInfo& type =
            newType(*core_, "System", value.name, std::string("System.") + value.name, isText ? object_ : &valueBase);
        values_[value.code] = &type;
        if (value.code != E_BaseType::e002_sbyte) registeredBaseTypes_[type.fullName] = value.code;
    }

    package_ = &newAssembly("Tovrin", "Tovrin.dll");
    weData_ = &newType(*package_, "Tovrin.WeDataCore", "WeData", "Tovrin.WeDataCore.WeData", object_);
    weCustomType_ = &newType(*package_, "Tovrin", "WeCustomType", "Tovrin.WeCustomType", object_);
    cint4_ = &newType(*package_, "Tovrin", "CInt4", "Tovrin.CInt4", object_);
    registeredBaseTypes_[cint4_->fullName] = E_BaseType::e014_Int4;
}

const TypeInfo& TypeSystem::valueType(E_BaseType code) const {
    auto found = values_.find(code);
    if (found == values_.end()) throw std::invalid_argument("no value type for code " + baseTypeName(code));
    return *found->second;
}

AssemblyInfo& TypeSystem::newAssembly(std::string_view simpleName, std::string_view moduleName) {
    auto assembly = std::make_unique<AssemblyInfo>();
    assembly->fullName = std::string(simpleName) + ", Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    assembly->moduleName = moduleName.empty() ? std::string(simpleName) + ".dll" : std::string(moduleName);
    assemblies_.push_back(std::move(assembly));
    return *assemblies_.back();
}

AssemblyInfo& TypeSystem::addAssembly(std::string_view simpleName, std::string_view moduleName) {
    return newAssembly(simpleName, moduleName);
}

TypeInfo& TypeSystem::newType(AssemblyInfo& assembly, std::optional<std::string> ns, std::string name,
                              std::string fullName, const TypeInfo* baseType) {
    TypeInfo& type = assembly.types.emplace_back();
    type.name = std::move(name);
    type.fullName = std::move(fullName);
    type.displayName = type.fullName;
    type.ns = std::move(ns);
    type.baseType = baseType;
    type.assembly = &assembly;
    return type;
}

TypeInfo& TypeSystem::addType(AssemblyInfo& assembly, std::optional<std::string> ns, std::string_view name,
                              const TypeInfo* baseType) {
    std::string fullName = ns ? *ns + "." + std::string(name) : std::string(name);
    return newType(assembly, std::move(ns), std::string(name), std::move(fullName), baseType ? baseType : object_);
}

TypeInfo& TypeSystem::addTypeByFullName(AssemblyInfo& assembly, std::string_view fullName, const TypeInfo* baseType) {
    const std::string_view outer = fullName.substr(0, fullName.find('+'));
    const size_t dot = outer.rfind('.');
    std::optional<std::string> ns;
    if (dot != std::string_view::npos) ns = std::string(outer.substr(0, dot));
    const size_t last = fullName.find_last_of(".+");
    const std::string name(last == std::string_view::npos ? fullName : fullName.substr(last + 1));
    return newType(assembly, std::move(ns), name, std::string(fullName), baseType ? baseType : object_);
}

TypeInfo& TypeSystem::addNestedType(TypeInfo& outer, std::string_view name, const TypeInfo* baseType) {
    return newType(*outer.assembly, outer.ns, std::string(name), outer.fullName + "+" + std::string(name),
                   baseType ? baseType : object_);
}

TypeInfo& TypeSystem::addEnum(AssemblyInfo& assembly, std::optional<std::string> ns, std::string_view name) {
    TypeInfo& type = addType(assembly, std::move(ns), name, core_->find("System.Enum"));
    type.isEnum = true;
    return type;
}

TypeInfo& TypeSystem::addCustomHandler(AssemblyInfo& assembly, std::optional<std::string> ns, std::string_view name,
                                       const TypeInfo& handled, std::string_view defNull) {
    TypeInfo& type = addType(assembly, std::move(ns), name, weCustomType_);
    type.handledTypeName = handled.fullName;
    type.defNull = defNull;
    return type;
}

const TypeInfo& TypeSystem::arrayOf(const TypeInfo& element) {
    const std::string fullName = element.fullName + "[]";
    if (const TypeInfo* known = constructedFind(fullName)) return *known;
    TypeInfo& type = constructed_.emplace_back();
    type.name = element.name + "[]";
    type.fullName = fullName;
    type.displayName = element.displayName + "[]";
    type.ns = element.ns;
    type.baseType = core_->find("System.Array");
    type.assembly = element.assembly;
    return type;
}

const TypeInfo& TypeSystem::listOf(const TypeInfo& element) {
    const std::string fullName = "System.Collections.Generic.List`1[[" + assemblyQualified(element) + "]]";
    if (const TypeInfo* known = constructedFind(fullName)) return *known;
    TypeInfo& type = constructed_.emplace_back();
    type.name = "List`1";
    type.fullName = fullName;
    type.displayName = "System.Collections.Generic.List`1[" + element.displayName + "]";
    type.typeArguments = {&element};
    type.ns = "System.Collections.Generic";
    type.baseType = object_;
    type.assembly = core_;
    return type;
}

const TypeInfo& TypeSystem::dictionaryOf(const TypeInfo& key, const TypeInfo& value) {
    const std::string fullName =
        "System.Collections.Generic.Dictionary`2[[" + assemblyQualified(key) + "],[" + assemblyQualified(value) + "]]";
    if (const TypeInfo* known = constructedFind(fullName)) return *known;
    TypeInfo& type = constructed_.emplace_back();
    type.name = "Dictionary`2";
    type.fullName = fullName;
    type.displayName = "System.Collections.Generic.Dictionary`2[" + key.displayName + "," + value.displayName + "]";
    type.typeArguments = {&key, &value};
    type.ns = "System.Collections.Generic";
    type.baseType = object_;
    type.assembly = core_;
    return type;
}

const TypeInfo* TypeSystem::constructedFind(std::string_view fullName) const {
    for (const auto& type : constructed_) {
        if (type.fullName == fullName) return &type;
    }
    return nullptr;
}

MemberInfo& TypeSystem::addMember(TypeInfo& owner, std::string_view name, const TypeInfo& type,
                                  std::shared_ptr<CField> field, bool isProperty, bool isPublic, bool isStatic) {
    MemberInfo& member = owner.members.emplace_back();
    member.name = name;
    member.type = &type;
    member.isProperty = isProperty;
    member.isPublic = isPublic;
    member.isStatic = isStatic;
    member.field = std::move(field);
    return member;
}

bool TypeSystem::derivesFrom(const TypeInfo& type, const TypeInfo& base) const {
    for (const TypeInfo* walk = type.baseType; walk; walk = walk->baseType) {
        if (walk == &base) return true;
    }
    return false;
}

void TypeSystem::S_RegisterWeCustomType(const TypeInfo& handler) {
    customHandlers_[handler.handledTypeName] = &handler;
}

const TypeInfo* TypeSystem::S_GetWeCustomType(std::string_view typeName) const {
    auto found = customHandlers_.find(typeName);
    return found == customHandlers_.end() ? nullptr : found->second;
}

E_BaseType TypeSystem::S_GetType(const TypeInfo& type) const {
    if (&type == weData_ || derivesFrom(type, *weData_)) return E_BaseType::e021_weData;
    if (type.isEnum) return E_BaseType::e017_Enum;
    return S_GetType(type.fullName);
}

E_BaseType TypeSystem::S_GetType(std::string_view fullName) const {
    if (auto found = registeredBaseTypes_.find(fullName); found != registeredBaseTypes_.end()) return found->second;
    if (customHandlers_.contains(fullName)) return E_BaseType::e022_weCustomType;
    if (fullName.find("[][]") != std::string_view::npos) return E_BaseType::e019_arrayArray;
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= fullName.size()) {
        size_t cut = fullName.find('[', start);
        if (cut == std::string_view::npos) cut = fullName.size();
        if (cut > start) pieces.push_back(fullName.substr(start, cut - start));
        start = cut + 1;
    }
    if (pieces.size() < 2) return E_BaseType::e020_obj;
    if (pieces.front().find("List`1") != std::string_view::npos) return E_BaseType::e026_list;
    if (pieces.front().find("Dictionary`2") != std::string_view::npos) return E_BaseType::e037_dic;
    return E_BaseType::e018_array;
}

std::string TypeSystem::S_GetFFClassName(const TypeInfo& type) {
    std::string name = replaceAll(type.displayName, "+", ".");
    for (std::string_view run : {"`1[", "`2["}) {
        if (name.find(run) != std::string::npos) return replaceAll(replaceAll(name, run, "<"), "]", ">");
    }
    return name;
}

void TypeSystem::S_AddAssembly(const std::vector<const AssemblyInfo*>& assemblies) {
    for (const AssemblyInfo* assembly : assemblies) {
        if (std::find(lookupAssemblies_.begin(), lookupAssemblies_.end(), assembly) == lookupAssemblies_.end()) {
            lookupAssemblies_.push_back(assembly);
        }
    }
}

const TypeInfo* TypeSystem::S_GetArraySubType(const TypeInfo& type,
                                              const std::vector<const AssemblyInfo*>& assemblies) const {
    const std::string name = replaceAll(type.fullName, "[]", "");
    for (const auto* list : {&assemblies, &lookupAssemblies_}) {
        for (const AssemblyInfo* assembly : *list) {
            if (const TypeInfo* found = assembly->find(name)) return found;
        }
    }
    if (const TypeInfo* found = package_->find(name)) return found;
    if (const TypeInfo* found = core_->find(name)) return found;
    return constructedFind(name);
}

std::string ClearChinese0(std::string_view text, int limitLength) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++at;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        uint32_t point = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : length == 2 ? lead & 0x1F : lead;
        for (int i = 1; i < length && at + i < text.size(); ++i) {
            point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        }
        at += length;
        if (point >= 0x10000) {
            // Counted in UTF-16 units, as the outside runtimes see the name.
            point -= 0x10000;
            out += std::to_string(0xD800 + (point >> 10));
            out += std::to_string(0xDC00 + (point & 0x3FF));
        } else {
            out += std::to_string(point);
        }
    }
    if (!out.empty() && out.front() >= '0' && out.front() <= '9') out = "a_" + out;
    return out;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t found = text.find(from, start);
        if (found == std::string_view::npos || from.empty()) break;
        out.append(text.substr(start, found - start));
        out.append(to);
        start = found + from.size();
    }
    out.append(text.substr(start));
    return out;
}

} // namespace pellomar::codegen
