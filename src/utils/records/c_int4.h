// Four-part ids a.b.c.d: the type ids of record classes and the keys of numbered asset files.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace pellomar {

/// How wide the parts of an id are; decides its byte form.
enum class ELengthType : int32_t { e00_null = 0, e04_byte4 = 4, e10_short4 = 10, e12_int8 = 12 };

/// An interned id: equal parts are the same instance, held by plain pointers for the life of the process.
/// An absent id is a null pointer; `CInt4::zero` is 0_0_0_0.
class CInt4 {
public:
    static constexpr int64_t c_byteMax1 = 256;
    static constexpr int64_t c_byteMax2 = 65536;
    static constexpr int64_t c_byteMax3 = 16777216;
    static constexpr int64_t c_intMax1 = 65536;
    static constexpr int64_t c_intMax2 = 4294967296LL;
    static constexpr int64_t c_intMax3 = 281474976710656LL;
    static constexpr int32_t c_ushortMax = 32768;

    static const CInt4* const zero;
    static const CInt4* const minValue;
    static const CInt4* const maxValue;
    /// Gives an instance its display name; unset unless the app sets it.
    static std::function<std::string(const CInt4&)> d_GetNameEvent;

    static const CInt4* Get(int32_t aa, int32_t bb, int32_t cc, int32_t dd, bool isShowErrorLog = false);
    static const CInt4* Get(std::span<const int32_t> array, bool isShowErrorLog = false);
    static const CInt4* Get(std::span<const int32_t> array, ELengthType lengthType);
    static const CInt4* Get(std::string_view name, bool isShowErrorLog = false);
    static const CInt4* Get(int64_t id, bool isShowErrorLog = false);
    /// Makes `name` an alias of `onlyPath`.
    static const CInt4* S_Register(std::string_view name, const CInt4* onlyPath);

    static bool S_IsStandardBytes(std::span<const int32_t> array, bool isShowErrorLog);
    static bool S_IsStandardInt4(std::span<const int32_t> array, bool isShowErrorLog);
    static bool S_RangeIsError(int64_t value, int64_t min, int64_t max) { return value < min || value > max; }

    int32_t a() const { return _array[0]; }
    int32_t b() const { return _array[1]; }
    int32_t c() const { return _array[2]; }
    int32_t d() const { return _array[3]; }
    const std::array<int32_t, 4>& array() const { return _array; }
    int64_t o_id() const { return _id; }
    ELengthType o_lengthType() const { return _lengthType; }

    const std::string& o_name() const;
    /// "a_b_c_d", cached.
    const std::string& ToString() const;
    std::string ToString(std::string_view ss) const;
    /// "a,b,c,d".
    std::string ToString0() const { return ToString(","); }

    bool Equals(const CInt4* other) const { return other && other->_array == _array; }
    int32_t GetHashCode() const;

    CInt4(const CInt4&) = delete;
    CInt4& operator=(const CInt4&) = delete;

private:
    CInt4(const std::array<int32_t, 4>& parts, ELengthType lengthType);
    friend struct CInt4Table;

    std::array<int32_t, 4> _array;
    int64_t _id = 0;
    ELengthType _lengthType;
    mutable std::string _toString;
    mutable std::string _name;
};

/// Equality of possibly absent ids: two absent ids are equal, an absent and a present one are not.
inline bool sameId(const CInt4* x, const CInt4* y) {
    if (!x || !y) return x == y;
    return x->array() == y->array();
}

struct C_Int4_mm {
    /// True for an absent id or 0_0_0_0.
    static bool isNull(const CInt4* nn) { return !nn || nn->array() == std::array<int32_t, 4>{0, 0, 0, 0}; }
};

} // namespace pellomar
