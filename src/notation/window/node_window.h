// The window of visible nodes: a table of items (measures, beats, lyrics, chord names, span marks), each with its
// kind and the x range it covers, and the set of them that is drawn now. Moving the window says which items to make
// and which to give back, so a score of any length keeps only what is on screen alive.
#pragma once

#include <cstddef>
#include <vector>

namespace pellomar {

struct WindowItem {
    int kind = 0;
    /// Index of the record within its kind (and track).
    int index = 0;
    int track = 0;
    float start = 0, end = 0;
    /// The item (its number in the table) drawn whenever this one is: a beat brings the next one, so that one beat
    /// past the right edge is always made. -1: none.
    int follower = -1;
};

class NodeWindow {
public:
    /// Replaces the table; every item is out of the window afterwards.
    void setItems(std::vector<WindowItem> items);
    const std::vector<WindowItem>& items() const { return items_; }

    /// Moves the window to [left, right]: `enter` lists the items that became visible, `leave` those that no
    /// longer are (item numbers in the table), each in table order. Items touching the window count as inside, and
    /// so do the followers of those inside.
    void move(float left, float right, std::vector<std::size_t>& enter, std::vector<std::size_t>& leave);
    /// Every item leaves; `leave` lists those that were visible.
    void clear(std::vector<std::size_t>& leave);

    bool isVisible(std::size_t item) const { return item < visible_.size() && visible_[item]; }
    std::size_t visibleCount() const { return visibleCount_; }
    /// The items inside the window now, in table order.
    const std::vector<std::size_t>& visibleItems() const { return live_; }

private:
    std::vector<WindowItem> items_;
    // Items sorted by start, and the largest end up to each of them, to find the visible ones by bisection.
    std::vector<std::size_t> byStart_;
    std::vector<float> maxEnd_;
    std::vector<char> visible_;
    std::vector<std::size_t> live_, scratch_;
    std::size_t visibleCount_ = 0;
};

} // namespace pellomar
