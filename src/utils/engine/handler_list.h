// An ordered list of callbacks that may be added to and removed from on any thread while the main thread calls it.
#pragma once

#include "platform/base/callback.h"

#include <memory>
#include <mutex>
#include <vector>

namespace pellomar {

template <class... Args>
class HandlerList {
public:
    using Handler = Callback<void(Args...)>;

    /// Adds at the end; a handler added twice runs twice.
    void add(Handler handler) {
        std::lock_guard guard(lock_);
        auto next = std::make_shared<std::vector<Handler>>(*list_);
        next->push_back(std::move(handler));
        list_ = std::move(next);
    }
    /// Removes the last added occurrence; false when the handler is not in the list.
    bool remove(const Handler& handler) {
        std::lock_guard guard(lock_);
        auto next = std::make_shared<std::vector<Handler>>(*list_);
        for (auto it = next->rbegin(); it != next->rend(); ++it)
            if (*it == handler) {
                next->erase(std::next(it).base());
                list_ = std::move(next);
                return true;
            }
        return false;
    }
    bool empty() const { return snapshot()->empty(); }
    size_t size() const { return snapshot()->size(); }
    /// The handlers as they are now; adds and removes during a call affect the next call.
    std::shared_ptr<const std::vector<Handler>> snapshot() const {
        std::lock_guard guard(lock_);
        return list_;
    }
    /// Calls every handler in order; a throwing handler stops the rest and the exception reaches the caller.
    void operator()(Args... args) const {
        auto list = snapshot();
        for (const Handler& handler : *list) handler(args...);
    }

private:
    mutable std::mutex lock_;
    std::shared_ptr<const std::vector<Handler>> list_ = std::make_shared<std::vector<Handler>>();
};

} // namespace pellomar
