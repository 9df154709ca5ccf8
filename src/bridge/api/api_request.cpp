/*
 * Carries HTTP calls and turns their outcomes into callbacks, log lines and failure reports.
 * `Send` and `SendRawData` build a request whose end reaches `OnRequestFinished`, which resends
 * through the failure handle or tells the caller; downloads stream to disk and end in
 * `OnDownloadingCallback`. The object and its `HttpRequest` hold each other while a call runs,
 * until a `Releaser` in the finish handler breaks the tie. Server bases, native headers and the
 * share channel are static, so all requests share them.
 */
#include "bridge/api/api_request.h"

#include "bridge/api/http_dns_tool.h"
#include "bridge/api/result_outbox.h"
#include "bridge/host/native_bridge_helper.h"
#include "core/events/event_manager.h"
#include "core/logs/log_tracker.h"
#include "core/state/app_paths.h"
#include "core/state/application_data.h"
#include "core/state/prefs.h"
#include "core/state/user_helper.h"
#include "platform/base/log.h"
#include "platform/base/thread_pool.h"
#include "platform/data/json.h"
#include "platform/data/text.h"
#include "platform/device/profile.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/program/trace.h"
#include "platform/scene/engine.h"
#include "utils/engine/platform_util.h"
#include "utils/io/file_sources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace pellomar {

namespace {

constexpr const char* kOfflineText = "未连接网络";
constexpr const char* kGiveUpToast = "数据请求失败，请检查网络";
/// The exact form of the server's "session no longer valid" code, one blank after the colon.
constexpr std::string_view kSignedOutMark = "\"error\": 40001,";

HttpMethod methodFor(int code) {
    switch (code) {
    case APIRequest::kHttpMethodHEAD: return HttpMethod::Head;
    case APIRequest::kHttpMethodPOST: return HttpMethod::Post;
    case APIRequest::kHttpMethodPUT: return HttpMethod::Put;
    case APIRequest::kHttpMethodDELETE: return HttpMethod::Delete;
    case APIRequest::kHttpMethodPath: return HttpMethod::Patch;
    default: return HttpMethod::Get;
    }
}

bool startsWith(const std::string& text, std::string_view head) { return text.rfind(head, 0) == 0; }

// Removes each ".tmp" wherever it stands in the path, not just at the end: "lesson/a.mp4.tmp"
// gives "lesson/a.mp4". Source records are kept under this final name.
std::string withoutTmp(std::string path) {
    for (std::size_t at; (at = path.find(".tmp")) != std::string::npos;) path.erase(at, 4);
    return path;
}

/// The outcome of a finished request as the callers see it.
struct Outcome {
    bool success = false;
    std::string text;
};

// Folds the transport states into a yes or no and one text. A finished request gives its body even
// when the status is an error; the other states give a reason instead.
Outcome outcomeOf(const HttpResponse& response) {
    switch (response.state) {
    case HttpState::Finished: return {response.ok(), response.body};
    case HttpState::Error: return {false, response.error.empty() ? "Error without Exception" : response.error};
    case HttpState::TimedOut:
    case HttpState::ConnectionTimedOut: return {false, "Timed Out!"};
    default: return {false, std::string(stateName(response.state))};
    }
}

/// Names whose values never reach a log line: tokens, and the learner's phone number.
bool isSecretName(std::string_view name) {
    // "token" and "phone" count anywhere in the name, "account" and "mobile" just as the whole
    // name: "X-Access-Token" is secret, "account_type" is not. `_setRequestHeaders` uses this test
    // too, so a change here also changes which headers are sent.
    const std::string lower = lowerAscii(name);
    return lower.find("token") != std::string::npos || lower.find("phone") != std::string::npos ||
           lower == "account" || lower == "mobile";
}

} // namespace

/// Lets go of a finished request when the finish handler ends, also when a callback throws.
struct APIRequest::Releaser {
    APIRequest* self;
    const HttpRequest* sent;
    ~Releaser() { self->release(sent); }
};

// ---- what log lines show of a reply ----

std::string logExcerpt(std::string text) {
    constexpr std::size_t kLoggedReplyBytes = 1024;
    constexpr int kLoggedReplyLines = 8;
    // The cut starts at 1024 bytes and moves back to the ninth newline if that comes first. A
    // one-line reply of 3000 bytes shows its first 1024 and " ... (3000 bytes in all)".
    std::size_t cut = std::min(text.size(), kLoggedReplyBytes);
    int lines = 0;
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos && at < cut; ++at)
        if (++lines > kLoggedReplyLines) cut = at;
    if (cut == text.size()) return text;
    // Never inside a character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // A three-byte UTF-8 character starting at byte 1023 has moved the cut from 1024 to 1023 and
    // is left out whole. The full size is taken before `resize` loses it.
    const std::size_t all = text.size();
    text.resize(cut);
    return text + " ... (" + std::to_string(all) + " bytes in all)";
}

// ---- credentials in log lines ----

bool replySucceeded(const JsonNode& reply) {
    return reply.isObject() && reply["error"].exists() && reply["error"].asInt() == 0;
}

// Copies the text from left to right and writes *** for the value where a secret name leads a
// pair. JSON members are tried first, then query or form pairs; `maskSecrets` then goes over the
// result.
std::string maskCredentials(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A JSON member whose name holds "token": "name": "value"
        if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close != std::string::npos && isSecretName(std::string_view(text).substr(i + 1, close - i - 1))) {
                // Steps over blanks and colons to the value. For "token": "abc", j stops at the
                // quote before abc; the text up to and including that quote is copied, and ***
                // with a closing quote replaces the rest.
                std::size_t j = close + 1;
                while (j < text.size() && (text[j] == ' ' || text[j] == ':')) ++j;
                if (j < text.size() && text[j] == '"' && text.find(':', close) < j) {
                    const std::size_t end = text.find('"', j + 1);
                    if (end != std::string::npos) {
                        out.append(text, i, j + 1 - i).append("***\"");
                        i = end + 1;
                        continue;
                    }
                }
                // A number: a phone number sent as one.
                if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && text.find(':', close) < j) {
                    // Digits have no closing quote to look for, so the value ends at the first
                    // non-digit: "phone": 12345} becomes "phone": ***}.
                    std::size_t end = j;
                    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
                    out.append(text, i, j - i).append("***");
                    i = end;
                    continue;
                }
            }
        }
        // A query or form pair: name=value up to "&", blank or end
        if (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_') {
            // The whole word is taken at once, so a name is tested in full: in subaccount=5 the
            // name is subaccount, not the account inside it.
            std::size_t j = i;
            while (j < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_' || text[j] == '-'))
                ++j;
            if (j < text.size() && (text[j] == '=' || text[j] == ':') &&
                isSecretName(std::string_view(text).substr(i, j - i)) &&
                (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
                std::size_t k = j + 1;
                while (k < text.size() && text[k] == ' ') ++k;
                if (k < text.size() && text[k] != '"') {
                    // The value runs up to a separator, which is left in place: token=abc&page=2
                    // becomes token=***&page=2.
                    std::size_t end = k;
                    while (end < text.size() && text[end] != '&' && text[end] != ' ' && text[end] != '\n' &&
                           text[end] != ',' && text[end] != '}')
                        ++end;
                    out.append(text, i, k - i).append("***");
                    i = end;
                    continue;
                }
            }
            out.append(text, i, j - i);
            i = j;
            continue;
        }
        out += text[i++];
    }
    // What the pairs above cannot see: records written inside records, and forms whose quotes are encoded.
    return maskSecrets(out);
}

// Masks both the text and the URL before either goes to the log service, so callers may pass them
// raw.
void NetReports::report(const std::string& text, int type, const std::string& url) {
    const std::string masked = maskCredentials(text);
    if (url.empty()) LogTracker::Log(masked, static_cast<LogTrackerType>(type));
    else LogTracker::LogWithURL(maskCredentials(url), masked, static_cast<LogTrackerType>(type));
}

void NetReports::exception(const std::string& title, const std::string& text) {
    LogTracker::LogException(title, maskCredentials(text), "");
}

// ---- failure handler ----

bool HttpReqFailHandle::ConnectFail() {
    // On false, `OnRequestFinished` goes on to the caller's callback: silence covers the resends
    // and the toast, not the answer.
    if (silent) return false;
    // The first failure raises depth to 1 and resends, the second raises it to 2 and resends, the
    // third falls through to the toast. Depth goes up first because the new attempt uses this same
    // handle.
    if (depth < 2) {
        ++depth;
        if (d_reSendEvent) d_reSendEvent();
        return true;
    }
    if (!d_toastEvent) return false;
    d_toastEvent(1, kGiveUpToast, nullptr, 1.0f);
    logError("连接失败了d_toastEvent.......{}....{}", depth, maskCredentials(url));
    return false;
}

// ---- configuration ----

void APIRequest::useServer(const std::string& origin) {
    // The origin may come without its closing slash. The bases must end in one, since `absolute`
    // joins a relative path straight onto them.
    std::string base = origin;
    if (!base.ends_with("/")) base += "/";
    kAPIBaseUrl = base + "v1/";
    kAPIBaseUrl_SchoolEdtion = base + "v2/";
    kAPIBaseUrl_Organization = base + "v9/";
    kAPIBaseUrl_OrganizationNursery = base + "v8/";
    kLogApiBaseUrl = base + "v3/";
    kWebOrigin = base;
    testUrl = base + "v1/";
}

// Compares the URL with the start of each API base. Because the bases end in a slash after the
// version, a longer host name or another version path does not match. An empty base is skipped, as
// every URL starts with an empty text.
bool APIRequest::isOwnServer(const std::string& url) {
    for (const std::string* base : {&kAPIBaseUrl, &kAPIBaseUrl_SchoolEdtion, &kAPIBaseUrl_Organization,
                                    &kAPIBaseUrl_OrganizationNursery, &kLogApiBaseUrl, &testUrl})
        if (!base->empty() && startsWith(url, *base)) return true;
    return false;
}

std::shared_ptr<APIRequest> APIRequest::Create(const std::string& baseURL) {
    std::string base = baseURL;
    if (base.empty()) {
        switch (ApplicationData::Instance().appType) {
        case Appersion::SchoolEdition: base = kAPIBaseUrl_SchoolEdtion; break;
        case Appersion::Organization:
        case Appersion::Organization_Live_PC: base = kAPIBaseUrl_Organization; break;
        case Appersion::OrganizationNursery: base = kAPIBaseUrl_OrganizationNursery; break;
        default: base = kAPIBaseUrl; break;
        }
        if (bUseTestServer) base = testUrl;
    }
    // `Send` and the other calls use `shared_from_this`, which throws `std::bad_weak_ptr` on an
    // object that no `shared_ptr` owns.
    return std::make_shared<APIRequest>(base);
}

APIRequest::APIRequest(std::string baseURL) : _baseURL(std::move(baseURL)) {
    // The switch is static, so each new request reads the saved setting afresh and changes it for
    // requests already made as well.
    bUseHttpDNS = prefs::GetInt("BUSEHTTPDNS", 0) == 1;
}

APIRequest::~APIRequest() = default;

APIRequest* APIRequest::SetTimeOut(double time) {
    requestTimeOut = time;
    return this;
}

std::string APIRequest::url() const { return request ? request->url() : std::string(); }

std::string APIRequest::absolute(const std::string& url) const {
    return startsWith(url, "http") ? url : _baseURL + url;
}

// Works byte by byte, so a character of three UTF-8 bytes becomes three groups. For a blank, byte
// 32, c >> 4 is 2 and c & 15 is 0, which gives %20.
std::string APIRequest::escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string APIRequest::ParamsUrlFromDict(const ApiParams& params) {
    if (params.empty()) return {};
    std::string out = "?";
    for (auto& [k, v] : params) out += escape(k) + "=" + escape(v) + "&";
    out.pop_back();
    return out;
}

std::string APIRequest::withQuery(const std::string& url, const ApiParams& params) {
    if (params.empty()) return url;
    std::string query = ParamsUrlFromDict(params);
    // The query text starts with "?", so changing that one character is enough: "list?page=1" with
    // size 20 becomes "list?page=1&size=20".
    if (url.find('?') != std::string::npos) query[0] = '&';
    return url + query;
}

void APIRequest::resetNativeHeaders() {
    nativeHeadersDict = std::make_shared<ApiParams>(NativeBridgeHelper::getRequestHeaderDict());
    logInfo("resetNativeHeaders ");
}

std::string APIRequest::getLocale() {
    if (!nativeHeadersDict) return {};
    for (auto& [k, v] : *nativeHeadersDict)
        if (k == "locale") return v;
    return {};
}

bool APIRequest::applyHttpDns(HttpRequest& http, const std::string& url) const {
    if (!bUseHttpDNS) return false;
    const std::string host = HttpDNSTool::getHostName(url);
    if (host.empty()) return false;
    auto ip = HttpDNSTool::Instance().getIp(host);
    if (!ip || ip->empty()) return false;
    // The connection goes to the cached address; the URL, the Host header and the certificate check keep the name.
    http.resolve(host, *ip);
    return true;
}

// Puts on the headers shared by `Send` and `SendRawData`, the request's own extras last.
// `DownloadFile` and `RequestContentSize` do not call it, so their requests carry none of these.
void APIRequest::_setRequestHeaders(HttpRequest& http, const std::string& url) const {
    const bool own = isOwnServer(url);
    if (nativeHeadersDict && !nativeHeadersDict->empty()) {
        for (auto& [k, v] : *nativeHeadersDict) {
            if (k == "User-Agent") continue;
            // The host's set may itself hold the user's id or a token, so these are dropped for an
            // address outside the own servers, in step with the check further down.
            if (!own && (k == "uid" || isSecretName(k))) continue;
            http.header(k, v);
        }
    } else {
        const DeviceProfile& profile = device();
        if (profile.platform == DevicePlatform::Android || PlatformUtil::isWinEditor()) http.header("platform", "1");
        else if (profile.platform == DevicePlatform::IPhone ||
                 PlatformUtil::profile().platform == RuntimePlatform::OSXEditor)
            http.header("platform", "0");
        http.header("build", "1");
        http.header("version", AppPaths::appVersion);
        http.header("bundle-id", AppPaths::bundleId);
        http.header("device-id", PlatformUtil::profile().deviceUniqueIdentifier);
        http.header("device-model", PlatformUtil::profile().deviceModel);
        http.header("device-os", profile.operatingSystem);
        http.header("os", profile.operatingSystem);
        http.header("lang", "Chinese");
        http.header("locale", "CN");
    }
    http.header("device-width", std::to_string(PlatformUtil::profile().screenWidth));
    http.header("device-height", std::to_string(PlatformUtil::profile().screenHeight));
    http.header("memory_size", ApplicationData::Instance().memory_size);
    http.header("device-name", PlatformUtil::profile().deviceName);
    if (own) {
        UserHelper& user = UserHelper::Instance();
        http.header("uid", user.UID());
        http.header("token", user.TOKEN());
        if (!user.getInstitutions_id().empty()) http.header("institutions-id", user.getInstitutions_id());
    }
    http.header("channel", escape(NativeBridgeHelper::getChannelName()));
    // The host is asked until it gives a channel; the answer then stays in the static field for
    // later requests.
    if (shareChannel.empty()) {
        const std::string channel = NativeBridgeHelper::getOpenInstallChannel();
        if (!channel.empty()) shareChannel = channel;
    }
    if (!shareChannel.empty()) http.header("share-channel", shareChannel);
    for (auto& [name, value] : extraHeaders) http.header(name, value);
}

// Each try, resends included, passes through here and builds its request and headers anew. The
// network check comes before a request exists, and the handle and body are in place before the
// send, since the finish handler relies on them.
APIRequest* APIRequest::Send(int method, const std::string& url, const ApiParams* paramsDict,
                             APIResponseCallback callback, const std::string& uploadImagePath,
                             std::shared_ptr<HttpReqFailHandle> event0) {
    onResponseCallback = callback;
    std::string full = absolute(url);
    if (paramsDict && method == kHttpMethodGET) full = withQuery(full, *paramsDict);

    // With no network the callback runs before `Send` returns, and no new request or handle is
    // made, so this try is neither resent, toasted nor reported.
    if (reachability() == Reachability::NotReachable) {
        logInfo("[{}] NetworkReachability NotReachable ", maskCredentials(full));
        if (callback) callback(*this, false, kOfflineText);
        return this;
    }

    request = HttpRequest::create(methodFor(method), full);
    applyHttpDns(*request, full);
    _setRequestHeaders(*request, full);

    // A handle made here gets the resend event; one passed in is used as it comes. A resend brings
    // the old handle with its count, a quiet call one marked silent.
    if (!event0) {
        event0 = std::make_shared<HttpReqFailHandle>();
        event0->url = full;
        // The request owns the handle and the handle owns the closure, so strong pointers in it
        // would keep them alive for good. If either is gone by then, nothing is resent.
        std::weak_ptr<APIRequest> weak = weak_from_this();
        // Copied because a resend comes after this call, when the caller's parameters may no
        // longer exist.
        std::optional<ApiParams> params = paramsDict ? std::optional<ApiParams>(*paramsDict) : std::nullopt;
        std::weak_ptr<HttpReqFailHandle> handle = event0;
        // Captures `url` rather than `full`: for a GET, `full` already has the query, and a second
        // pass through `withQuery` would add it twice.
        event0->d_reSendEvent = [weak, handle, method, url, params, callback, uploadImagePath] {
            auto self = weak.lock();
            auto h = handle.lock();
            if (self && h) self->Send(method, url, params ? &*params : nullptr, callback, uploadImagePath, h);
        };
    }
    failHandle_ = event0;

    if (paramsDict && method != kHttpMethodGET)
        for (auto& [k, v] : *paramsDict) request->field(k, v);

    // An empty path, or one that is no regular file, adds no part, and the request goes out
    // without an image.
    if (!uploadImagePath.empty() && std::filesystem::is_regular_file(uploadImagePath)) {
        std::ifstream in(uploadImagePath, std::ios::binary);
        std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::byte> bytes(raw.size());
        std::memcpy(bytes.data(), raw.data(), raw.size());
        // The same bytes go under two field names, labelled as a JPEG whatever the file is. The
        // move waits for the second part, since the first still needs them.
        request->part("avatar_file", bytes, "avatar.jpg", "image/jpeg");
        request->part("material", std::move(bytes), "avatar.jpg", "image/jpeg");
    }

    std::string line = "APIRequest_发送______" + std::string(methodName(methodFor(method))) + "_______" + full;
    if (paramsDict && method != kHttpMethodGET) line += "_____" + ParamsUrlFromDict(*paramsDict);
    logInfo("{}", maskCredentials(line));

    request->timeout(requestTimeOut).atMost(kMaxReplyBytes);
    // The handler holds this object, so a caller may drop its own pointer right after `Send`, as
    // in Create()->Send(...).
    auto self = shared_from_this();
    request->send(detached([self, sent = request.get()](const HttpResponse& r) {
        // It needs a name: a nameless `Releaser` would be destroyed at the end of this statement,
        // before the reply is handled.
        const Releaser release{self.get(), sent};
        self->OnRequestFinished(r);
    }));
    return this;
}

// Posts ready-made JSON. Unlike `Send` it makes no network check and is not resent, so a failure
// goes straight to the callback and the report.
void APIRequest::SendRawData(const std::string& url, const std::string& rawData, APIResponseCallback callback) {
    onResponseCallback = std::move(callback);
    // A handle left from an earlier `Send` on this object would otherwise resend that older call
    // when this one fails.
    failHandle_.reset();
    const std::string full = absolute(url);
    request = HttpRequest::create(HttpMethod::Post, full);
    applyHttpDns(*request, full);
    _setRequestHeaders(*request, full);
    request->body(rawData, "application/json");
    request->atMost(kMaxReplyBytes);
    logInfo("{}", maskCredentials("APIRequest_发送数据.......POST______" + full + " \n rawData: " + rawData));
    auto self = shared_from_this();
    request->send(detached([self, sent = request.get()](const HttpResponse& r) {
        const Releaser release{self.get(), sent};
        self->OnRequestFinished(r);
    }));
}

// Handles the sign-out first, then the resend decision, then the callback, the failure report and
// the outbox. A failure that is resent leaves in the middle, so three failed tries lead to one
// callback and one report.
void APIRequest::OnRequestFinished(const HttpResponse& response) {
    const Outcome outcome = outcomeOf(response);
    // Copied now, because the callback may start another call on this object and replace `request`
    // before the report needs the address.
    const std::string full = request ? request->url() : response.url;
    // Masking comes before the cut, so that a value is seen whole rather than broken off at the
    // excerpt's end.
    logInfo("{}", logExcerpt(maskCredentials("APIResponse..接收__" + std::string(stateName(response.state)) + "_____" +
                                          full + "\n" + outcome.text)));

    // The text search saves parsing every reply. Signing out does not end the handling: the reply
    // still goes on to the callback.
    if (outcome.success && outcome.text.find(kSignedOutMark) != std::string::npos) {
        const JsonNode reply = JsonNode::parse(outcome.text);
        if (reply.exists()) {
            const std::string msg = reply["msg"].asString();
            logError("{}", msg);
            NetReports::report(reply["error"].asString() + " - " + msg, NetReports::LoginError);
            // Comes before the event, so that its listeners find the user already signed out.
            UserHelper::Instance().LogOut();
            EventManager::Instance().Send("RefreshLoginStatus", {Value(msg), Value(reply["error"].asInt())});
        }
    }

    // A cancelled request is the caller's own doing: it is neither resent nor reported.
    const bool aborted = response.state == HttpState::Aborted;
    auto handle = failHandle_;
    if (!outcome.success && !aborted && handle && handle->ConnectFail()) return;

    if (onResponseCallback) onResponseCallback(*this, outcome.success, outcome.text);

    if (!outcome.success && !aborted)
        NetReports::report(std::to_string(response.status) + " - " + outcome.text, NetReports::NetworkError, full);
    // Aborted requests and final failures are passed on too, but not a failure that is being
    // resent.
    ResultOutbox::Instance().heard(outcome.success, outcome.text);
}

// ---- downloads ----

namespace {
/// The end of a download that arrived whole, once its source record is on disk.
void downloadArrived(APIRequest& request, int status, const std::string& full) {
    if (request.onDownloadProgressCallback) request.onDownloadProgressCallback(request, 1);
    logInfo("APIRequest......下载完成.....StatusCode={}.....url={}.....SavePath={}.........donwloadLength={}", status,
            maskCredentials(full), request.downloadSavePath, request.donwloadedLength);
    if (request.onDownloadCompleteCallback)
        request.onDownloadCompleteCallback(request, true, status, request.downloadSavePath);
}
} // namespace

// Fetches a file to `savePath`, or answers at once when the stored one came from the same address.
// Callbacks and counters live in the object, so a second download on it replaces those of the
// first.
void APIRequest::DownloadFile(const std::string& url, const std::string& savePath,
                              APIDownloadProgressCallback progressCallback,
                              APIDownloadCompleteCallback completeCallback, bool forceDownload) {
    downloadSavePath = savePath;
    downloadUrl = url;
    onDownloadProgressCallback = std::move(progressCallback);
    onDownloadCompleteCallback = std::move(completeCallback);
    // -1 stands for a length not yet known; the handlers below fill it in once.
    downloadContentLength = -1;
    donwloadedLength = 0;
    downloadProgress = 0;
    std::error_code ec;

    std::string full = url;
    if (startsWith(url, "file://")) {
        std::filesystem::remove(savePath, ec);
    } else {
        full = absolute(url);
        if (forceDownload) {
            // Start from nothing: a forced download never appends to what lay there.
            std::filesystem::remove(savePath, ec);
        } else if (std::filesystem::exists(savePath, ec)) {
            logInfo("DownloadFile exists {}", savePath);
            // A stored file counts only for the address it came from: one republished under a new address is
            // fetched again.
            if (!savePath.ends_with(".tmp") && holdsSource(savePath, url)) {
                if (onDownloadCompleteCallback) onDownloadCompleteCallback(*this, true, 200, savePath);
                return;
            }
            std::filesystem::remove(savePath, ec);
            logInfo("Delete exists File {}", savePath);
        } else if (savePath.ends_with(".tmp") && holdsSource(withoutTmp(savePath), url)) {
            // The caller wants a.mp4.tmp, but a.mp4 is on record for this same address, so nothing
            // is fetched. The path told is the one asked for, though no file lies there.
            if (onDownloadCompleteCallback) onDownloadCompleteCallback(*this, true, 200, savePath);
            return;
        }
    }

    request = HttpRequest::create(HttpMethod::Get, full);
    // The common headers are not set here, so this method adds no uid or token to a download.
    if (applyHttpDns(*request, full)) request->header("Host", HttpDNSTool::getHostName(full));
    auto self = shared_from_this();
    // The body goes to the file as it arrives, never whole into memory, and never past what the file can be.
    request->saveTo(savePath, false);
    // With an `expectedLength` of 5000 the limit is 5000 bytes; at 0 it is `kMaxDownloadBytes`. It
    // has to be set before this call.
    request->atMost(expectedLength > 0 ? std::min(expectedLength, kMaxDownloadBytes) : kMaxDownloadBytes);
    request->onHeaders(detached([self](const HttpResponse& r) {
        if (self->downloadContentLength == -1 && r.contentLength >= 0) {
            self->downloadContentLength = r.contentLength;
            logInfo("GetFirstHeaderValue content-length = {}", r.contentLength);
        }
    }));
    // Fills in the length if the headers gave none. With 250 of 1000 bytes received the progress
    // is 0.25.
    request->onProgress(detached([self](std::int64_t received, std::int64_t total) {
        if (self->downloadContentLength == -1 && total >= 0) self->downloadContentLength = total;
        self->donwloadedLength = received;
        // While the length is unknown the progress stays where it was rather than going negative.
        if (self->downloadContentLength > 0)
            self->downloadProgress = static_cast<float>(static_cast<double>(self->donwloadedLength) /
                                                        static_cast<double>(self->downloadContentLength));
        if (self->onDownloadProgressCallback) self->onDownloadProgressCallback(*self, self->downloadProgress);
    }));
    request->header("Referer", kWebOrigin);
    logInfo("APIRequest......开始下载...........url={}.............savePath={}", maskCredentials(full), savePath);
    // A lesson's video takes minutes on a slow line: the time-out ends a download that stops coming (or never
    // connects), never one that is still arriving.
    request->whileArriving(requestTimeOut);
    request->send(detached([self, sent = request.get()](const HttpResponse& r) {
        const Releaser release{self.get(), sent};
        self->OnDownloadingCallback(r);
    }));
}

// Sorts a download's end into three: arrived with a good status, answered with an error status, or
// broken off. The last two remove the file, so that a later `DownloadFile` does not find it.
void APIRequest::OnDownloadingCallback(const HttpResponse& response) {
    const std::string full = request ? request->url() : response.url;
    if (response.state == HttpState::Finished && response.ok()) {
        donwloadedLength = response.received;
        // If 1000 bytes were announced and 900 came, the file is removed before a source record is
        // written, so it cannot count as stored later. With no length announced there is nothing
        // to compare.
        if (downloadContentLength >= 0 && donwloadedLength != downloadContentLength) {
            std::error_code ec;
            std::filesystem::remove(downloadSavePath, ec);
            // On failure the callback's path argument carries the reason instead of a path.
            if (onDownloadCompleteCallback)
                onDownloadCompleteCallback(*this, false, response.status, "Finished but Is not StreamingFinished");
            return;
        }
        downloadProgress = 1;
        if (startsWith(downloadUrl, "file://")) {
            downloadArrived(*this, response.status, full);
            return;
        }
        // The caller moves a ".tmp" into its final name; the record is the final file's. It is flushed to disk on a
        // worker: twenty downloads that ended together held one frame for the disk twenty times over.
        const std::string record = withoutTmp(downloadSavePath);
        // The closure keeps the object alive while the worker runs, and copies path, address and
        // status because the fields may belong to a newer download by then.
        auto self = shared_from_this();
        auto arrived = [self, path = downloadSavePath, url = downloadUrl, status = response.status, full] {
            // A download started meanwhile on the same request has its own end.
            if (self->downloadSavePath == path && self->downloadUrl == url) downloadArrived(*self, status, full);
        };
        if (!Engine::exists()) {
            noteSource(record, downloadUrl);
            arrived();
            return;
        }
        Engine::current().pool().run([record, url = downloadUrl] { noteSource(record, url); }, detached(arrived));
        return;
    }
    if (response.state == HttpState::Finished) {
        // The body of an error reply is not the file.
        std::error_code ec;
        std::filesystem::remove(downloadSavePath, ec);
        if (onDownloadCompleteCallback)
            onDownloadCompleteCallback(*this, false, response.status, "Finished Error" + response.error);
        NetReports::report(std::to_string(response.status) + " - " + response.error + " - " + full,
                           NetReports::DownloadError);
        return;
    }
    // What a broken transfer wrote is part of a file: under its name it would pass for the file, and nothing goes on
    // from it.
    std::error_code ec;
    std::filesystem::remove(downloadSavePath, ec);
    std::string text(stateName(response.state));
    if (response.state == HttpState::Error && !response.error.empty()) text += " - " + response.error;
    text += " - " + full;
    // A cancelled download is not reported as an error, but its caller is still told, with code
    // -1.
    if (response.state != HttpState::Aborted) NetReports::report(text, NetReports::DownloadError);
    // The text holds the full address, so it is masked before it goes to the caller; `report` does
    // its own masking.
    if (onDownloadCompleteCallback) onDownloadCompleteCallback(*this, false, -1, maskCredentials(text));
}

// Asks for the headers alone and answers with the length as decimal text. "0" stands for a missing
// or unreadable header and for a failed request, so the text alone does not tell these from an
// empty file.
void APIRequest::RequestContentSize(const std::string& url, APIResponseCallback callback) {
    onResponseCallback = std::move(callback);
    failHandle_.reset();
    const std::string full = absolute(url);
    request = HttpRequest::create(HttpMethod::Head, full);
    if (applyHttpDns(*request, full)) request->header("Host", HttpDNSTool::getHostName(full));
    request->header("Referer", kWebOrigin);
    request->timeout(10).connectTimeout(10);
    auto self = shared_from_this();
    request->send(detached([self, full, sent = request.get()](const HttpResponse& r) {
        const Releaser release{self.get(), sent};
        if (r.state == HttpState::Finished) {
            const std::string header = r.header("content-length");
            std::int64_t length = 0;
            if (!header.empty()) {
                // `std::stoll` throws on text that is no number or is too large; the length is
                // then 0.
                try {
                    length = std::stoll(header);
                } catch (const std::exception&) { length = 0; }
                logInfo("RequestContentSize [{}] {} , Content-Length = {}", r.status, maskCredentials(full), length);
            }
            if (self->onResponseCallback) self->onResponseCallback(*self, r.ok(), std::to_string(length));
        } else if (self->onResponseCallback) {
            self->onResponseCallback(*self, false, "0");
        }
    }));
}

// After a resend, or a new call made from a callback, `request` is already the next one and has to
// stay; it is reset just when it is still the one that finished.
void APIRequest::release(const HttpRequest* finished) {
    // The finished request's handlers hold this object; letting go of it ends that cycle.
    if (request.get() == finished) request.reset();
}

void APIRequest::Cancel() {
    if (!request) return;
    // A second owner keeps the `HttpRequest` alive during `abort`, even if the finish handler runs
    // inside it and resets `request`.
    auto held = request;
    held->abort();
}

} // namespace pellomar
