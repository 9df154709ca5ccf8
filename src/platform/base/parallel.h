// Work that the caller waits for, shared out over a few threads of its own.
#pragma once

#include <cstddef>
#include <functional>

namespace pellomar {

/// Runs `work(i)` once for every `i` below `count` and returns when all are done: on the calling thread and, when
/// there is more than one, on up to seven more threads (no more than the machine has cores), each taking the next
/// index as it finishes one. The jobs must not touch the scene or anything another job touches. Each extra thread
/// lets go of what SDL keeps for it before it ends.
void eachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

} // namespace pellomar
