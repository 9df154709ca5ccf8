// The rhythm-instrument train (types 62 and 97): a score scrolls from right to left past a judge line while its
// backing plays; every note carries an instrument and every rest a little monster. The child taps anywhere as an
// instrument reaches the line: a right tap sends it flying onto the train (three ride along), a missed one flies
// away, and the lamp pole by the line shows waiting, right or missed. At the end of the score the train drives off
// and the run reports its rate.
//
// Scene contract under the game's root: "mnPractice/mnLayer" (the score), "TrainPos" with "DropDownPos" ("Pos",
// "Light" and its "Effect") and "TranInstrumentPos" (the seats, in order), "ScorePanel/Text" (the points),
// "LamPole" (its first child shows the lamp), "MissPos", "TouchImg/TouchEffect" (four stars), and the hidden
// "Prefabs": "BeatNote", "Monster", "RightInstrument" and "Instruments" (one picture a pool, by pool name).
#pragma once

#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "games/trains/rhythm_instrument_rules.h"
#include "platform/input/event_system.h"

#include <map>
#include <memory>
#include <string>

namespace pellomar {
class Image;
class MusicalNotationGameLayer;
class MusicalNotationGamePractice;
class Sprite;
class Text;
template <class T>
class Type;
} // namespace pellomar

namespace pellomar::trains {

class GRhythm_RhythmInstrumentGame : public LittleGameBase, public PointerDownHandler, public PointerUpHandler {
public:
    static void describe(Type<GRhythm_RhythmInstrumentGame>& type);
    static GRhythm_RhythmInstrumentGame* Create();

    void InitData(const JsonNode& data) override { SetData(data.dump()); }
    void BranchPlay() override { StartPlayGame(); }
    void BranchBack() override {}
    void BranchPause() override { PausePlayGame(); }

    virtual void SetData(const std::string& text);
    void StartPlayGame();
    void PausePlayGame();

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;

    // ---- Template-set.
    std::shared_ptr<Sprite> lampWaiting, lampRight, lampMissed;
    float cursorOffset = 223;
    bool emptyIsDog = true;

    // ---- The run, readable by the game's own tests.
    int rightCount = 0;
    int allBeatCount = 0;
    int correctRate = 0;
    int replayCount = 0;
    bool isWin = false;
    bool isGaming = false, isGameEnd = false;
    bool isCollision = false;
    /// A tap came while no instrument was at the line: the next instrument to reach it is lost (`forfeited`, a tap
    /// in its window earns nothing and costs nothing more), so that tapping without listening cannot fill the train.
    bool strayTapOwed = false, forfeited = false;
    int createInstruCount = 0, missCount = 0;

protected:
    void onCreated() override;
    void onFirstFrame() override;

    // ---- Where the identification game differs.
    /// The node holding the score practice, under the game's root; its layer is its child "mnLayer".
    virtual std::string scoreRoot() const { return "mnPractice"; }
    /// How high a beat's node stands in the beat's custom node.
    virtual float beatNodeHeight() const { return 110; }
    /// The keys of the material only this game reads.
    virtual void readOwnData(const JsonNode&) {}
    /// After the score is hooked up: the video and the audio engine.
    virtual void prepareMedia() {}
    /// The end of a hand-over: the game waits, paused.
    virtual void afterHandOver() {}
    /// Taps are judged; the identification game hears instead.
    virtual bool takesTaps() const { return true; }
    /// The node a rest shows, or none.
    virtual Node* makeRest(const BeatRender& beat);
    /// The count-in is over: the score and the rest of the scene move.
    virtual void startMoving();
    virtual void InitGameData();
    virtual void OnBeatCollisionEvent(float x, const std::map<int, BeatRender>& beats);
    virtual void InitMusicalNatation();
    void OnDrawStaveUI();
    Node* prefab(const std::string& name) const;
    void loadPicture(Image* image, const std::string& url);

    /// Judges a tap; the identification game judges by what is played instead.
    virtual void OnClick();
    /// A right answer for the beat in the window: the points, the lamp and the flight onto the train.
    void countRight();
    /// The end of the score: the train drives off, then the run reports.
    virtual void ShowEndView();

    /// The record and the verdict of the run as it stands.
    GameResult CalculateScore() const;
    /// The beats of a track that carry a note.
    static int BeatNodeCount(const Array<BeatRender>& beats);
    void setLamp(const std::shared_ptr<Sprite>& sprite, float backAfter);
    int points() const;

    RhythmInstrumentGameJsonData config;
    std::map<int, std::string> pitchImgDict;
    std::string instrument_url;
    std::string curInstrmentName;
    std::shared_ptr<Sprite> curInstruSprite;
    std::string qvtPath, mp3Path, guideAudio;
    bool isFirstGuideAudio = true;
    int trackNum = 0;
    float moveSpeed = 0;
    float beatNodeX = 0;
    int curBeatIndex = 0;
    Ref<Node> curBeatObj;
    std::map<int, Ref<Node>> customObjDic;
    Ref<MusicalNotationGamePractice> mnPractice;
    Ref<MusicalNotationGameLayer> mnLayer;
    Ref<Text> scoreText;

private:
    void GetJsonData(const JsonNode& data);
    Routine GameCountDown();
    Routine missAfter(float seconds, Ref<Node> beat);
    Node* OnCustomBeatNodeCreateEvent(int trackIndex, int beatIndex);
    /// The material's instrument: its picture is kept (`curInstruSprite`) and its pools are made ahead, with those of
    /// a two-coloured instrument's other pictures.
    void CloneInstrument();
    Node* instrumentPrefab(const std::string& pool) const;
    Node* CreateInstrument(const BeatRender& beat);
    void OnBeatSelectedEvent(int trackIndex, int beatIndex);
    void OnGameOver();
    void ShowGameEnd();
    void ShowTouchEffect(glm::vec2 screen);
    void SetPoolObjPosition(Node& flyer, Node& beat);
    void SetMissInstrument(Node& flyer, Node& beat);
    /// A flyer takes the picture, place and size of a beat's instrument.
    void takeBeatPicture(Node& flyer, Node& beat);
    void SetLightFalse();

    Ref<Node> trainPos, dropDownPos, dropPos, light, lightEffect, seats, lamPole, missPos, touchEffect;
    Routine missTimer;
    bool touching = false;
};

} // namespace pellomar::trains
