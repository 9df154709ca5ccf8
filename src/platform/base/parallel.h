// Work that the caller waits for, shared out over a few threads that every caller shares.
#pragma once

#include <cstddef>
#include <functional>

namespace pellomar {

/// Runs `work(i)` once for every `i` below `count` and returns when all are done: on the calling thread and on up to
/// seven helpers (no more than the machine has cores less one), each taking the next index as it finishes one. The
/// helpers are started with the program's first call and kept, so a call starts no thread. Calls may come from several
/// threads at once and from inside a job; each caller works on its own call's indices until none is left. The jobs
/// must not touch the scene or anything another job touches. A job that throws does not stop the others; the first
/// fault is thrown again to the caller once all are done.
void eachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

} // namespace pellomar
