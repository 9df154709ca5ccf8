// Small files written whole and removed on a thread of their own, so that their flushes to disk never hold a frame.
// Each path's writes and removals land in the order they were asked for; a path asked for again before its turn
// keeps its place in the line and lands with what was asked last. A read sees what is asked for but not yet on disk.
#pragma once

#include "platform/base/callback.h"

#include <memory>
#include <optional>
#include <string>

namespace pellomar {

class MainQueue;

class WriteBehind {
public:
    explicit WriteBehind(MainQueue& results);
    /// Lands everything asked for, then ends the thread: a closing app keeps what it asked to keep.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    /// Writes `text` as the whole of `path` (atomically, flushed to disk). Thread-safe.
    void write(std::string path, std::string text);
    /// Removes `path`; a file that is not there is no fault. Thread-safe.
    void remove(std::string path);
    /// What `path` holds once everything asked for has landed: the text asked for, nothing after a removal asked
    /// for, else the file on disk.
    std::optional<std::string> read(const std::string& path) const;
    /// Runs `done` on the main thread once everything asked for before this call has landed (skipped if its owner
    /// died).
    void whenLanded(Callback<void()> done);
    /// Waits until everything asked for before this call has landed.
    void wait();

    /// Writes, removals and landing notices not yet handed over.
    int pending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The writer of this process's engine, which lands everything asked of it before the engine ends; throws
/// `ScriptError` when there is no engine. Declared here rather than beside the engine, whose header nearly every file
/// includes.
WriteBehind& engineWrites();

} // namespace pellomar
