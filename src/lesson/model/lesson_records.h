// The lesson's vocabulary: resources and their data, timed events and their payloads, and the enumerations that the
// timeline file, the lesson API and every resource view share.
//
// Value records are copied on assignment. A resource is shared (`BITResourcePtr`) between the resources map, the
// events that name it and the view that shows it.
//
//   if (auto* stave = resource->dataAs<ZIR::StaveData>()) openScore(stave->qvtName, stave->startIndex);
//   if (auto* play = event.payload<ZIR::BITEvent_Play>()) seekTo(play->x);
#pragma once

#include "lesson/model/lesson_tunings.h"
#include "platform/base/lifetime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace pellomar::ZIR {

enum ResourceType : std::int32_t {
    ResourceType_Null = -1,
    ResourceType_Text = 0,
    ResourceType_Image = 1,
    ResourceType_Audio = 2,
    ResourceType_Video = 3,
    ResourceType_Chord = 4,
    ResourceType_Tuner = 5,
    ResourceType_Stave = 6,
    ResourceType_VideoStaveInternal = 7,
    ResourceType_VideoStaveExternal = 8,
    ResourceType_Marker = 9,
    ResourceType_BlueTooth = 10,
    ResourceType_BranchTimeline = 11,
    ResourceType_Metronome = 12,
    ResourceType_TipsText = 13,
    ResourceType_Ex = 14,
    ResourceType_Quiz = 15,
    ResourceType_ZqGamePractice = 16,
    ResourceType_NumberedScore = 17,
    ResourceType_NumberedScoreVideo = 18,
    ResourceType_ChordNew = 19,
    ResourceType_KalimbaTuner = 20,
    ResourceType_DrumGamePractice = 21,
    ResourceType_DrumStave = 22,
    ResourceType_DrumStavePractice = 23,
    ResourceType_MusicalNotation = 24,
    ResourceType_MusicalNotationVideo = 25,
    ResourceType_MusicalBasisGame = 26,
    ResourceType_GuideGame = 27,
    ResourceType_StaveGame = 28,
    Resourcetype_ImageAndAudio = 29,
};

enum BITEventType : std::int32_t {
    BITEventType_Show = 1,
    BITEventType_Hidden = 2,
    BITEventType_Play = 3,
    BITEventType_Pause = 4,
    BITEventType_Scroll = 5,
    BITEventType_Drag = 6,
    BITEventType_SetIndex = 7,
    BITEventType_TunerData = 8,
    BITEventType_ChordData = 9,
    BITEventType_StaveData = 10,
    BITEventType_Recognize = 11,
    BITEventType_BranchTimeline = 12,
};

/// Event kinds of the live-class records: the timeline's kinds and two of the classroom's own.
enum OnEventType : std::int32_t {
    OnEventType_Show = 1,
    OnEventType_Hidden = 2,
    OnEventType_Play = 3,
    OnEventType_Pause = 4,
    OnEventType_Scroll = 5,
    OnEventType_Drag = 6,
    OnEventType_SetIndex = 7,
    OnEventType_TunerData = 8,
    OnEventType_ChordData = 9,
    OnEventType_StaveData = 10,
    OnEventType_Recognize = 11,
    OnEventType_BranchTimeline = 12,
    OnEventType_GameOver = 13,
    OnEventType_ClearStatus = 14,
};

/// How a view is placed when shown.
enum BITShowMode : std::int32_t {
    BITShowMode_Record = 0,
    BITShowMode_Master = 1,
    BITShowMode_Branch = 2,
    BITShowMode_Editor = 3,
    BITShowMode_Player = 4,
    /// A Show event without a position.
    BITShowMode_Reserve0 = 5,
    BITShowMode_Reserve1 = 6,
};

enum BITPlayMode : std::int32_t {
    BITPlayMode_TeacherPlay = 1,
    BITPlayMode_ModelPlay = 2,
    BITPlayMode_StudentPlay = 3,
    BITPlayMode_FreePlay = 4,
};

/// Who sent a live-class record.
enum Role : std::int32_t { Student = 0, TeacherPC = 1, TeacherPad = 2, Admin = 3 };

// ---- Data records, one per family of resource types.

/// A single address, or a JSON text of the whole material for quizzes, new chord groups and games.
struct SampleData {
    std::string url;
};

/// A light pattern for the Bluetooth ukulele.
struct BLEData {
    int ins_type = 0;
    std::vector<int> ble_arr;
};

struct TipsTextData {
    int tips_width = 0;
    int tips_hight = 0;
    std::string tips_text;
    std::string tips_color;
    int tips_size = 0;
    std::string tips_bg_color;
    float tips_posx = 0;
    float tips_posy = 0;
};

struct ChordGroupData {
    /// Instrument kind: 0 guitar, 1 ukulele, 2 kalimba.
    int type = 0;
    std::uint8_t stringNum = 0;
    TunerInfo tunerInfo;
    int capo = 0;
    /// Transposition in semitones.
    float addKey = 0;
    std::vector<ChordInfor> chordInforArr;
};

struct TunerData {
    /// 1: the tuner comes with guide videos (`videoArr`, `offArr`, `durArr`).
    int guideType = 0;
    int type = 0;
    std::uint8_t stringNum = 0;
    TunerInfo tunerInfo;
    std::vector<std::string> videoArr;
    std::vector<std::vector<int>> offArr;
    std::vector<std::vector<int>> durArr;
    std::vector<std::string> voiceArr;
};

struct MetronomeData {
    int tempo = 0;
    int numerator = 0;
    int denominator = 0;
    int tone = 0;
};

struct StaveData {
    /// Address of the score file.
    std::string qvtName;
    std::string original_url;
    std::string accompaniment_url;
    int startIndex = 0;
    int endIndex = 0;
    int show_type = 0;
};

/// One judged beat of a recorded score practice. `time` counts from the step before it.
struct BITEventData_StaveData {
    int time = 0;
    int beatIndex = 0;
    int status = 0;
    int totalScore = 0;
    int trackIndex = 0;
};

struct VideoStaveData {
    std::string qvtName;
    std::string original_url;
    std::string accompaniment_url;
    std::string videoUrl;
    int startIndex = 0;
    int endIndex = 0;
    /// Video before the score starts, ms.
    int offsetTime = 0;
    std::vector<BITEventData_StaveData> children;
    int show_type = 0;
};

struct ExpandInfo {
    int infoType = 0;
    int duration = 0;
    std::string title;
    std::string coverUrl;
    std::string content;
};

struct ExpandData {
    std::vector<ExpandInfo> extendInfoArr;
};

/// A resource's data record; `std::monostate` when the type carries none.
using ResourceData = std::variant<std::monostate, SampleData, BLEData, TipsTextData, ChordGroupData, TunerData,
                                  MetronomeData, StaveData, VideoStaveData, ExpandData>;

// ---- Recorded steps inside payloads. Their `time` counts from the event's time for the first, from the step
// before for the others.

struct BITEventData_Move {
    int time = 0;
    float x = 0;
    float y = 0;
};
struct BITEventData_TunerData {
    int time = 0;
    float fre = 0;
};
struct BITEventData_ChordData {
    int index = 0;
    int status1 = 0;
    int time = 0;
    std::vector<int> status;
};

// ---- Event payloads. Each begins with a copy of its event's time, type and resource.

struct BITEventHead {
    int time = 0;
    BITEventType type{};
    int resourceId = 0;
};

struct BITEvent_Show : BITEventHead {
    int trackIndex = 0;
    std::vector<int> ledData;
    /// Both -1: no position given.
    float x = 0;
    float y = 0;
};
struct BITEvent_Hidden : BITEventHead {};
struct BITEvent_Play : BITEventHead {
    float speed = 0;
    BITPlayMode mode{};
    /// Start as a fraction 0..1 of the resource's length.
    float x = 0;
    /// Count-in seconds.
    int countdown = 0;
};
struct BITEvent_Pause : BITEventHead {
    float x = 0;
};
struct BITEvent_Scroll : BITEventHead {
    std::vector<BITEventData_Move> children;
};
struct BITEvent_Drag : BITEventHead {
    std::vector<BITEventData_Move> children;
};
struct BITEvent_SetIndex : BITEventHead {
    int index = 0;
    int beatIndex = 0;
};
struct BITEvent_TunerData : BITEventHead {
    std::vector<BITEventData_TunerData> children;
};
struct BITEvent_ChordData : BITEventHead {
    std::vector<BITEventData_ChordData> children;
};
struct BITEvent_StaveData : BITEventHead {
    std::vector<BITEventData_StaveData> children;
};
struct BITEvent_SetRecognize : BITEventHead {
    int isTurn = 0;
};
struct BITEvent_BranchTimeline : BITEventHead {
    BITEventType subType{};
    int limitTime = 0;
    /// The pass rule.
    std::vector<int> ruleArr;
};

using EventPayload =
    std::variant<std::monostate, BITEvent_Show, BITEvent_Hidden, BITEvent_Play, BITEvent_Pause, BITEvent_Scroll,
                 BITEvent_Drag, BITEvent_SetIndex, BITEvent_TunerData, BITEvent_ChordData, BITEvent_StaveData,
                 BITEvent_SetRecognize, BITEvent_BranchTimeline>;

/// One timed event of a lesson timeline.
struct BITEvent {
    /// Ms since the previous event, as stored in the timeline.
    int time = 0;
    BITEventType type{};
    int resourceId = 0;
    /// Ms from the start of the lesson: the running sum of `time`.
    int absoluteTime = 0;
    std::int64_t timestamp = 0;
    EventPayload obj;
    std::string debug;

    /// The payload if it is of that kind.
    template <class T>
    const T* payload() const {
        return std::get_if<T>(&obj);
    }
};

class IBITResourceObject;

/// A view held through its interface. Tests false once the view is destroyed.
class ResourceObjectRef {
public:
    ResourceObjectRef() = default;
    ResourceObjectRef(std::nullptr_t) {}
    ResourceObjectRef(IBITResourceObject* view);

    IBITResourceObject* get() const { return life_ ? view_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    IBITResourceObject* operator->() const;
    friend bool operator==(const ResourceObjectRef& a, const ResourceObjectRef& b) { return a.get() == b.get(); }

private:
    Ref<Trackable> life_;
    IBITResourceObject* view_ = nullptr;
};

/// One lesson material.
struct BITResource {
    virtual ~BITResource() = default;

    int id = 0;
    std::string name;
    ResourceType type = ResourceType_Null;
    /// The game type of a mini-game, else the material's show type.
    int sub_type = 0;
    int inlive_countdown = 0;
    std::string remarks;
    std::string pre_guide_url;
    ResourceData data;
    /// The view that plays this resource, once the player made it.
    ResourceObjectRef obj;

    template <class T>
    const T* dataAs() const {
        return std::get_if<T>(&data);
    }
};
using BITResourcePtr = std::shared_ptr<BITResource>;
/// Resources of one lesson by id.
using ResourceMap = std::map<int, BITResourcePtr>;

/// A material of a lesson made of several video blocks.
struct BITMediaBlockResource : BITResource {
    /// Ms.
    int duration = 0;
    /// Start of the material on the merged timeline, ms.
    int timeNode = 0;
    bool autoNextStep = false;
    std::string imageUrl;
    std::string audioUrl;
    std::string videoUrl;
};
using BITMediaBlockResourcePtr = std::shared_ptr<BITMediaBlockResource>;

/// A result summary.
struct ResuleDataClass {
    int mode = 0;
    int score = 0;
    int level = 0;
    int status = 0;
    int allCut = 0;
    int passCut = 0;
    std::string jsonData;
    std::string liveResultData;
};

// ---- Shapes exchanged by tools: one resource with a known data record, a quiz, a whole lesson and an update list.

template <class Data>
struct BITResource_Typed {
    int id = 0;
    std::string name;
    ResourceType type = ResourceType_Null;
    Data data;
};
using BITResource_Sample = BITResource_Typed<SampleData>;
using BITResource_BLE = BITResource_Typed<BLEData>;
using BITResource_TipsText = BITResource_Typed<TipsTextData>;
using BITResource_Chord = BITResource_Typed<ChordGroupData>;
using BITResource_Tuner = BITResource_Typed<TunerData>;
using BITResource_Metronome = BITResource_Typed<MetronomeData>;
using BITResource_Stave = BITResource_Typed<StaveData>;
using BITResource_VideoStave = BITResource_Typed<VideoStaveData>;
using BITResource_Expand = BITResource_Typed<ExpandData>;
using BITResource_Quiz = BITResource_Typed<SampleData>;
struct BITResource_MusicalBasisGame {
    int id = 0;
    std::string name;
    ResourceType type = ResourceType_MusicalBasisGame;
    int sub_type = 0;
    SampleData data;
};

struct QuestionInfo {
    int limit_time = 0;
    int try_time = 0;
    int has_next = 0;
    int from_qvt = 0;
    std::string title;
};
struct QuizData {
    int limit_time = 0;
    int limit_type = 0;
    std::string qvt_url;
    std::vector<QuestionInfo> questionInfoArr;
};

struct BITEventData {
    std::vector<BITEvent> events;
    std::vector<BITResourcePtr> resources;
};

struct UpdateMaterialInfo {
    std::string ResId;
    std::string filePath;
    int ResType = 0;
};
struct UpdateLessonInfo {
    std::string lessonId;
    std::string videoPath;
    std::string event_data;
    std::vector<UpdateMaterialInfo> items;
};

} // namespace pellomar::ZIR
