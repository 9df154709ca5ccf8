/*
 * Works out which items overlap a moving x range and reports only the changes. setItems builds two
 * indexes over the table, move bisects them for candidates, adds followers and compares the result
 * with the previous set, and clear empties that set. live_ and visible_ describe the same set, one
 * as a sorted list and one as flags, and must change together.
 */
#include "notation/window/node_window.h"

#include <algorithm>
#include <numeric>

namespace pellomar {

void NodeWindow::setItems(std::vector<WindowItem> items) {
    items_ = std::move(items);
    byStart_.resize(items_.size());
    std::iota(byStart_.begin(), byStart_.end(), std::size_t{0});
    std::stable_sort(byStart_.begin(), byStart_.end(),
                     [&](std::size_t a, std::size_t b) { return items_[a].start < items_[b].start; });
    maxEnd_.resize(items_.size());
    float m = -1e30f;
    for (std::size_t i = 0; i < byStart_.size(); ++i) {
        m = std::max(m, items_[byStart_[i]].end);
        maxEnd_[i] = m;
    }
    // The old visible set is dropped without a leave list, so call clear first if its nodes must
    // be given back.
    visible_.assign(items_.size(), 0);
    live_.clear();
    visibleCount_ = 0;
}

void NodeWindow::move(float left, float right, std::vector<std::size_t>& enter, std::vector<std::size_t>& leave) {
    enter.clear();
    leave.clear();
    // Candidates: sorted positions whose start is at most `right` and whose running end reaches `left`.
    const auto firstReaching = std::lower_bound(maxEnd_.begin(), maxEnd_.end(), left) - maxEnd_.begin();
    const auto pastRight = std::upper_bound(byStart_.begin(), byStart_.end(), right,
                                            [&](float r, std::size_t i) { return r < items_[i].start; }) -
                           byStart_.begin();
    std::vector<std::size_t>& now = scratch_;
    now.clear();
    for (auto k = firstReaching; k < pastRight; ++k) {
        // The running end only narrows the search. With items 0 to 100 and 10 to 20 and left = 50,
        // both running ends are 100, so the second item is a candidate and its own end rules it
        // out.
        const std::size_t i = byStart_[static_cast<std::size_t>(k)];
        if (items_[i].end >= left) now.push_back(i);
    }
    const std::size_t inside = now.size();
    // The count is fixed before the loop, so a follower does not bring its own follower in turn.
    for (std::size_t k = 0; k < inside; ++k) {
        const int f = items_[now[k]].follower;
        if (f >= 0 && static_cast<std::size_t>(f) < items_.size()) now.push_back(static_cast<std::size_t>(f));
    }
    // A follower may already be inside, and the binary search below needs sorted numbers.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    for (std::size_t i : live_)
        if (!std::binary_search(now.begin(), now.end(), i)) {
            leave.push_back(i);
            visible_[i] = 0;
        }
    for (std::size_t i : now)
        if (!visible_[i]) {
            enter.push_back(i);
            visible_[i] = 1;
        }
    std::sort(leave.begin(), leave.end());
    live_.swap(now);
    visibleCount_ = live_.size();
}

void NodeWindow::clear(std::vector<std::size_t>& leave) {
    leave = live_;
    for (std::size_t i : live_) visible_[i] = 0;
    live_.clear();
    visibleCount_ = 0;
}

} // namespace pellomar
