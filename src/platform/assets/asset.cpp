#include "platform/assets/asset.h"

#include "platform/base/thread_pool.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace pellomar {

AssetKinds& AssetKinds::global() {
    static AssetKinds kinds;
    return kinds;
}

void AssetKinds::add(std::type_index kind, std::string name, AssetDecoder decoder) {
    for (auto& e : entries_)
        if (e.kind == kind) {
            e.decoder = std::move(decoder);
            return;
        }
    entries_.push_back({kind, std::move(name), std::move(decoder)});
}

const AssetDecoder* AssetKinds::find(std::type_index kind) const {
    for (auto& e : entries_)
        if (e.kind == kind) return &e.decoder;
    return nullptr;
}

const AssetDecoder* AssetKinds::find(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e.decoder;
    return nullptr;
}

std::string AssetKinds::nameOf(std::type_index kind) const {
    for (auto& e : entries_)
        if (e.kind == kind) return e.name;
    return {};
}

void decodeInParallel(std::vector<AssetJob>& jobs) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            AssetJob& job = jobs[i];
            if (const AssetDecoder* decode = AssetKinds::global().find(job.kind))
                job.asset = (*decode)(job.file, job.bytes);
        }
    };
    const std::size_t helpers = std::min<std::size_t>(
        {jobs.size() > 0 ? jobs.size() - 1 : 0, std::max(1u, std::thread::hardware_concurrency()) - 1, 7});
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i)
        threads.emplace_back([&work] {
            work();
            releaseThreadLocals();
        });
    work();
    for (auto& t : threads) t.join();
}

} // namespace pellomar
