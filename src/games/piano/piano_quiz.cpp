/*
 * Keeps the score, the tally of tries, the clock and the input switch of a piano quiz, and reports
 * its result. findSkeleton looks up the scene parts the other methods use, so it belongs before
 * beginQuiz, which resets the round and leaves input off until BranchPlay. countAnswer fills the
 * tally from which reportQuiz forms the verdict.
 */
#include "games/piano/piano_quiz.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/media/material_media.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace pellomar {

namespace {
constexpr const char* kRightSound = "mp3/Game/PianoGame/ohYeah.mp3";
constexpr const char* kWrongSound = "mp3/Game/PianoGame/uhOh.mp3";
} // namespace

std::string quizResultJson(int score, double secondsPlayed) {
    nlohmann::ordered_json json;
    json["score"] = score;
    json["percentage"] = 100;
    // Rounds to whole seconds; in the default rounding mode a half goes to the even number, so
    // 12.5 becomes 12.
    json["total_time"] = static_cast<int>(std::nearbyint(secondsPlayed));
    return json.dump();
}

// Missing parts are logged but do not stop the quiz, which is why the other methods check these
// pointers before use. The score falls back to a text found inside its panel.
void PianoQuizGame::findSkeleton() {
    Node& own = node();
    canvasGroup = own.get<CanvasGroup>();
    background = own.find<Image>("Background");
    const std::string widget = look_.widgetPath;
    scoreText = own.find<Text>(widget + "/PanelScore/Text");
    if (Node* panel = own.find(widget + "/PanelScore"); panel && !scoreText) scoreText = panel->getInChildren<Text>(true);
    for (const std::string& path : {widget + "/PanelMessage", widget + "/PanelCountDown/TextCountDown"})
        if (!own.find(path)) logError("模板缺少 " + path);
    if (!canvasGroup || !background || !scoreText) logError("模板缺少画布组、背景或分数");
}

void PianoQuizGame::beginQuiz(const JsonNode& level) {
    startedAt_ = Time::sinceStart();
    setScore(0);
    tries_ = {};
    wrongSinceRight_ = false;
    const std::string bgImg = level["bgImg"].asString();
    if (!bgImg.empty() && background)
        MaterialMedia::picture(mediaSource(bgImg), bind(this, [this](std::shared_ptr<Sprite> picture) {
                                   if (picture && background) background->setSprite(std::move(picture));
                               }));
    BranchPause();
}

void PianoQuizGame::setScore(int score) {
    // Stored before the label is looked at, so the score counts even when there is no text to show
    // it.
    score_ = score;
    Text* text = scoreText.get();
    if (!text) return;
    text->setText(std::to_string(score));
    Node& n = text->node();
    // Ending the earlier pop and restoring the rest scale keeps quick successive scores from
    // starting at a half-grown size. The two yoyo loops grow the label and bring it back.
    tween::kill(n);
    n.transform().setLocalScale(glm::vec3(look_.scoreRestScale));
    const float rest = look_.scoreRestScale;
    tween::scale(n, look_.scorePopScale, kScorePopSeconds)
        .loops(2, LoopType::Yoyo)
        .onComplete(bind(this, [this, rest] {
            if (scoreText) scoreText->node().transform().setLocalScale(glm::vec3(rest));
        }));
}

void PianoQuizGame::playRight() { AudioManager::Instance()->PlayOneShot(packagedFile(kRightSound)); }
void PianoQuizGame::playWrong() { AudioManager::Instance()->PlayOneShot(packagedFile(kWrongSound)); }

double PianoQuizGame::secondsPlayed() const { return Time::sinceStart() - startedAt_; }

// Returns true only for a right answer with no wrong one since the last right answer. Wrong,
// wrong, right, right leaves 2 wrong, 2 items and 1 first try, and only the last call returns
// true. Items grow on right answers alone, so repeated tries keep the same item number.
bool PianoQuizGame::countAnswer(bool right) {
    judgedAnswer(right, "item " + std::to_string(tries_.items + 1));
    if (!right) {
        ++tries_.wrong;
        wrongSinceRight_ = true;
        return false;
    }
    ++tries_.items;
    const bool firstTry = !wrongSinceRight_;
    if (firstTry) ++tries_.firstTry;
    wrongSinceRight_ = false;
    return firstTry;
}

void PianoQuizGame::reportQuiz(const std::string& json) {
    if (reportedThisRun()) return;
    std::optional<GameVerdict> verdict;
    // A choice of two hands is a coin toss: a pass asks for more than a guesser gets but one run in two hundred.
    // Only answers right at the first try earn points, and a lost card says how many of how many those were.
    const bool knew = knewAnswers(tries_, look_.guessShare, kRarelyByLuck);
    std::string words;
    if (knew && tries_.wrong > 0) words = "都找对了" + wrongTriesWords(tries_.wrong);
    if (!knew)
        words = "一次就找对的有" + std::to_string(tries_.firstTry) + "个，共" + std::to_string(tries_.items) + "个";
    // A round without any answer carries no verdict, and a score of 0 is passed on as no score.
    if (tries_.items > 0 || tries_.wrong > 0)
        verdict = triedVerdict(tries_, score_ > 0 ? std::optional<int>(score_) : std::nullopt, std::move(words),
                               look_.guessShare, kRarelyByLuck);
    OnResultCallback(0, score_, 0, 0, 0, 0, json, json, -1, look_.integral, verdict);
}

void PianoQuizGame::setInput(bool on) {
    if (CanvasGroup* group = canvasGroup.get()) group->blocksRaycasts = on;
}

void PianoQuizGame::BranchPlay() { setInput(true); }

void PianoQuizGame::BranchPause() { setInput(false); }

void PianoQuizGame::BranchBack() {
    stopQuiz();
    AudioManager::Instance()->StopMp3();
    setInput(false);
    log("释放完毕");
}

} // namespace pellomar
