/*
 * Passes sung measures on one at a time: `add` sends a chunk only if the queue was empty, and
 * `answer` drops the head and sends the next. The chunks and their measures change together under
 * the lock, so their heads always match.
 */
#include "games/sight_singing/sing_asr_queue.h"

namespace pellomar {

void SingAsrQueue::add(std::vector<std::uint8_t> chunk, int measure) {
    std::vector<std::uint8_t> out;
    {
        std::lock_guard lock(mutex_);
        bytesList.push_back(std::move(chunk));
        bytesIndexList.push_back(measure);
        // An earlier chunk is still out; `answer` sends this one when its turn comes.
        if (bytesList.size() != 1) return;
        sent_ = measure;
        out = bytesList.front();
    }
    // The lock is released by now, so `send_` may call back into the queue without a deadlock.
    if (send_) send_(measure, std::move(out));
}

bool SingAsrQueue::answer(int measure) {
    std::vector<std::uint8_t> out;
    int next = 0;
    {
        std::lock_guard lock(mutex_);
        if (bytesIndexList.empty() || bytesIndexList.front() != measure || sent_ != measure) return false;
        answered_ = measure;
        bytesList.pop_front();
        bytesIndexList.pop_front();
        if (bytesList.empty()) return true;
        next = sent_ = bytesIndexList.front();
        out = bytesList.front();
    }
    if (send_) send_(next, std::move(out));
    return true;
}

void SingAsrQueue::clear() {
    std::lock_guard lock(mutex_);
    bytesList.clear();
    bytesIndexList.clear();
    // Equal indexes make `waiting` false, and the empty list turns late answers away.
    sent_ = answered_ = -1;
}

int SingAsrQueue::curSendASRIndex() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

int SingAsrQueue::curGetASRIndex() const {
    std::lock_guard lock(mutex_);
    return answered_;
}

bool SingAsrQueue::waiting() const {
    std::lock_guard lock(mutex_);
    return sent_ != answered_;
}

std::size_t SingAsrQueue::size() const {
    std::lock_guard lock(mutex_);
    return bytesList.size();
}

std::vector<std::uint8_t> SingAsrQueue::toBytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (std::int16_t s : samples) {
        // Unsigned, so the shift brings in no sign bits: -2 is 0xFFFE and gives FE, then FF.
        const auto u = static_cast<std::uint16_t>(s);
        bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return bytes;
}

} // namespace pellomar
