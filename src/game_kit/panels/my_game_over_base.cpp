/*
 * Opens the game over panel, and shares a game's result as a screenshot or an uploaded video. A
 * screenshot is taken by the `Capture` routine, which saves it and then opens the share panel. A
 * video goes through a token request, a link, the host's upload and the host's answer, which opens
 * the WeChat panel. The steps meet in members: `shareVideoTable` holds what will be shared, and
 * `pendingKey_` tells which upload is awaited.
 */
#include "game_kit/panels/my_game_over_base.h"

#include "bridge/api/api_request.h"
#include "bridge/host/native_bridge_helper.h"
#include "bridge/share/share_works_to_wechat.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/tools/device_services.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/helpers/game_extenis.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/program/trace.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/ui/controls/slider.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>

namespace pellomar::PWN {

void showGameOver(const GameOverView& view, const Value& choose) {
    const GameVerdict& verdict = view.verdict;
    // The panel's faces: 1 passed, 2 not passed, 3 finished with nothing judged.
    const int face = !verdict.judged ? 3 : verdict.won ? 1 : 2;
    // The panel gets its values by position, so the order is part of the contract. What is missing
    // is passed as an empty value and not left out, which would shift the rest. Stars are held to
    // 0 to 3, so 5 becomes 3, and a game that was not judged gets 0.
    ValueList table{Value(face),
                    Value(view.message),
                    Value(view.rightWord),
                    Value(view.leftWord),
                    choose,
                    view.sound.empty() ? Value() : Value(view.sound),
                    Value(static_cast<std::int64_t>(verdict.judged ? std::clamp(verdict.stars, 0, 3) : 0)),
                    verdict.score ? Value(static_cast<std::int64_t>(*verdict.score)) : Value()};
    PanelManager::Instance().ShowPanel("GameOverPanel", nullptr, Value(std::move(table)));
}

namespace {
constexpr const char* kTag = "MyGameOverBase";
constexpr const char* kUploadToken = "students/play_score_upload_toke";

/// Undoes backslash escapes ("\\n", "\\t", "\\\\" and an escaped sign) in a link.
std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Steps over the escaped sign as well, so the second of two backslashes does not start an
        // escape of its own.
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    return out;
}

/// A host's progress text as a fraction; nothing for text that is not a number.
std::optional<float> fractionOf(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The whole text must be the number: "0.35" passes, while "0.35x", empty text, "nan" and "inf"
    // give nothing.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
} // namespace

MyGameOverBase::MyGameOverBase(LittleGameBase* gameManager)
    : shareVideoBaseUrl(defaultShareVideoBaseUrl),
      uploadingProgressPrefabPath("GWait_RhythmPressClockNew2/Prefabs/UploadingProgress") {
    // Without a game the reference stays empty, and `InitInfo`, `ShareImg` and
    // `InitUploadingProgressPanel` then return without doing anything.
    gameMgr.reset(gameManager);
    if (!gameManager) {
        Log::E(kTag, "【 LittleGameBase没有赋值，禁止继续操作MyGameOverBase 】", false);
        return;
    }
    shareVideoTable.reset();
    savePath = folders().writable + "/share.png";
}

// The bridge is shared and its handlers are bound to this object, so they are taken off even when
// an upload is still running.
MyGameOverBase::~MyGameOverBase() { unsubscribeUpload(); }

void MyGameOverBase::InitInfo() {
    if (!gameMgr) return;
    if (isInitInfo) {
        Log::E(kTag, "【 MyGameOverBase：初始化已完成 】", false);
        return;
    }
    // Set before the two calls, so a second `InitInfo` is refused even if it comes from inside
    // them.
    isInitInfo = true;
    InitPanel();
    InitEvent();
}

void MyGameOverBase::SetShareVideoBaseUrl(const std::string& url) {
    if (url.empty()) {
        Log::E(kTag, "【 SetShareVideoBaseUrl url 不能为null或者空字符 】", false);
        return;
    }
    shareVideoBaseUrl = url;
}

void MyGameOverBase::ShareImg(Node* parent, Node* sharePanel, Camera* camera, std::optional<Rect> rect) {
    if (!gameMgr) return;
    // The capture takes several steps, in which the game may close. References are tested when
    // used, where plain pointers could point at nodes already gone.
    Ref<Node> panel(sharePanel), under(parent);
    auto before = bind(this, [panel] {
        if (panel) panel->setActive(true);
    });
    // Runs once the picture has been tried, so the panel dressed for the picture is hidden again
    // before the share panel opens.
    auto end = bind(this, [this, panel, under] {
        if (panel) panel->setActive(false);
        SharePanel::shareType = ShareType::ShareImg;
        Trace::write("call", "analytics.event", "share_courseEnd 点击分享");
        auto back = scriptCallable(
            [done = OnClickShareBackAct](std::span<const Value>) {
                if (done) done();
                return Value();
            },
            "ShareBack");
        ValueList table{Value(2), Value(), Value(), Value(), Value("share_courseEnd"), Value(back)};
        PanelManager::Instance().ShowPanel("SharePanel", under.get(), Value(std::move(table)));
    });
    gameMgr->startRoutine(Capture(Ref<Camera>(camera), rect, before, end));
}

// The order is `beforeAct`, `CaptureBefore`, a step, the picture, another step, `endAct` and
// `CaptureEnd`. If the object goes during a wait, the routine stops there and the remaining calls
// do not run.
Routine MyGameOverBase::Capture(Ref<Camera> camera, std::optional<Rect> rect, Callback<void()> beforeAct,
                                Callback<void()> endAct) {
    // After each wait this object may be gone, so `self` is tested before any member is touched.
    Ref<Trackable> self(this);
    if (beforeAct) beforeAct();
    CaptureBefore();
    co_await wait::physicsStep();
    if (!self) co_return;
    // What the screen shows is what the cameras drew; the camera only names whose picture is wanted.
    if (!camera) camera.reset(Camera::main());
    // Without a rectangle the whole screen is taken.
    const Rect area =
        rect.value_or(Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    // A picture that cannot be taken or saved is only logged; `endAct` runs all the same.
    if (auto picture = DeviceServices::CaptureScreen(area); picture && picture->savePng(savePath))
        Log::i(kTag, "分享截屏路径：" + savePath, false);
    else Log::E(kTag, "截屏失败......" + savePath, false);
    co_await wait::physicsStep();
    if (!self) co_return;
    if (endAct) endAct();
    CaptureEnd();
}

std::string MyGameOverBase::shareLink(const std::string& shareUrl,
                                      const std::vector<std::pair<std::string, std::string>>& extra,
                                      const std::string& firstUrl, const std::string& lastUrl) const {
    std::string query;
    // Values are escaped but names go in as they are, so a name must already be fit for a query.
    for (const auto& [name, value] : extra) query += "&" + name + "=" + APIRequest::escape(value);
    // With "p" as first part, "u" as shared address, id = 7 as extra and "end" as last part, the
    // base is followed by "p?url=u&id=7#/end". Backslash escapes are undone last, over the whole
    // link.
    return unescape(shareVideoBaseUrl + firstUrl + "?url=" + APIRequest::escape(shareUrl) + query + "#/" + lastUrl);
}

void MyGameOverBase::subscribeUpload() {
    NativeBridgeHelper& bridge = NativeBridgeHelper::Instance();
    // One pair of handlers at a time, however many uploads are asked for.
    bridge.onQiniuUploadComplateCallback.add(bind(this, &MyGameOverBase::OnVideoUploadCompleteCallback));
    bridge.onQiniuUploadProgressCallBack.add(bind(this, &MyGameOverBase::OnQiniuUploadProgress));
}

void MyGameOverBase::unsubscribeUpload() {
    NativeBridgeHelper& bridge = NativeBridgeHelper::Instance();
    // Must name the same object and methods as `subscribeUpload`.
    bridge.onQiniuUploadComplateCallback.remove(bind(this, &MyGameOverBase::OnVideoUploadCompleteCallback));
    bridge.onQiniuUploadProgressCallBack.remove(bind(this, &MyGameOverBase::OnQiniuUploadProgress));
}

void MyGameOverBase::UpLoadVideoToWX(const std::string& videoPath,
                                     const std::vector<std::pair<std::string, std::string>>& urlDataDict,
                                     const std::string& firstUrl, const std::string& lastUrl) {
    // With no video to send, no upload starts; only the toast is taken down.
    if (videoPath.empty() || !fileExists(videoPath)) {
        PanelManager::Instance().HideToast();
        return;
    }
    InitUploadingProgressPanel();
    if (uploadingProgressObj) uploadingProgressObj->setActive(true);
    // Comes before the token request, so that the handlers are in place whichever way it ends;
    // `finishUpload` takes them off again.
    subscribeUpload();
    AudioInfoData::PlayAudio(AudioInfoData::Uploading);
    GetUploadToken([this, self = Ref<Trackable>(this), videoPath, urlDataDict, firstUrl, lastUrl](
                       std::string key, std::string token, std::string content, std::string cover, std::string url) {
        // The reply may come after this object has gone, and everything below uses its members.
        if (!self) return;
        if (key.empty()) {
            // A missing token is reported as a failed upload, so the same code clears up the
            // progress panel and tells the user.
            OnVideoUploadCompleteCallback("0");
            return;
        }
        const std::string link = shareLink(url, urlDataDict, firstUrl, lastUrl);
        Log::E(kTag, "share_url:" + url, false);
        Log::E(kTag, "url:" + link, false);
        Log::i(kTag, "cover_url:" + cover, false);
        // Kept until the upload ends: the host's answer carries no link or cover, so
        // `OnVideoUploadCompleteCallback` takes them from here.
        shareVideoTable = ValueEntries{{"is_img", Value(false)},
                                       {"content", Value(content)},
                                       {"cover_url", Value(cover)},
                                       {"cover", Value(cover)},
                                       {"link", Value(link)}};
        // Set before the upload starts, because `finishUpload` ignores a named result with any
        // other key.
        pendingKey_ = key;
        NativeBridgeHelper::UploadVideo(videoPath, key, token);
    });
}

void MyGameOverBase::GetUploadToken(UploadTokenDone onGetOver) {
    APIRequest::Create()->Send(APIRequest::kHttpMethodGET, kUploadToken, nullptr,
                               bind(this, [this, onGetOver](APIRequest&, bool ok, const std::string& text) {
                                   JsonNode reply = JsonNode::parse(text);
                                   // A reply without an "error" field counts as failed, like one
                                   // whose error is not 0. The caller then gets five empty texts
                                   // and knows the failure by the empty key.
                                   if (!ok || !reply["error"].exists() || reply["error"].asInt() != 0) {
                                       onGetOver("", "", "", "", "");
                                       return;
                                   }
                                   const JsonNode data = reply["data"];
                                   const std::string key = data["key"].asString();
                                   onGetOver(key, data["token"].asString(), data["share_content"].asString(),
                                             data["share_cover_url"].asString(), data["share_url"].asString());
                                   jobVideoKey = key;
                               }));
}

void MyGameOverBase::InitUploadingProgressPanel() {
    // Made once and then reused; later calls, also from the progress handler, return here.
    if (uploadingProgressObj || !gameMgr) return;
    const Template* prefab = LittleGameAssets::Load(uploadingProgressPrefabPath);
    if (!prefab) return;
    Node& panel = prefab->instantiate(&gameMgr->node());
    panel.setAsLastSibling();
    panel.setActive(true);
    uploadingProgressObj.reset(&panel);
    // Either part may be missing from the template, so both are tested before each use.
    uploadingText.reset(GameExtenis::FindGameObjectComponentBySon<Text>(panel, "ProgressText"));
    progressSlider.reset(GameExtenis::FindGameObjectComponentBySon<Slider>(panel, "Slider"));
}

void MyGameOverBase::OnQiniuUploadProgress(const std::string& progress) {
    const std::optional<float> fraction = fractionOf(progress);
    if (!fraction) {
        Log::E(kTag, "上传进度不是数字......" + progress, false);
        return;
    }
    InitUploadingProgressPanel();
    // Progress below 1 brings the panel back if it was hidden; 1 or more hides it below. The text
    // is rounded, so 0.996 already reads 100% while the panel is still up.
    if (uploadingProgressObj && *fraction < 1) uploadingProgressObj->setActive(true);
    if (progressSlider) progressSlider->setValue(*fraction);
    // The fraction to two places, as a percentage: 0.35 reads "35".
    if (uploadingText) uploadingText->setText("正在合成..." + std::to_string(std::lround(*fraction * 100)) + "%");
    if (*fraction >= 1 && uploadingProgressObj) uploadingProgressObj->setActive(false);
}

// Nothing means the answer belongs to another upload; otherwise true is success and false is
// failure.
std::optional<bool> MyGameOverBase::finishUpload(const std::string& content) {
    // The host may name the upload ("1,key"); the end of somebody else's upload is not this one's.
    const UploadResult result = parseUploadResult(content);
    // While "a" is awaited, "1,b" changes nothing and the handlers stay on. A result without a key
    // is taken as this upload's.
    if (!result.key.empty() && result.key != pendingKey_) return std::nullopt;
    // With the key cleared, a late or repeated answer that names a key no longer matches.
    pendingKey_.clear();
    unsubscribeUpload();
    if (uploadingProgressObj && uploadingProgressObj->activeSelf()) uploadingProgressObj->setActive(false);
    return result.value == 1;
}

void MyGameOverBase::OnVideoUploadCompleteCallback(const std::string& content) {
    const std::optional<bool> finished = finishUpload(content);
    if (!finished) return;
    const bool ok = *finished;
    if (!ok) {
        PanelManager::Instance().ShowToast(1, "分享失败！！！");
    } else if (!shareVideoTable) {
        PanelManager::Instance().ShowToast(1, "分享失败！！！");
    } else {
        // Works on a copy, so the "call" entry added below does not pile up in the stored table.
        ValueEntries table = *shareVideoTable;
        for (auto& [key, value] : table)
            if (key == "is_img") value = Value(false);
        auto done = scriptCallable(
            [](std::span<const Value>) {
                PanelManager::Instance().ShowToast(1, "分享成功");
                return Value();
            },
            "ShareVideoDone");
        // The panel gets this function to call, and the success toast waits for that call: the end
        // of the upload is not yet the end of the sharing.
        table.emplace_back("call", Value(done));
        PanelManager::Instance().ShowPanel("ShareWXPanel", nullptr, Value(std::move(table)));
    }
    Log::i(kTag, std::string("七牛：上传  ") + (ok ? "True" : "False"), false);
}

} // namespace pellomar::PWN
