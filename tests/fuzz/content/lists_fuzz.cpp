// The update list readers over arbitrary bytes: no crash, and no accepted record names a path outside its folder.
#include "content/update/file_tool.h"
#include "platform/io/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pellomar;
    using namespace pellomar::AssetsUplate;
    auto check = [](const Md5List& list) {
        for (const auto& record : list)
            if (!safeJoin("/folder", record.m_path) || record.m_fileSize < 0) std::abort();
    };
    if (auto text = FileTool::FileMd5DicReadTxt(std::string_view(reinterpret_cast<const char*>(data), size)))
        check(*text);
    check(FileTool::FileMd5DicReadBytesFrom(std::vector<uint8_t>(data, data + size)));
    (void)FileTool::parseVersion(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
