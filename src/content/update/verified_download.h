// Fetching for content delivery: small files into memory, and big ones streamed to a temporary name beside their
// target, checked against the size and MD5 that their list gives, and only then renamed into place. A cut-off or
// damaged transfer never takes the target's name. A transfer that breaks goes on from where it stopped when the
// server allows it (a validator, and a 206 from exactly that byte for If-Range); a file that arrives whole but wrong,
// as a cache's stale copy does, is asked for once more past every cache.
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

/// A download under way; `abort` ends it with a failure.
class VerifiedDownload {
public:
    virtual ~VerifiedDownload() = default;
    virtual void abort() = 0;
};

/// How often a broken transfer goes on from where it stopped before the download fails.
inline constexpr int kResumeAttempts = 3;

/// The validator a part of this answer can be resumed with: a strong ETag, else Last-Modified; empty when the
/// server offers neither or does not take byte ranges.
std::string resumeValidator(const HttpResponse& response);

/// Whether a 206 answer is a part of the file a download asked for with `validator`: it names no other file (by
/// ETag or Last-Modified), and the whole length its range gives is `size` (not checked when negative).
bool sameFile(const HttpResponse& part, const std::string& validator, int64_t size);

/// An address asked for past every cache: the same file, with the MD5 it must have as a query.
std::string pastCaches(const std::string& url, const std::string& md5);

/// Beside a temporary file whose transfer broke: the validator and the address it can be resumed with, so that a
/// later start of the app goes on from where it stopped ("a.ab.temp" -> "a.ab.temp.resume").
std::string resumeRecordOf(const std::string& temp);

/// Streams `url` into `target` + ".temp", checks it and moves it over `target`. `done` gets the outcome and, on
/// failure, why. The temporary file is kept, with its resume record, when the transfer broke and the server allows
/// resuming (a download of the same address goes on from it, also after a restart of the app), and removed otherwise:
/// when the bytes were wrong, ran past the expected size, or broke off where nothing can go on from them.
std::shared_ptr<VerifiedDownload> downloadVerified(const std::string& url, const std::string& target,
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
    /// After a failure: the file arrived whole but was not what the list says (twice, past the caches too).
    bool wrongBytes() const { return *wrongBytes_; }

private:
    std::shared_ptr<VerifiedDownload> request_;
    std::shared_ptr<bool> wrongBytes_ = std::make_shared<bool>(false);
};
} // namespace AssetsUplate

} // namespace pellomar
