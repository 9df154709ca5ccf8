// The core of the media-block lesson player: a lesson the server gives as a list of materials (videos, pictures,
// practices, games...) laid end to end on one timeline. It keeps the lesson player's state, views and branches, and
// changes what is per-lesson-video there: which video plays (the current material's), where on the merged timeline
// the lesson stands, what firing and rebuilding do, and what the per-frame step watches.
//
//   MediaBlockPlayer player(screen, shell);
//   player.Init(params);   // asks for "lessons/<id>?include_children=true&with_material=true"
//   player.update();       // every frame: the slider follows the video; the lesson stops at a material that waits
#pragma once

#include "lesson/player/lesson_player.h"
#include "lesson/timeline/media_block_timeline.h"

namespace pellomar {

/// What the media-block core asks of its screen beyond the lesson player's.
class MediaBlockShell {
public:
    virtual ~MediaBlockShell() = default;
    /// Width of the slider's dot layer, pixels.
    virtual float sliderDotWidth() = 0;
    virtual void showControls(bool visible) = 0;
    virtual void showDotLabels(bool show, bool animate) = 0;
    /// The event list's item for event `index` takes `status` (1 ahead, 2 current, 3 passed).
    virtual void markEvent(int index, int status) = 0;
    virtual void showAudioButton(bool visible) = 0;
    /// A picture or a sound was shown: it counts as seen.
    virtual void materialShown(int eventIndex) = 0;
    /// The current material's video cannot be played: the lesson stands as at the video's end.
    virtual void videoUnplayable(const std::string& message) = 0;
    /// A picture view was made: its close and tap go to the screen.
    virtual void registerAllCallback(ZIR::IBITResourceObject& view, const ZIR::BITResourcePtr& resource) = 0;
};

class MediaBlockPlayer : public LessonPlayer {
public:
    static constexpr const char* kTag = "ROZEriruZuzidUvaviv";
    /// Seconds of the fades of pictures.
    static constexpr float kFade = 0.5f;

    MediaBlockPlayer(LessonPlayerScreen& screen, MediaBlockShell& shell);
    const char* tag() const override { return kTag; }

    // ---- Loading.
    void Init(const SceneParams& params) override;
    void onLessonDataCallback(APIRequest& request, bool isSuccess, const std::string& responseText) override;
    /// The materials into resources, views, times and events.
    void dealMaterials(const JsonNode& materials);
    /// Opens the first video, the subtitles and the medal flags; the lesson stands at its first event.
    void openFirstVideo(const std::string& captionUrl, const std::string& jsonSource);

    // ---- The merged timeline.
    const MediaBlockTimeline& timeline() const { return timeline_; }
    /// The material of the current event, or null.
    ZIR::BITMediaBlockResourcePtr GetCurRes() const;
    ZIR::BITMediaBlockResourcePtr materialOf(const ZIR::BITEvent& event) const { return timeline_.blockOf(event); }
    int GetVideoIndex(int id) const { return timeline_.videoIndex(id); }
    /// The local file of the current event's video, or empty.
    std::string GetCurLocalVideoPath() const;
    /// The local file of a material's video, or empty.
    std::string localVideoPath(int materialId) const;
    /// The path the video player has open.
    std::string openVideoPath() const;
    int getCurrentPosition() const override;
    float getDuration() const override;
    int totalDuration() const { return timeline_.totalDuration; }
    /// The fraction of the slider for a merged time.
    float fractionOf(int ms) const;
    /// The last event whose time is not after `ms`.
    int eventIndexAt(int ms) const;
    bool isLastEvent(int index) const { return index == static_cast<int>(_bitEvents.size()) - 1; }

    // ---- Dispatch.
    void update() override;
    void doBITEvent(const ZIR::BITEvent& bitEvent, int index = -1, int curTime = -1) override;
    /// Hides the view of event `index`'s material with its exit animation.
    void DoHidden(int index, float animationTime);
    void resetObjectsStatus(int playTime) override;
    void Play(bool setControlAnimation = true) override;
    /// Opens the video of a material (fetching it first when it is not on the device); false when it cannot be.
    bool openBlockVideo(const std::string& path);
    /// The child closed a picture.
    void onRemove(ZIR::IBITResourceObject& view);

    int curPlayVideoIndex = 0;
    bool isFinishPlaying = false;
    /// Seek to `_curPlayTime` once the newly opened video is ready.
    bool isNeedSeek = false;

private:
    void fadeIn(ZIR::IBITResourceObject& view);

    MediaBlockShell& shell_;
    MediaBlockTimeline timeline_;
};

} // namespace pellomar
