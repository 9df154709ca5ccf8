/*
 * Uploads a list of videos in turn and reports the outcome through OnAllCompleteAct, keeping a
 * progress panel up to date meanwhile. The list overload stores the batch and enters uploadFrom,
 * which starts one video; the publisher's result reaches complete, whose OnCompleteAct leads back
 * to uploadFrom for the next index. curVideoId and videoCount carry the position through that loop
 * and into the counter text. The manager's node is destroyed after the last video or the first
 * failure, so callers take it from Get for each batch.
 */
#include "recording/capture/upload_video_manager.h"

#include "core/lua/panel_manager.h"
#include "core/tools/device_services.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/render/canvas.h"
#include "platform/render/text.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"

#include <cmath>
#include <filesystem>

namespace pellomar {

VideoInfo makeVideoInfo(int gameId, std::string name, std::string path) {
    VideoInfo info;
    info.gameId = gameId;
    info.name = std::move(name);
    info.path = std::move(path);
    if (LoadNextGameData::isChallenge) info.paramsDict.emplace_back("type", "100");
    return info;
}

std::vector<VideoInfo> videoInfoListFromJson(const std::string& json) {
    std::vector<VideoInfo> out;
    const JsonNode list = JsonNode::parse(json);
    for (const JsonNode& item : list.items()) {
        if (!item.isObject()) continue;
        VideoInfo info;
        info.gameId = item["gameId"].exists() ? item["gameId"].asInt() : -1;
        info.name = item["name"].asString();
        info.path = item["path"].asString();
        const JsonNode& params = item["paramsDict"];
        for (const std::string& key : params.keys()) info.paramsDict.emplace_back(key, params[key].asString());
        out.push_back(std::move(info));
    }
    return out;
}

std::string videoInfoListToJson(const std::vector<VideoInfo>& list) {
    JsonNode out = JsonNode::array();
    for (const VideoInfo& info : list) {
        JsonNode item = JsonNode::object();
        item.set("gameId", info.gameId);
        item.set("name", info.name);
        item.set("path", info.path);
        JsonNode params = JsonNode::object();
        for (const auto& [key, value] : info.paramsDict) params.set(key, value);
        item.set("paramsDict", params);
        out.add(std::move(item));
    }
    return out.dump();
}

std::string uploadingText(float fraction) {
    // The percentage is rounded, divided and scaled up again, and that last product can fall just
    // short of a whole number: 0.29 * 100 is 28.999999999999996 in double. lround brings it back
    // to 29 where a plain cast would give 28.
    const double percent = std::round(static_cast<double>(fraction) * 100.0) / 100.0 * 100.0;
    return "正在合成..." + std::to_string(static_cast<int>(std::lround(percent))) + "%";
}

void UploadingProgress::onCreated() { DeviceServices::ShowOnAlertCanvas(node(), 1); }

void UploadVideoManager::describe(Type<UploadVideoManager>& type) {
    type.field("videoCount", &UploadVideoManager::videoCount).field("curVideoId", &UploadVideoManager::curVideoId);
}

UploadVideoManager& UploadVideoManager::Get() {
    std::vector<Scene*> scenes = engine().scenes().scenes();
    // A manager made below is kept across scenes, so the kept scene is searched along with the
    // loaded ones. The search looks at roots alone and passes over a destroyed one, so a finished
    // manager is not handed out for a new batch.
    scenes.push_back(&engine().scenes().keptScene());
    for (Scene* scene : scenes)
        for (auto& root : scene->roots())
            if (auto* found = root->get<UploadVideoManager>(); found && !root->destroyed()) return *found;
    Node& node = createNode("UploadVideoManager");
    node.keepAcrossScenes();
    return node.add<UploadVideoManager>();
}

void UploadVideoManager::UpLoadVideoToWX(const std::string& json, Callback<void(bool)> endAct) {
    logInfo("上传视频json:{}", json);
    if (json.empty()) {
        if (endAct) endAct(false);
        return;
    }
    UpLoadVideoToWX(videoInfoListFromJson(json), 0, std::move(endAct));
}

void UploadVideoManager::UpLoadVideoToWX(std::vector<VideoInfo> videoList, int curId, Callback<void(bool)> endAct) {
    // An empty list ends here too, since index 0 is not below its size.
    if (curId < 0 || curId >= static_cast<int>(videoList.size())) {
        videoCount = 0;
        curVideoId = 0;
        return;
    }
    OnAllCompleteAct = std::move(endAct);
    list_ = std::move(videoList);
    videoCount = static_cast<int>(list_.size());
    uploadFrom(curId);
}

// For the paths "a", "" and "c" the uploads run at indices 0 and 2, and the counter shows 1/3 and
// then 3/3, as skipped entries still count in the total.
void UploadVideoManager::uploadFrom(int index) {
    // Entries without a file are passed over; past the end the batch stops without a report.
    while (index < videoCount && list_[static_cast<std::size_t>(index)].path.empty()) ++index;
    if (index >= videoCount) return;
    curVideoId = index;
    // Mode 1 leaves videoCount and curVideoId as the batch set them; mode 0 would make them 1 and
    // 0, and the loop would end after this video.
    UpLoadVideoToWX(list_[static_cast<std::size_t>(index)], {}, bind(this, [this] { uploadFrom(curVideoId + 1); }),
                    1);
}

void UploadVideoManager::UpLoadVideoToWX(const VideoInfo& info, Callback<void()>, Callback<void()> endAct, int mode) {
    logInfo("请求信息Count:{}", info.paramsDict.size());
    if (mode == 0) {
        videoCount = 1;
        curVideoId = 0;
    }
    OnCompleteAct = std::move(endAct);
    // Unlike an empty path, which uploadFrom skips, a path with no file behind it fails the whole
    // batch.
    if (!std::filesystem::is_regular_file(info.path)) {
        logWarning("{} 视频路径不存在：{}", info.name, info.path);
        complete(false);
        return;
    }
    if (!publisher_.upload({info.path, "product/create", info.paramsDict}, VideoPublisher::Intent::Keep,
                           bind(this, &UploadVideoManager::onUploaded), bind(this, &UploadVideoManager::onProgress)))
        complete(false);
}

void UploadVideoManager::onProgress(float fraction) {
    makePanel();
    if (numText) numText->setText(std::to_string(curVideoId + 1) + "/" + std::to_string(videoCount));
    if (progressSlider) progressSlider->setValue(fraction);
    if (OnProgressAct) OnProgressAct(curVideoId, videoCount, fraction);
    // The member uploadingText hides the function of that name, hence the qualified call.
    if (uploadingText) uploadingText->setText(pellomar::uploadingText(fraction));
}

void UploadVideoManager::onUploaded(bool ok, VideoPublisher::Intent, const UploadTokenReply&) { complete(ok); }

void UploadVideoManager::complete(bool ok) {
    if (ok) {
        logInfo("上传成功 {}/{}", curVideoId + 1, videoCount);
        if (uploadingText) uploadingText->setText("正在合成...100%");
        const bool last = curVideoId >= videoCount - 1;
        if (last) {
            if (OnAllCompleteAct) OnAllCompleteAct(true);
            if (uploadingProgressObj) pellomar::destroy(*uploadingProgressObj);
            pellomar::destroy(node());
        }
        // This also runs after the last video; in a batch it then calls uploadFrom with an index
        // equal to videoCount, which returns at once.
        if (OnCompleteAct) OnCompleteAct();
        return;
    }
    // One failure ends the batch: the remaining videos are not tried and OnCompleteAct is not
    // called.
    PanelManager::Instance().ShowToast(1, "分享失败！！！");
    if (OnAllCompleteAct) OnAllCompleteAct(false);
    if (uploadingProgressObj) pellomar::destroy(*uploadingProgressObj);
    pellomar::destroy(node());
}

// Called on each progress report and returns early once the panel exists, so a panel that could
// not be made is tried again at the next report.
void UploadVideoManager::makePanel() {
    if (uploadingProgressObj) return;
    Node* root = nullptr;
    Scene* scene = engine().scenes().active();
    if (scene)
        for (auto& r : scene->roots()) {
            // The first root with a canvas on itself or below it wins; the names further down are
            // tried only when no root has one.
            if (r->get<Canvas>()) root = r.get();
            else if (Canvas* c = r->getInChildren<Canvas>()) root = &c->node();
            if (root) break;
        }
    if (!root && scene) root = scene->findByName("UIRoot");
    if (!root && scene) root = scene->findByName("UIRoot(Clone)");
    if (!root) return;
    try {
        Node& panel = TemplateLibrary::global().instantiate(kTemplate, root);
        panel.setAsFirstSibling();
        panel.setActive(true);
        uploadingProgressObj = Ref<Node>(&panel);
        if (Node* n = panel.find("Slider")) progressSlider = Ref<Slider>(n->get<Slider>());
        if (Node* n = panel.find("ProgressText")) uploadingText = Ref<Text>(n->get<Text>());
        if (Node* n = panel.find("NumText")) numText = Ref<Text>(n->get<Text>());
    } catch (const std::exception& e) {
        logError("the upload progress panel cannot be made: {}", e.what());
    }
}

} // namespace pellomar
