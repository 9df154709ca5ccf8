// Keyed collections and list helpers: a two-key map, a one-to-one map, duplicate removal, shuffles, a find by
// condition, a sort of an integer-keyed map, and compare-and-assign setters.
#pragma once

#include "platform/base/color.h"
#include "utils/log/log.h"
#include "utils/text/string_extend.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace pellomar {

/// A map with a two-part key, as a map of maps. An inner map stays (also when empty) until its outer key goes.
template <class TKey1, class TKey2, class TValue>
class Dictionary2 {
public:
    using Inner = std::map<TKey2, TValue>;

    /// Throws std::out_of_range "k1不存在" or "k2不存在".
    const TValue& at(const TKey1& key1, const TKey2& key2) const {
        // The one-key lookup throws first when key1 is unknown, so the message tells which part of
        // the key failed. The returned reference points into the map and lasts until that entry is
        // removed or its inner map is replaced.
        const Inner& inner = at(key1);
        auto found = inner.find(key2);
        if (found == inner.end()) throw std::out_of_range("k2不存在");
        return found->second;
    }
    // Both brackets create what they lack: a new key1 gets an inner map, and a value already held
    // under the same pair is overwritten without notice.
    void set(const TKey1& key1, const TKey2& key2, TValue value) { _dic[key1][key2] = std::move(value); }
    const Inner& at(const TKey1& key1) const {
        auto found = _dic.find(key1);
        if (found == _dic.end()) throw std::out_of_range("k1不存在");
        return found->second;
    }
    // Replaces the whole inner map and merges nothing: second keys held under key1 but absent from
    // `inner` are gone.
    void set(const TKey1& key1, Inner inner) { _dic[key1] = std::move(inner); }
    bool ContainsKey(const TKey1& key) const { return _dic.contains(key); }
    bool ContainsKey(const TKey1& key, const TKey2& key2) const {
        auto found = _dic.find(key);
        return found != _dic.end() && found->second.contains(key2);
    }
    std::vector<TKey1> Keys() const {
        std::vector<TKey1> out;
        for (const auto& entry : _dic) out.push_back(entry.first);
        return out;
    }
    // Walks the same map as Keys, so with no change between the two calls, position n here belongs
    // to position n there.
    std::vector<Inner> Values() const {
        std::vector<Inner> out;
        for (const auto& entry : _dic) out.push_back(entry.second);
        return out;
    }
    bool Remove(const TKey1& key) { return _dic.erase(key) > 0; }
    bool Remove(const TKey1& key, const TKey2& key2) {
        auto found = _dic.find(key);
        return found != _dic.end() && found->second.erase(key2) > 0;
    }

private:
    std::map<TKey1, Inner> _dic;
};

/// A one-to-one map readable both ways; no key or value is held twice. Empty keys and values are refused.
template <class TKey, class TValue>
class DictionaryOnly {
public:
    static constexpr std::string_view tag = "DictionaryOnly";

    // Both getters use map::at and throw std::out_of_range for an absent entry, so a caller in
    // doubt asks ContainsKey or ContainsValue first.
    const TValue& getValue(const TKey& key) const { return keyDic.at(key); }
    const TKey& getKey(const TValue& value) const { return valueDic.at(value); }
    // Differs from Set only in the default: Add refuses a key or value already held, Set replaces
    // it.
    bool Add(const TKey& key, const TValue& value, bool isForceAdd = false) { return Set(key, value, isForceAdd); }
    // Keeps the two maps mirror images of each other. A forced pair can push out two old ones:
    // with a-1 and b-2 held, Set(a, 2) drops a-1 through RemoveKey, then b-2 through RemoveValue,
    // and leaves a-2 alone, so the size falls from 2 to 1.
    bool Set(const TKey& key, const TValue& value, bool isForceAdd = true) {
        auto names = [&] {
            return std::make_tuple(std::string(typeid(TKey).name()), std::string(typeid(TValue).name()), isForceAdd);
        };
        auto [keyType, valueType, force] = names();
        if (isEmpty(key)) {
            Log::EF(tag, "DictionaryOnly字典.添加失败.key==null...[{0},{1}]...isForceAdd={2}", keyType, valueType,
                    force);
            return false;
        }
        if (isEmpty(value)) {
            Log::EF(tag, "DictionaryOnly字典.添加失败.value==null....[{0},{1}]...isForceAdd={2}", keyType, valueType,
                    force);
            return false;
        }
        // Without force, both duplicate tests return before anything is changed, so a refused pair
        // leaves the maps as they were. Adding the very pair already held is refused too.
        if (keyDic.contains(key)) {
            if (!isForceAdd) {
                Log::EF(tag, "DictionaryOnly字典.重复添加失败....[{0},{1}]...isForceAdd={2}", keyType, valueType,
                        force);
                return false;
            }
            RemoveKey(key);
        }
        // Tested after RemoveKey, which may already have taken this value out: setting a-1 again
        // by force removes it above, finds no value here and writes the pair anew.
        if (valueDic.contains(value)) {
            if (!isForceAdd) {
                Log::EF(tag, "DictionaryOnly字典.重复添加失败....[{0},{1}]...isForceAdd={2}", keyType, valueType,
                        force);
                return false;
            }
            RemoveValue(value);
        }
        keyDic[key] = value;
        valueDic[value] = key;
        return true;
    }
    bool RemoveKey(const TKey& key) {
        auto found = keyDic.find(key);
        if (found == keyDic.end()) return false;
        // The value side goes first, because found->second lives in the keyDic entry and is gone
        // once that entry is erased.
        valueDic.erase(found->second);
        keyDic.erase(found);
        return true;
    }
    bool RemoveValue(const TValue& value) {
        auto found = valueDic.find(value);
        if (found == valueDic.end()) return false;
        keyDic.erase(found->second);
        valueDic.erase(found);
        return true;
    }
    bool ContainsKey(const TKey& key) const { return !isEmpty(key) && keyDic.contains(key); }
    bool ContainsValue(const TValue& value) const { return !isEmpty(value) && valueDic.contains(value); }
    void Clear() {
        keyDic.clear();
        valueDic.clear();
    }
    size_t size() const { return keyDic.size(); }

private:
    // Chosen at compile time: types with empty() are asked, raw pointers are compared with null,
    // and anything else counts as filled, so a numeric key 0 is accepted.
    template <class T>
    static bool isEmpty(const T& v) {
        if constexpr (requires { v.empty(); }) return v.empty();
        else if constexpr (std::is_pointer_v<T>) return v == nullptr;
        else return false;
    }
    std::map<TKey, TValue> keyDic;
    std::map<TValue, TKey> valueDic;
};

/// Placeholder container with four type parameters and no members.
namespace CS {
template <class A, class B, class C, class D>
class Dictionary3 {};
} // namespace CS

class CLinq {
public:
    /// The first element of each key, in the order the keys first appear.
    template <class K, class V>
    static std::vector<K> S_ClearRepeat(const std::vector<K>& list, const std::function<V(const K&)>& d_filter) {
        // Without a filter the list comes back as a copy, duplicates included.
        if (!d_filter) return list;
        std::vector<K> out;
        // V needs an ordering for the set. The insert reports whether the derived value was new:
        // for 11, 21, 12 filtered by last digit, 21 is dropped and 11, 12 remain.
        std::set<V> seen;
        for (const K& item : list)
            if (seen.insert(d_filter(item)).second) out.push_back(item);
        return out;
    }
    // Entries are visited in ascending key order, so among those with the same derived value the
    // smallest key stays: {1:x, 2:x, 3:y} filtered by value gives {1:x, 3:y}.
    template <class K, class V, class P>
    static std::map<K, V> S_ClearRepeat(const std::map<K, V>& dic,
                                        const std::function<P(const std::pair<const K, V>&)>& d_filter) {
        if (!d_filter) return dic;
        std::map<K, V> out;
        std::set<P> seen;
        for (const auto& pair : dic)
            if (seen.insert(d_filter(pair)).second) out.insert(pair);
        return out;
    }
};

class CToolsExtend {
public:
    /// A uniformly random permutation: each item is inserted at a random position 0 .. current count.
    template <class T>
    static std::vector<T> S_随机排序(const std::vector<T>& list) {
        std::vector<T> out;
        out.reserve(list.size());
        for (const T& item : list) {
            // Relies on Random leaving out its upper bound: the + 1 lets an item also land at the
            // end, and the first item can only get position 0.
            int32_t at = CSTools::Random(0, static_cast<int32_t>(out.size()) + 1);
            out.insert(out.begin() + at, item);
        }
        return out;
    }
    /// `listLength` items drawn without replacement; throws std::out_of_range when the list has fewer.
    template <class T>
    static std::vector<T> S_随机排序2(const std::vector<T>& list0, int32_t listLength) {
        // Checked before any draw, so a failing call returns no partial result. A negative length
        // passes and gives an empty list.
        if (listLength > static_cast<int32_t>(list0.size())) throw std::out_of_range("not enough items to draw");
        std::vector<T> copy = list0, out;
        for (int32_t n = 0; n < listLength; ++n) {
            int32_t at = CSTools::Random(0, static_cast<int32_t>(copy.size()));
            out.push_back(copy[static_cast<size_t>(at)]);
            // Taking the drawn item out of the copy prevents a second draw of the same position;
            // equal items at different positions can still both appear.
            copy.erase(copy.begin() + at);
        }
        return out;
    }
    // Returns the first match, or -1 when none fits or the array is empty. An empty condition
    // throws std::bad_function_call at the first element.
    template <class T>
    static int32_t S_FindIndex(const std::vector<T>& array, const std::function<bool(const T&)>& d_condition) {
        for (size_t n = 0; n < array.size(); ++n)
            if (d_condition(array[n])) return static_cast<int32_t>(n);
        return -1;
    }
    /// The entries in ascending key order (a vector of pairs keeps the order it is given).
    template <class T>
    static std::vector<std::pair<int32_t, T>>& S_字典健值排序(std::vector<std::pair<int32_t, T>>& dic) {
        // Sorts the caller's vector in place and returns that same vector. Being stable, it keeps
        // equal keys in their given order: (2,a), (1,b), (2,c) becomes (1,b), (2,a), (2,c).
        std::stable_sort(dic.begin(), dic.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return dic;
    }
};

/// Compare-and-assign helpers for property setters: true when the value changed.
struct SetPropertyUtilityExt {
    static bool SetColor(Color& currentValue, const Color& newValue) {
        if (currentValue == newValue) return false;
        currentValue = newValue;
        return true;
    }
    template <class T>
    static bool SetClass(std::shared_ptr<T>& currentValue, const std::shared_ptr<T>& newValue) {
        // Compares the objects, not the pointers: when both exist and are equal, the old pointer
        // stays and the new object is not taken over. Exactly one null counts as a change; two
        // nulls do not.
        if ((!currentValue && !newValue) || (currentValue && newValue && *currentValue == *newValue)) return false;
        currentValue = newValue;
        return true;
    }
};

} // namespace pellomar
