#include "utils/io/file_sources.h"

#include "platform/io/files.h"

#include <filesystem>

namespace pellomar {

std::string sourceRecordOf(const std::string& path) { return path + ".source"; }

bool noteSource(const std::string& path, const std::string& url) {
    return !path.empty() && writeFileAtomic(sourceRecordOf(path), url);
}

bool holdsSource(const std::string& path, const std::string& url) {
    if (path.empty() || !fileExists(path)) return false;
    const auto recorded = readTextFile(sourceRecordOf(path));
    return !recorded || recorded->empty() || *recorded == url;
}

void passSource(const std::string& from, const std::string& to) {
    const auto recorded = readTextFile(sourceRecordOf(from));
    if (recorded && !recorded->empty()) noteSource(to, *recorded);
    else forgetSource(to);
    forgetSource(from);
}

bool replacesStored(const std::string& fresh, const std::string& stored) {
    std::error_code ec;
    const auto freshTime = std::filesystem::last_write_time(fresh, ec);
    if (ec) return false;
    const auto storedTime = std::filesystem::last_write_time(stored, ec);
    return ec || freshTime >= storedTime;
}

void forgetSource(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(sourceRecordOf(path), ec);
}

} // namespace pellomar
