// The one client of the maker's HTTP API. One `APIRequest` carries one call at a time:
//
//   APIRequest::Create()->SetTimeOut(10)->Send(APIRequest::kHttpMethodGET, "user/check_login", {},
//       bind(this, &Watch::onReply));
//
// Relative paths get the edition's API base. Every send carries the common headers (the user's id and token go only
// to this app's own servers), answers at once without a network, resends a failed request twice and then toasts,
// and signs the user out when the server says the session is gone. Replies are JSON objects with `error` (0 is
// success), `msg` and `data`; callbacks run on the main thread.
#pragma once

#include "platform/base/callback.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pellomar {

class HttpRequest;
struct HttpResponse;
class JsonNode;
class Node;

/// Request parameters in the order they were added.
using ApiParams = std::vector<std::pair<std::string, std::string>>;

class APIRequest;

/// One chain of attempts of a request: counts its failures, resends, and toasts once it gives up.
class HttpReqFailHandle {
public:
    /// True when the failure was taken over (resent, or silenced); false when the caller is to be told.
    bool ConnectFail();

    int depth = 0;
    std::string url;
    /// Gives up at the first failure, with no resend and no toast: for sends the child did not ask for.
    bool silent = false;
    std::function<void()> d_reSendEvent;
    /// The toast shower; the main scene sets it when it starts.
    static inline std::function<void(int type, const std::string& text, Node* parent, float time)> d_toastEvent;
};

class APIRequest : public std::enable_shared_from_this<APIRequest> {
public:
    using APIResponseCallback = Callback<void(APIRequest& apiRequest, bool isSuccess, const std::string& responseText)>;
    using APIDownloadProgressCallback = Callback<void(APIRequest& apiRequest, float progress)>;
    using APIDownloadCompleteCallback =
        Callback<void(APIRequest& apiRequest, bool isSuccess, int code, const std::string& savePath)>;

    static constexpr int kHttpMethodGET = 0;
    static constexpr int kHttpMethodHEAD = 1;
    static constexpr int kHttpMethodPOST = 2;
    static constexpr int kHttpMethodPUT = 3;
    static constexpr int kHttpMethodDELETE = 4;
    static constexpr int kHttpMethodPath = 5;

    // The deployment: API bases by edition, the log API, the web origin. `useServer` points them all at one server.
    static inline std::string kAPIBaseUrl = "http://127.0.0.1:8080/v1/";
    static inline std::string kAPIBaseUrl_SchoolEdtion = "http://127.0.0.1:8080/v2/";
    static inline std::string kAPIBaseUrl_Organization = "http://127.0.0.1:8080/v9/";
    static inline std::string kAPIBaseUrl_OrganizationNursery = "http://127.0.0.1:8080/v8/";
    static inline std::string kLogApiBaseUrl = "http://127.0.0.1:8080/v3/";
    static inline const std::string PostAndroidCrashLog = "app/app_log";
    /// Origin of the app's web pages, sent as "Referer" with downloads.
    static inline std::string kWebOrigin = "http://127.0.0.1:8080/";
    static inline std::string testUrl = "http://127.0.0.1:8080/v1/";
    static inline bool bUseTestServer = false;
    static inline bool bUseHttpDNS = false;
    /// The header set the host supplies; none until `resetNativeHeaders`.
    static inline std::shared_ptr<ApiParams> nativeHeadersDict;
    static inline std::string shareChannel;

    /// Points every base at one server ("http://host:port/").
    static void useServer(const std::string& origin);
    /// Whether a URL belongs to one of the configured servers, which alone see the user's credentials.
    static bool isOwnServer(const std::string& url);

    /// An empty base picks the edition's API base (or the test server's, when switched on).
    static std::shared_ptr<APIRequest> Create(const std::string& baseURL = "");
    explicit APIRequest(std::string baseURL);
    ~APIRequest();

    APIRequest* SetTimeOut(double time);
    APIRequest* Send(int method, const std::string& url, const ApiParams* paramsDict = nullptr,
                     APIResponseCallback callback = {}, const std::string& uploadImagePath = "",
                     std::shared_ptr<HttpReqFailHandle> event0 = nullptr);
    APIRequest* Send(int method, const std::string& url, const ApiParams& paramsDict, APIResponseCallback callback = {},
                     const std::string& uploadImagePath = "", std::shared_ptr<HttpReqFailHandle> event0 = nullptr) {
        return Send(method, url, &paramsDict, std::move(callback), uploadImagePath, std::move(event0));
    }
    void SendRawData(const std::string& url, const std::string& rawData, APIResponseCallback callback = {});
    void DownloadFile(const std::string& url, const std::string& savePath, APIDownloadProgressCallback progressCallback,
                      APIDownloadCompleteCallback completeCallback, bool forceDownload = false);
    void RequestContentSize(const std::string& url, APIResponseCallback callback);
    void Cancel();

    /// The absolute URL of the request in flight, empty when there is none.
    std::string url() const;

    static void resetNativeHeaders();
    static std::string getLocale();
    /// "?a=1&b=2" with names and values escaped; "" for no parameters.
    static std::string ParamsUrlFromDict(const ApiParams& params);
    /// Appends parameters to a URL, with "&" when it already has a query.
    static std::string withQuery(const std::string& url, const ApiParams& params);
    static std::string escape(const std::string& text);

    APIResponseCallback onResponseCallback;
    APIDownloadProgressCallback onDownloadProgressCallback;
    APIDownloadCompleteCallback onDownloadCompleteCallback;
    std::shared_ptr<HttpRequest> request;
    std::string _baseURL;
    std::string downloadSavePath;
    /// The address of the download as the caller gave it, recorded beside the file it arrives as.
    std::string downloadUrl;
    std::int64_t downloadContentLength = -1;
    std::int64_t donwloadedLength = 0;
    float downloadProgress = 0;
    /// The longest body a download takes: the most that the 32-bit length a download is told by can say. A body
    /// that runs past it, or announces more, is larger than any file the app can hold, and is stopped at once.
    static constexpr std::int64_t kMaxDownloadBytes = 2'147'483'647;
    /// The length the caller was told the file has (by `RequestContentSize`), 0 when it knows none: a download
    /// that runs past it is stopped at once. Read by `DownloadFile`.
    std::int64_t expectedLength = 0;
    /// The longest reply a `Send` or `SendRawData` takes: forty times the largest the app is given (the home
    /// screen's shelves, about 200 KB). One that announces more or runs past it fails as any failed request does:
    /// resent twice, then told.
    static constexpr std::int64_t kMaxReplyBytes = std::int64_t(8) << 20;
    static constexpr double kDefaultTimeOut = 30;
    /// Seconds a `Send` may take, and a `DownloadFile` may take to connect or go without receiving anything: a
    /// download that goes on arriving is never cut short, however long its file takes.
    double requestTimeOut = kDefaultTimeOut;
    /// Headers of this request alone, sent after the common ones on every try, resends included.
    ApiParams extraHeaders;

private:
    std::string absolute(const std::string& url) const;
    /// Pins the cached address of the URL's host to the request when HTTP DNS is on; true when pinned.
    bool applyHttpDns(HttpRequest& http, const std::string& url) const;
    void _setRequestHeaders(HttpRequest& http, const std::string& url) const;
    void OnRequestFinished(const HttpResponse& response);
    void OnDownloadingCallback(const HttpResponse& response);
    void release(const HttpRequest* finished);
    struct Releaser;

    std::shared_ptr<HttpReqFailHandle> failHandle_;
};

/// Whether a parsed reply is the API's own yes: a JSON object whose `error` is 0. A page from something in between
/// (a proxy's, a Wi-Fi login's) or an empty or cut-off body is none, though a missing member reads as 0.
bool replySucceeded(const JsonNode& reply);

/// Hides credentials in a text bound for a log line: values of token fields, in JSON and in queries and headers.
std::string maskCredentials(const std::string& text);
/// A reply's text as a log line shows it: a long one (a file list, the home screen's shelves) is cut after its first
/// lines, which are enough to tell which reply it was, so that a start does not write thousands of lines.
std::string logExcerpt(std::string text);

/// Network failures and caught faults, told to the cloud log service with credentials masked.
struct NetReports {
    enum Type { DownloadError = 1, NetworkError = 3, LoginError = 4, Exception = 5 };
    static void report(const std::string& text, int type, const std::string& url = "");
    /// A caught fault with a title, as the cloud log service's exception record.
    static void exception(const std::string& title, const std::string& text);
};

} // namespace pellomar
