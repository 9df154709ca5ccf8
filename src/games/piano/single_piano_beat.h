// One note at a time (type 110): the notes of a short score slide in one by one on a staff and wait for the child
// to play them, on the on-screen keyboard or on a real piano heard through the microphone (the toggle chooses what
// the screen offers; both are judged). Any octave of the note is right. After three seconds the key lights up; when
// the note's time is up the next one comes. The run reports the share of right notes and the time played.
#pragma once

#include "engines/audio/pitch_listener.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/rules/held_tone.h"
#include "game_kit/singing/tone_data_filter.h"

#include <string>
#include <vector>

namespace pellomar {

class CountDownPanel;
class KeyboardManager;
class MusicalNotationGameLayer;
class PianoToggleNew;
class Text;

/// The frequencies that count as a MIDI pitch: the pitch and its octaves, up while the one before is below 85 and
/// down while the one before is above 47, each once.
std::vector<float> acceptedFrequencies(int pitch);
/// Whether a steady reading is within `range` Hz of one of them.
bool frequencyAnswers(float fre, int pitch, float range);
/// A whole number of octaves from the expected pitch.
bool keyAnswers(int pressed, int expected);

/// The run's result: the share of right notes, the status and mode the host reads, the score.
struct SingleBeatResult {
    int percentage = 0;
    int status = 1;
    int mode = 10;
    int score = 0;
};
SingleBeatResult singleBeatResultOf(int right, int all, bool inChallenge);

class SinglePianoBeat final : public LittleGameBase {
public:
    static void describe(Type<SinglePianoBeat>& type);
    static constexpr int kGameType = 110;
    static constexpr float WaitTime = 3;
    static constexpr float errorRange = 10;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kRewardSeconds = 1.2f;
    static constexpr float kDefaultWait = 15;
    static constexpr float kLeastWait = 5;
    /// A note heard this long is sung: a wrong one is one try, and the one asked for is played. A voice that babbles
    /// through the notes on its way to others holds none of them.
    static constexpr float kWrongToneSeconds = 0.15f;
    static constexpr float kRightToneSeconds = kWrongToneSeconds;

    struct BeatInfo {
        Ref<Node> beatNode;
        int pitch = 0;
    };

    Ref<MusicalNotationGameLayer> musicDrawLine;
    Ref<KeyboardManager> keyboard;
    Ref<Node> keyboardMask;
    Ref<PianoToggleNew> pianoToggle;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void startTune();
    void stopTune();
    void PlayChangeModeMusic(const std::string& tip);

    void onKey(std::vector<int> pitches);
    void tuneCallBack(float fre, float amp);

    int expectedPitch() const { return C_Pitch; }
    int notesLeft() const { return static_cast<int>(beatInfoList.size()); }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    void startGame();
    void showNext();
    void moveOn();
    void slideOut();
    void judge(bool right);
    void right();
    void wrong();
    void endGame();
    void onModeChanged();
    void placeAtStart(Node& beat);
    float viewX(float share) const;
    float staffMiddle() const;
    Routine countSeconds();

    float GoNextTime = kDefaultWait;
    std::string qvtPath;
    int C_Pitch = -1;
    int Score = 0;
    int AllCount = 0;
    int TotalUseTime = 0;
    float Timer = 0;
    bool IsGameStart = false;
    bool IsBeatCanCheck = false;
    bool IsPutDownRight = false;
    bool IsPlayTween = false;
    bool isCountDownEnd = false;
    bool hinted = false;
    /// The note on the staff had a wrong press: finding its key afterwards moves on but earns nothing, so that
    /// pressing every key in turn does not pass.
    bool wrongOnBeat = false;
    /// A wrong answer is being shown: what is heard meanwhile is the same wrong note held, not a new answer.
    bool showingWrong = false;
    /// The note's time is up: it slides away unanswered, and a late answer to it is not judged (its reward would
    /// slide the next note away early).
    bool movedOn = false;
    std::vector<BeatInfo> beatInfoList;
    ToneDataFilter filter{ToneDataFilter::Settings{4, 3, -24, 2000, 27}};
    HeldTone wrongTone{kWrongToneSeconds};
    HeldTone rightTone{kRightToneSeconds};
    PitchSubscription listening;
    Ref<CountDownPanel> countDown;
    Ref<Text> scoreText;
    Ref<Node> star, effect;
    Routine seconds;
};

} // namespace pellomar
