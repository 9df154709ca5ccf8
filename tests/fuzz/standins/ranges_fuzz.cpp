// The sample server's readers of request headers over arbitrary text: a range it accepts lies inside the body, a
// date it reads prints back as the same date, and a content tree's index names no path outside the tree.
#include "standins/server/content_tree.h"
#include "standins/server/static_files.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pellomar::server;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::int64_t body : {std::int64_t(0), std::int64_t(1), std::int64_t(1000), std::int64_t(1) << 40}) {
        const RangeAsk ask = readRange(text, body);
        if (ask.kind == RangeAsk::Kind::Part &&
            (ask.range.first < 0 || ask.range.first > ask.range.last || ask.range.last >= body))
            std::abort();
    }
    if (auto seconds = readHttpDate(text); seconds && readHttpDate(httpDate(*seconds)) != seconds) std::abort();
    // A safe path has no parent step among its parts ("..a" is a name) and does not start at the root.
    const std::string relative(text);
    if (safeRelativePath(relative)) {
        if (relative.empty() || relative.front() == '/') std::abort();
        for (std::size_t from = 0; from <= relative.size();) {
            const std::size_t to = std::min(relative.find('/', from), relative.size());
            if (relative.compare(from, to - from, "..") == 0) std::abort();
            from = to + 1;
        }
    }
    return 0;
}
