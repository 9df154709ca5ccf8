#include "content/update/verified_download.h"

#include "platform/data/digest.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "utils/log/log.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace pellomar {

namespace {
constexpr std::string_view kTag = "AssetsUpdatePart.FileDownLoader";

std::string kb(int64_t bytes) { return std::to_string(bytes / 1024) + ".0"; }
} // namespace

bool goodStatus(const HttpResponse& r) {
    if (r.state != HttpState::Finished) return false;
    // A local file has no HTTP status.
    if (r.status == 0) return r.url.starts_with("file:");
    return r.status == 200 || r.status == 206;
}

std::string fetchAddress(const std::string& urlOrPath) {
    if (urlOrPath.starts_with("http") || urlOrPath.starts_with("file:")) return urlOrPath;
    std::error_code ec;
    return "file://" + fs::absolute(urlOrPath, ec).generic_string();
}

void fetchBytes(const std::string& url, double timeoutSeconds, std::function<void(std::optional<std::string>)> done) {
    auto request = HttpRequest::create(HttpMethod::Get, fetchAddress(url));
    request->timeout(timeoutSeconds).connectTimeout(timeoutSeconds);
    request->send(detached([done](const HttpResponse& r) {
        if (!done) return;
        if (goodStatus(r)) done(r.body);
        else done(std::nullopt);
    }));
}

bool fileMatches(const std::string& path, const ExpectedFile& expected) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return false;
    if (expected.size >= 0 && int64_t(size) != expected.size) return false;
    if (!expected.md5.empty() && md5OfFile(path).value_or("") != expected.md5) return false;
    return true;
}

std::shared_ptr<HttpRequest> downloadVerified(const std::string& url, const std::string& target,
                                              const ExpectedFile& expected, double timeoutSeconds,
                                              std::function<void(bool, const std::string&)> done,
                                              std::function<void(int64_t, int64_t)> progress) {
    const std::string temp = target + ".temp";
    std::error_code ec;
    fs::create_directories(fs::path(target).parent_path(), ec);
    auto request = HttpRequest::create(HttpMethod::Get, fetchAddress(url));
    request->timeout(timeoutSeconds).saveTo(temp, false);
    if (progress) request->onProgress(detached([progress](int64_t got, int64_t total) { progress(got, total); }));
    request->send(detached([url, target, temp, expected, done](const HttpResponse& r) {
        std::error_code ec;
        std::string error;
        if (!goodStatus(r)) {
            error = "下载失败...." + std::to_string(r.status) + ".." + r.error + "......." + url;
        } else if (!fs::exists(temp, ec)) {
            // An empty body writes no file.
            if (expected.size > 0) error = "no data: " + url;
            else if (!writeFileAtomic(temp, std::string_view())) error = "cannot write " + temp;
        }
        if (error.empty() && !fileMatches(temp, expected)) {
            error = "校验失败......" + url;
            fs::remove(temp, ec);
        }
        if (error.empty() && !replaceFile(temp, target)) error = "cannot move " + temp;
        if (!error.empty()) Log::E(kTag, error, false);
        if (done) done(error.empty(), error);
    }));
    return request;
}

namespace AssetsUplate {

FileDownLoader::FileDownLoader(std::string url, std::string savePath, int timeoutSeconds, ExpectedFile expected)
    : downloadUrl(std::move(url)), fileSavePath(std::move(savePath)), timeout(timeoutSeconds),
      expected(std::move(expected)) {}

void FileDownLoader::StartLoad() {
    auto progress = onProgressEvent;
    auto complete = onComplateEvent;
    request_ = downloadVerified(
        downloadUrl, fileSavePath, expected, timeout,
        [complete](bool ok, const std::string&) {
            if (complete) complete(ok);
        },
        [progress](int64_t got, int64_t total) {
            if (progress) progress("接收到的数据==" + kb(got) + "KB/" + kb(total) + "KB");
        });
}

void FileDownLoader::Cancel() {
    if (request_) request_->abort();
}

} // namespace AssetsUplate
} // namespace pellomar
