// A game whose notes scroll along one lane to a judge circle, where each press is judged Perfect, Great, Good or
// Miss: the taiko and the dancing people. It holds the lane and its tally, the parts both show (the circle's flash,
// the judgement badge rising with the Perfect run, the combo, the score and its grade fill, the clock and the result
// panel), their music, and play and pause. The game says how a note looks, which press is the right one, and what the
// end of a play shows and reports.
//
//   void onFrame() override {
//       if (!stepLane()) return;
//       setLabel(currentTimeText.get(), clockText(timer));
//       ShowGameEnd();
//   }
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/media/local_clip_loader.h"
#include "game_kit/rhythm/judged_lane.h"
#include "game_kit/rhythm/scrolling_note_lane.h"
#include "game_kit/score/zq_music_score_data.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioSource;
class Image;
class JsonNode;
class Slider;
class Sprite;
class Text;

class JudgedLaneGame : public LittleGameBase {
public:
    void BranchPlay() override;
    void BranchPause() override;

    // Delayed calls by name.
    void CloseCycle();

    // Read-outs for tests and benchmarks.
    const lane::LaneTally& tally() const { return lane_; }
    bool playing() const { return isGameing; }
    bool ended() const { return isGameEnd; }
    float gameTime() const { return timer; }

protected:
    /// `stateRest` is where the judgement badge stands before it rises.
    explicit JudgedLaneGame(glm::vec3 stateRest) : stateRest_(stateRest) {}

    void onCreated() override;

    /// The game's own nodes, found after the lane's.
    virtual void findNodes() = 0;
    /// Sets up a note just taken from the pool for the note of an index.
    virtual void placeNote(Node& note, int index) = 0;
    /// The badge of a judgement, and the score fill of a grade (0 to 6, D to SSS).
    virtual std::shared_ptr<Sprite> judgementSprite(lane::Judgement judgement) const = 0;
    virtual std::shared_ptr<Sprite> gradeFill(int level) const = 0;
    /// Every fifth Perfect in a row.
    virtual void onPerfectRun() {}

    /// The first material of the game data, or null when there is none.
    static const JsonNode* firstMaterial(const JsonNode& root);
    /// A drum score laid out so that one layout unit scrolls as one pixel.
    static ZqMusicScoreData loadLaneScore(const std::string& path);
    /// Takes the score's title, length and scroll speed.
    void takeScoreTimes(const ZqMusicScoreData& score);
    /// A new play over notes at these places and times, to pass at the grade named `passScore`; `canPass` "1" lets
    /// a play that misses the grade pass.
    void resetLane(int notes, std::vector<float> offsets, std::vector<float> times, const std::string& passScore,
                   const std::string& canPass);
    void InitNotePool(const Ref<Node>& prefab);

    /// One frame of play: the time moves on and the notes scroll; false when no play is going on.
    bool stepLane();
    /// Dresses a note at `x` along the lane in its picture.
    void dressNote(Node& note, int index, float x, const std::shared_ptr<Sprite>& sprite);
    /// Judges a right press on the note due; `onHit` runs for a hit before the note is taken away.
    /// A press before the note due is in its window is that note's miss.
    void judgeDue(const std::function<void()>& onHit = {});
    /// The note due is lost to a press that was not its own (too early, or the wrong one): it shows Miss, breaks
    /// the combo and can no longer be hit.
    void missDue();
    void SetBeatNoteSprite(lane::Judgement judgement);

    /// True once the play's time is up: every note nobody struck is then a miss.
    bool laneEnded();
    void showPassParts(bool pass);
    /// The counts, the best combo, the score and the grade on the result panel.
    void fillResult();

    void StartPlayGame();
    void PausePlayGame();
    void PlayBGMusic();
    void PauseBGMusic();
    static void setLabel(Text* text, const std::string& value);

    bool hasData = false;
    float timer = 0, totalTime = 0, moveSpeed = 0;
    /// The notes on their way to the judge circle.
    ScrollingNoteLane scroll_;
    lane::LaneTally lane_;
    Ref<Node> beatOriPos, cycles, cycleBG, beatStateObj, resultPanelObj, passResultBGObj, noPassResultBGObj, passBtns,
        noPassBtns, continueBtn;
    Ref<Text> scoreText, currentTimeText, titleText, totleTimeText, comboText, perfectComboText, passText,
        passLevelText, perfectPercentageText, greatPercentageText, goodPercentageText, missPercentageText, maxComboText;
    Ref<Image> scoreImage, beatStateImage;
    /// Bars beside the score and the counts, where the game has them.
    Ref<Slider> scoreSlider, perfectSlider, greatSlider, goodSlider, missSlider;
    int scoreLevel = 0, playerScoreLevel = 0;
    int playRound = 0;
    bool isGameing = false, isGameEnd = false, isReplay = false;
    bool isLoadMp3Over = false, isPlay = false;
    int mode = 0;
    int inLiveMode = 0;
    Ref<AudioSource> audioSource, shortAudioSource;
    LocalClipLoader music;

private:
    void ClickRight(const std::function<void()>& onHit);
    /// The note due, as a judged answer names it.
    std::string noteName() const;

    glm::vec3 stateRest_;
};

} // namespace pellomar
