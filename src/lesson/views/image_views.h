// Pictures and extra material beside the lesson video: one picture in a box or full screen, switched by a tap, and
// a row of extra items (image, audio, video, score, lesson, web page) that opens the one tapped.
#pragma once

#include "lesson/views/lesson_view.h"
#include "platform/base/color.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;
class Sprite;
class MediaPlayer;
struct PointerEvent;
enum class VideoEvent;
enum class VideoError;

class BITImage : public LessonView {
public:
    static constexpr const char* kTemplate = "lesson/views/bit_image.lua";
    /// The address that shows the television placeholder.
    static constexpr const char* kTvShow = "tvshow";
    static constexpr float kBoxWidth = 480, kBoxHeight = 420;
    static void describe(Type<BITImage>& type);

    static BITImage* Create();

    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void fullScreenSwitch(bool full);
    void loadImage(const std::string& path);
    /// A tap on the picture: it switches between the box and full screen where it can, and goes on to
    /// `OnClickCallback`.
    void onClick(Node&);
    void onRemoveClick(Node&) { onClose(); }

    Color cTrans{0, 0, 0, 0};
    Color cBg{0, 0, 0, 204.0f / 255};
    /// Full screen, the picture keeps this far from the top and bottom edges (where the lesson's bars lie) and from
    /// the sides (where the materials list keeps its tab); the dark backdrop still covers the whole screen.
    float barSpace = 0, sideSpace = 0;
    Ref<Node> imgObj, closeObj, tvShowObj;
    /// The card behind the picture. It comes with the picture: alone, while the picture loads or when none comes,
    /// it would be an empty box over the lesson's video.
    Ref<Node> frameObj;
    Ref<Image> image;
    /// What a tap does besides switching the picture (in the nursery edition, instead): the lesson's own tap, which
    /// calls up its bars or sends them away.
    Callback<void(Node*, PointerEvent*)> OnClickCallback;
    int showMode = ZIR::BITShowMode_Player;
    bool isNeedFull = false;
    bool isFull = false;

protected:
    void onFirstFrame() override;
    ZIR::ResourceType stripType() const override { return ZIR::ResourceType_Image; }
};

class BITExpand : public LessonView {
public:
    static constexpr const char* kTemplate = "lesson/views/bit_expand.lua";
    static constexpr float kItemWidth = 200;
    static constexpr const char* kItemName = "ExpandItem";
    enum InfoType { Picture = 1, Audio = 2, Video = 3, Score = 4, Lesson = 5, WebPage = 6 };
    static void describe(Type<BITExpand>& type);

    static BITExpand* Create();

    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void Hidden() override;
    /// Nothing: the remove callback reaches an expansion through its strip.
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack) override {}
    void registerPausePlayer(Callback<void()> action) { onPausePlayer = std::move(action); }

    void setUI(const std::vector<ZIR::ExpandInfo>& extendInfoArr);
    void onItemClick(Node& obj);
    void showImage(const std::string& path);
    void playAudio(const std::string& url);
    void playVideo(const std::string& path);
    void goStave(const std::string& scoreId);
    void goLesson(const std::string& lessonId);
    void onImageClick();
    void onVideoClick();
    void onDisplayClose();
    void OnVideoEvent(MediaPlayer& player, VideoEvent eventType, VideoError errorCode);

    Ref<Node> scrollObj, contentObj, closeObj, expandItemObj;
    Ref<MediaPlayer> mediaPlayer;
    Ref<Image> displayImg;
    Ref<Node> displayUI;
    std::shared_ptr<Sprite> spImg, spAudio, spWeb, spVideo, spStave, spLesson;
    Callback<void()> onPausePlayer;
    ZIR::ExpandData expandData;
    Callback<void()> readyToPlay;
    bool isAudioPlaying = false;

protected:
    void onFirstFrame() override;
    ZIR::ResourceType stripType() const override { return ZIR::ResourceType_Ex; }

public:
    /// One row of the expansion.
    struct ExpandItem {
        Ref<Node> obj;
        Ref<Image> thumbImg, iconImg;
        Ref<Text> nameText, durText;
        std::shared_ptr<Sprite> spImg, spAudio, spWeb, spVideo, spStave, spLesson;
        void setObj(Node& item);
        void setUI(const ZIR::ExpandInfo& info);
    };
};

/// Where a lesson resource's file lies once the lesson is downloaded, or the address itself when it does not.
std::string lessonFileOrUrl(const std::string& url);

} // namespace pellomar
