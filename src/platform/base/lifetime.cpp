/*
 * Makes and ends the block that an object shares with its references.
 */
#include "platform/base/lifetime.h"

#include "platform/base/fault.h"

namespace pellomar {

detail::LifeBlock* Trackable::lifeBlock() const {
    if (!block_) block_ = new detail::LifeBlock{ended_ ? nullptr : const_cast<Trackable*>(this), 0};
    return block_;
}

void Trackable::endLife() {
    ended_ = true;
    if (!block_) return;
    block_->object = nullptr;
    // While references remain, the last `Ref` to let go deletes the block instead.
    if (block_->refs == 0) delete block_;
    block_ = nullptr;
}

void detail::throwDeadReference(const char* what) { throw ScriptError(std::string("use of a reference to ") + what); }

} // namespace pellomar
