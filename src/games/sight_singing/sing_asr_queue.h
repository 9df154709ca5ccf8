// The queue of sung measures waiting for the syllable recogniser: one chunk of 16-bit PCM a measure, in the order the
// measures ended, and one chunk out at a time. Chunks are added from worker threads and answers arrive on the main
// thread, so the queue and its two indexes sit behind one lock.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace pellomar {

class SingAsrQueue {
public:
    /// Hands a chunk to the recogniser; called outside the lock, on the thread that made it due.
    using Send = std::function<void(int measure, std::vector<std::uint8_t> chunk)>;

    explicit SingAsrQueue(Send send) : send_(std::move(send)) {}

    /// Queues the chunk of a measure; it goes out at once when nothing else is waiting.
    void add(std::vector<std::uint8_t> chunk, int measure);
    /// The answer for a measure: when it is the one out, its chunk leaves the queue and the next goes out. An answer
    /// for a measure that is not out (a second one, or one never sent) changes nothing. Returns whether it counted.
    bool answer(int measure);
    /// Forgets every chunk, and that anything was sent.
    void clear();

    /// The measure last sent and last answered (-1: none).
    int curSendASRIndex() const;
    int curGetASRIndex() const;
    /// A chunk is out and not answered yet.
    bool waiting() const;
    std::size_t size() const;

    /// Samples as 16-bit little-endian PCM, two bytes a sample in order.
    static std::vector<std::uint8_t> toBytes(const std::vector<std::int16_t>& samples);

private:
    Send send_;
    mutable std::mutex mutex_;
    /// The chunks waiting, the head being the one out, and their measures.
    std::deque<std::vector<std::uint8_t>> bytesList;
    std::deque<int> bytesIndexList;
    int sent_ = -1, answered_ = -1;
};

} // namespace pellomar
