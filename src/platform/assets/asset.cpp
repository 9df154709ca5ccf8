/*
 * Keeps a program-wide table of asset decoders, looked up by C++ type or by name, and runs batches
 * of decode jobs against it. Registration has to be finished before a batch starts, because the
 * worker threads read the table without a lock.
 */
#include "platform/assets/asset.h"

#include "platform/base/parallel.h"

#include <algorithm>

namespace pellomar {

AssetKinds& AssetKinds::global() {
    static AssetKinds kinds;
    return kinds;
}

// A kind registered twice keeps its first name and takes the new decoder.
void AssetKinds::add(std::type_index kind, std::string name, AssetDecoder decoder) {
    for (auto& e : entries_)
        if (e.kind == kind) {
            e.decoder = std::move(decoder);
            return;
        }
    entries_.push_back({kind, std::move(name), std::move(decoder)});
}

// The pointer leads into `entries_`, so a later `add` that grows the vector invalidates it.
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
    eachInParallel(jobs.size(), [&jobs](std::size_t i) {
        AssetJob& job = jobs[i];
        if (const AssetDecoder* decode = AssetKinds::global().find(job.kind)) job.asset = (*decode)(job.file, job.bytes);
    });
}

} // namespace pellomar
