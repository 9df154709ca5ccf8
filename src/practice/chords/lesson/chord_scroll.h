// The chords of a lesson over its video: one scrollable row of chord diagrams that follows the timeline (timed scroll
// positions, selections, recognition on and off, recorded results after a jump), hears the child's instrument
// through the engine's chord analysis, shows on the selected chord how it was played, lights its frets on a connected
// smart ukulele and tells its callbacks. The lesson views of the chord types (4 and 19) are this.
#pragma once

#include "engines/audio/audio_types.h"
#include "lesson/model/live_class_records.h"
#include "lesson/model/resource_objects.h"
#include "lesson/model/timed_moves.h"
#include "platform/scene/behaviour.h"
#include "practice/chords/kit/chord_row.h"

#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class ScrollRect;
class HorizontalLayoutGroup;
class CCStaveSpriteSet;
struct PointerEvent;

class ChordScroll final : public Behaviour, public ZIR::IBITResourceChordObject {
public:
    static constexpr const char* kTemplate = "Prefabs/Chords/ChordScroll";
    static void describe(Type<ChordScroll>& type);
    static ChordScroll* Create(Node* parent = nullptr);

    /// The scroll that had its first frame last: the result handler acts on it.
    static inline Ref<ChordScroll> instance;
    static void audioCallBackWithValidLocal(Array<int> statusArr, Array<float> freArr, int status, int length,
                                            int validStatus);
    /// Results handed over as the engine's tone records: the first record counts, with its validity (`1`) or as
    /// valid (the other form, which also ignores an empty list).
    static void audioCallBackWithValid1(const void* toneDataArrPtr, int length);
    static void audioCallBackWithValid(const void* toneDataArrPtr, int length);

    // Lesson resource interface.
    void registerChordDataCallback(ZIR::onChordDataCallBack callback) override { chordDataCallback = callback; }
    void registerSetIndexCallback(ZIR::onSetIndexCallBack callback) override { setIndexCallback = callback; }
    void registerScrollCallback(ZIR::onScrollCallBack callback) override { scrollCallback = callback; }
    void setRecognizeEnable(bool flag) override;
    void setRecognizeMode(int mode) override;
    void BITPlay(const ZIR::BITEvent&, int, bool, float) override {}
    void Move(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void PlaybackData(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void DoEvent(const ZIR::BITEvent& bitEvent, int curTime) override;
    void onClose() override;
    void registerRemoveCallback(Node* closeObj, ZIR::onResRemoveCallBack callback) override;
    void registerOpreateCallback(Node* oprateObj, ItemOperate* itemOperate, ZIR::onResRemoveCallBack removeCallback,
                                 ZIR::onRecognizeClickCallback recognizeCallback) override;
    bool isShowing() override;
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void ShowEvent(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode,
                   const ZIR::BITEvent&) override {
        Show(parent, bitResource, mode);
    }
    void Hidden() override;
    void BITPause(const ZIR::BITEvent*, bool) override { scrollMoves_.stop(); }

    // The row.
    void addChords(int type, const std::vector<ChordInfor>& chordArr);
    void setLayout(float hPadding, float vPadding, float spacing);
    /// The row's paddings and spacing only.
    void setLayout(float l, float r, float t, float b, float p);
    void scrollTo(int index);
    void smoothScrollTo(int index);
    void setCurrentIndex(int index, int status);
    void resetIndex() { setCurrentIndex(-1, -1); }
    void resetUI();
    void resetStatus() { clearFlag(); }
    void setChordStatus(int status, const std::vector<int>& statusArr, const std::vector<float>& freArr,
                        int validStatus);
    void updateChordStatus(int index, int status);
    void updateChordStatus(int status);
    void clearChordData(int index);
    /// A result a live class recorded: it selects its chord and shows its status there.
    void setChordData(const ZIR::PracticeChordData& data, int mode);
    void startRecognize();
    void stopRecognize();
    void showBackgroud(bool show);
    void setHighLight(int index, bool on);
    void switchHighLight(int index) { row.switchHighLight(index); }
    void clearHighLight();
    void clearFlag() { row.clearFlag(); }
    void clearStatusFlag() { row.clearStatusFlag(); }
    void clearAlpha() { row.setAlpha(-1); }
    void hiddenFlag(int index) { row.hiddenFlag(index); }
    void hiddenStatusFlag(int index) { row.hiddenStatusFlag(index); }
    void onItemClick(Node& obj);
    void onRecognizeClick();
    // Pointer handlers a template may hook: a tap finds the diagram under it; drags go on to the scroll view.
    void onScrollClick(Node& obj, PointerEvent& pointer);
    int findClickItem(float x, float y) const;
    void startDrag() { isDragging = true; }
    void stopDrag() { isDragging = false; }
    void onbeginDrag(PointerEvent& pointer);
    void OnDrag0(PointerEvent& pointer);
    void onEndDrag(PointerEvent& pointer);
    void OnDrag(PointerEvent&) {}

    int chordCount() const { return row.count(); }
    int selected() const { return currentChordIndex; }
    bool recognizing() const { return isRecognzeEnable; }
    const ChordRow& chords() const { return row; }

    Ref<Node> coverObj;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void applyShowMode(ZIR::BITShowMode mode);
    void initAudioWarp();
    void setChordFre(int index);
    void placeAt(float fraction);
    void onValueChanged(glm::vec2 position);
    Routine smoothMove(float to);
    Routine resetIndexLater();

    ChordRow row;
    Ref<Node> viewObj, ContentObj;
    Ref<Image> background;
    Ref<ScrollRect> scrollView;
    Ref<HorizontalLayoutGroup> layout;
    CCStaveSpriteSet* spriteSet = nullptr;

    float chordH = 200, ScrollW = 561, ScrollWLimit = 561, ScrollH = 0;
    int capo = 0, key = 0;
    std::vector<int> turnArr;
    int currentChordIndex = -1;
    int recongnizeMode = 2;
    ZIR::TimedMoves scrollMoves_;
    bool isDragging = false;
    bool isRecognzeEnable = false;
    std::vector<float> curChordFreArr;
    ZIR::BITResourcePtr _curBITResource;
    ZIR::onResRemoveCallBack removeCallback;
    ZIR::onChordDataCallBack chordDataCallback;
    ZIR::onSetIndexCallBack setIndexCallback;
    ZIR::onScrollCallBack scrollCallback;
    ZIR::onRecognizeClickCallback recognizeClickCallback;
};

} // namespace pellomar
