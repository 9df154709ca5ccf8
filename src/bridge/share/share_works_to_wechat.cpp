/*
 * Takes a work from the share button to the open share panel, and lets the older panel share a
 * picture or a link directly. A click asks the API for an upload token, the reply fills the share
 * texts and starts the host's upload, and the host's result opens the panel. That last step
 * arrives through the helper's event, so register_ has to run before a click. The waiting toast
 * stays up from the click until a failure or the upload's result hides it.
 */
#include "bridge/share/share_works_to_wechat.h"

#include "bridge/api/api_request.h"
#include "core/lua/panel_manager.h"
#include "core/state/user_helper.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/script/type.h"

#include <filesystem>

namespace pellomar {

void ShareWorksToWeChat::register_() {
    NativeBridgeHelper::Instance().onQiniuUploadComplateCallback.add(
        bind(this, &ShareWorksToWeChat::OnUploadCompleteCallback));
}

void ShareWorksToWeChat::unRegister() {
    // The test avoids calling Instance when the helper does not exist, as can happen during
    // shutdown. The remove call names the same object and method that register_ added.
    if (NativeBridgeHelper::exists())
        NativeBridgeHelper::Instance().onQiniuUploadComplateCallback.remove(
            bind(this, &ShareWorksToWeChat::OnUploadCompleteCallback));
}

void ShareWorksToWeChat::setURLData(const std::string& title, const std::string& text) {
    curShareTitle = title;
    curShareContent = text;
}

void ShareWorksToWeChat::OnShareBtnClick(const std::string& worksPath, const std::string& shareName,
                                         const std::string& name, const std::string&) {
    // After a finished upload the panel opens at once with the stored link and texts, and no new
    // request is made.
    if (upLoadOk) {
        logInfo("作品已经上传");
        OpenSharePanel();
        return;
    }
    logInfo("作品未上传将重新上传");
    PanelManager::Instance().ShowToast(2, "请稍等~");
    // The toast is already showing, so each early exit from here on has to hide it.
    if (!std::filesystem::is_regular_file(worksPath)) {
        PanelManager::Instance().HideToast();
        return;
    }
    APIRequest::Create()->Send(
        APIRequest::kHttpMethodGET, "students/play_score_upload_toke", nullptr,
        bind(this, [this, worksPath, shareName, name](APIRequest&, bool success, const std::string& text) {
            const JsonNode reply = JsonNode::parse(text);
            const JsonNode& data = reply["data"];
            const std::string key = data["key"].asString();
            // Three things must hold before the upload: the request succeeded, the reply reports
            // error 0, and it names a key. The key is needed to recognise the upload's result
            // later.
            if (!success || reply["error"].asInt() != 0 || key.empty()) {
                upLoadOk = false;
                PanelManager::Instance().HideToast();
                return;
            }
            // A text given through setURLData wins; the API's text fills in only when none was set
            // or it is empty. share_content takes the API's text either way.
            if (!curShareContent || curShareContent->empty()) curShareContent = data["share_content"].asString();
            share_content = data["share_content"].asString();
            share_cover = data["share_cover_url"].asString();
            const std::string uid = UserHelper::Instance().UID();
            // Without a name the page gets the work's own link from the reply. With a name it gets
            // a picture and a music name, and the picture is whatever imageUrl holds now, so
            // GetUpLoadImageToken has to have finished before this reply arrives.
            if (name.empty()) {
                share_url = sharePageBaseUrl + kWorksPage + "?url=" + APIRequest::escape(data["share_url"].asString()) + "&uid=" + uid +
                            "#/" + shareName;
            } else {
                share_url = sharePageBaseUrl + kWorksPage + "?img_url=" + APIRequest::escape(imageUrl) +
                            "&music_name=" + APIRequest::escape(name) + "&uid=" + uid + "#/" + shareName;
                logInfo("{}", share_url);
            }
            // Stored before the upload starts, so that a result can be matched however soon it
            // comes.
            pendingKey_ = key;
            NativeBridgeHelper::UploadVideo(worksPath, key, data["token"].asString());
        }));
}

void ShareWorksToWeChat::OnUploadCompleteCallback(const std::string& content) {
    const UploadResult result = parseUploadResult(content);
    // Only the result of this work's own upload.
    if (!result.isFor(pendingKey_)) return;
    // This upload is settled, whether it succeeded or not; the next one sets a key of its own.
    pendingKey_.clear();
    PanelManager::Instance().HideToast();
    // Only the value 1 means success. Any other value hides the toast and leaves upLoadOk as it
    // was, so while that is false the next click uploads again.
    const bool ok = result.value == 1;
    if (ok) {
        upLoadOk = true;
        OpenSharePanel();
    }
    logInfo("七牛：上传  {}", ok ? "True" : "False");
}

void ShareWorksToWeChat::OpenSharePanel() {
    // The panel receives this under "call". It ignores its arguments, shows the success toast and
    // returns an empty value.
    auto done = scriptCallable(
        [](std::span<const Value>) {
            PanelManager::Instance().ShowToast(1, "分享成功");
            return Value();
        },
        "ShareDone");
    ValueEntries data{{"is_img", Value(false)},
                      {"title", Value(curShareTitle.value_or(""))},
                      {"content", Value(curShareContent.value_or(""))},
                      {"cover_url", Value(share_cover)},
                      {"link", Value(share_url)},
                      {"call", Value(done)}};
    PanelManager::Instance().ShowPanel("ShareWXPanel", nullptr, Value(std::move(data)));
}

// On success the picture's link is stored before the handler runs, so code called from there
// already sees the new imageUrl. On failure nothing is called and the earlier imageUrl stays.
void ShareWorksToWeChat::GetUpLoadImageToken(const std::string&, const std::string& picturePath) {
    APIRequest::Create()->Send(APIRequest::kHttpMethodPOST, "upload_material/", ApiParams{{"material", picturePath}},
                               bind(this,
                                    [this, picturePath](APIRequest&, bool success, const std::string& text) {
                                        logInfo("{}", maskCredentials(text));
                                        if (!success) return;
                                        const JsonNode reply = JsonNode::parse(text);
                                        // A reply that names an error did not store the picture.
                                        if (reply["error"].asInt() != 0 || reply["data"].asString().empty()) return;
                                        // Here "data" is the link itself, a plain string, unlike
                                        // the object in the upload token's reply.
                                        imageUrl = reply["data"].asString();
                                        if (upLoadImageCall) upLoadImageCall(imageUrl, picturePath);
                                    }),
                               picturePath);
}

// ---- the older share panel ----

void SharePanel::describe(Type<SharePanel>& type) {
    type.field("imgPath", &SharePanel::imgPath)
        .method("OnShareToWeibo", &SharePanel::OnShareToWeibo)
        .method("OnShareToWeixin", &SharePanel::OnShareToWeixin)
        .method("OnShareToTimeline", &SharePanel::OnShareToTimeline)
        .method("OnShareToQQ", &SharePanel::OnShareToQQ)
        .method("OnShareToQzone", &SharePanel::OnShareToQzone)
        .method("OnCloseClick", &SharePanel::OnCloseClick);
}

// Replaces the bare file name with a full path in the writable folder, the same path the long
// screenshot uses.
void SharePanel::onCreated() { imgPath = folders().writable + "/share.png"; }

// The kind of share, the link and the text are static and so common to all panels; they have to be
// set before a button is pressed. Only the picture path belongs to the single panel.
void SharePanel::shareTo(SSDKPlatformType target) {
    const int code = static_cast<int>(target);
    // A picture goes out without the text; a link takes the text along.
    if (shareType == ShareType::ShareImg) NativeBridgeHelper::ShareImage(imgPath, code);
    else NativeBridgeHelper::ShareUrl(url, content, code);
}

void SharePanel::OnShareToWeibo() { shareTo(SSDKPlatformType::SSDKPlatformTypeSinaWeibo); }
void SharePanel::OnShareToWeixin() { shareTo(SSDKPlatformType::SSDKPlatformSubTypeWechatSession); }
void SharePanel::OnShareToTimeline() { shareTo(SSDKPlatformType::SSDKPlatformSubTypeWechatTimeline); }
void SharePanel::OnShareToQQ() { shareTo(SSDKPlatformType::SSDKPlatformSubTypeQQFriend); }
void SharePanel::OnShareToQzone() { shareTo(SSDKPlatformType::SSDKPlatformSubTypeQZone); }
void SharePanel::OnCloseClick() { logInfo("___________________Close"); }

} // namespace pellomar
