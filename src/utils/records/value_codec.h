// How one value of each supported C++ type is cleared, copied, dumped and written in both record forms.
#pragma once

#include "utils/records/we_data.h"

#include <charconv>
#include <list>
#include <map>
#include <type_traits>

namespace pellomar {

/// A value text that does not parse as the field's type; the record readers then leave the field empty.
class ValueParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Locale-independent number texts of the record text form.
void appendNumberText(std::string& sb, double value, bool isFloat);
template <class T>
void appendNumberText(std::string& sb, T value) {
    if constexpr (std::is_floating_point_v<T>) appendNumberText(sb, static_cast<double>(value), sizeof(T) == 4);
    else sb += std::to_string(value);
}

/// Parses a decimal number: surrounding white space and a leading sign are allowed. Throws ValueParseError.
template <class T>
T parseNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T out{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size())
        throw ValueParseError("not a number: " + std::string(text));
    return out;
}

/// Splits at "," and the full-width comma, keeping empty pieces.
std::vector<std::string_view> splitCommas(std::string_view text);
/// Splits at "+" and "@", keeping empty pieces.
std::vector<std::string_view> splitArrays(std::string_view text);
/// The one-field token separators of the text form: "=", ";", tab, LF, CR LF, "/" and space; empty tokens dropped.
std::vector<std::string_view> splitTokens(std::string_view text);

/// The text of a record inside another record's dump: its tag and serialisation id, so cycles print finitely.
std::string recordMention(const WeData* record);

template <class T, class = void>
struct WeCodec; // primary: unsupported field type

/// Shared parts of the plain scalar codecs.
template <class T, E_BaseType Code>
struct ScalarCodec {
    static constexpr E_BaseType code = Code;
    static constexpr E_BaseType subCode = E_BaseType::e020_obj;
    static bool present(const T& v, std::string_view) { return v != T{}; }
    static void clear(T& v) { v = T{}; }
    static void copy(T& dst, const T& src, bool, WeCopyMap&) { dst = src; }
    static void collect(const T&, std::vector<WeDataPtr>&) {}
    static std::any get(const T& v) { return v; }
    static void set(T& v, const std::any& value) { v = std::any_cast<T>(value); }
};

template <class T>
constexpr E_BaseType scalarCode() {
    if constexpr (std::is_same_v<T, bool>) return E_BaseType::e001_bool;
    else if constexpr (std::is_same_v<T, int8_t>) return E_BaseType::e002_sbyte;
    else if constexpr (std::is_same_v<T, uint8_t>) return E_BaseType::e003_byte;
    else if constexpr (std::is_same_v<T, int16_t>) return E_BaseType::e004_short;
    else if constexpr (std::is_same_v<T, uint16_t>) return E_BaseType::e005_ushort;
    else if constexpr (std::is_same_v<T, int32_t>) return E_BaseType::e006_int;
    else if constexpr (std::is_same_v<T, uint32_t>) return E_BaseType::e007_uint;
    else if constexpr (std::is_same_v<T, float>) return E_BaseType::e008_float;
    else if constexpr (std::is_same_v<T, double>) return E_BaseType::e009_double;
    else if constexpr (std::is_same_v<T, int64_t>) return E_BaseType::e010_long;
    else if constexpr (std::is_same_v<T, uint64_t>) return E_BaseType::e011_ulong;
    else return E_BaseType::e020_obj;
}

/// Numbers and flags.
template <class T>
requires(std::is_arithmetic_v<T>&& scalarCode<T>() != E_BaseType::e020_obj) struct WeCodec<T>
    : ScalarCodec<T, scalarCode<T>()> {
    static void writeBin(BinaryWriter& w, const T& v, std::string_view) {
        if constexpr (std::is_same_v<T, int8_t>) return; // signed bytes have no encoding
        else w.Write(v);
    }
    static void readBin(BinaryReader& r, T& v, WeIdMap*, std::string_view) {
        if constexpr (std::is_same_v<T, bool>) v = r.ReadBoolean();
        else if constexpr (std::is_same_v<T, int8_t>) v = 0;
        else if constexpr (std::is_same_v<T, uint8_t>) v = r.ReadByte();
        else if constexpr (std::is_same_v<T, int16_t>) v = r.ReadInt16();
        else if constexpr (std::is_same_v<T, uint16_t>) v = r.ReadUInt16();
        else if constexpr (std::is_same_v<T, int32_t>) v = r.ReadInt32();
        else if constexpr (std::is_same_v<T, uint32_t>) v = r.ReadUInt32();
        else if constexpr (std::is_same_v<T, float>) v = r.ReadFloat();
        else if constexpr (std::is_same_v<T, double>) v = r.ReadDouble();
        else if constexpr (std::is_same_v<T, int64_t>) v = r.ReadInt64();
        else v = r.ReadUInt64();
    }
    static void writeText(std::string& sb, const T& v, std::string_view) {
        if constexpr (std::is_same_v<T, bool>) sb += v ? "1" : "0";
        else if constexpr (std::is_same_v<T, int8_t>) return;
        else appendNumberText(sb, v);
    }
    static void readText(std::string_view text, T& v, WeIdMap*, std::string_view) {
        if constexpr (std::is_same_v<T, bool>) v = text == "1";
        else if constexpr (std::is_same_v<T, int8_t>) v = 0;
        else v = parseNumber<T>(text);
    }
    static void dump(std::string& sb, const T& v) {
        if constexpr (std::is_same_v<T, bool>) sb += v ? "True" : "False";
        else appendNumberText(sb, v);
    }
};

template <>
struct WeCodec<std::string> : ScalarCodec<std::string, E_BaseType::e012_string> {
    static bool present(const std::string& v, std::string_view) { return !v.empty(); }
    static void writeBin(BinaryWriter& w, const std::string& v, std::string_view) { w.Write(v); }
    static void readBin(BinaryReader& r, std::string& v, WeIdMap*, std::string_view) { v = r.ReadString(); }
    static void writeText(std::string& sb, const std::string& v, std::string_view) { sb += v; }
    static void readText(std::string_view text, std::string& v, WeIdMap*, std::string_view);
    static void dump(std::string& sb, const std::string& v) { sb += v; }
};

template <>
struct WeCodec<const CInt4*> : ScalarCodec<const CInt4*, E_BaseType::e014_Int4> {
    static bool present(const CInt4* v, std::string_view) { return !C_Int4_mm::isNull(v); }
    static void clear(const CInt4*& v) { v = CInt4::zero; }
    static void writeBin(BinaryWriter& w, const CInt4* v, std::string_view) { w.Write(v); }
    static void readBin(BinaryReader& r, const CInt4*& v, WeIdMap*, std::string_view) { v = r.ReadCInt4(); }
    static void writeText(std::string& sb, const CInt4* v, std::string_view);
    static void readText(std::string_view text, const CInt4*& v, WeIdMap*, std::string_view) { v = CInt4::Get(text); }
    static void dump(std::string& sb, const CInt4* v) { sb += v ? v->ToString() : std::string("null"); }
};

/// Enumerations: 16 bits in the byte form; read back from text only in 0..255.
template <class T>
requires std::is_enum_v<T>
struct WeCodec<T> : ScalarCodec<T, E_BaseType::e017_Enum> {
    static void writeBin(BinaryWriter& w, const T& v, std::string_view) { w.Write(static_cast<int16_t>(v)); }
    static void readBin(BinaryReader& r, T& v, WeIdMap*, std::string_view) { v = static_cast<T>(r.ReadInt16()); }
    static void writeText(std::string& sb, const T& v, std::string_view) {
        sb += std::to_string(static_cast<int16_t>(v));
    }
    static void readText(std::string_view text, T& v, WeIdMap*, std::string_view) {
        v = static_cast<T>(parseNumber<uint8_t>(text));
    }
    static void dump(std::string& sb, const T& v) { sb += std::to_string(static_cast<int64_t>(v)); }
    static std::any get(const T& v) { return static_cast<int32_t>(v); }
    static void set(T& v, const std::any& value) {
        if (value.type() == typeid(T)) v = std::any_cast<T>(value);
        else v = static_cast<T>(std::any_cast<int32_t>(value));
    }
};

/// References to records: the serialisation id of the target in both forms.
template <class R>
requires std::is_base_of_v<WeData, R>
struct WeCodec<std::shared_ptr<R>> : ScalarCodec<std::shared_ptr<R>, E_BaseType::e021_weData> {
    using P = std::shared_ptr<R>;
    static bool present(const P& v, std::string_view) { return v != nullptr; }
    static void writeBin(BinaryWriter& w, const P& v, std::string_view) { w.Write(v ? v->m_SerializableId : 0); }
    static void readBin(BinaryReader& r, P& v, WeIdMap* map, std::string_view) { v = lookup(r.ReadInt32(), map); }
    static void writeText(std::string& sb, const P& v, std::string_view) {
        sb += std::to_string(v ? v->m_SerializableId : 0);
    }
    static void readText(std::string_view text, P& v, WeIdMap* map, std::string_view) {
        v = lookup(parseNumber<int32_t>(text), map);
    }
    static void copy(P& dst, const P& src, bool isCopyNull, WeCopyMap& copied) {
        if (!src) {
            if (isCopyNull) dst = nullptr;
            return;
        }
        dst = std::dynamic_pointer_cast<R>(deepCopy(*src, copied));
    }
    static void collect(const P& v, std::vector<WeDataPtr>& out) {
        if (v) out.push_back(v);
    }
    static void dump(std::string& sb, const P& v) { sb += recordMention(v.get()); }
    static std::any get(const P& v) { return WeDataPtr(v); }
    static void set(P& v, const std::any& value) {
        if (value.type() == typeid(P)) v = std::any_cast<P>(value);
        else v = std::dynamic_pointer_cast<R>(std::any_cast<WeDataPtr>(value));
    }
    static P lookup(int32_t id, WeIdMap* map) {
        if (!map) return nullptr;
        auto found = map->find(id);
        return found == map->end() ? nullptr : std::dynamic_pointer_cast<R>(found->second);
    }
    /// A copy of `src` made once per deep copy, however often it is reached.
    static WeDataPtr deepCopy(const WeData& src, WeCopyMap& copied) {
        if (auto found = copied.find(&src); found != copied.end()) return found->second;
        WeDataPtr made = src.S_GetNewObj();
        if (!made) return nullptr;
        copied.emplace(&src, made);
        made->S_CopyTracked(src, false, copied);
        return made;
    }
};

/// Values served by a registered custom serialiser (vectors and the like).
template <class T>
requires requires { WeCustomName<T>::value; }
struct WeCodec<T> : ScalarCodec<T, E_BaseType::e022_weCustomType> {
    static WeCustomType* serialiser(std::string_view name) {
        return CBaseType::S_GetWeCustomType(name.empty() ? WeCustomName<T>::value : name);
    }
    static bool present(const T&, std::string_view name) { return serialiser(name) != nullptr; }
    static void writeBin(BinaryWriter& w, const T& v, std::string_view name) {
        if (auto* s = serialiser(name)) s->S_WriteByteObj(w, std::any(v));
    }
    static void readBin(BinaryReader& r, T& v, WeIdMap*, std::string_view name) {
        if (auto* s = serialiser(name)) {
            std::any value = s->S_ReadByteObj(r);
            if (value.type() == typeid(T)) v = std::any_cast<T>(value);
        }
    }
    static void writeText(std::string& sb, const T& v, std::string_view name) {
        if (auto* s = serialiser(name)) s->S_WriteStringObj(sb, std::any(v));
    }
    static void readText(std::string_view text, T& v, WeIdMap*, std::string_view name) {
        if (auto* s = serialiser(name)) {
            std::any value = s->S_ReadStringObj(text);
            if (value.type() == typeid(T)) v = std::any_cast<T>(value);
        }
    }
    static void dump(std::string& sb, const T& v) {
        if (auto* s = serialiser({})) s->S_WriteStringObj(sb, std::any(v));
    }
};

/// The shared array head: count, element code, body length. Refuses counts the remaining bytes cannot hold.
struct ArrayHead {
    int32_t count = 0;
    uint32_t bodyEnd = 0;
};
void writeArrayHead(BinaryWriter& w, int32_t count, E_BaseType code);
ArrayHead readArrayHead(BinaryReader& r, E_BaseType expected);
void arrayCountMismatch(int32_t declared, int32_t written);
void dumpArray(std::string& sb, size_t size, const std::function<void(size_t)>& element);

/// What arrays and arrays of arrays share. The byte form is the array head with the elements' code and then the
/// elements; the text form is each element followed by `separator`, split back by `split`.
template <class V, class Elem, E_BaseType elementCode, char separator,
          std::vector<std::string_view> (*split)(std::string_view)>
struct WeSequenceCodec {
    static constexpr E_BaseType subCode = elementCode;
    static bool present(const V& v, std::string_view) { return !v.empty(); }
    static void clear(V& v) { v.clear(); }
    static void writeBin(BinaryWriter& w, const V& v, std::string_view name) {
        if (v.empty()) {
            w.Write(int32_t(0));
            return;
        }
        writeArrayHead(w, static_cast<int32_t>(v.size()), subCode);
        uint32_t head = w.offect() - 4;
        for (const auto& item : v) Elem::writeBin(w, item, name);
        w.S_WriterByteEnd(head);
    }
    static void readBin(BinaryReader& r, V& v, WeIdMap* map, std::string_view name) {
        v.clear();
        ArrayHead head = readArrayHead(r, subCode);
        if (head.count == 0) return;
        v.resize(static_cast<size_t>(head.count));
        for (size_t n = 0; n < v.size() && r.offect < head.bodyEnd; ++n) Elem::readBin(r, v[n], map, name);
    }
    static void writeText(std::string& sb, const V& v, std::string_view name) {
        for (const auto& item : v) {
            Elem::writeText(sb, item, name);
            sb += separator;
        }
    }
    static void readText(std::string_view text, V& v, WeIdMap* map, std::string_view name) {
        auto pieces = split(text);
        V out(pieces.empty() ? 0 : pieces.size() - 1);
        for (size_t n = 0; n < out.size(); ++n) Elem::readText(pieces[n], out[n], map, name);
        v = std::move(out);
    }
    static void copy(V& dst, const V& src, bool isCopyNull, WeCopyMap& copied) {
        if (src.empty()) {
            if (isCopyNull) dst.clear();
            return;
        }
        V out(src.size());
        for (size_t n = 0; n < src.size(); ++n) Elem::copy(out[n], src[n], true, copied);
        dst = std::move(out);
    }
    static void collect(const V& v, std::vector<WeDataPtr>& out) {
        for (const auto& item : v) Elem::collect(item, out);
    }
    static void dump(std::string& sb, const V& v) {
        dumpArray(sb, v.size(), [&](size_t n) { Elem::dump(sb, v[n]); });
    }
    static std::any get(const V& v) { return v; }
    static void set(V& v, const std::any& value) { v = std::any_cast<V>(value); }
};

/// One-dimensional arrays of any supported element.
template <class T>
struct WeCodec<std::vector<T>> : WeSequenceCodec<std::vector<T>, WeCodec<T>, WeCodec<T>::code, ',', splitCommas> {
    static constexpr E_BaseType code = E_BaseType::e018_array;
};

/// Arrays of arrays: the outer head, then each inner array in the array layout.
template <class T>
struct WeCodec<std::vector<std::vector<T>>>
    : WeSequenceCodec<std::vector<std::vector<T>>, WeCodec<std::vector<T>>, WeCodec<T>::code, '+', splitArrays> {
    static constexpr E_BaseType code = E_BaseType::e019_arrayArray;
};

/// Lists: four zero bytes in the byte form; an array in the text form.
template <class T>
struct WeCodec<std::list<T>> {
    using V = std::list<T>;
    using E = WeCodec<T>;
    static constexpr E_BaseType code = E_BaseType::e026_list;
    static constexpr E_BaseType subCode = E::code;
    static bool present(const V& v, std::string_view) { return !v.empty(); }
    static void clear(V& v) { v.clear(); }
    static void writeBin(BinaryWriter& w, const V&, std::string_view) { w.Write(int32_t(0)); }
    static void readBin(BinaryReader& r, V&, WeIdMap*, std::string_view) { r.ReadInt32(); }
    static void writeText(std::string& sb, const V& v, std::string_view name) {
        for (const T& item : v) {
            E::writeText(sb, item, name);
            sb += ',';
        }
    }
    static void readText(std::string_view text, V& v, WeIdMap* map, std::string_view name) {
        std::vector<T> items;
        WeCodec<std::vector<T>>::readText(text, items, map, name);
        v.assign(items.begin(), items.end());
    }
    static void copy(V& dst, const V& src, bool, WeCopyMap& copied) {
        V out;
        for (const T& item : src) E::copy(out.emplace_back(), item, true, copied);
        dst = std::move(out);
    }
    static void collect(const V& v, std::vector<WeDataPtr>& out) {
        for (const T& item : v) E::collect(item, out);
    }
    static void dump(std::string& sb, const V& v) {
        std::vector<const T*> items;
        for (const T& item : v) items.push_back(&item);
        dumpArray(sb, items.size(), [&](size_t n) { E::dump(sb, *items[n]); });
    }
    static std::any get(const V& v) { return v; }
    static void set(V& v, const std::any& value) { v = std::any_cast<V>(value); }
};

void mapHasNoText();

/// Maps: four zero bytes in the byte form and no text.
template <class K, class T>
struct WeCodec<std::map<K, T>> {
    using V = std::map<K, T>;
    static constexpr E_BaseType code = E_BaseType::e037_dic;
    static constexpr E_BaseType subCode = E_BaseType::e020_obj;
    static bool present(const V& v, std::string_view) { return !v.empty(); }
    static void clear(V& v) { v.clear(); }
    static void writeBin(BinaryWriter& w, const V&, std::string_view) { w.Write(int32_t(0)); }
    static void readBin(BinaryReader& r, V&, WeIdMap*, std::string_view) { r.ReadInt32(); }
    static void writeText(std::string&, const V&, std::string_view) { mapHasNoText(); }
    static void readText(std::string_view, V&, WeIdMap*, std::string_view) {}
    static void copy(V& dst, const V& src, bool, WeCopyMap& copied) {
        V out;
        for (const auto& [key, item] : src) WeCodec<T>::copy(out[key], item, true, copied);
        dst = std::move(out);
    }
    static void collect(const V& v, std::vector<WeDataPtr>& out) {
        for (const auto& entry : v) WeCodec<T>::collect(entry.second, out);
    }
    static void dump(std::string& sb, const V& v) { sb += "[" + std::to_string(v.size()) + "]"; }
    static std::any get(const V& v) { return v; }
    static void set(V& v, const std::any& value) { v = std::any_cast<V>(value); }
};

} // namespace pellomar
