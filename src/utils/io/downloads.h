// Downloads and file operations of the utility libraries: an image by URL, simple GETs, files streamed into a
// ".temp" beside their target and moved into place only after a good transfer, and whole-file helpers.
#pragma once

#include "platform/base/callback.h"
#include "platform/net/http.h"
#include "platform/scene/behaviour.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class Texture;

/// Fetches an image by URL and hands the decoded texture to a callback.
class CDownload : public Behaviour {
public:
    static constexpr std::string_view tag = "C_下载";
    static CDownload* S_Get();
    void S_下载图片(Callback<void(std::shared_ptr<Texture>)> vdd, const std::string& vPath);
};

/// Whole-file helpers. File-system errors reach the caller except where said.
class CFileOperation {
public:
    static constexpr std::string_view tag = "CFileOperation";
    static constexpr size_t kReadLimit = 1048576;

    static bool SaveFile(const std::vector<uint8_t>& bytes, const std::string& path);
    /// The file's bytes (at most 1 MiB; a longer file throws); a missing file is created empty and gives none.
    static std::vector<uint8_t> ReadFile(const std::string& path);
    static void TxtWriter(const std::string& text, const std::string& path);
    static void TxtWriter(const std::vector<std::string>& lines, const std::string& path);
    /// The file's lines joined with nothing between them.
    static std::string TxtRead2(const std::string& path);
    /// Gzips the file's text into "mmm.rar" in `outputFolder` (the current folder by default).
    static void S_压缩文件(const std::string& path, const std::string& outputFolder = ".");
    /// The text of a gzipped file (also written to standard output).
    static std::string S_解压文件(const std::string& path);
    static std::string CreateDir(const std::string& path);
    static bool DeleteDir(const std::string& path);
    static bool DeleteFile(const std::string& path);
    /// Lower-case hex MD5 of the file's bytes; throws std::runtime_error naming the cause.
    static std::string GetFileMd5(const std::string& path);
};

/// One GET with the engine's HTTP client: text or bytes on 200 and 206, failure otherwise.
class HttpReq {
public:
    static constexpr std::string_view tag = "HttpReq";
    /// (success, text, bytes): on success exactly one of text and bytes is set.
    using Done = Callback<void(bool, std::optional<std::string>, std::optional<std::vector<uint8_t>>)>;
    static void Send(const std::string& url, bool isReturnBytes, Done callbacl);
    /// Drops the dispatcher; the next `Send` makes a new one.
    static void Clear();
    class Dispatcher : public Behaviour {};
    static Dispatcher* dispatcher();
};

/// GETs whose callback receives the body's bytes whatever the status; none only on a network failure.
class CDownFile : public Behaviour {
public:
    static constexpr std::string_view tag = "C_DownFile2";
    using Done = Callback<void(std::optional<std::vector<uint8_t>>)>;
    void I_HttGet(const std::string& url, int timeout, Done callback);
    void I_HttpGet3(const std::string& url, const std::string& data, Done callback);
    /// A GET carrying `data` as a raw body.
    void I_HttpPost3(const std::string& url, const std::string& data, Done callback);

private:
    void run(std::shared_ptr<HttpRequest> request, Done callback);
};

/// Streams a URL into `fileSavePath` + ".temp" and moves it into place once the transfer ended well.
class CFileDownLoader : public Trackable {
public:
    static constexpr std::string_view tag = "C_FileDownLoader";
    CFileDownLoader(Behaviour& runner, std::string url, std::string fileSavePath, int timeout);

    void S_StartLoad();
    void I_StartLoad(const std::string& url, const std::string& fileSavePath, Callback<void(std::string)> progressEvent,
                     int64_t downloadStartIndex);

    Callback<void(std::string)> d_ProgressEvent;
    Callback<void(bool)> d_ComplateEvent;
    std::string url, fileSavePath;
    int timeout;
    Ref<Behaviour> runner;

    /// "接收到的数据==12.0KB/345.0KB": whole kilobytes with a zero decimal.
    static std::string progressText(int64_t downed, int64_t total);
    static std::string lengthText(int64_t total);
    /// The request of a download: GET streamed into the temporary file. A start index that the temporary file holds
    /// exactly asks for the rest, which is appended only when the server answers 206 from that byte (a 200 writes
    /// the file again from empty); any other start asks from the first byte into an empty file.
    static std::shared_ptr<HttpRequest> makeRequest(const std::string& url, const std::string& tempPath,
                                                    int64_t startIndex, int timeout);
    /// After a transfer: on 200 or 206 the temporary file replaces the target; true then.
    static bool finishDownload(const HttpResponse& response, const std::string& tempPath, const std::string& target,
                               std::string_view logTag);

private:
    std::shared_ptr<HttpRequest> request_;
};

/// The reference downloader: fetches `url` into the writable data folder when it starts, showing progress texts.
class CDownFileReference : public Behaviour {
public:
    static constexpr std::string_view tag = "C_DownFileReference";
    std::string url = "http://127.0.0.1:8480/samples/download/sample.bin";
    /// Where the progress texts go (a label of the screen that carries the component).
    Callback<void(std::string)> textbox;
    void DownFileStart(int64_t StartIndex);

protected:
    void onFirstFrame() override { DownFileStart(0); }

private:
    std::shared_ptr<HttpRequest> request_;
};

/// A thin agent over a cloud object-storage client that the creator supplies; it keeps no address or secret.
class COssClientAgent {
public:
    /// The storage operations; implemented by the client the app wires in.
    class Client {
    public:
        virtual ~Client() = default;
        virtual void putObject(const std::string& bucket, const std::string& key,
                               const std::vector<uint8_t>& content) = 0;
        virtual std::vector<uint8_t> getObject(const std::string& bucket, const std::string& key) = 0;
        virtual std::vector<uint8_t> getObject(const std::string& signedUrl) = 0;
        virtual void deleteObject(const std::string& bucket, const std::string& key) = 0;
        virtual bool doesObjectExist(const std::string& bucket, const std::string& key) = 0;
        virtual std::vector<std::string> listObjects(const std::string& bucket, const std::string& prefix) = 0;
    };
    using ClientFactory = std::function<std::unique_ptr<Client>(
        const std::string& endpoint, const std::string& accessKeyId, const std::string& accessKeySecret)>;
    /// How clients are made; unset until the app provides a storage client.
    static ClientFactory factory;

    /// Throws std::runtime_error when no storage client is available.
    COssClientAgent(const std::string& endpoint, const std::string& accessKeyId, const std::string& accessKeySecret);

    void S_PutObject(const std::string& bucketName, const std::string& key, const std::vector<uint8_t>& content,
                     const std::function<void(bool)>& callback = {});
    /// Puts a local file on a worker thread; `callback` runs there with the outcome.
    std::future<void> S_BeginPutObject(const std::string& bucketName, const std::string& key,
                                       const std::string& fileToUpload, std::function<void(bool)> callback);
    std::vector<uint8_t> S_GetObject(const std::string& bucketName, const std::string& key);
    std::vector<uint8_t> S_GetObject(const std::string& signedUrl);
    void S_DeleteObject(const std::string& bucketName, const std::string& key);
    bool S_DoesObjectExist(const std::string& bucketName, const std::string& key);
    std::future<void> S_BeginListObjects(const std::string& bucketName, const std::string& prefix,
                                         std::function<void(std::vector<std::string>)> callback);

private:
    std::shared_ptr<Client> ossClient;
};

} // namespace pellomar
