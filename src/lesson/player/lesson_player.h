// The core of the video-lesson player: what lesson is played and how it was launched, its events and resources,
// one view per resource type, the timed dispatch, and the rebuild of every view after a jump. The screen that owns
// it (`LessonPlayerScreen`) supplies the video, the nodes and the controls.
//
//   player.Init(ZqSceneManager::Instance()->currentParamsDict());   // when the scene object is created
//   player.start();                                                 // on its first frame
//   player.update();                                                // every frame
//   player.seekTo(ms, /*needPlay=*/true);                           // after a drag of the slider
#pragma once

#include "core/scenes/scene_params.h"
#include "lesson/model/resource_objects.h"
#include "lesson/player/lesson_items.h"
#include "lesson/player/state_tables.h"
#include "platform/base/lifetime.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class APIRequest;
class JsonNode;
class LessonPlayerScreen;

/// How the lesson was asked for.
struct LessonLaunch {
    enum class Source { Developer, Preview, Play, Local, Empty };
    Source source = Source::Developer;
    bool bAlone = true;
    std::string mode, lessonId, materialId, courseId;
    std::string videoPath, eventJson, captionPath;
    bool combine = false;
    std::string lessonName;
    bool localTest = false;
    std::string playGameMode;
    bool preview = false;
    bool teacherMode = false;
    std::string transferTips;

    static LessonLaunch read(const SceneParams& params);
};

class LessonPlayer : public Trackable {
public:
    static constexpr const char* tag_ = "ZEZErizuz";
    /// A failed item report is sent again this many times, a little later each time.
    static constexpr int kReportRetries = 3;
    static constexpr float kReportRetryDelay = 2.0f;
    /// The lesson played when launched from the device's own store.
    static constexpr const char* kLocalLessonId = "600";
    /// The mini-game type of the fish-score view.
    static constexpr int kStaveGameType = 65;
    /// Stored-setting keys of the two guides.
    static constexpr const char* gestureTipsFlag = "bit_player_guide";
    static constexpr const char* buttonTipsFlag = "bit_player_btn_guide";
    /// Dot colours of the slider.
    static constexpr const char* redColor = "0xF37759";
    static constexpr const char* greenColor = "0x2ECC71";
    static constexpr const char* blueColor = "0x1296db";

    explicit LessonPlayer(LessonPlayerScreen& screen);
    ~LessonPlayer() override;
    /// The name its log lines carry.
    virtual const char* tag() const { return tag_; }

    // ---- Launch.
    /// Reads the launch and starts loading.
    virtual void Init(const SceneParams& params);
    /// The start step of the first frame: analytics and the start times.
    void start();

    // ---- Loading.
    virtual void onLessonDataCallback(APIRequest& apiRequest, bool isSuccess, const std::string& responseText);
    void OnAPIDataOK(const std::string& videoPath, const std::string& jsonStr, const std::string& caption_url = "",
                     const std::string& jsonSource = "");
    /// One view per resource type for the current resources. The views that the lesson's first moments do not use
    /// are made in the frames after, one a frame, or at once when something asks for them first.
    void _dealResourceObject();
    /// Makes up to `atMost` of the views still to be made.
    void makeLaterViews(std::size_t atMost = SIZE_MAX);
    void HandleEventData(const std::string& responseText);

    // ---- Combined lessons.
    void onCombineLessonDataCallback(APIRequest& apiRequest, bool isSuccess, const std::string& responseText);
    void OnCombineAPIDataOK();
    void initMergeModeTestData();
    /// Lesson length in ms.
    virtual float getDuration() const;
    /// Lesson position in ms.
    virtual int getCurrentPosition() const;
    /// False (with a tip) when a forward move would skip an unfinished item that has a practice.
    bool checkKnowlagePointPassStatus(int oldMs, int newMs);
    /// Reports item `id` complete; the reply marks the item finished.
    void sendItemComplete(const std::string& id);
    void onDataCallback(APIRequest& apiRequest, bool isSuccess, const std::string& responseText);

    // ---- Dispatch.
    /// The per-frame step (gestures aside): slider, time text, and at most one due event.
    virtual void update();
    /// Fires the next event when it is due at this video time (ms); at most one a call. True when one fired.
    bool fireDueEvent(float videoMs);
    virtual void doBITEvent(const ZIR::BITEvent& bitEvent, int index = -1, int curTime = -1);

    // ---- Seeking and rebuild.
    virtual void seekTo(int ms, bool needPlay = false, bool showTransferLoading = false);
    virtual void resetObjectsStatus(int playTime);
    virtual void Play(bool setControlAnimation = true);
    void PlayNeedToPlayObjects(int time);
    void PauseAllObjects();

    // ---- What the screen reads.
    const std::vector<ZIR::BITEvent>& getCurrentEventArr() const;
    const std::vector<ZIR::BITEvent>& getAllEventArr() const;
    const ZIR::ResourceMap& getCurrentResMap() const;
    const ZIR::ResourceMap& getAllResMap() const;
    /// The view of a resource type, or null.
    ZIR::IBITResourceObject* objectFor(ZIR::ResourceType type);
    /// The resource of an event in the current resources, or null.
    ZIR::BITResourcePtr resourceOf(const ZIR::BITEvent& event) const;

    // ---- State shared with the screen.
    LessonLaunch launch;
    bool _masterTimeLinePlaying = false;
    bool _branchTimeLinePlaying = false;
    bool _inBranchTimeLine = false;
    bool _inShowBranchTimeLine = false;
    int _branchTimeLineType = 0;
    ZIR::ResourceType curBranchType = ZIR::ResourceType_Null;
    ZIR::BITEventType curBranchSubType = ZIR::BITEventType_Hidden;
    int _videoDuration = 0;
    int _curPlayTime = 0;
    float _bitPlaySpeed = 1.0f;
    float _setVideoSeekSliderValue = 0;
    /// Run once when the newly opened video is ready.
    std::function<void()> readyToPlay;

    std::vector<ZIR::BITEvent> _bitEvents;
    ZIR::ResourceMap _bitResources;
    ZIR::ResourceMap _bitMaterials;
    std::map<ZIR::ResourceType, ZIR::ResourceObjectRef> _bitResourceObjects;
    /// Resources whose view is still to be made, in the order they would have been made, and the first frame that
    /// makes them.
    std::vector<ZIR::BITResourcePtr> laterViews_;
    std::int64_t laterViewsFrom_ = 0;
    int _curEventIndex = 0;
    bool _eventsEnd = false;
    std::string materials;

    std::string lessonId, materialId, courseId, playGameType;
    bool isPreview = false;
    bool bAlone = true;
    bool bIsTeacher = false;
    bool isCombineMode = false;

    // ---- Practice bookkeeping, built from the events for the slider.
    std::vector<float> _practiceTimesArr;
    std::vector<int> _practiceEventIndexArr;
    std::map<int, ZIR::BITEvent> _practiceEventsDict;
    std::map<int, int> _practiceIndexEventDict;
    std::map<int, bool> _practiceEventPassedDict;
    int _currentPracticeIndex = 0;
    int _allPracticeCount = 0;
    int calcPassedCountForCombine = 0;
    ZIR::BITResourcePtr currentPracticeRes;
    /// The first ready-to-play of the scene has been handled.
    bool firstPlay = false;
    ObjectStateTables tables;
    LessonItems items;
    std::string currentCompleteId;
    std::string firstTransferTips;

    // ---- Study time and completion.
    std::int64_t inclassTime = 0;
    int org_lessonStarTime = 0;
    int org_lessonEndTime = 0;
    std::int64_t onApplicationPauseDuration = 0;
    std::string complete_lesson_responseText;
    bool has_integral = false;
    int _integral = 0;
    int totalIntegral = 0;
    std::string lastPlayedTimeKey;
    int lastPlayedTime = 0;
    int updateEventIndex = -1;
    int lastEventDotClickTime = -1;
    int showIntegralTimes = 0;
    int currentNeedIntegral = 0;
    bool showGetHelp = false;
    /// The last lesson reply, for the completion report.
    std::string lessonReplyText;

protected:
    /// Makes the view of a resource's type, or hands it the one its type (or a type that shares it) has.
    void makeView(const ZIR::BITResourcePtr& r);
    /// Checks a lesson reply and keeps its lesson data; false (told and shown with a way back) when it failed or
    /// says no. Throws on a reply without data.
    bool acceptLessonReply(APIRequest& request, bool isSuccess, const std::string& responseText, JsonNode& reply);
    /// The lesson could not be read: logged, told and shown with a way back.
    void failParsing(const std::exception& e);
    /// Starts the listening engine when the player owns it; the lesson plays on without it.
    void startListening();
    void storeLessonReply(const JsonNode& data);
    void storeCourseReply(const JsonNode& data);
    /// A lesson of the server: asked for, after the loading toast or screen.
    void startPlay();
    /// The loading screen of a combined lesson; false when it needs no request (the local test data is played).
    bool startCombined();
    void loadingToast(const std::string& lessonName);
    void requestLesson();
    void openVideo(const std::string& path);
    void openSubtitles(const std::string& path);
    void openItemSubtitles(const std::string& url);
    void dealctivityNodeData(const JsonNode& list);
    void dealMaterialsRemarks(const JsonNode& list);
    void AppendJsonBit_MedalState(const std::string& jsonSource);
    void onBranchBack(bool needPass, bool passed, bool timelineClick, int passStatus);
    void onBranchPlayStates(bool playing);
    void showWithAnimation(ZIR::IBITResourceObject& view, const ZIR::BITResource& resource);
    void hideWithAnimation(ZIR::IBITResourceObject& view, const ZIR::BITResource& resource);
    void openBranch(const ZIR::BITEvent& event, int index);
    /// Whether the event after `index` is the voice-over branch (sub type 11) that plays over this one.
    bool voiceFollows(int index) const;
    /// A branch on the branch timeline layer, or as score practice (false when no score practice is installed).
    void showTimelineBranch(const ZIR::BITEvent& event, const ZIR::BITResourcePtr& resource,
                            ZIR::IBITResourceObject* view, int subType);
    bool showStaveBranch(const ZIR::BITEvent& event, const ZIR::BITResourcePtr& resource, ZIR::IBITResourceObject* view,
                         int subType);
    void showBranchAtRebuild(const ZIR::BITEvent& event);
    void closeBranchesAtRebuild();
    void retryItemComplete(const std::string& id);

    LessonPlayerScreen& screen_;
    std::shared_ptr<APIRequest> request_;
    std::shared_ptr<APIRequest> reportRequest_;
    std::shared_ptr<APIRequest> subtitleRequest_;
    std::shared_ptr<APIRequest> videoRequest_;
    /// The server address of each lesson file by its local path, for files not downloaded yet.
    std::map<std::string, std::string> remoteOf_;
    int reportTries_ = 0;
};

} // namespace pellomar
