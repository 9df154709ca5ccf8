/*
 * Plays one round of the window game. setData clears the last round, reads the exercise and builds
 * one sprite per entry, and BranchPlay then releases the clock. Each window tap is judged against
 * the sprite at currentIndex, which serves both as the index into the exercise lists and as the
 * child index under spriteTrans, so the two must stay in step. The round ends either when the last
 * sprite is home or when onFrame finds the time used up. Both ways set ended_ and lead to finish,
 * which turns the play into a status and verdict for the result callback.
 */
#include "games/learnstave/new_learn_stave_game_ctrl.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/helpers/clock_text.h"
#include "game_kit/helpers/play_feedback.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "game_kit/media/material_media.h"
#include "platform/anim/tween.h"
#include "platform/data/json.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {

constexpr int kReportedType = 29;
constexpr int kChallengeMode = 10;
constexpr float kShutterSeconds = 0.5f;
constexpr float kFlyDelay = 0.5f;
constexpr float kFlySeconds = 0.5f;
constexpr float kFlownScale = 0.3f;
constexpr float kLabelDelay = 1;
// Must not be shorter than the flight: the sprite waits 0.5 s, flies 0.5 s and lands at 1.0 s, and
// its label fades in from 1.0 to 1.1 s. The next sprite or the report follows at 1.1 s.
constexpr float kNextDelay = 1.1f;
constexpr float kFadeSeconds = 0.1f;
// The shutters open as mirror images: the first turns from 0 to -140 degrees, the second from 180
// to 320, so each swings by 140.
const glm::vec3 kShutterOpen{0, -140, 0};
const glm::vec3 kShutter2Open{0, 320, 0};

Graphic* graphicOf(Node* node) { return node ? node->get<Graphic>() : nullptr; }

} // namespace

void NewLearnStaveGameCtrl::describe(Type<NewLearnStaveGameCtrl>& type) {
    type.field("spriteArr", &NewLearnStaveGameCtrl::spriteArr)
        .field("spriteImgPre", &NewLearnStaveGameCtrl::spriteImgPre)
        .method("setData", &NewLearnStaveGameCtrl::setData)
        .method("SetField", &NewLearnStaveGameCtrl::SetField)
        .method("ResultData", &NewLearnStaveGameCtrl::ResultData);
}

// The lookups may fail one by one: a node absent from the template leaves its reference empty, and
// the later code tests the reference before use. The sprite template is hidden because build shows
// only clones of it.
void NewLearnStaveGameCtrl::onCreated() {
    LittleGameBase::onCreated();
    instance.reset(this);
    isPause = true;
    if (Node* n = node().find("BGImg/Image/Text")) timeText.reset(n->get<Text>());
    if (Node* n = node().find("BGImg/windowTrans")) bgTrans.reset(n);
    if (Node* n = node().find("BGImg/spriteTrans")) spriteTrans.reset(n);
    if (spriteImgPre) spriteImgPre->setActive(false);
}

NewLearnStaveGameCtrl* NewLearnStaveGameCtrl::Create() {
    return LittleGameAssets::instantiateGame<NewLearnStaveGameCtrl>(kReportedType);
}

// ---- Data.

void NewLearnStaveGameCtrl::InitData(const JsonNode&) { setData(jsonDataStr); }

// Makes this game the one the static gameEnd reports through. The reset comes before the reading,
// so data that cannot be used leaves an empty exercise behind and not the sprites of the round
// before.
void NewLearnStaveGameCtrl::setData(const std::string& data, int) {
    instance.reset(this);
    reset();
    std::optional<StaveWindowExercise> read = readStaveWindowExercise(JsonNode::parse(data));
    if (!read) {
        Log::E("NewLearnStaveGameCtrl", "数据问题", false);
        // Nothing to play: the clock stays and the child leaves with the back button.
        ended_ = true;
        return;
    }
    exercise_ = std::move(*read);
    build();
}

// Brings the game back to a paused, unplayed state, so BranchPlay has to come after setData.
// Routines are stopped first, or a finish still waiting out its delay could report the old round
// during the new one.
void NewLearnStaveGameCtrl::reset() {
    stopRoutines();
    timer = 0;
    showClock();
    isPause = true;
    isFirstPlay = true;
    ended_ = false;
    currentIndex = 0;
    tries_ = {};
    missedThisSprite_ = false;
    exercise_ = {};
    gamePre.clear();
    if (spriteTrans) {
        // The children are gathered into a list of their own first, since destroying them while
        // walking spriteTrans would change the list being walked.
        std::vector<Node*> old;
        for (auto& child : spriteTrans->children()) old.push_back(child.get());
        for (Node* child : old) destroyNow(*child);
    }
    if (!bgTrans) return;
    for (std::size_t k = 0; k < bgTrans->childCount(); ++k) {
        Node& room = bgTrans->child(k);
        // A room needs two children, the window at 0 and its label at 1. Others are passed over
        // here just as slot refuses them.
        if (room.childCount() < 2) continue;
        Node& window = room.child(0);
        tween::kill(window, true);
        window.setActive(false);
        if (window.childCount() >= 2) {
            tween::kill(window.child(0));
            tween::kill(window.child(1));
            // Back to the closed angles that flyHome turns the shutters away from.
            window.child(0).transform().setLocalEulerAngles({0, 0, 0});
            window.child(1).transform().setLocalEulerAngles({0, 180, 0});
        }
        if (Graphic* label = graphicOf(&room.child(1))) {
            // A label fade may still be waiting out its delay, so it is killed before the label is
            // made invisible at once.
            tween::kill(*label);
            tween::fade(*label, 0, 0);
        }
    }
}

// A window number is the child index of its room under bgTrans: with 7 children the numbers 0 to 6
// can be found. Numbers outside the range, and rooms without both window and label, give null.
Node* NewLearnStaveGameCtrl::slot(int number) const {
    if (!bgTrans || number < 0 || static_cast<std::size_t>(number) >= bgTrans->childCount()) return nullptr;
    Node& room = bgTrans->child(static_cast<std::size_t>(number));
    return room.childCount() >= 2 ? &room : nullptr;
}

// Expects a freshly reset stage. Windows not named in roomList stay hidden, as reset left them.
void NewLearnStaveGameCtrl::build() {
    for (int w : exercise_.roomList) {
        Node* room = slot(w);
        if (!room) {
            logError("no window " + std::to_string(w));
            continue;
        }
        if (w == 0 || w == 6) room->setActive(true);
        room->child(0).setActive(true);
        // The name is what a tap is judged by: windowTakesSprite compares it with the sprite's own
        // name, set below from spriteNameList.
        room->child(0).setName(std::to_string(w));
    }
    if (spriteTrans && spriteImgPre) {
        // A sprite is made even when its picture is missing. Skipping one would shift the children
        // after it, and currentIndex would then point at the wrong sprite.
        for (std::size_t i = 0; i < exercise_.spriteCount(); ++i) {
            Node& sprite = clone(*spriteImgPre, spriteTrans.get(), false);
            sprite.setActive(true);
            sprite.setName(exercise_.spriteNameList[i]);
            auto* image = sprite.get<Image>();
            const int index = exercise_.spriteNumList[i];
            if (exercise_.isUseUrlSprite) {
                if (auto at = pictureIndex(index, exercise_.spriteUrlArr.size()); at && image) {
                    // The picture arrives later, when a new round may already have removed this
                    // sprite, so the callback holds a reference and tests it before use.
                    Ref<Image> target(image);
                    MaterialMedia::picture(MaterialMedia::source(exercise_.spriteUrlArr[*at]),
                                           bind(this, [target](std::shared_ptr<Sprite> picture) {
                                               if (target && picture) target->setSprite(std::move(picture));
                                           }));
                } else logError("no picture " + std::to_string(index) + " for sprite " + std::to_string(i));
            } else if (auto at = pictureIndex(index, spriteArr.size()); at && image) {
                image->setSprite(spriteArr[*at]);
            } else logError("no picture " + std::to_string(index) + " for sprite " + std::to_string(i));
            // Only the sprite whose turn it is takes a finger; the others wait unseen behind it.
            if (image) image->raycastTarget = i == 0;
            gamePre.emplace_back(&sprite);
        }
        for (auto& child : spriteTrans->children())
            ClickListener::Get(*child, 0).onClick = bind(this, &NewLearnStaveGameCtrl::onSpriteClick);
    }
    // Only the first sprite is made fully visible here; the later ones are faded in by nextSprite
    // when their turn comes.
    if (!gamePre.empty() && gamePre[0])
        if (Graphic* g = graphicOf(gamePre[0].get())) g->setColor(Color{1, 1, 1, 1});
    for (int w : exercise_.roomList)
        if (Node* room = slot(w)) ClickListener::Get(room->child(0), 0).onClick = bind(this, &NewLearnStaveGameCtrl::onWindowClick);
}

// ---- Play.

void NewLearnStaveGameCtrl::playSprite(std::size_t index) {
    if (index >= exercise_.spriteAudioList.size()) return;
    const std::string& url = exercise_.spriteAudioList[index];
    if (url.empty()) return;
    AudioManager::Instance()->PlayAnswerMdMp3(MaterialMedia::source(url), true);
}

void NewLearnStaveGameCtrl::onSpriteClick(Node&) {
    // The current note again, also while paused.
    if (currentIndex >= 0) playSprite(static_cast<std::size_t>(currentIndex));
}

// Judges a tap on a window. A wrong tap leaves currentIndex alone, so the same sprite is tried
// again; a right one moves on to the next sprite or ends the round.
void NewLearnStaveGameCtrl::onWindowClick(Node& window) {
    if (isPause || ended_) return;
    const int count = static_cast<int>(exercise_.spriteCount());
    if (currentIndex >= count || !spriteTrans) return;
    Node* sprite = static_cast<std::size_t>(currentIndex) < spriteTrans->childCount()
                       ? &spriteTrans->child(static_cast<std::size_t>(currentIndex))
                       : nullptr;
    // With no sprite at this index the tap counts as wrong.
    const bool right = sprite && windowTakesSprite(window.name(), sprite->name());
    judgedAnswer(right, "sprite " + std::to_string(currentIndex + 1) + " to " + window.name());
    if (!right) {
        ++tries_.wrong;
        missedThisSprite_ = true;
        // A shake still running is ended first, so that quick wrong taps do not pile shakes on top
        // of each other.
        tween::kill(window, true);
        tween::shake(window, 0.3f, 20, 10);
        playWrongSound();
        return;
    }
    // Counts sprites placed without a miss. A wrong tap followed by a right one adds 1 to wrong
    // and nothing to firstTry.
    if (!missedThisSprite_) ++tries_.firstTry;
    missedThisSprite_ = false;
    playRightSound();
    Node* room = window.parent();
    // flyHome looks the sprite up through currentIndex, so it has to run before the index is
    // raised.
    if (room) flyHome(window, *room);
    ++currentIndex;
    if (currentIndex >= count) {
        // Every sprite is home: the clock stops now and the report follows the last flight.
        isPause = true;
        ended_ = true;
        // The routine receives the game as a parameter because the lambda is gone after this
        // statement; a capture would die with it, while a parameter is kept in the coroutine. The
        // timer no longer runs during the wait, so the report carries the time of the last tap.
        startRoutine([](NewLearnStaveGameCtrl* self) -> Routine {
            co_await wait::seconds(kNextDelay);
            self->finish(0, self->ResultData());
        }(this));
        return;
    }
    nextSprite();
}

// Opens the window and sends the current sprite in. All tweens are started at once, and their
// delays alone put them in order: shutters, flight, label.
void NewLearnStaveGameCtrl::flyHome(Node& window, Node& room) {
    if (window.childCount() >= 2) {
        tween::rotate(window.child(0), kShutterOpen, kShutterSeconds);
        tween::rotate(window.child(1), kShutter2Open, kShutterSeconds);
    }
    Node& sprite = spriteTrans->child(static_cast<std::size_t>(currentIndex));
    if (auto* image = sprite.get<Image>()) image->raycastTarget = false;
    tween::scale(sprite, kFlownScale, kFlySeconds).delay(kFlyDelay);
    // The target takes x from the window and y from its room, each relative to its own parent, and
    // is then used in the sprite's parent space. The template has to keep these spaces aligned.
    const glm::vec3 to{window.transform().localPosition().x, room.transform().localPosition().y,
                       sprite.transform().localPosition().z};
    tween::localMove(sprite, to, kFlySeconds).delay(kFlyDelay);
    if (Graphic* label = graphicOf(&room.child(1))) tween::fade(*label, 1, kFadeSeconds).delay(kLabelDelay);
}

// The next note sounds at once, while the picture waits until the sprite before it has landed.
void NewLearnStaveGameCtrl::nextSprite() {
    playSprite(static_cast<std::size_t>(currentIndex));
    Node& next = spriteTrans->child(static_cast<std::size_t>(currentIndex));
    if (auto* image = next.get<Image>()) {
        image->raycastTarget = true;
        // Sets the tint to white but keeps the present alpha, so the fade starts from what is on
        // screen.
        image->setColor(Color{1, 1, 1, image->color().a});
        tween::fade(*image, 1, kFadeSeconds).delay(kNextDelay);
    }
}

// Time counts only while the round is running. On a time-out both flags are set before finish is
// called, so no later frame reports again.
void NewLearnStaveGameCtrl::onFrame() {
    if (isPause || ended_) return;
    const StaveClockStep step = stepStaveClock(timer, Time::delta());
    if (step.timedOut) {
        isPause = true;
        ended_ = true;
        finish(1, kStaveTimeOutText);
    } else timer = step.timer;
    showClock();
}

void NewLearnStaveGameCtrl::showClock() {
    // The fraction is cut off: 59.9 seconds is passed on as 59.
    if (timeText) timeText->setText(clockText(static_cast<int>(timer)));
}

void NewLearnStaveGameCtrl::BranchPlay() {
    log("开始游戏");
    if (ended_) return;
    isPause = false;
    // The first note is played on the first start only; a resume after a pause just lets the clock
    // run on.
    if (isFirstPlay) {
        isFirstPlay = false;
        playSprite(0);
    }
}

void NewLearnStaveGameCtrl::BranchPause() { isPause = true; }

// ---- The report.

void NewLearnStaveGameCtrl::SetField(int integral, int showIntegralTime) {
    curIntegral = integral;
    curShowIntegralTime = showIntegralTime;
}

std::string NewLearnStaveGameCtrl::ResultData() const { return staveGameReport(kReportedType, timer); }

std::string NewLearnStaveGameCtrl::URLtoLessonPath(const std::string& url, bool isMp4) {
    return MaterialMedia::lessonPath(url, isMp4);
}

void NewLearnStaveGameCtrl::gameEnd(int status, const std::string& jsonData) {
    // Does nothing when no game is alive to report through.
    if (instance) instance->finish(status, jsonData);
}

// Takes the status of the play, 0 for all home or 1 for out of time. staveWindowEnd may change it,
// so everything after that call uses the new value.
void NewLearnStaveGameCtrl::finish(int status, const std::string& jsonData) {
    Log::i("NewLearnStaveGameCtrl", "GameSuccess________________________________", false);
    const int total = static_cast<int>(exercise_.spriteCount());
    // Sprites placed so far: a time-out with currentIndex at 5 of 8 gives 5 home.
    const int home = std::min(currentIndex, total);
    tries_.items = total;
    const StaveWindowEnd end = staveWindowEnd(status, home, tries_);
    status = end.status;
    const GameVerdict& verdict = end.verdict;
    // The count handed over with the status is 1 for any run not passed, a guessed one as a timed-out one.
    const int passCut = status == 0 ? 0 : 1;
    if (LoadNextGameData::isChallenge) {
        // A challenge run passes its own mode and the fixed values -1 and 0 where an ordinary run
        // passes what SetField stored.
        OnResultCallback(status, 0, 0, passCut, 0, kChallengeMode, jsonData, "", -1, 0, verdict);
        return;
    }
    OnResultCallback(status, 0, 0, passCut, 0, 0, jsonData, "", curShowIntegralTime, curIntegral, verdict);
}

} // namespace pellomar
