// The record base class, its process-wide type registry and the graph operations of both record forms.
#pragma once

#include "utils/records/base_type.h"
#include "utils/records/binary_io.h"
#include "utils/records/c_int4.h"
#include "utils/records/field.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace pellomar {

class WeData;
using WeDataPtr = std::shared_ptr<WeData>;
/// What a deep copy has copied so far: source record to its copy, so shared records stay shared and cycles end.
using WeCopyMap = std::unordered_map<const WeData*, WeDataPtr>;

/// Base of every serialisable record. Record classes derive through `WeRecord<R>` (field_table.h), which
/// implements every virtual operation below from the class's field table.
class WeData : public std::enable_shared_from_this<WeData> {
public:
    static constexpr std::string_view tag = "WeData";
    static constexpr std::string_view kFullName = "Tovrin.WeDataCore.WeData";

    WeData() = default;
    WeData(const WeData&) = default;
    WeData& operator=(const WeData&) = default;
    virtual ~WeData() = default;

    /// The record's id inside one written or read graph.
    int32_t m_SerializableId = 0;
    /// While a binary graph is read: where this record's body starts and ends.
    uint32_t startPosition = 0;
    uint32_t endPosition = 0;

    // ---- virtual operations, in slot order ----
    virtual const CInt4* m_typeId() const { return nullptr; }
    virtual std::string_view m_typeTag() const { return {}; }
    virtual WeDataPtr S_GetNewObj() const { return nullptr; }
    /// Resets run-time state that is not serialised.
    virtual void ClearData() {}
    /// Empties every serialised field.
    virtual void ClearData0() {}
    /// Appends a readable dump of the fields.
    virtual void ToString(std::string& sb) const {}
    /// The records this record refers to directly, in field order.
    virtual std::vector<WeDataPtr> S_GetClassObjs() const { return {}; }
    virtual const CTitle4* S_GetTitle4() const { return nullptr; }
    virtual std::span<const CField> S_GetWeFields() const { return {}; }
    virtual const std::map<int16_t, const CField*>* S_GetWeFieldDic() const { return nullptr; }
    /// The field's value; an unknown index gives the 32-bit integer 0.
    virtual std::any S_GetValue(int32_t index) const { return int32_t(0); }
    virtual void S_SetValue(int32_t index, const std::any& value) {}
    /// Runs on each record just before a graph is written.
    virtual void S_Serializable() {}
    virtual void S_SerializableByte(BinaryWriter& writer) {}
    /// Runs on each record after a whole graph is read, and at the end of a copy.
    virtual void S_DeSerialization() {}
    virtual void S_DeSerializationByte(BinaryReader& reader, WeIdMap* uintObjDic, int64_t end) {}
    virtual void S_SerializableString(std::string& sb, bool isExplain = false) {}
    virtual void S_DeSerializationString(std::span<const std::string> pieces, WeIdMap* uintObjDic) {}
    virtual void S_DeSerializationString(uint8_t index, std::string_view text, WeIdMap* uintObjDic) {}
    /// Copies the fields of a source of the same class; referenced records are copied deeply.
    void S_Copy(const WeData* src, bool isCopyNull = false);
    /// The copy step with the map of what was copied already.
    virtual void S_CopyTracked(const WeData& src, bool isCopyNull, WeCopyMap& copied) {}

    /// The class's full name, used in logs.
    virtual std::string_view fullClassName() const { return kFullName; }
    virtual const WeModule* module() const { return &utilsModule(); }

    std::string ToString() const;
    void Clear() {
        ClearData();
        ClearData0();
    }
    WeDataPtr S_Clone() const;
    void S_LoadTxtData(const std::vector<std::string>* pieces);
    void S_LoadBytesData(std::span<const uint8_t> bytes);

    // ---- the type registry ----
    static void S_RegisterWeDataType(int32_t a, int32_t b, int32_t c, int32_t d, WeDataPtr dataObj,
                                     std::string_view tag, std::any linkObj = {});
    static void S_RegisterWeDataTypeClear();
    static WeDataPtr S_GetNewObj(const CInt4* typeId);
    static WeDataPtr S_GetNewObj(std::type_index recordClass, std::string_view className);
    static const CInt4* S_GetDataTypeId(std::type_index recordClass, std::string_view className);
    template <class T>
    static const CInt4* S_GetDataTypeId() {
        return S_GetDataTypeId(typeid(T), T::kFullName);
    }
    /// The prototypes whose type id has `bb` as its second part, in registration order.
    static std::vector<WeDataPtr> S_FindRegisterTypeB(int32_t bb);
    /// Registered prototypes in registration order.
    static std::vector<std::pair<const CInt4*, WeDataPtr>> ee_byte4_register();
    static std::unordered_map<std::type_index, const CInt4*> ee_type_register();
    static std::function<void(const WeDataPtr& prototype, std::string_view tag, const std::any& linkObj)>
        d_RegisterWeDataEvent;

    // ---- graphs in the binary form ----
    /// The bytes of the graph of one root; empty for none.
    static std::vector<uint8_t> S_SerializableByte(const WeDataPtr& root);
    /// The bytes of the graph of an array of roots; absent slots are skipped; empty when no record is left.
    static std::vector<uint8_t> S_SerializableByte(std::span<const WeDataPtr> roots);
    /// Collects `record` and what it reaches, numbering them 1, 2, 3 ... in depth-first pre-order.
    static void S_Recursion(const WeDataPtr& record, std::vector<WeDataPtr>& list);
    /// Records that refer to each other in a cycle keep each other alive: this empties every record reachable
    /// from `roots`, so that a cyclic graph is freed once its holders let go.
    static void S_ReleaseGraph(std::span<const WeDataPtr> roots);
    /// The roots of a graph: one record, or the listed roots when `isArray` comes back true. Empty for none;
    /// malformed data is refused with a log line and gives none.
    static std::vector<WeDataPtr> S_DeSerializationByte(std::span<const uint8_t> bytes, bool& isArray);
    /// Reads a record header and creates the record; none for an unregistered type.
    static WeDataPtr S_ReadObj(BinaryReader& reader);

    // ---- graphs in the text form ----
    static std::optional<std::string> S_SerializableString(const WeDataPtr& root, bool isAddExplain = false);
    static std::optional<std::string> S_SerializableString(std::span<const WeDataPtr> roots, bool isAddExplain = false);
    static std::vector<WeDataPtr> S_DeSerializationString(std::string_view text, bool& isArray);

    // ---- typed front ends ----
    template <class T>
    static std::shared_ptr<T> S_DeSerializationByte(std::span<const uint8_t> bytes) {
        bool isArray = false;
        auto roots = S_DeSerializationByte(bytes, isArray);
        if (roots.empty()) return nullptr;
        if (isArray) {
            arrayRootRefused();
            return nullptr;
        }
        return std::dynamic_pointer_cast<T>(roots.front());
    }
    template <class T>
    static std::shared_ptr<T> S_DeSerializationString(std::string_view text) {
        bool isArray = false;
        auto roots = S_DeSerializationString(text, isArray);
        if (roots.empty()) return nullptr;
        auto root = std::dynamic_pointer_cast<T>(roots.front());
        if (!root) return nullptr;
        if (isArray) {
            arrayRootRefused();
            return nullptr;
        }
        return root;
    }
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>> S_DeSerializationBytes(std::span<const uint8_t> bytes) {
        bool isArray = false;
        auto roots = S_DeSerializationByte(bytes, isArray);
        return arrayOf<T>(roots, isArray);
    }
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>> S_DeSerializationStrings(std::string_view text) {
        bool isArray = false;
        auto roots = S_DeSerializationString(text, isArray);
        return arrayOf<T>(roots, isArray);
    }
    /// The records of `items` as T, in order: non-records are skipped, a record of another class leaves an empty
    /// slot, and slots left at the end stay empty.
    template <class T>
    static std::vector<std::shared_ptr<T>> S_ToArray(std::span<const WeDataPtr> items) {
        std::vector<std::shared_ptr<T>> out(items.size());
        size_t next = 0;
        for (const WeDataPtr& item : items) {
            if (!item) continue;
            out[next++] = std::dynamic_pointer_cast<T>(item);
        }
        return out;
    }

private:
    static void arrayRootRefused();
    static void singleRootRefused();
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>> arrayOf(const std::vector<WeDataPtr>& roots, bool isArray) {
        if (roots.empty()) return std::nullopt;
        if (!isArray) {
            singleRootRefused();
            return std::nullopt;
        }
        return S_ToArray<T>(roots);
    }
};

/// The serialiser of a value type that is neither a base type nor a record; registered by type name.
class WeCustomType {
public:
    virtual ~WeCustomType() = default;
    /// The source expression of the type's empty value, for generated clearing code.
    virtual std::string o_defNull() const = 0;
    /// The value type's full name: the key of its registration.
    virtual std::string o_typeName() const = 0;
    virtual std::any S_ReadByteObj(BinaryReader& reader) = 0;
    virtual void S_WriteByteObj(BinaryWriter& writer, const std::any& value) = 0;
    virtual void S_WriteStringObj(std::string& sb, const std::any& value) = 0;
    virtual std::any S_ReadStringObj(std::string_view text) = 0;
};

} // namespace pellomar
