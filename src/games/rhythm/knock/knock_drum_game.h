// Knock drum: the child sees the picture of a short score and taps along with its music; the rhythm engine judges
// every tap, and each note tapped right lights a rectangle over its place on the picture. After every question a
// dialog gives the points and offers to go on or to try again; after the last one the results go to the host.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/rhythm/beat_groups.h"
#include "games/rhythm/knock/knock_drum_rules.h"

#include <vector>

namespace pellomar {

class Button;
class Image;
class MusicPracticeManager;
class Sprite;
class Text;
template <class T>
class Type;

class KnockDrumGame final : public LittleGameBase {
public:
    using PlaceData = knock::PlaceData;
    static void describe(Type<KnockDrumGame>& type);
    static KnockDrumGame* Create();

    // Set with the template.
    Ref<MusicPracticeManager> mpManager;
    Ref<Node> resultPanel, timeObj, scoreObj;
    Ref<Image> staveImg;
    Ref<Button> submitBtn;
    Ref<Node> nextBtn;
    Ref<Text> timeText, scoreText, nextText, countDownText;
    Ref<Node> resultObj, hintItemObj;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    std::string getResultData() const;
    /// A knock on the drum; a tap anywhere else on the game knocks too.
    void Knock() { onTap(); }

    // Read-outs for tests.
    const std::vector<PlaceData>& questions() const { return dataList; }
    int current() const { return curIndex; }
    int hits() const { return rightPlaceNum; }
    int taps() const { return tempoTimes; }
    float playedSeconds() const { return totalTime; }

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void showQuestion(int index);
    void loadPicture(const std::string& url);
    void placeTargets(const std::shared_ptr<Sprite>& picture);
    void SetQvtData();
    void resetAttempt();
    Routine countDown();
    void onTap();
    void onTapResult(int result, int index, bool beatVariant);
    void onBeatReached(int index);
    void onScoreEnd();
    void check();
    void showDialog();
    void onAnswer(int index);
    void replay();
    void goOn();
    void finish();
    void light(int target);
    PlaceData* curPlaceData();

    std::vector<PlaceData> dataList;
    std::vector<Ref<Node>> hintObjList;
    int rightPlaceNum = 0;
    int curIndex = 0;
    bool isPlaying = false;
    bool isCutDown = false;
    int tempoTimes = 0;
    std::string gameId;
    int mode = 0;
    float staveWidth = 0, staveHeight = 0;
    float totalTime = 0, totalGameTime = 0, currentGameTime = 0;
    Routine corou;
    /// The beat tied to the one before it that is due next; −1 when none is pending.
    int nextBieBeatIndex = -1;
    int bieBeat = 0;
    /// Knocks judged wrong in this run, over every attempt: a run won after one has at most two stars.
    int wrongKnocks = 0;
    /// The attempt's knocks off the beats: each costs the next note to knock, so that knocking on and on without
    /// listening earns nothing.
    rhythm_games::TapBook book;
    bool hasData = false;
};

} // namespace pellomar
