// What every lesson resource view offers the players, and the callbacks through which views report back.
//
// A view implements the deepest interface that fits it: a tuner `IBITResourceTunerObject`, a score
// `IBITResourceStaveObject`, an audio player `IBITResourcePlayObject`, a picture `IBITResourceObject`. The players
// drive views by event type:
//
//   Show → ShowEvent, Hidden → Hidden, Play → BITPlay, Pause → BITPause (not by the user), Scroll and Drag → Move,
//   TunerData, ChordData and StaveData → PlaybackData, anything else → DoEvent.
//
// A callback that was never registered is not raised.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "lesson/model/lesson_records.h"
#include "platform/base/callback.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace pellomar {
class Node;
class ItemOperate;
} // namespace pellomar

namespace pellomar::ZIR {

class IBITResourceObject;

// ---- Callbacks.

using onResRemoveCallBack = Callback<void(IBITResourceObject& resObject)>;
using onRecognizeClickCallback = Callback<void(IBITResourceObject& resObject, ResourceType resType, int index)>;
using onPlayCallBack =
    Callback<void(IBITResourceObject& resObject, float speed, int mode, float xPercent, int countdown)>;
using onPauseCallBack = Callback<void(IBITResourceObject& resObject, float xPercent)>;
using onEndCallBack = Callback<void(IBITResourceObject& resObject)>;
using onScrollCallBack = Callback<void(IBITResourceObject& resObject, float xPercent, float yPercent)>;
using onDragCallBack = Callback<void(IBITResourceObject& resObject, float xPercent, float yPercent)>;
using onSetIndexCallBack = Callback<void(IBITResourceObject& resObject, int index, int beatIndex)>;
/// index: the selected string, -1 in automatic mode; off: the deviation; realIndex: the string heard.
using onTunerDataCallBack = Callback<void(IBITResourceObject& resObject, float fre, int index, int off, int realIndex,
                                          std::string name, int mode)>;
using onChordDataCallBack =
    Callback<void(IBITResourceObject& resObject, int status, std::vector<int> statusArr, std::vector<float> freArr,
                  int validStatus, int index, std::string name, int time, int needTime, int mode)>;
/// gameScore is the running total.
using onStaveDataCallBack =
    Callback<void(IBITResourceObject& resObject, int beatIndex, int status, int gameScore, int mode)>;
using onQuizDataCallBack =
    Callback<void(IBITResourceObject& resObject, std::string qid, std::vector<int> aswArr, int status)>;
using onSampleSettingCallback = Callback<void(int bitResKey, BITResourcePtr resultRes, BITResourcePtr BackupRes)>;
/// A branch overlay or practice closed: whether a pass was required, whether it was met, whether the close came from
/// a tap on the timeline, and the pass status.
using OnBranchBackCallBack = Callback<void(bool needPass, bool passed, bool timelineClick, int passStatus)>;
using MusicalBasisGameResultCallback = LittleGameBase::MusicalBasisGameResultCallback;
using OnPlayEventCallback =
    Callback<void(IBITResourceObject& resObject, const BITEvent& bitEvent, int curTime, bool isPlay, float bitSpeed)>;
using OnPauseEventCallback = Callback<void(IBITResourceObject& resObject, const BITEvent& bitEvent, float xPercent)>;
using OnGameOverEventCallback = Callback<void(IBITResourceObject& resObject)>;
using OnClearDataEventCallback = Callback<void(IBITResourceObject& resObject)>;
using ChordDataCallBack =
    Callback<void(int status, std::vector<int> statusArr, std::vector<float> freArr, int validStatus, int index)>;
using QuizDataCallBack = Callback<void(int status, int index)>;
using DrawDataCallback =
    Callback<void(int type, int mode, int size, std::string colorHexStr, glm::vec2 vF, glm::vec2 vT)>;

// ---- Interfaces.

class IBITResourceObjectBase {
public:
    virtual ~IBITResourceObjectBase() = default;

    /// Attaches the view under `parent`, shows it, places it for the mode and loads the resource.
    virtual void Show(Node& parent, const BITResourcePtr& bitResource, BITShowMode mode) = 0;
    /// The same, for a Show event; most views forward to `Show`.
    virtual void ShowEvent(Node& parent, const BITResourcePtr& bitResource, BITShowMode mode,
                           const BITEvent& showEvent) {
        Show(parent, bitResource, mode);
    }
    /// Stops what the view plays and hides it.
    virtual void Hidden() = 0;
    /// `bitEvent` is null when the pause does not come from the timeline.
    virtual void BITPause(const BITEvent* bitEvent, bool userPaused) = 0;
};

class IBITResourceObject : public IBITResourceObjectBase {
public:
    /// A Play event at lesson time curTime (ms). With isPlay false the view only takes its place, silently: the
    /// players rebuild state after a jump this way.
    virtual void BITPlay(const BITEvent& bitEvent, int curTime, bool isPlay, float bitSpeed = 1.0f) = 0;
    /// A Scroll or Drag event.
    virtual void Move(const BITEvent& bitEvent, int curTime, bool isPlay) {}
    /// Recorded tuner, chord or stave data (isPlay false: show the data up to curTime).
    virtual void PlaybackData(const BITEvent& bitEvent, int curTime, bool isPlay) {}
    /// An event with no operation of its own (SetIndex, Recognize).
    virtual void DoEvent(const BITEvent& bitEvent, int curTime) {}
    /// The user closed the view: raises the remove callback and hides.
    virtual void onClose() = 0;
    virtual void registerRemoveCallback(Node* closeButton, onResRemoveCallBack callback) = 0;
    virtual void registerOpreateCallback(Node* operateObject, ItemOperate* overlay, onResRemoveCallBack removeCallback,
                                         onRecognizeClickCallback recognizeCallback) = 0;
    virtual bool isShowing() = 0;
    virtual Node& GetGameObject() = 0;
    /// The resource shown now, or null.
    virtual BITResourcePtr GetBITResource() = 0;
};

class IBITResourcePlayObject : public IBITResourceObject {
public:
    virtual void registerPlayCallback(onPlayCallBack callback) = 0;
    virtual void registerPauseCallback(onPauseCallBack callback) = 0;
    virtual void registerScrollCallback(onScrollCallBack callback) = 0;
    virtual void registerEndCallback(onEndCallBack callback) = 0;
};

class IBITResourceRecognizeObject : public IBITResourceObject {
public:
    /// Listening to the instrument on or off.
    virtual void setRecognizeEnable(bool enable) = 0;
    virtual void setRecognizeMode(int mode) = 0;
};

class IBITResourceTunerObject : public IBITResourceRecognizeObject {
public:
    virtual void registerTunerDataCallback(onTunerDataCallBack callback) = 0;
    virtual void registerSetIndexCallback(onSetIndexCallBack callback) = 0;
};

class IBITResourceChordObject : public IBITResourceRecognizeObject {
public:
    virtual void registerChordDataCallback(onChordDataCallBack callback) = 0;
    virtual void registerSetIndexCallback(onSetIndexCallBack callback) = 0;
    virtual void registerScrollCallback(onScrollCallBack callback) = 0;
};

class IBITResourceStaveObject : public IBITResourceRecognizeObject {
public:
    virtual void registerStaveDataCallback(onStaveDataCallBack callback) = 0;
    virtual void registerSetIndexCallback(onSetIndexCallBack callback) = 0;
};

} // namespace pellomar::ZIR
