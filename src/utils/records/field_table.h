// The field table of a record class: declared once, it drives both record forms, copying, clearing, the value
// accessors and the text dump, and it is what editors and the code generators read.
//
//     class Wedata_AppInfo : public WeRecord<Wedata_AppInfo> {
//     public:
//         static constexpr std::string_view kFullName = "Wedata_AppInfo";
//         std::string bundleId, anme, version;
//         static const WeFieldTable& weTable();
//     };
//     const WeFieldTable& Wedata_AppInfo::weTable() {
//         static const WeFieldTable table = WeFieldTable::make<Wedata_AppInfo>(
//             CTitle4(300, 4, 9, 1, "app信息", nullptr, 1),
//             weField(14, &Wedata_AppInfo::bundleId, "bundleId", "包名"),
//             ...);
//         return table;
//     }
#pragma once

#include "utils/records/value_codec.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace pellomar {

/// The optional columns of a field row.
struct WeFieldOptions {
    EFieldType showType = EFieldType::e03_可修改;
    std::string valueMin = "0";
    std::string valueMax = "100";
    const WeType* linkType = nullptr;
    uint8_t sortLayer = 0;
    /// For custom values: the registered serialiser's type name (empty: the value type's own).
    std::string customTypeName;
};

/// One row of a field table: the descriptor and the operations on that field of any record of the class.
class WeFieldRow {
public:
    virtual ~WeFieldRow() = default;
    uint8_t index() const { return static_cast<uint8_t>(descriptor.o_index()); }

    virtual bool present(const WeData& record) const = 0;
    virtual void writeBin(const WeData& record, BinaryWriter& writer) const = 0;
    virtual void readBin(WeData& record, BinaryReader& reader, WeIdMap* map) const = 0;
    virtual void writeText(const WeData& record, std::string& sb) const = 0;
    /// Throws ValueParseError when the text does not parse as the field's type.
    virtual void readText(WeData& record, std::string_view text, WeIdMap* map) const = 0;
    virtual void clear(WeData& record) const = 0;
    virtual void copy(WeData& target, const WeData& source, bool isCopyNull, WeCopyMap& copied) const = 0;
    virtual void collect(const WeData& record, std::vector<WeDataPtr>& out) const = 0;
    virtual void dump(const WeData& record, std::string& sb) const = 0;
    virtual std::any get(const WeData& record) const = 0;
    virtual void set(WeData& record, const std::any& value) const = 0;

    CField descriptor{0};
    std::string customTypeName;
};

/// A row bound to one data member of record class R.
template <class R, class T>
class WeMemberRow final : public WeFieldRow {
public:
    using Codec = WeCodec<T>;
    explicit WeMemberRow(T R::*member) : member(member) {}

    bool present(const WeData& r) const override { return Codec::present(of(r), customTypeName); }
    void writeBin(const WeData& r, BinaryWriter& w) const override { Codec::writeBin(w, of(r), customTypeName); }
    void readBin(WeData& r, BinaryReader& reader, WeIdMap* map) const override {
        Codec::readBin(reader, of(r), map, customTypeName);
    }
    void writeText(const WeData& r, std::string& sb) const override { Codec::writeText(sb, of(r), customTypeName); }
    void readText(WeData& r, std::string_view text, WeIdMap* map) const override {
        T value = of(r);
        Codec::readText(text, value, map, customTypeName);
        of(r) = std::move(value);
    }
    void clear(WeData& r) const override { Codec::clear(of(r)); }
    void copy(WeData& target, const WeData& source, bool isCopyNull, WeCopyMap& copied) const override {
        Codec::copy(of(target), of(source), isCopyNull, copied);
    }
    void collect(const WeData& r, std::vector<WeDataPtr>& out) const override { Codec::collect(of(r), out); }
    void dump(const WeData& r, std::string& sb) const override { Codec::dump(sb, of(r)); }
    std::any get(const WeData& r) const override { return Codec::get(of(r)); }
    void set(WeData& r, const std::any& value) const override { Codec::set(of(r), value); }

private:
    T& of(WeData& r) const { return static_cast<R&>(r).*member; }
    const T& of(const WeData& r) const { return static_cast<const R&>(r).*member; }
    T R::*member;
};

/// A row under construction: the member, its index and names.
template <class R, class T>
struct WeFieldSpec {
    uint8_t index;
    T R::*member;
    std::string fieldName;
    std::string chineseName;
    std::string explain;
    WeFieldOptions options;
};

/// Declares one field: index, member, the member's name as written in the class, display name, explanation.
template <class R, class T>
WeFieldSpec<R, T> weField(uint8_t index, T R::*member, std::string fieldName, std::string chineseName,
                          std::string explain = {}, WeFieldOptions options = {}) {
    return {index, member, std::move(fieldName), std::move(chineseName), std::move(explain), std::move(options)};
}

/// The class-wide description of a record class: its title, names and field rows in declaration order.
class WeFieldTable {
public:
    template <class R, class... Specs>
    static WeFieldTable make(CTitle4 title, Specs... specs) {
        WeFieldTable table(std::move(title), R::kFullName, weTypeOf<std::shared_ptr<R>>());
        (table.add<R>(std::move(specs)), ...);
        table.finish();
        return table;
    }

    WeFieldTable(WeFieldTable&&) = default;

    CTitle4 title;
    /// The class's full name, written in explanations and error texts, and its short name, the log tag.
    std::string className;
    std::string logTag;
    const WeType* recordType;
    std::vector<std::unique_ptr<WeFieldRow>> rows;
    /// The descriptors in declaration order, and by field index.
    std::vector<CField> fields;
    std::map<int16_t, const CField*> fieldDic;

    const WeFieldRow* row(int32_t index) const {
        if (index < 0 || index > 255) return nullptr;
        return byIndex[static_cast<size_t>(index)];
    }

private:
    WeFieldTable(CTitle4 title, std::string_view className, const WeType* recordType)
        : title(std::move(title)), className(className),
          logTag(className.substr(className.rfind('.') == std::string_view::npos ? 0 : className.rfind('.') + 1)),
          recordType(recordType) {}

    template <class R, class T>
    void add(WeFieldSpec<R, T> spec) {
        auto row = std::make_unique<WeMemberRow<R, T>>(spec.member);
        row->descriptor = CField(spec.index, weTypeOf<T>(), spec.chineseName, spec.explain, spec.fieldName,
                                 spec.options.showType, spec.options.valueMin, spec.options.valueMax,
                                 spec.options.linkType, spec.options.sortLayer, recordType);
        row->customTypeName = spec.options.customTypeName;
        rows.push_back(std::move(row));
    }
    void finish();

    std::array<const WeFieldRow*, 256> byIndex{};
};

/// Implements every virtual operation of WeData for record class R from `R::weTable()`. R may still override the
/// hooks (`ClearData`, `S_Serializable`, `S_DeSerialization`).
template <class R, class Base = WeData>
class WeRecord : public Base {
public:
    /// The class-wide type id and tag.
    static const CInt4* m_TypeId() { return R::weTable().title.o_onlyId; }
    static const std::string& m_TypeTag() { return R::weTable().title.o_tag; }

    const CInt4* m_typeId() const override { return m_TypeId(); }
    std::string_view m_typeTag() const override { return m_TypeTag(); }
    WeDataPtr S_GetNewObj() const override { return std::make_shared<R>(); }
    void ClearData0() override { tableClear(*this, R::weTable()); }
    void ToString(std::string& sb) const override { tableDump(*this, R::weTable(), sb); }
    std::vector<WeDataPtr> S_GetClassObjs() const override { return tableCollect(*this, R::weTable()); }
    const CTitle4* S_GetTitle4() const override { return &R::weTable().title; }
    std::span<const CField> S_GetWeFields() const override { return R::weTable().fields; }
    const std::map<int16_t, const CField*>* S_GetWeFieldDic() const override { return &R::weTable().fieldDic; }
    std::any S_GetValue(int32_t index) const override {
        const WeFieldRow* row = R::weTable().row(index);
        return row ? row->get(*this) : std::any(int32_t(0));
    }
    void S_SetValue(int32_t index, const std::any& value) override {
        if (const WeFieldRow* row = R::weTable().row(index)) row->set(*this, value);
    }
    void S_SerializableByte(BinaryWriter& writer) override { tableWriteBin(*this, R::weTable(), writer); }
    void S_DeSerializationByte(BinaryReader& reader, WeIdMap* map, int64_t end) override {
        tableReadBin(*this, R::weTable(), reader, map, end);
    }
    void S_SerializableString(std::string& sb, bool isExplain = false) override {
        tableWriteText(*this, R::weTable(), sb, isExplain);
    }
    void S_DeSerializationString(std::span<const std::string> pieces, WeIdMap* map) override {
        tableReadText(*this, R::weTable(), pieces, map);
    }
    void S_DeSerializationString(uint8_t index, std::string_view text, WeIdMap* map) override {
        if (const WeFieldRow* row = R::weTable().row(index)) row->readText(*this, text, map);
    }
    void S_CopyTracked(const WeData& src, bool isCopyNull, WeCopyMap& copied) override {
        if (!dynamic_cast<const R*>(&src)) return;
        if (WeDataPtr self = this->weak_from_this().lock()) copied.emplace(&src, self);
        for (const auto& row : R::weTable().rows) row->copy(*this, src, isCopyNull, copied);
        this->S_DeSerialization();
    }
    std::string_view fullClassName() const override { return R::kFullName; }
    using Base::ToString;
};

// The table-driven bodies, shared by every record class.
void tableClear(WeData& record, const WeFieldTable& table);
void tableDump(const WeData& record, const WeFieldTable& table, std::string& sb);
std::vector<WeDataPtr> tableCollect(const WeData& record, const WeFieldTable& table);
void tableWriteBin(WeData& record, const WeFieldTable& table, BinaryWriter& writer);
void tableReadBin(WeData& record, const WeFieldTable& table, BinaryReader& reader, WeIdMap* map, int64_t end);
void tableWriteText(WeData& record, const WeFieldTable& table, std::string& sb, bool isExplain);
void tableReadText(WeData& record, const WeFieldTable& table, std::span<const std::string> pieces, WeIdMap* map);

} // namespace pellomar
