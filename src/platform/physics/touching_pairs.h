// The pairs of colliders that touched at the last step, found by their two colliders in either order. Many
// overlapping triggers (a trail of them) make thousands of pairs, and looking each one up in the list made a step
// grow with their square.
#pragma once

#include <map>
#include <utility>
#include <vector>

namespace pellomar {

/// Over a list of pairs whose `a` and `b` hold colliders (and test false once one is gone); the list must not change
/// while the index is used.
template <class Pair>
class TouchingPairs {
public:
    explicit TouchingPairs(std::vector<Pair>& pairs) {
        for (Pair& p : pairs)
            if (p.a && p.b) byColliders_.emplace(key(p.a.get(), p.b.get()), &p);
    }

    /// The pair of these two colliders, or null.
    Pair* find(const void* a, const void* b) const {
        const auto it = byColliders_.find(key(a, b));
        return it == byColliders_.end() ? nullptr : it->second;
    }

private:
    static std::pair<const void*, const void*> key(const void* a, const void* b) {
        return std::less<const void*>{}(a, b) ? std::pair{a, b} : std::pair{b, a};
    }

    std::map<std::pair<const void*, const void*>, Pair*> byColliders_;
};

} // namespace pellomar
