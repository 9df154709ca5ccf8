#include "utils/io/downloads.h"

#include "platform/base/log.h"
#include "platform/data/digest.h"
#include "platform/io/files.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "utils/io/c_path.h"
#include "utils/log/log.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pellomar {

namespace fs = std::filesystem;

// ---- image download ----

CDownload* CDownload::S_Get() {
    static Ref<CDownload> held;
    if (CDownload* alive = held.get()) return alive;
    held = &createNode("下载").add<CDownload>();
    return held.get();
}

void CDownload::S_下载图片(Callback<void(std::shared_ptr<Texture>)> vdd, const std::string& vPath) {
    logInfo("{}", vPath);
    auto request = HttpRequest::create(HttpMethod::Get, vPath);
    request->send(bind(this, [vdd, vPath](const HttpResponse& response) {
        if (response.state == HttpState::Finished && response.error.empty()) {
            auto bytes = std::span<const std::byte>(reinterpret_cast<const std::byte*>(response.body.data()),
                                                    response.body.size());
            if (auto texture = Texture::decode(bytes, vPath)) vdd(texture);
            else Log::E(tag, "访问web_加载出错: " + vPath);
        } else {
            Log::E(tag, "访问web_出错:" + response.error + "   " + vPath);
        }
    }));
}

// ---- file operations ----

bool CFileOperation::SaveFile(const std::vector<uint8_t>& bytes, const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path);
    return true;
}

std::vector<uint8_t> CFileOperation::ReadFile(const std::string& path) {
    if (!fs::exists(path)) {
        std::ofstream(path, std::ios::binary);
        return {};
    }
    if (fs::file_size(path) > kReadLimit) throw std::length_error("file longer than 1 MiB: " + path);
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void CFileOperation::TxtWriter(const std::string& text, const std::string& path) {
    TxtWriter(std::vector<std::string>{text}, path);
}

void CFileOperation::TxtWriter(const std::vector<std::string>& lines, const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) file << line << '\n';
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::string CFileOperation::TxtRead2(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::string out;
    for (char c : text)
        if (c != '\n' && c != '\r') out += c;
    return out;
}

void CFileOperation::S_压缩文件(const std::string& path, const std::string& outputFolder) {
    std::optional<std::string> text = readTextFile(path);
    if (!text) throw std::runtime_error("cannot read " + path);
    std::vector<std::byte> packed = gzip(*text);
    if (!writeFileAtomic(outputFolder + "/mmm.rar", std::span<const std::byte>(packed)))
        throw std::runtime_error("cannot write mmm.rar");
}

std::string CFileOperation::S_解压文件(const std::string& path) {
    std::optional<std::vector<std::byte>> bytes = readFile(path);
    if (!bytes) throw std::runtime_error("cannot read " + path);
    std::optional<std::vector<std::byte>> plain = gunzip(*bytes);
    if (!plain) throw std::runtime_error("not gzip data: " + path);
    std::string text = textOf(*plain);
    std::fputs(text.c_str(), stdout);
    return text;
}

std::string CFileOperation::CreateDir(const std::string& path) {
    fs::create_directories(path);
    return path;
}

bool CFileOperation::DeleteDir(const std::string& path) {
    try {
        fs::remove_all(path);
        return true;
    } catch (const std::exception& failure) {
        Log::E(tag, "删除目录出错:_" + path + "__" + Log::S_GetInfo(failure));
        return false;
    }
}

bool CFileOperation::DeleteFile(const std::string& path) {
    if (!fs::exists(path)) {
        Log::E(tag, "删除目录出错:_文件不存在" + path);
        return true;
    }
    try {
        fs::remove(path);
        return true;
    } catch (const std::exception& failure) {
        Log::E(tag, "删除目录出错:_" + path + "__" + Log::S_GetInfo(failure));
        return false;
    }
}

std::string CFileOperation::GetFileMd5(const std::string& path) {
    std::optional<std::string> sum = md5OfFile(path);
    if (!sum) throw std::runtime_error("S_获取文件MD5值_出错:_cannot read " + path);
    return *sum;
}

// ---- simple GETs ----

namespace {
Ref<HttpReq::Dispatcher>& dispatcherRef() {
    static Ref<HttpReq::Dispatcher> held;
    return held;
}
std::vector<uint8_t> bytesOfBody(const std::string& body) { return {body.begin(), body.end()}; }
} // namespace

HttpReq::Dispatcher* HttpReq::dispatcher() {
    if (Dispatcher* alive = dispatcherRef().get()) return alive;
    Node& node = engine().scenes().keptScene().addRoot("HttpReq");
    node.keepAcrossScenes();
    dispatcherRef() = &node.add<Dispatcher>();
    return dispatcherRef().get();
}

void HttpReq::Send(const std::string& url, bool isReturnBytes, Done callbacl) {
    Dispatcher* host = dispatcher();
    auto request = HttpRequest::create(HttpMethod::Get, url);
    request->timeout(2000);
    request->send(bind(host, [isReturnBytes, callbacl](const HttpResponse& response) {
        if (response.state != HttpState::Finished || (response.status != 200 && response.status != 206)) {
            Log::i(tag, std::to_string(response.status) + ":" + response.error);
            callbacl(false, std::nullopt, std::nullopt);
        } else if (isReturnBytes) {
            callbacl(true, std::nullopt, bytesOfBody(response.body));
        } else {
            callbacl(true, response.body, std::nullopt);
        }
    }));
}

void HttpReq::Clear() {
    if (Dispatcher* alive = dispatcherRef().get()) destroyNow(alive->node());
    dispatcherRef() = nullptr;
}

void CDownFile::run(std::shared_ptr<HttpRequest> request, Done callback) {
    request->send(bind(this, [callback](const HttpResponse& response) {
        if (response.state != HttpState::Finished) {
            Log::E(tag, "服务器列表获取失败______");
            callback(std::nullopt);
            return;
        }
        callback(bytesOfBody(response.body));
    }));
}

void CDownFile::I_HttGet(const std::string& url, int timeout, Done callback) {
    auto request = HttpRequest::create(HttpMethod::Get, url);
    request->timeout(timeout);
    run(request, std::move(callback));
}

void CDownFile::I_HttpGet3(const std::string& url, const std::string&, Done callback) {
    run(HttpRequest::create(HttpMethod::Get, url), std::move(callback));
}

void CDownFile::I_HttpPost3(const std::string& url, const std::string& data, Done callback) {
    auto request = HttpRequest::create(HttpMethod::Get, url);
    request->body(data, "application/octet-stream");
    run(request, std::move(callback));
}

// ---- file downloaders ----

std::string CFileDownLoader::lengthText(int64_t total) { return fmt::format("当前长度==0KB/{}.0KB", total / 1024); }

std::string CFileDownLoader::progressText(int64_t downed, int64_t total) {
    return fmt::format("接收到的数据=={}.0KB/{}.0KB", downed / 1024, (total < 0 ? 0 : total) / 1024);
}

std::shared_ptr<HttpRequest> CFileDownLoader::makeRequest(const std::string& url, const std::string& tempPath,
                                                          int64_t startIndex, int timeout) {
    std::error_code ignored;
    fs::create_directories(fs::path(tempPath).parent_path(), ignored);
    auto request = HttpRequest::create(HttpMethod::Get, url);
    std::error_code ec;
    const auto held = fs::file_size(tempPath, ec);
    if (startIndex > 0 && !ec && int64_t(held) == startIndex) {
        // The rest of a file whose start is there: appended only when the server sends exactly that rest.
        request->resumeInto(tempPath, {});
    } else {
        // The standard form of the header: with blanks around "=" servers answer 416 and nothing downloads.
        request->header("Range", "bytes=0-");
        // From empty: a leftover of an earlier attempt must not leave its old bytes behind the new body, and a tail
        // is never written as if it were the whole.
        request->saveTo(tempPath, false);
    }
    request->timeout(timeout);
    return request;
}

bool CFileDownLoader::finishDownload(const HttpResponse& response, const std::string& tempPath,
                                     const std::string& target, std::string_view logTag) {
    // A 206 is the whole only when it was asked from the first byte, or went on from what the file held.
    std::string range = response.header("content-range");
    const bool wholePart = range.empty() || range.starts_with("bytes 0-") || response.resumedFrom > 0;
    if (response.state != HttpState::Finished || !response.error.empty() ||
        (response.status != 200 && !(response.status == 206 && wholePart))) {
        Log::E(logTag, std::to_string(response.status) + ":" + response.error);
        return false;
    }
    Log::i(logTag, " CompleteContent - 下载完成!------------------------------", false);
    std::error_code error;
    // The old file keeps its name until the new one takes it.
    if (fs::exists(tempPath, error) && !replaceFile(tempPath, target)) {
        Log::E(logTag, "下载文件无法移动到位____" + target);
        return false;
    }
    return true;
}

CFileDownLoader::CFileDownLoader(Behaviour& host, std::string url, std::string fileSavePath, int timeout)
    : url(std::move(url)), fileSavePath(std::move(fileSavePath)), timeout(timeout), runner(&host) {}

void CFileDownLoader::S_StartLoad() { I_StartLoad(url, fileSavePath, d_ProgressEvent, 0); }

void CFileDownLoader::I_StartLoad(const std::string& source, const std::string& target,
                                  Callback<void(std::string)> progressEvent, int64_t downloadStartIndex) {
    std::string tempPath = target + ".temp";
    request_ = makeRequest(source, tempPath, downloadStartIndex, timeout);
    auto announced = std::make_shared<bool>(false);
    request_->onProgress(bind(this, [progressEvent, announced](int64_t received, int64_t total) {
        if (!*announced && total >= 0) {
            *announced = true;
            progressEvent(lengthText(total));
            Log::i(tag, " 当前长度==ReceiveContentLength - length " + std::to_string(total), false);
        }
        progressEvent(progressText(received, total));
    }));
    request_->send(bind(this, [this, tempPath, target](const HttpResponse& response) {
        bool ok = finishDownload(response, tempPath, target, tag);
        d_ComplateEvent(ok);
    }));
}

void CDownFileReference::DownFileStart(int64_t StartIndex) {
    std::string name = url.substr(url.rfind('/') + 1);
    std::string folder = C_Path::o_dataPath();
    std::string tempPath = folder + "/" + name + ".temp";
    std::string complete = folder + "/" + name;
    Log::E(tag, url + "_____" + tempPath + "_________" + complete);
    request_ = CFileDownLoader::makeRequest(url, tempPath, StartIndex, 2000);
    request_->onProgress(bind(
        this, [this](int64_t received, int64_t total) { textbox(CFileDownLoader::progressText(received, total)); }));
    request_->send(bind(this, [tempPath, complete](const HttpResponse& response) {
        CFileDownLoader::finishDownload(response, tempPath, complete, tag);
    }));
}

// ---- cloud storage ----

COssClientAgent::ClientFactory COssClientAgent::factory;

COssClientAgent::COssClientAgent(const std::string& endpoint, const std::string& accessKeyId,
                                 const std::string& accessKeySecret) {
    if (!factory) throw std::runtime_error("no cloud storage client is available");
    ossClient = factory(endpoint, accessKeyId, accessKeySecret);
}

void COssClientAgent::S_PutObject(const std::string& bucketName, const std::string& key,
                                  const std::vector<uint8_t>& content, const std::function<void(bool)>& callback) {
    ossClient->putObject(bucketName, key, content);
    if (callback) callback(true);
}

std::future<void> COssClientAgent::S_BeginPutObject(const std::string& bucketName, const std::string& key,
                                                    const std::string& fileToUpload,
                                                    std::function<void(bool)> callback) {
    auto client = ossClient;
    return std::async(std::launch::async, [client, bucketName, key, fileToUpload, callback] {
        std::optional<std::vector<std::byte>> bytes = readFile(fileToUpload);
        bool ok = false;
        if (bytes) {
            std::vector<uint8_t> content(reinterpret_cast<const uint8_t*>(bytes->data()),
                                         reinterpret_cast<const uint8_t*>(bytes->data()) + bytes->size());
            client->putObject(bucketName, key, content);
            ok = true;
        }
        if (callback) callback(ok);
    });
}

std::vector<uint8_t> COssClientAgent::S_GetObject(const std::string& bucketName, const std::string& key) {
    return ossClient->getObject(bucketName, key);
}
std::vector<uint8_t> COssClientAgent::S_GetObject(const std::string& signedUrl) {
    return ossClient->getObject(signedUrl);
}
void COssClientAgent::S_DeleteObject(const std::string& bucketName, const std::string& key) {
    ossClient->deleteObject(bucketName, key);
}
bool COssClientAgent::S_DoesObjectExist(const std::string& bucketName, const std::string& key) {
    return ossClient->doesObjectExist(bucketName, key);
}
std::future<void> COssClientAgent::S_BeginListObjects(const std::string& bucketName, const std::string& prefix,
                                                      std::function<void(std::vector<std::string>)> callback) {
    auto client = ossClient;
    return std::async(std::launch::async, [client, bucketName, prefix, callback] {
        auto keys = client->listObjects(bucketName, prefix);
        if (callback) callback(std::move(keys));
    });
}

} // namespace pellomar
