// A windowed app keeps the pictures it draws (platform/render/picture_cache.h) and a later start reads them back. The
// games' first opens measure that when PELLOMAR_BENCH_PICTURES names a folder: the first run of the program on an
// empty folder draws and keeps every picture, a second run on the same folder reads them back. Unset, nothing is
// kept and every run draws, as a headless run does.
#include "platform/render/picture_cache.h"

#include <cstdlib>

namespace pellomar::bench {
namespace {

const bool picturesKept = [] {
    const char* folder = std::getenv("PELLOMAR_BENCH_PICTURES");
    if (!folder || !*folder) return false;
    PictureCache::global().setFolder(folder);
    return true;
}();

} // namespace
} // namespace pellomar::bench
