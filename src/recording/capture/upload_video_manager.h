// Uploads the videos a challenge gathered, one after another, behind one progress panel (a counter such as 2/3, a
// bar and a percentage), and tells once at the end whether the whole batch went up. Each upload first makes a work
// record ("product/create") with the video's own query, whose reply names the storage key and token. The manager
// lives from the first `Get` until its batch ends.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"
#include "recording/capture/video_publisher.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Slider;
class Text;

/// A video made now: the defaults, with "type" "100" while a challenge runs.
VideoInfo makeVideoInfo(int gameId = -1, std::string name = {}, std::string path = {});
/// The list in the form the challenge host hands its result panel ("video_json"); bad text gives an empty list.
std::vector<VideoInfo> videoInfoListFromJson(const std::string& json);
std::string videoInfoListToJson(const std::vector<VideoInfo>& list);
/// "正在合成...46%" for 0.456.
std::string uploadingText(float fraction);

/// Puts the progress panel on the alert canvas above the preview panels.
class UploadingProgress : public Behaviour {
public:
    static void describe(Type<UploadingProgress>&) {}

protected:
    void onCreated() override;
};

class UploadVideoManager : public Behaviour {
public:
    static constexpr const char* kTemplate = "recording/uploading_progress.lua";

    static void describe(Type<UploadVideoManager>& type);
    static UploadVideoManager& Get();

    void UpLoadVideoToWX(const std::string& json, Callback<void(bool)> endAct);
    void UpLoadVideoToWX(std::vector<VideoInfo> videoList, int curId, Callback<void(bool)> endAct);
    void UpLoadVideoToWX(const VideoInfo& info, Callback<void()> progressAct, Callback<void()> endAct, int mode);

    Ref<Node> uploadingProgressObj;
    Ref<Slider> progressSlider;
    Ref<Text> uploadingText, numText;
    Callback<void()> OnCompleteAct;
    Callback<void(bool)> OnAllCompleteAct;
    Callback<void(int index, int count, float fraction)> OnProgressAct;
    int videoCount = 0;
    int curVideoId = 0;

private:
    void uploadFrom(int index);
    void onProgress(float fraction);
    void onUploaded(bool ok, VideoPublisher::Intent intent, const UploadTokenReply& reply);
    void complete(bool ok);
    void makePanel();

    std::vector<VideoInfo> list_;
    VideoPublisher publisher_;
};

} // namespace pellomar
