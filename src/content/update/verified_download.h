// Fetching for content delivery: small files into memory, and big ones streamed to a temporary name beside their
// target, checked against the size and MD5 that their list gives, and only then renamed into place. A cut-off or
// damaged transfer never takes the target's name.
#pragma once

#include "platform/base/callback.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pellomar {

class HttpRequest;

/// What a fetched file must be; a negative size or an empty MD5 is not checked.
struct ExpectedFile {
    int64_t size = -1;
    std::string md5;
};

struct HttpResponse;
/// A transfer that ended with 200 or 206, or a local file that was read.
bool goodStatus(const HttpResponse& response);

/// An address as the HTTP client takes it: a local folder path becomes a "file://" address.
std::string fetchAddress(const std::string& urlOrPath);

/// GET into memory; the body on 200 or 206, nothing otherwise.
void fetchBytes(const std::string& url, double timeoutSeconds,
                std::function<void(std::optional<std::string> body)> done);

/// Streams `url` into `target` + ".temp" (from empty), checks it and moves it over `target`. `done` gets the outcome
/// and, on failure, why. The temporary file is removed when the bytes were wrong, kept when the transfer broke.
std::shared_ptr<HttpRequest> downloadVerified(const std::string& url, const std::string& target,
                                              const ExpectedFile& expected, double timeoutSeconds,
                                              std::function<void(bool ok, const std::string& error)> done,
                                              std::function<void(int64_t received, int64_t total)> progress = {});

/// Whether a file on disk is what its list says.
bool fileMatches(const std::string& path, const ExpectedFile& expected);

namespace AssetsUplate {
/// One file of an update, fetched through a temporary name.
class FileDownLoader {
public:
    FileDownLoader(std::string url, std::string savePath, int timeoutSeconds, ExpectedFile expected = {});
    void StartLoad();
    void Cancel();

    std::string downloadUrl, fileSavePath;
    int timeout;
    ExpectedFile expected;
    std::function<void(const std::string&)> onProgressEvent;
    std::function<void(bool)> onComplateEvent;

private:
    std::shared_ptr<HttpRequest> request_;
};
} // namespace AssetsUplate

} // namespace pellomar
