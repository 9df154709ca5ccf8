// What the small keyboard quizzes share: the score panel that pops, the right and wrong sounds, a background from
// the material, input blocked from the hand-over until the host's first play, and one report a run. Each quiz
// names where its widget panel sits and how its score pops (`QuizLook`); its own rules live in its class.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/rules/tried_run.h"

#include <string>

namespace pellomar {

class CanvasGroup;
class Image;
class Text;

/// What differs between the quizzes' skeletons.
struct QuizLook {
    /// The panel holding "PanelScore", "PanelMessage" and "PanelCountDown/TextCountDown".
    const char* widgetPath;
    /// The score text at rest and at the top of its pop.
    float scoreRestScale;
    float scorePopScale;
    /// The integral the report carries.
    int integral;
    /// The share of items a child who guesses gets right at the first try (a half for a choice of two hands).
    float guessShare = 0;
};

/// The result JSON the light-the-key and finger-number quizzes report: the score, a share of 100 and the whole
/// seconds played (halves to even).
std::string quizResultJson(int score, double secondsPlayed);

class PianoQuizGame : public LittleGameBase {
public:
    static constexpr int kPointsPerAnswer = 10;
    static constexpr float kScorePopSeconds = 0.2f;

    explicit PianoQuizGame(QuizLook look) : look_(look) {}

    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    int score() const { return score_; }

protected:
    /// Finds the shared nodes; every one is required, a missing one is logged.
    void findSkeleton();
    /// Begins a run: score 0, clock from now, background from the material's "bgImg" (the template's stays when
    /// it is empty), input blocked until `BranchPlay`.
    void beginQuiz(const JsonNode& level);
    void setScore(int score);
    void playRight();
    void playWrong();
    double secondsPlayed() const;
    /// A judged press, recorded as the quiz shows and sounds it: a right one ends its item (right at the first try
    /// when no wrong press came since the last right one), a wrong one is a wrong try. A quiz that counts them has
    /// its card judged by them. Gives whether the press was right at the first try: only such a find earns points,
    /// so that trying every key in turn adds nothing to the score.
    bool countAnswer(bool right);
    /// Reports once a run on the older games' numbers: status 0, the score, the JSON as both texts. The card of a
    /// quiz that counted its answers says won only when the child knew them (`triedVerdict`): every quiz goes on to
    /// its end after a wrong press, so reaching it says nothing.
    void reportQuiz(const std::string& json);
    void setInput(bool on);
    /// Leaving also stops what the quiz runs itself.
    virtual void stopQuiz() {}

    Ref<CanvasGroup> canvasGroup;
    Ref<Image> background;
    Ref<Text> scoreText;

private:
    QuizLook look_;
    int score_ = 0;
    double startedAt_ = 0;
    TriedRun tries_;
    bool wrongSinceRight_ = false;
};

} // namespace pellomar
