#include "utils/records/c_int4.h"

#include "utils/log/log.h"

#include <charconv>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pellomar {

namespace {
constexpr std::string_view kTag = "CInt4";

std::string joinParts(std::span<const int32_t> array) {
    if (array.empty()) return "null";
    std::string out;
    for (size_t n = 0; n < array.size(); ++n) out += (n ? ",_" : "") + std::to_string(array[n]);
    return out;
}

bool parseInt32(std::string_view text, int32_t& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
} // namespace

/// The process-wide interning tables; created on first use, never emptied.
struct CInt4Table {
    std::map<std::array<int32_t, 4>, std::unique_ptr<CInt4>> byParts;
    std::unordered_map<int64_t, const CInt4*> byId;
    std::unordered_map<std::string, const CInt4*> byName;

    static CInt4Table& get() {
        static CInt4Table table;
        return table;
    }

    const CInt4* intern(const std::array<int32_t, 4>& parts, ELengthType lengthType) {
        auto found = byParts.find(parts);
        if (found != byParts.end()) return found->second.get();
        auto* made = new CInt4(parts, lengthType);
        byParts.emplace(parts, std::unique_ptr<CInt4>(made));
        if (lengthType == ELengthType::e04_byte4 || lengthType == ELengthType::e10_short4) byId[made->_id] = made;
        return made;
    }
};

std::function<std::string(const CInt4&)> CInt4::d_GetNameEvent;

const CInt4* const CInt4::zero = CInt4Table::get().intern({0, 0, 0, 0}, ELengthType::e00_null);
const CInt4* const CInt4::minValue = CInt4Table::get().intern({-32768, 0, 0, 0}, ELengthType::e10_short4);
const CInt4* const CInt4::maxValue = CInt4Table::get().intern({32768, 65536, 65536, 65536}, ELengthType::e10_short4);

CInt4::CInt4(const std::array<int32_t, 4>& parts, ELengthType lengthType) : _array(parts), _lengthType(lengthType) {
    auto [a, b, c, d] = parts;
    switch (lengthType) {
    case ELengthType::e04_byte4: {
        uint32_t packed = static_cast<uint32_t>(a) * 16777216u + static_cast<uint32_t>(b) * 65536u +
                          static_cast<uint32_t>(c) * 256u + static_cast<uint32_t>(d);
        _id = static_cast<int32_t>(packed);
        break;
    }
    case ELengthType::e10_short4: {
        int64_t x = static_cast<int32_t>(static_cast<uint32_t>(c) * 65536u);
        uint64_t packed = static_cast<uint64_t>(static_cast<int64_t>(a)) * 281474976710656ull +
                          static_cast<uint64_t>(static_cast<int64_t>(b)) * 4294967296ull + static_cast<uint64_t>(x) +
                          static_cast<uint64_t>(static_cast<int64_t>(d));
        _id = static_cast<int64_t>(packed);
        break;
    }
    default: _id = 0;
    }
}

bool CInt4::S_IsStandardBytes(std::span<const int32_t> array, bool isShowErrorLog) {
    static constexpr const char* texts[4] = {"超级错误.___{0}.____.a.越界", "超级错误.____{0}.____.b.越界",
                                             "超级错误.____{0}.____.c.越界", "超级错误.____{0}.____.d.越界"};
    for (int n = 0; n < 4; ++n) {
        if (array[n] < 0 || array[n] > 255) {
            if (isShowErrorLog) Log::EF(kTag, texts[n], joinParts(array.first(4)));
            return false;
        }
    }
    return true;
}

bool CInt4::S_IsStandardInt4(std::span<const int32_t> array, bool isShowErrorLog) {
    static constexpr const char* texts[4] = {"超级错误.___{0}.____.a.越界", "超级错误.____{0}.____.b.越界",
                                             "超级错误.____{0}.____.c.越界", "超级错误.____{0}.____.d.越界"};
    for (int n = 0; n < 4; ++n) {
        bool bad = n == 0 ? S_RangeIsError(array[0], -32768, 32767) : S_RangeIsError(array[n], 0, 65535);
        if (bad) {
            if (isShowErrorLog) Log::EF(kTag, texts[n], joinParts(array.first(4)));
            return false;
        }
    }
    return true;
}

const CInt4* CInt4::Get(int32_t aa, int32_t bb, int32_t cc, int32_t dd, bool isShowErrorLog) {
    const int32_t parts[4] = {aa, bb, cc, dd};
    return Get(std::span<const int32_t>(parts), isShowErrorLog);
}

const CInt4* CInt4::Get(std::span<const int32_t> array, bool isShowErrorLog) {
    if (array.size() < 4) {
        if (isShowErrorLog) Log::EF(kTag, "C_Int4转化出错____int[] int4长度不够_____.{0}", joinParts(array));
        return zero;
    }
    ELengthType type = ELengthType::e12_int8;
    if (S_IsStandardBytes(array, isShowErrorLog)) type = ELengthType::e04_byte4;
    else if (S_IsStandardInt4(array, isShowErrorLog)) type = ELengthType::e10_short4;
    return Get(array, type);
}

const CInt4* CInt4::Get(std::span<const int32_t> array, ELengthType lengthType) {
    return CInt4Table::get().intern({array[0], array[1], array[2], array[3]}, lengthType);
}

const CInt4* CInt4::Get(std::string_view name, bool isShowErrorLog) {
    auto& table = CInt4Table::get();
    std::string key(name);
    if (auto found = table.byName.find(key); found != table.byName.end()) return found->second;
    std::vector<std::string_view> pieces;
    size_t start = 0;
    auto isSeparator = [&](size_t at, size_t& width) {
        char c = name[at];
        if (c == ',' || c == '_' || c == '.' || c == ' ') {
            width = 1;
            return true;
        }
        if (name.compare(at, 3, "，") == 0) {
            width = 3;
            return true;
        }
        return false;
    };
    size_t at = 0;
    while (at < name.size()) {
        size_t width = 0;
        if (isSeparator(at, width)) {
            if (at > start) pieces.push_back(name.substr(start, at - start));
            at += width;
            start = at;
        } else {
            ++at;
        }
    }
    if (start < name.size()) pieces.push_back(name.substr(start));
    if (pieces.size() < 4) return zero;
    int32_t parts[4];
    for (int n = 0; n < 4; ++n)
        if (!parseInt32(pieces[n], parts[n])) return zero;
    const CInt4* id = Get(std::span<const int32_t>(parts), isShowErrorLog);
    table.byName[key] = id;
    return id;
}

const CInt4* CInt4::Get(int64_t id, bool isShowErrorLog) {
    auto& table = CInt4Table::get();
    if (auto found = table.byId.find(id); found != table.byId.end()) return found->second;
    int64_t d1 = 16777216, d2 = 65536, d3 = 256;
    if (id >= 65536) {
        d1 = c_intMax3;
        d2 = c_intMax2;
        d3 = c_intMax1;
    }
    int32_t parts[4] = {static_cast<int32_t>(id / d1), static_cast<int32_t>((id % d1) / d2),
                        static_cast<int32_t>((id % d2) / d3), static_cast<int32_t>(id % d3)};
    return Get(std::span<const int32_t>(parts), isShowErrorLog);
}

const CInt4* CInt4::S_Register(std::string_view name, const CInt4* onlyPath) {
    CInt4Table::get().byName[std::string(name)] = onlyPath;
    return onlyPath;
}

const std::string& CInt4::o_name() const {
    if (!_name.empty()) return _name;
    if (d_GetNameEvent) {
        _name = d_GetNameEvent(*this);
        CInt4Table::get().byName[_name] = this;
        return _name;
    }
    _name = "null";
    return _name;
}

const std::string& CInt4::ToString() const {
    if (_toString.empty()) _toString = ToString("_");
    return _toString;
}

std::string CInt4::ToString(std::string_view ss) const {
    std::string out = std::to_string(_array[0]);
    for (int n = 1; n < 4; ++n) {
        out += ss;
        out += std::to_string(_array[n]);
    }
    return out;
}

int32_t CInt4::GetHashCode() const {
    if (_id < 65535) return static_cast<int32_t>(_id);
    return static_cast<int32_t>(std::hash<const void*>{}(this));
}

} // namespace pellomar
