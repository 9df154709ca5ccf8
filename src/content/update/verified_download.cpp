#include "content/update/verified_download.h"

#include "platform/base/thread_pool.h"
#include "platform/data/digest.h"
#include "platform/io/files.h"
#include "platform/io/storage.h"
#include "platform/io/write_behind.h"
#include "platform/net/http.h"
#include "platform/scene/engine.h"
#include "utils/log/log.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace pellomar {

namespace {
constexpr std::string_view kTag = "AssetsUpdatePart.FileDownLoader";
/// How a download whose bytes were wrong ends: its error starts so.
constexpr std::string_view kWrongBytes = "校验失败";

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

std::string resumeValidator(const HttpResponse& r) {
    if (r.header("accept-ranges") != "bytes") return {};
    const std::string etag = r.header("etag");
    if (!etag.empty() && !etag.starts_with("W/")) return etag;
    return r.header("last-modified");
}

std::string pastCaches(const std::string& url, const std::string& md5) {
    if (!url.starts_with("http") || md5.empty()) return url;
    const auto hash = url.find('#');
    const std::string base = url.substr(0, hash);
    return base + (base.find('?') == std::string::npos ? "?" : "&") + "md5=" + md5 +
           (hash == std::string::npos ? "" : url.substr(hash));
}

std::string resumeRecordOf(const std::string& temp) { return temp + ".resume"; }

bool sameFile(const HttpResponse& part, const std::string& validator, int64_t size) {
    // A part that names its file must name the one asked for; a part that names none is taken on the range's word.
    const std::string etag = part.header("etag");
    const std::string modified = part.header("last-modified");
    if (!etag.empty() && validator.starts_with('"') && etag != validator) return false;
    if (etag.empty() && !modified.empty() && !validator.starts_with('"') && modified != validator) return false;
    if (size < 0) return true;
    // "bytes 1000-299999/300000": the whole file's length after the slash.
    const std::string range = part.header("content-range");
    const auto slash = range.rfind('/');
    if (slash == std::string::npos || range.compare(slash + 1, std::string::npos, "*") == 0) return true;
    const std::string total = range.substr(slash + 1);
    return total.find_first_not_of("0123456789") == std::string::npos && !total.empty() &&
           total == std::to_string(size);
}

namespace {

/// The validator a resume record gives a part of `url`; empty when the record is of another address.
std::string storedValidator(const std::optional<std::string>& record, const std::string& url) {
    if (!record) return {};
    const auto cut = record->find('\n');
    if (cut == std::string::npos || cut == 0 || record->substr(cut + 1) != url) return {};
    return record->substr(0, cut);
}

/// One download through its attempts: resumed after a break, asked for past the caches after wrong bytes.
class Download : public VerifiedDownload, public std::enable_shared_from_this<Download> {
public:
    Download(std::string url, std::string target, ExpectedFile expected, double timeout,
             std::function<void(bool, const std::string&)> done, std::function<void(int64_t, int64_t)> progress)
        : url_(std::move(url)), target_(std::move(target)), temp_(target_ + ".temp"), expected_(std::move(expected)),
          timeout_(timeout), done_(std::move(done)), progress_(std::move(progress)) {}

    void start() {
        std::error_code ec;
        fs::create_directories(fs::path(target_).parent_path(), ec);
        // A part an earlier run left of this same address is built on, with the validator it was fetched under.
        if (firstStart_) {
            const auto record = readRecord();
            recordLeft_ = record.has_value();
            if (validator_.empty() && fs::file_size(temp_, ec) > 0 && !ec) validator_ = storedValidator(record, url_);
        }
        firstStart_ = false;
        // Only a part that a validator vouches for is built on.
        if (validator_.empty()) {
            fs::remove(temp_, ec);
            dropRecord();
        }
        auto request =
            HttpRequest::create(HttpMethod::Get, fetchAddress(pastCaches_ ? pastCaches(url_, expected_.md5) : url_));
        request_ = request;
        request->timeout(timeout_).resumeInto(temp_, validator_);
        if (pastCaches_) request->header("Cache-Control", "no-cache").header("Pragma", "no-cache");
        const int64_t held = validator_.empty() ? 0 : int64_t(fs::file_size(temp_, ec));
        if (progress_)
            request->onProgress(detached([self = shared_from_this(), held](int64_t got, int64_t total) {
                self->progress_(held + got, total < 0 ? total : held + total);
            }));
        // A file longer than its list says is wrong however it ends: a server sending without end fills neither the
        // disk nor the time-out.
        if (expected_.size >= 0) request->atMost(expected_.size);
        request->onHeaders(detached([self = shared_from_this()](const HttpResponse& r) { self->headersCame(r); }));
        request->send(detached([self = shared_from_this()](const HttpResponse& r) { self->ended(r); }));
    }

    void abort() override {
        aborted_ = true;
        if (auto request = request_.lock()) request->abort();
    }

private:
    void headersCame(const HttpResponse& r) {
        if (r.status == 206 && !validator_.empty() && !sameFile(r, validator_, expected_.size)) {
            // A part of something else: the file is fetched again from its first byte.
            Log::i(kTag, "断点续传的部分不属于这个文件,从头下载......" + url_, false);
            restartFromZero_ = true;
            if (auto request = request_.lock()) request->abort();
            return;
        }
        // Recorded as soon as the transfer starts, so that an app closed in the middle of it goes on from here.
        const std::string offered = resumeValidator(r);
        if ((r.status == 200 || r.status == 206) && !offered.empty()) keepRecord(offered);
    }

    /// Whether the part on disk is the whole file by the length a 416 gives ("bytes */300000"), or else by its list.
    bool partIsWhole(const HttpResponse& r) const {
        std::error_code ec;
        const auto held = fs::file_size(temp_, ec);
        if (ec || held == 0) return false;
        const std::string range = r.header("content-range");
        const std::string prefix = "bytes */";
        if (range.starts_with(prefix)) return range.substr(prefix.size()) == std::to_string(held);
        return expected_.size >= 0 && int64_t(held) == expected_.size;
    }

    void ended(const HttpResponse& r) {
        std::error_code ec;
        if (r.overLimit) {
            Log::i(kTag, "下载的数据超出了文件的长度......" + url_, false);
            fs::remove(temp_, ec);
            validator_.clear();
            checked(Checked::Wrong, false);
            return;
        }
        if (restartFromZero_ && !aborted_) {
            restartFromZero_ = false;
            if (!restartedFromZero_) {
                restartedFromZero_ = true;
                validator_.clear();
                start();
                return;
            }
        }
        // A part that was whole already when an earlier run ended (before it was checked and moved) has nothing
        // left to fetch: its range starts past the file's end, and the part is checked as it stands.
        const bool wholeAlready = r.status == 416 && !validator_.empty() && partIsWhole(r);
        if (r.status == 416 && !wholeAlready && !aborted_ && !restartedFromZero_) {
            Log::i(kTag, "断点续传的部分超出了文件,从头下载......" + url_, false);
            restartedFromZero_ = true;
            validator_.clear();
            start();
            return;
        }
        // A disk that cannot take the file is no break of the transfer: asking again would only fill it again.
        const bool diskFault = r.writeError != 0;
        const bool broke = (r.state == HttpState::Error || r.state == HttpState::TimedOut) && !diskFault;
        // A part that arrived can be built on only with what identifies the file it is part of.
        if (r.status == 200 || (r.status == 206 && r.resumedFrom > 0)) validator_ = resumeValidator(r);
        else if (r.status != 206 && !wholeAlready) validator_.clear();
        const bool resumable = broke && !validator_.empty() && fs::file_size(temp_, ec) > 0 && !ec;
        // Kept for a later start too: this run may end before the transfer goes on.
        if (resumable) keepRecord(validator_);
        if (resumable && !aborted_ && resumesLeft_ > 0) {
            --resumesLeft_;
            Log::i(kTag, "断点续传......" + std::to_string(fs::file_size(temp_, ec)) + "......" + url_, false);
            start();
            return;
        }
        std::string error;
        if (diskFault) {
            const std::string_view words = storageFaultWords(storageFaultOf(r.writeError));
            error = (words.empty() ? std::string("文件无法保存") : std::string(words)) + "......" + r.error;
        } else if (!goodStatus(r) && !wholeAlready) {
            error = "下载失败...." + std::to_string(r.status) + ".." + r.error + "......." + url_;
        } else if (!fs::exists(temp_, ec)) {
            // An empty body writes no file.
            if (expected_.size > 0) error = "no data: " + url_;
            else if (!writeFileAtomic(temp_, std::string_view())) error = "cannot write " + temp_;
        }
        if (!error.empty()) {
            finish(error, resumable);
            return;
        }
        // Hashed and moved into its name on a worker: twenty files that ended together held one frame for their
        // hashing and their flushes to disk.
        auto check = [temp = temp_, target = target_, expected = expected_] {
            if (!fileMatches(temp, expected)) {
                std::error_code removed;
                fs::remove(temp, removed);
                return Checked::Wrong;
            }
            return replaceFile(temp, target) ? Checked::Moved : Checked::NotMoved;
        };
        if (!Engine::exists()) {
            checked(check(), resumable);
            return;
        }
        Engine::current().pool().run<Checked>(
            check, detached([self = shared_from_this(), resumable](Checked c) { self->checked(c, resumable); }));
    }

    enum class Checked { Wrong, Moved, NotMoved };

    void checked(Checked outcome, bool resumable) {
        std::string error;
        if (outcome == Checked::Wrong) {
            if (!pastCaches_ && !aborted_ && url_.starts_with("http") && !expected_.md5.empty()) {
                // A cache's stale copy beside a fresh list: the file itself, once more.
                Log::i(kTag, "校验失败,重新下载......" + url_, false);
                pastCaches_ = true;
                validator_.clear();
                start();
                return;
            }
            error = std::string(kWrongBytes) + "......" + url_;
        } else if (outcome == Checked::NotMoved) {
            error = "cannot move " + temp_;
        }
        finish(error, resumable);
    }

    void finish(const std::string& error, bool resumable) {
        std::error_code ec;
        // A download stopped by the app (it is closing) keeps its part and the record its headers left, for the
        // next start to go on from.
        const bool keptForLater = aborted_ && fs::file_size(temp_, ec) > 0 && !ec;
        if (!resumable && !keptForLater) {
            dropRecord();
            // A part that nothing can go on from is of no use to anyone.
            if (!error.empty()) fs::remove(temp_, ec);
        }
        if (!error.empty()) Log::E(kTag, error, false);
        if (!recordAsked_ || !Engine::exists()) {
            if (done_) done_(error.empty(), error);
            return;
        }
        // Told once the record is as this download leaves it, so that what the caller finds on disk is final.
        engineWrites().whenLanded(detached([self = shared_from_this(), ok = error.empty(), error] {
            if (self->done_) self->done_(ok, error);
        }));
    }

    // The resume record is written and removed off the main thread: each write flushes the file and its folder to
    // disk, which took milliseconds a download while many started together.
    std::optional<std::string> readRecord() const {
        if (!Engine::exists()) return readTextFile(resumeRecordOf(temp_));
        return engineWrites().read(resumeRecordOf(temp_));
    }

    void keepRecord(const std::string& validator) {
        recordLeft_ = recordAsked_ = true;
        if (!Engine::exists()) {
            writeFileAtomic(resumeRecordOf(temp_), validator + "\n" + url_);
            return;
        }
        engineWrites().write(resumeRecordOf(temp_), validator + "\n" + url_);
    }

    void dropRecord() {
        if (!recordLeft_) return;
        recordLeft_ = false;
        recordAsked_ = true;
        if (!Engine::exists()) {
            std::error_code ec;
            fs::remove(resumeRecordOf(temp_), ec);
            return;
        }
        engineWrites().remove(resumeRecordOf(temp_));
    }

    std::string url_, target_, temp_;
    ExpectedFile expected_;
    double timeout_;
    std::function<void(bool, const std::string&)> done_;
    std::function<void(int64_t, int64_t)> progress_;
    /// The client keeps the request in flight, and the request this download until it has ended.
    std::weak_ptr<HttpRequest> request_;
    std::string validator_;
    int resumesLeft_ = kResumeAttempts;
    bool pastCaches_ = false;
    bool aborted_ = false;
    bool firstStart_ = true;
    /// A resume record is on disk or asked for; `recordAsked_`: this download asked for a write or a removal.
    bool recordLeft_ = false;
    bool recordAsked_ = false;
    bool restartFromZero_ = false;
    bool restartedFromZero_ = false;
};

} // namespace

std::shared_ptr<VerifiedDownload> downloadVerified(const std::string& url, const std::string& target,
                                                   const ExpectedFile& expected, double timeoutSeconds,
                                                   std::function<void(bool, const std::string&)> done,
                                                   std::function<void(int64_t, int64_t)> progress) {
    auto download =
        std::make_shared<Download>(url, target, expected, timeoutSeconds, std::move(done), std::move(progress));
    download->start();
    return download;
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
        [complete, wrong = wrongBytes_](bool ok, const std::string& error) {
            *wrong = !ok && error.starts_with(kWrongBytes);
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
