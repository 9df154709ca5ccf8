// Rescue the birds: each note of a score is a bird; a cloud beside it rises and falls with the pitch the child sings,
// and when the child sings the bird's note the bird flies off and the next one comes. A ring empties while the right
// pitch is held, a clock limits the game, and the score counts the groups sung.
#pragma once

#include "games/voice/listen_sing_game.h"

#include <glm/vec2.hpp>

#include <array>

namespace pellomar {

class Sprite;

/// The names of the figures' animations.
struct AnimationName {
    static constexpr const char* idle = "idle";
    static constexpr const char* correct = "correct";
    static constexpr const char* start = "start";
    static constexpr const char* wrong = "wrong";
    static constexpr const char* fly = "fly";
};

/// The standard white-key table from C3 to B5: frequencies, and heights with E4 at 0.
struct StandardNotes {
    std::array<float, 21> standradFreArr{};
    std::array<float, 21> standradPositionYArr{};
    explicit StandardNotes(float lineSpaceHeight);
    /// The index of the greatest frequency below `f`, -1 when none.
    int below(float f) const;
};

/// How often a note sung at random frees a bird: it names one of the twelve pitches, and the bird's or its octave is
/// one of them.
inline constexpr float kSungGuessShare = 1.0f / 12;

/// The card of a round that ended with `status` (0 when every bird flew, 1 when the clock ran out), over the birds
/// sung: won only when so many were right at once that a voice singing notes at random seldom gets as far
/// (`knewAnswers` with `kSungGuessShare`, `kRarelyByLuck`) and with no more wrong notes than birds, so that a voice
/// that wanders until each bird is found has not sung the tune; three stars only with no wrong note.
GameVerdict rescueBirdVerdict(int status, const TriedRun& birds);

/// Where the cloud goes for a sung frequency, in the note node's frame; `highest` is the top of its way, where a voice
/// far too high leaves it.
float rescueCloudY(const StandardNotes& table, float f, float currentMaxFre, float currentMinFre, float birdY,
                   float initialBirdPosY, float highest);

class GWait_RescueBirdGameLayer final : public ListenSingGameLayer {
public:
    static void describe(Type<GWait_RescueBirdGameLayer>& type);
    static constexpr const char* kBirdPool = "RescueBird";

    GWait_RescueBirdGameLayer();

    // Template pictures of the figures' animations.
    std::shared_ptr<Sprite> cloudIdle, cloudFly, cloudCorrect;
    std::shared_ptr<Sprite> birdIdle, birdStart, birdCorrect, birdWrong;

    int allTime = 200;
    int temporaryAllTime = 200;
    int isTimer = 0;
    float currentTime = 0;
    int totalScore = 0;
    float keepDuration = 0;
    float currentMaxFre = 0;
    float currentMinFre = 0;
    float initialBirdPosY = 0;
    glm::vec2 birdPos{0, 137};
    AnimationName animationName;
    bool isTestScene = false;

    /// The developer scene's set-up: one note a group from the packaged score.
    void TestData();
    bool IsRight(float fre) const;
    const StandardNotes& standard() const { return standardNotes; }
    /// Seconds of the clock as "mm:ss".
    static std::string clockText(int seconds);

protected:
    void onCreated() override;

    std::string beatPoolName() const override { return kBirdPool; }
    std::string noteTemplateFile() const override { return "games/voice/rescue_bird_note.lua"; }
    /// The birds fly on a clock: a round posted as status 1 ran out of time, and the host's words say so. A round
    /// whose birds flew is won only when at least half of them were sung right at once: a voice that wanders until
    /// each bird is found has not sung the tune.
    std::optional<GameVerdict> endVerdict(int status) const override;
    void readExtraData(const JsonNode& entry) override;
    void afterStaffDrawn() override;
    void decorateNote(Node& beatNode, const BeatRender& beat) override;
    void placeNewNote(Node& beatNode, int indexInGroup) override;
    void onGroupMarked(int, int) override {}
    Routine bubbleRoutine(int end) override;
    void popExampleNote(Node&) override {}
    void judgementHook(float f) override;
    void ChangeBeatColor(float fre) override;
    void moveOnAfterTip() override;
    void gameOver() override;
    void resetForReplay() override;
    void perFrame() override;
    bool usesCountDown() const override { return false; }
    bool usesToggle() const override { return false; }
    bool meterFollowsListening() const override { return true; }

public:
    void BranchPlay() override;
    void BranchPause() override;

private:
    /// Shows a figure's animation; `done` runs once when one that does not loop ends.
    void setAnimation(Ref<Node>& figure, const char* name, Callback<void()> done = {});
    void moveCloud(float f);
    /// The top of the cloud's way in its row's frame: its figure whole under the host's top bar.
    float highestCloud(const Node& cloud) const;
    void showScore();

    StandardNotes standardNotes;
    Ref<Node> cloud;
    Ref<Node> bird;
    /// When the wrong sound was last played.
    float wrongHeardAt = -10;
    /// Birds sung right with no wrong note on them first, the wrong notes heard, and whether the bird now waiting has
    /// heard a wrong one.
    int firstTryRight = 0;
    int wrongTries = 0;
    bool birdHeardWrong = false;
    Ref<Image> voiceProgressImg;
    Ref<Text> timeText;
};

} // namespace pellomar
