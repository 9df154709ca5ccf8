// Score files (QVT) as they arrive from the content server: any text parses to a score or to nothing, through the
// native score library, and what the app makes of it stays within its lists.
#include "engines/score/qvt_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The native library is looked up where the build put it.
    ::setenv("PELLOMAR_LIB_DIR", PELLOMAR_FUZZ_LIB_DIR, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pellomar;
    (void)QVTParse::parseStr(std::string(reinterpret_cast<const char*>(data), size));
    QVTParse::qvt_freeQvtInfor();
    return 0;
}
