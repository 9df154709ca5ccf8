// Descriptors of record classes and their fields: what editors and the code generators read.
#pragma once

#include "utils/records/base_type.h"
#include "utils/records/c_int4.h"

#include <cstdint>
#include <string>
#include <variant>

namespace pellomar {

class CAttribute {
public:
    virtual ~CAttribute() = default;
};

class CIndex : public CAttribute {
public:
    explicit CIndex(uint8_t o_index = 0) : _index(o_index) {}
    int16_t o_index() const { return _index; }
    void S_SetIndex(int16_t index) { _index = index; }

private:
    int16_t _index;
};

class CIndex2 : public CAttribute {
public:
    CIndex2(uint8_t index, uint8_t index2) : o_index(index), o_index2(index2) {}
    uint8_t o_index, o_index2;
};

class CIndex3 : public CIndex2 {
public:
    CIndex3(uint8_t index, uint8_t index2, uint8_t index3) : CIndex2(index, index2), o_index3(index3) {}
    uint8_t o_index3;
};

class CData3 : public CIndex3 {
public:
    CData3(uint8_t ii, uint8_t ii2, uint8_t ii3, std::string tag = {}, const WeType* linkType = nullptr)
        : CIndex3(ii, ii2, ii3), o_linkType(linkType), o_tag(std::move(tag)) {}
    uint64_t o_objId = 0;
    const WeType* o_linkType;
    std::string o_tag;
};

class CIndexTag : public CAttribute {
public:
    CIndexTag(uint8_t index, std::string tag) : o_index(index), o_tag(std::move(tag)) {}
    uint8_t o_index;
    std::string o_tag;
};

class CIndexTag2 : public CAttribute {
public:
    CIndexTag2(uint8_t index, std::string tag, std::string tag2)
        : o_index(index), o_tag(std::move(tag)), o_tag2(std::move(tag2)) {}
    uint8_t o_index;
    uint8_t o_index2 = 0;
    std::string o_tag, o_tag2;
};

class CIndex2Tag : public CAttribute {
public:
    CIndex2Tag(uint8_t index, uint8_t index2, std::string tag)
        : o_index(index), o_index2(index2), o_tag(std::move(tag)) {}
    uint8_t o_index, o_index2;
    std::string o_tag;
};

class CIndex2Tag2 : public CAttribute {
public:
    CIndex2Tag2(uint8_t index, uint8_t index2, std::string tag, std::string tag2)
        : o_index(index), o_index2(index2), o_tag(std::move(tag)), o_tag2(std::move(tag2)) {}
    uint8_t o_index, o_index2;
    std::string o_tag, o_tag2;
};

class CInit4 : public CAttribute {
public:
    CInit4(int32_t a, int32_t b, int32_t c, int32_t d) : o_onlyId(CInt4::Get(a, b, c, d)) {}
    const CInt4* o_onlyId;
};

/// Marks a record class: its type id, tag, linked class and generation type (generators take classes with 0 or more).
class CTitle4 : public CInit4 {
public:
    CTitle4(int32_t a, int32_t b, int32_t c, int32_t d, std::string tag, const WeType* o_linkType, int32_t genType)
        : CInit4(a, b, c, d), o_linkType(o_linkType), o_genType(genType), o_tag(std::move(tag)) {}
    uint64_t o_objId = 0;
    const WeType* o_linkType;
    int32_t o_genType;
    std::string o_tag;
};

class CTag : public CAttribute {
public:
    explicit CTag(std::string tag) : o_tag(std::move(tag)) {}
    std::string o_tag;
};

class CTag2 : public CAttribute {
public:
    CTag2(std::string tag, std::string tag2) : o_tag(std::move(tag)), o_tag2(std::move(tag2)) {}
    std::string o_tag, o_tag2;
};

class CClass {
public:
    explicit CClass(int32_t msgType) : msgType(msgType) {}
    int32_t msgType;
};

/// A field bound: an integer, a float or a text, as the field's code decides.
using FieldBound = std::variant<int32_t, float, std::string>;

/// The description of one record field.
class CField : public CIndex {
public:
    /// The form of generated field tables.
    CField(uint8_t index, const WeType* fieldType, std::string o_chineseName, std::string explain,
           std::string fieldName, EFieldType showType, std::string o_valueMin, std::string o_valueMax,
           const WeType* linkStruct, uint8_t o_sortLayer, const WeType* DeclaringType);
    CField(uint8_t index, std::string chineseName = {}, std::string chineseExplain = {},
           int32_t o_tableColumeMinWidth = 10);
    CField(uint8_t index, EFieldType showType, std::string chineseName = {});
    CField(uint8_t index, std::string chineseName, const WeType* o_rfStruct, std::string chineseExplain = {},
           int32_t o_tableColumeMinWidth = 10);

    /// The trimmed text as a decimal float, or `def` when it does not parse.
    static float Parse(std::string_view value, float def);
    /// The display name, or the field name when there is none.
    std::string ToString() const { return o_chineseName.empty() ? o_fieldName : o_chineseName; }

    std::string o_fieldName;
    std::string o_chineseName;
    std::string o_chineseExplain;
    const WeType* o_fieldType = nullptr;
    E_BaseType e_fieldType = E_BaseType::e020_obj;
    E_BaseType e_fieldSubType = E_BaseType::e020_obj;
    bool e_fieldTypeIsSimpleType = false;
    bool e_fieldSubTypeIsSimpleType = false;
    int32_t o_tableColumeMinWidth = 10;
    FieldBound o_valueMin = int32_t(0);
    FieldBound o_valueMax = int32_t(100);
    EFieldType o_showType = EFieldType::e03_可修改;
    uint8_t o_sortLayer = 0;
    const WeType* o_rfStruct = nullptr;
    const WeType* o_DeclaringType = nullptr;
};

} // namespace pellomar
