// Multicast events: `Event<int> onScore;` ... `onScore.add(bind(this, &Panel::show));` ... `onScore(10);`
#pragma once

#include "platform/base/callback.h"

#include <vector>

namespace pellomar {

template <class... Args>
class Event {
public:
    using Handler = Callback<void(Args...)>;

    /// Adds a handler; adding one that is already there does nothing.
    void add(Handler handler) {
        for (auto& h : handlers_)
            if (h == handler) return;
        handlers_.push_back(std::move(handler));
    }
    /// Removes a handler that compares equal; returns whether one was there.
    bool remove(const Handler& handler) {
        for (auto& h : handlers_)
            if (h == handler && h) {
                h = Handler();
                dirty_ = true;
                return true;
            }
        return false;
    }
    void clear() {
        for (auto& h : handlers_) h = Handler();
        dirty_ = true;
    }
    bool empty() const {
        for (auto& h : handlers_)
            if (h.live()) return false;
        return true;
    }

    /// Calls each live handler in the order added. Each is a boundary: one that throws is reported and the rest run.
    /// Handlers added while raising wait for the next time; removed ones are skipped at once.
    void operator()(Args... args) {
        const std::size_t count = handlers_.size();
        ++depth_;
        for (std::size_t i = 0; i < count; ++i) {
            if (!handlers_[i].live()) continue;
            Handler h = handlers_[i];
            guard("event handler", [&] { h(args...); });
        }
        if (--depth_ == 0) compact();
    }

private:
    void compact() {
        std::erase_if(handlers_, [](const Handler& h) { return !h.live(); });
        dirty_ = false;
    }

    std::vector<Handler> handlers_;
    int depth_ = 0;
    bool dirty_ = false;
};

} // namespace pellomar
