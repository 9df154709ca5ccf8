// The chord row of the full-screen chord practice: it judges the current chord with the engine's chord analysis and,
// once the chord was played right, moves on to the next one by itself; after the last chord it reports one pass
// through the row and starts again at the first. In rhythm mode the row slides by at a steady speed instead and
// each chord is scored once as it passes.
#pragma once

#include "engines/audio/audio_types.h"
#include "platform/scene/behaviour.h"
#include "practice/chords/kit/chord_row.h"
#include "practice/chords/kit/strum_answers.h"

#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class HorizontalLayoutGroup;
class CCStaveSpriteSet;
class RectTransform;

enum class ChordGameMode { Practice = 0, Rhythm = 1 };

class ChordScrollFull final : public Behaviour {
public:
    static void describe(Type<ChordScrollFull>& type);
    static constexpr float GAME_SPEED = 200;
    /// Seconds a right chord stays before the row moves on, and the move itself.
    static constexpr float kMoveDelay = 0.5f, kMoveTime = 0.4f;

    using ChordDataCallBack =
        Callback<void(int status, std::vector<int> statusArr, std::vector<float> freArr, int validStatus, int index)>;

    static inline Ref<ChordScrollFull> instance;
    static void audioCallBackWithValidLocal(Array<int> statusArr, Array<float> freArr, int status, int length,
                                            int validStatus);
    /// A result handed over as the engine's tone records: the first record counts; an empty list is ignored.
    static void audioCallBackWithValid1(const void* toneDataArrPtr, int length);

    void setChordDataCallback(ChordDataCallBack cbk) { chordDataCallback = cbk; }
    void initAudioWarp(const std::vector<int>& turnArr, int capo, int key);
    void initCallback();
    void initIOSAudioProcess() { initCallback(); }
    void setRecognizeEnable(bool flag);
    void addChords(int type, const std::vector<ChordInfor>& chordArr);
    void RestartGame();
    void Play() { isGameRunning = true; }
    void Pause() { isGameRunning = false; }
    void setCurrentIndex(int index);
    void setChordStatus(int status, const std::vector<int>& statusArr, const std::vector<float>& freArr,
                        int validStatus);
    /// A recorded result: that chord becomes current and is judged.
    void setChordData(int index, int status, const std::vector<int>& statusArr, const std::vector<float>& freArr) {
        currentChordIndex = index;
        setChordStatus(status, statusArr, freArr, 0);
    }
    std::string getChordName(int index) const;
    void scrollTo(int index);
    void scrollToIndex(int index, ChordNode* lastChordNode);
    void setLayout(float leftPadding, float spacing);
    /// The row's paddings and spacing only.
    void setLayout(float l, float r, float t, float b, float p);
    void setScale(float scale);
    void setHighLight(int index, bool on) { row.setHighLight(index, on); }
    void clearHighLight();
    void switchHighLight(int index) { row.switchHighLight(index); }
    void clearFlag() { row.clearFlag(); }
    void hiddenFlag(int index) { row.hiddenFlag(index); }
    void clearStatusFlag() { row.clearStatusFlag(); }
    void hiddenStatusFlag(int index) { row.hiddenStatusFlag(index); }
    void clearAlpha() { row.setAlpha(-1); }
    void resetStatus() { clearFlag(); }
    void resetUI();

    int current() const { return currentChordIndex; }
    int chordCount() const { return row.count(); }
    bool judging() const { return isRecognizing; }
    /// Whether the strings are heard at all (`setRecognizeEnable`).
    bool hearing() const { return isRecognzeEnable; }

    ChordGameMode gameMode = ChordGameMode::Practice;
    bool inBranchTimeline = false;
    bool isGameRunning = false;
    bool isGamePlayEnd = false;
    Callback<void()> onPlayEndCallback, onGetScoreCallback;
    int needRightTimes = 1;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFrame() override;

private:
    void setChordFre(int index);
    RectTransform* content() const;

    ChordRow row;
    Ref<Node> viewObj, ContentObj;
    Ref<HorizontalLayoutGroup> layout;
    float ScrollW = 561, ScrollH = 0;
    int currentChordIndex = -1;
    std::vector<float> curChordFreArr;
    bool isRecognzeEnable = false, isRecognizing = false, curRecognizedOK = false;
    int gameLeftPadding = 500;
    ChordDataCallBack chordDataCallback;
    int last1 = 0, last2 = 0;
    StrumAnswers strums;
};

} // namespace pellomar
