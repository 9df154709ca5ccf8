// A set that keeps its elements in insertion order and can move one to the end: a linked list of the elements and
// a map from each element to its place in the list.
#pragma once

#include <functional>
#include <list>
#include <unordered_map>

namespace pellomar {

enum class AddType { NO_CHANGE = 0, ADDED = 1, MOVED = 2 };

template <class T, class Hash = std::hash<T>, class Equal = std::equal_to<T>>
class LinkedSet {
public:
    LinkedSet() = default;
    explicit LinkedSet(Equal equal) : map_(0, Hash(), equal) {}

    bool Contains(const T& t) const { return map_.count(t) > 0; }
    /// Appends; false when it is there already.
    bool Add(const T& t) {
        if (Contains(t)) return false;
        map_.emplace(t, list_.insert(list_.end(), t));
        return true;
    }
    /// False when it is not there.
    bool Remove(const T& t) {
        auto it = map_.find(t);
        if (it == map_.end()) return false;
        list_.erase(it->second);
        map_.erase(it);
        return true;
    }
    void Clear() {
        list_.clear();
        map_.clear();
    }
    template <class Range>
    void ExceptWith(const Range& others) {
        for (const T& t : others) Remove(t);
    }
    /// Makes `t` the last element.
    AddType AddOrMoveToEnd(const T& t) {
        auto it = map_.find(t);
        if (it == map_.end()) {
            Add(t);
            return AddType::ADDED;
        }
        if (map_.key_eq()(list_.back(), t)) return AddType::NO_CHANGE;
        list_.splice(list_.end(), list_, it->second);
        return AddType::MOVED;
    }
    std::size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    std::list<T> list_;
    std::unordered_map<T, typename std::list<T>::iterator, Hash, Equal> map_;
};

} // namespace pellomar
