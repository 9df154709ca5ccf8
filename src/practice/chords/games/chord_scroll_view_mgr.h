// The strip of chord diagrams of the song path's chord games: a recycling list with one diagram per entry of the
// game's chord sequence. In the step-by-step games it slides to each chord and makes it due; in the precision games
// it scrolls at the song's tempo, hands each diagram to the judge as it reaches the judging line, marks the ones
// never heard, and ends the game at its end. Rhythm ticks under it scroll along.
#pragma once

#include "platform/scene/behaviour.h"
#include "practice/chords/song/score_practice_data.h"

#include <glm/vec2.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class ChordNode;
class CCStaveSpriteSet;
class RectTransform;
class ScrollRect;
class UIWarpContent;
class ScorePracticeHandCtr;

class ChordScrollViewMgr final : public Behaviour {
public:
    static constexpr const char* kNoChords = "has no cordinfo!!!!!!!";

    ChordScrollViewMgr();
    ~ChordScrollViewMgr() override;
    static void describe(Type<ChordScrollViewMgr>& type);

    void Init(const BeatDic* infoDic);
    void InitParams();
    void MoveNext();
    void ScrollToIndex(int index);
    /// Ends a step-by-step game's judging as its result shows: nothing is due any more, and a slide still under way
    /// stops where it is, so that its end does not make the next chord due and listen for it under the result.
    void endChecking();
    void StartScrollView();
    void SetMovementSpeed();
    void AutoScrollContent();
    void ScrollToBegin();
    void CheckItem();
    void CheckItem(Node& item, int checkStatus);
    void CheckOver(int index);
    /// Records a diagram marked wrong, once, however often it is marked.
    void recordMissed(int index);
    ChordNode* GetChordNodeByIndex(int index);
    void SetScaleItem(float mult);
    void Pause() { isCanMove = false; }
    void RePause() { isCanMove = true; }
    void BeginDrag();
    void StopDrag();
    void OnInit(Node& go, int index);
    void OnLineInit(Node& go, int index);
    void OnWarpContentValueChange(glm::vec2 position);
    void OnLineWarpContentValueChange(glm::vec2) {}

    // Set in the template.
    Ref<UIWarpContent> lineWarp;
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> contentTrans, lineContentTrans;
    Ref<RectTransform> anchorTrans;
    Ref<ScorePracticeHandCtr> handCtr;
    Ref<CCStaveSpriteSet> spriteSet;
    float scaleItem = 1.5f;
    float moveTime = 1;
    glm::vec2 lineHight{8, 30}, lineLow{8, 15};

    // Read by the game panel and the tests.
    bool isCheckIng = false;
    int auCheckStatus = 0;
    int currentCheckIndex = 0;
    std::string checkChordName;
    std::set<int> realBeatDic;
    std::set<int> missedDiagrams; // the diagrams whose wrong mark is recorded
    ChordNode* curCheckNode = nullptr;
    float beginDis = 150, overDis = 30;
    float moveSpeed = 0;
    bool beginMove = false, isMove = false, isCanMove = false;

protected:
    void onFrame() override;

private:
    struct Pooled {
        Ref<Node> view;
        std::unique_ptr<ChordNode> diagram;
    };
    ChordNode* pooled(const Node& view);
    ChordNode* diagramOf(Node& view);
    Node* itemTemplate();
    void poseHand(int key);
    void applyPaddings();
    float strip(const ScorePracticeData& data) const;

    Ref<UIWarpContent> chordWarp;
    Ref<Node> guitarTemplate, ukuleleTemplate;
    BeatDic beatDic;
    std::vector<Pooled> chordNodePool;
    Ref<Node> currentCheckItem, checkItem;
    int checktimes = 0;
    float currentTime = 0;
    // The listening clock's reading at the last scroll step: the strip moves on the clock the microphone, the
    // events sent for judging and the backing track keep, not on the frame clock, which drops what a stall lasts.
    double scrolledAt = -1;
};

} // namespace pellomar
