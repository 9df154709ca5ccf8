#include "games/sight_singing/sing_asr_queue.h"

namespace pellomar {

void SingAsrQueue::add(std::vector<std::uint8_t> chunk, int measure) {
    std::vector<std::uint8_t> out;
    {
        std::lock_guard lock(mutex_);
        chunks_.push_back({measure, std::move(chunk)});
        if (chunks_.size() != 1) return;
        sent_ = measure;
        out = chunks_.front().bytes;
    }
    if (send_) send_(measure, std::move(out));
}

bool SingAsrQueue::answer(int measure) {
    std::vector<std::uint8_t> out;
    int next = 0;
    {
        std::lock_guard lock(mutex_);
        if (chunks_.empty() || chunks_.front().measure != measure || sent_ != measure) return false;
        answered_ = measure;
        chunks_.pop_front();
        if (chunks_.empty()) return true;
        next = sent_ = chunks_.front().measure;
        out = chunks_.front().bytes;
    }
    if (send_) send_(next, std::move(out));
    return true;
}

void SingAsrQueue::clear() {
    std::lock_guard lock(mutex_);
    chunks_.clear();
    sent_ = answered_ = -1;
}

int SingAsrQueue::sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

int SingAsrQueue::answered() const {
    std::lock_guard lock(mutex_);
    return answered_;
}

bool SingAsrQueue::waiting() const {
    std::lock_guard lock(mutex_);
    return sent_ != answered_;
}

std::size_t SingAsrQueue::size() const {
    std::lock_guard lock(mutex_);
    return chunks_.size();
}

std::vector<std::uint8_t> SingAsrQueue::toBytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (std::int16_t s : samples) {
        const auto u = static_cast<std::uint16_t>(s);
        bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return bytes;
}

} // namespace pellomar
