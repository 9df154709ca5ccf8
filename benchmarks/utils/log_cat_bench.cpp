// What a caller pays for one line through the log cat: facade entries and engine lines, file work aside (the HTML
// log is off here; its batches are written by the thread that fills them, every 301 lines).
#include "platform/base/log.h"

#include "utils/log/log_cat.h"

#include <benchmark/benchmark.h>

namespace pellomar {
namespace {

CLogCat* quietLogCat() {
    static CLogCat* cat = [] {
        setLogEcho(false);
        CLogCat* made = CLogCat::GetInstance();
        made->o_parameter.isSaveToLocal = false;
        made->Init(false, false, false);
        return made;
    }();
    return cat;
}

void BM_LogCatFacadeLine(benchmark::State& state) {
    quietLogCat();
    int n = 0;
    for (auto _ : state) Log::E("Bench", "练习结束 score=" + std::to_string(++n), false);
}
BENCHMARK(BM_LogCatFacadeLine);

void BM_LogCatEngineLine(benchmark::State& state) {
    quietLogCat();
    int n = 0;
    for (auto _ : state) logInfo("frame {} drawn", ++n);
}
BENCHMARK(BM_LogCatEngineLine);

} // namespace
} // namespace pellomar
