/*
 * Uploads a finished video and offers what can follow: a share link and panel, a copy in the
 * album, a job submission. An upload has two stages: a GET request fetches a key and token, then
 * the host sends the file and reports through the bridge's callback lists. busy_ spans both stages
 * and joined_ only the second. Both outcomes end in finish, which leaves the lists and calls done.
 * Album saves and job submissions use none of this state, so they can run beside an upload.
 */
#include "recording/capture/video_publisher.h"

#include "bridge/host/native_bridge_helper.h"
#include "bridge/share/share_works_to_wechat.h"
#include "core/lua/panel_manager.h"
#include "core/timing/time_util.h"
#include "platform/base/log.h"
#include "platform/data/json.h"

#include <filesystem>

namespace pellomar {

// Gives an empty reply for a failed request, a body that is not an object, a non-zero error or a
// refused key. The key is checked as plain text: "a/b.mp4" and "a..b.mp4" are both refused,
// "ab.mp4" passes.
UploadTokenReply parseUploadTokenReply(bool success, const std::string& text) {
    if (!success) return {};
    const JsonNode reply = JsonNode::parse(text);
    if (!reply.isObject() || reply["error"].asInt() != 0) return {};
    const JsonNode& data = reply["data"];
    auto field = [&](const char* name) { return data[name].exists() ? data[name].asString() : std::string(); };
    // Filled by position, so the order here must follow that of UploadTokenReply.
    UploadTokenReply out{field("key"), field("token"), field("share_content"), field("share_cover_url"),
                         field("share_url"), field("title")};
    // A key that could leave the storage folder is no key.
    if (out.key.find('/') != std::string::npos || out.key.find("..") != std::string::npos) return {};
    return out;
}

// With the query {id: 7} and the route "play" the link ends in "?url=<escaped
// workUrl>&id=7#/play". Values are escaped but names are not, so names must already be fit for a
// URL. The route comes last because everything after "#" belongs to the fragment. A null page
// means kWorksPage.
std::string shareLink(const std::string& workUrl, const ApiParams& query, const std::string& route,
                      const char* page) {
    std::string link = ShareWorksToWeChat::sharePageBaseUrl + (page ? page : ShareWorksToWeChat::kWorksPage) +
                       "?url=" + APIRequest::escape(workUrl);
    for (const auto& [name, value] : query) link += "&" + name + "=" + APIRequest::escape(value);
    return link + "#/" + route;
}

void openSharePanel(const ShareTable& table) {
    // Copied because the panel may call back long after the caller's table is gone.
    Callback<void()> call = table.call;
    auto done = scriptCallable(
        [call](std::span<const Value>) {
            if (call) call();
            else PanelManager::Instance().ShowToast(1, "分享成功");
            return Value();
        },
        "ShareWXPanel.call");
    ValueEntries entries{{"is_img", Value(table.isImage)},
                         {"content", Value(table.content)},
                         {table.coverKey, Value(table.cover)},
                         {"link", Value(table.link)},
                         {"call", Value(done)}};
    // The key is left out altogether when there is no title, rather than sent as an empty text.
    if (!table.title.empty()) entries.insert(entries.begin() + 1, {"title", Value(table.title)});
    PanelManager::Instance().ShowPanel("ShareWXPanel", nullptr, Value(std::move(entries)));
}

// The host answers with a flag or with a path: "1" and "/a/b.mp4" mean saved, while "0", an empty
// text or a word without a slash mean not saved.
bool albumSaved(const std::string& answer) { return answer == "1" || (answer != "0" && answer.find('/') != std::string::npos); }

VideoPublisher::VideoPublisher() = default;
VideoPublisher::~VideoPublisher() { leaveHost(); }

// A false return means nothing was started and done will not be called, so the caller must handle
// that case itself.
bool VideoPublisher::upload(Upload what, Intent intent, Done done, Progress progress) {
    if (busy_) {
        logInfo("an upload is already on its way; {} waits", what.path);
        return false;
    }
    if (what.path.empty() || !std::filesystem::is_regular_file(what.path)) {
        logWarning("视频路径不存在：{}", what.path);
        return false;
    }
    // Set before the token request, so that a second upload is refused during that stage too and
    // cannot overwrite current_ or done_.
    busy_ = true;
    current_ = std::move(what);
    intent_ = intent;
    done_ = std::move(done);
    progress_ = std::move(progress);
    reply_ = {};
    APIRequest::Create()->Send(APIRequest::kHttpMethodGET, current_.tokenPath, current_.params,
                               bind(this, [this](APIRequest&, bool ok, const std::string& text) { onToken(ok, text); }));
    return true;
}

void VideoPublisher::onToken(bool success, const std::string& text) {
    reply_ = parseUploadTokenReply(success, text);
    // The reply holds the upload token: only whether it came is logged.
    logInfo("upload token for {}: {}", current_.path, reply_.ok() ? "key " + reply_.key : std::string("none"));
    if (!reply_.ok()) {
        finish(false);
        return;
    }
    NativeBridgeHelper& bridge = NativeBridgeHelper::Instance();
    // Joined before UploadVideo, so that even an immediate notice from the host is heard.
    bridge.onQiniuUploadProgressCallBack.add(bind(this, &VideoPublisher::onProgress));
    bridge.onQiniuUploadComplateCallback.add(bind(this, &VideoPublisher::onComplete));
    joined_ = true;
    NativeBridgeHelper::lastUploadKey = reply_.key;
    NativeBridgeHelper::UploadVideo(current_.path, reply_.key, reply_.token);
}

void VideoPublisher::onProgress(const std::string& text) {
    if (!busy_ || !progress_) return;
    try {
        const float fraction = std::stof(text);
        // "0.42" is passed on; "42" is dropped silently, and text that is no number makes stof
        // throw and is logged.
        if (fraction >= 0 && fraction <= 1) progress_(fraction);
    } catch (const std::exception&) {
        logWarning("upload progress that is not a fraction: {}", text);
    }
}

void VideoPublisher::onComplete(const std::string& text) {
    const UploadResult result = parseUploadResult(text);
    // The list also brings results of uploads with other keys; those must not end this one.
    if (!busy_ || !result.isFor(reply_.key)) return;
    finish(result.value == 1);
}

void VideoPublisher::finish(bool ok) {
    // The state is cleared before done runs, so that done may start the next upload at once.
    // Moving done_ into a local keeps that new upload's callback from being wiped here.
    leaveHost();
    busy_ = false;
    // Only a success replaces uploaded_; after a failure it still describes the last video that
    // went up.
    if (ok) uploaded_ = reply_;
    Done done = std::move(done_);
    done_ = {};
    progress_ = {};
    if (done) done(ok, intent_, reply_);
}

void VideoPublisher::leaveHost() {
    if (!joined_) return;
    joined_ = false;
    // Checked because the destructor also comes here, possibly after the bridge has gone.
    if (!NativeBridgeHelper::exists()) return;
    NativeBridgeHelper& bridge = NativeBridgeHelper::Instance();
    // Removal binds the same object and method again, so these two lines must mirror the add calls
    // in onToken.
    bridge.onQiniuUploadProgressCallBack.remove(bind(this, &VideoPublisher::onProgress));
    bridge.onQiniuUploadComplateCallback.remove(bind(this, &VideoPublisher::onComplete));
}

void VideoPublisher::saveToAlbum(const std::string& path, Callback<void(bool)> done) {
    const std::string name = std::to_string(TimeUtil::currentMillisecond() / 1000) + ".mp4";
    NativeBridgeHelper::Instance().SaveVideoToPhotoAlbum(path, name, [done](const std::string& answer) {
        if (done) done(albumSaved(answer));
    });
}

void VideoPublisher::saveTakeOnce(Trackable& owner, const std::string& path, bool& saved) {
    if (saved) {
        PanelManager::Instance().ShowToast(1, "已保存到相册");
        return;
    }
    // saved is held by reference until the answer comes, so it must live as long as owner. A
    // failed save leaves it false, and the next call tries again.
    saveToAlbum(path, bind(&owner, [&saved](bool ok) {
                    if (!ok) return;
                    saved = true;
                    PanelManager::Instance().ShowToast(1, "已保存到相册");
                }));
}

void VideoPublisher::submitJob(const std::string& videoKey, const std::string& materialId, Callback<void(bool)> done) {
    ApiParams form{{"video_url", videoKey}, {"material_id", materialId}};
    PanelManager::Instance().ShowToast(2, "正在提交作业");
    // The closure uses nothing of the publisher, only its own copy of done.
    APIRequest::Create()->Send(APIRequest::kHttpMethodPOST, "students/job_submit", form,
                               detached([done](APIRequest&, bool success, const std::string& text) {
                                   PanelManager::Instance().HideToast();
                                   const JsonNode reply = JsonNode::parse(text);
                                   const bool ok = success && reply.isObject() && reply["error"].asInt() == 0;
                                   // A success shows "msg"; a refusal prefers "message" and falls
                                   // back to "msg". If both are empty, a fixed sentence is shown,
                                   // so the toast is not blank.
                                   std::string message = ok ? reply["msg"].asString() : reply["message"].asString();
                                   if (!ok && message.empty()) message = reply["msg"].asString();
                                   if (message.empty()) message = ok ? "作业已提交" : "作业没有提交成功，请再试一次";
                                   PanelManager::Instance().ShowToast(1, message);
                                   if (done) done(ok);
                               }));
}

} // namespace pellomar
