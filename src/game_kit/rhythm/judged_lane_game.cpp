/*
 * Runs one play of a note lane: the scene's nodes are looked up once, a score gives the length and
 * scroll speed, and each frame moves a clock on that carries pooled notes to the judge circle. A
 * press compares that clock with the time of the note at scroll_.target, and lane_ decides whether
 * the verdict counts. Labels, bars and the badge are then redrawn from lane_, so the tally has to
 * change before they are refreshed. takeScoreTimes belongs before resetLane, which hands moveSpeed
 * to the scroller, and stepLane stays idle until StartPlayGame has run.
 */
#include "game_kit/rhythm/judged_lane_game.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "game_kit/score/game_midi_managers.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/color.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
using lane::Judgement;
using ZqGame::Utils::ZqExternalGameObjectPool;

/// Notes made ahead for the lane; a screen holds about eight.
constexpr int kPooledNotes = 8;
// How long cycleBG stays lit after a hit, before CloseCycle puts it out.
constexpr float kFlashSeconds = 0.3f;
/// The score is laid out wide enough that one layout unit scrolls as one pixel.
constexpr float kBaseNoteWidth = 110, kSpaceHeight = 30, kViewWidth = 1334, kViewHeight = 750;
constexpr float kStateRise = 100, kStateSeconds = 0.5f;
const Color kNoteColor{1, 1, 1, 1};
/// A note that passed the circle unstruck.
const Color kMissedNoteColor{1, 1, 1, 0.5f};

// Splits whole seconds by division and remainder: 75 gives 75 / 60 = 1 and 75 % 60 = 15, so
// "1:15".
std::string minutesAndSeconds(int seconds) { return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60); }
} // namespace

void JudgedLaneGame::onCreated() {
    LittleGameBase::onCreated();
    audioSource = &node().add<AudioSource>();
    shortAudioSource = &node().add<AudioSource>();
    music.source = audioSource;
    // Playing again starts the music from the cache at once.
    music.playCachedAlways = true;
    Node& root = node();
    auto textAt = [&](const char* path) -> Text* { return root.find<Text>(path); };
    // A node that is not in the scene leaves its reference empty; the code below and the later
    // methods test for that, so a game may leave parts out.
    beatOriPos = root.find("BeatOriPos");
    scroll_.container = beatOriPos;
    if (beatOriPos)
        if (RectTransform* rt = RectTransform::of(*beatOriPos)) scroll_.originX = rt->anchoredPosition().x;
    cycles = root.find("Cycles");
    cycleBG = root.find("Cycles/CycleBG");
    comboText = textAt("Cycles/ComboCount");
    beatStateObj = root.find("Cycles/BeatState");
    if (beatStateObj) beatStateImage = beatStateObj->get<Image>();
    perfectComboText = textAt("Cycles/BeatState/PerfectCombo");
    titleText = textAt("Title/TitleText");
    resultPanelObj = root.find("ResultPanel");
    passResultBGObj = root.find("ResultPanel/BGs/PassBG");
    noPassResultBGObj = root.find("ResultPanel/BGs/NoPassBG");
    passText = textAt("ResultPanel/Score/PassText");
    noPassBtns = root.find("ResultPanel/Buttons/NoPassBtns");
    // Runs after the lookups above and before the hiding below, so nodes a game assigns here are
    // hidden too.
    findNodes();
    if (cycleBG) cycleBG->setActive(false);
    // The badge waits at scale zero because SetBeatNoteSprite shows it by growing it to full size.
    if (beatStateObj) {
        beatStateObj->setActive(false);
        beatStateObj->transform().setLocalScale(glm::vec3(0));
    }
    if (resultPanelObj) resultPanelObj->setActive(false);
}

// ---- Data

const JsonNode* JudgedLaneGame::firstMaterial(const JsonNode& root) {
    // The data may be wrapped in "game_group" or stand at the root; both lead to the same list.
    // The pointer returned points into `root`, so it must not outlive it.
    const JsonNode& group = root["game_group"].exists() ? root["game_group"] : root;
    const JsonNode& materials = group["game_data"][0]["material_data"];
    if (!materials.isArray() || materials.size() == 0) return nullptr;
    return &materials[0];
}

ZqMusicScoreData JudgedLaneGame::loadLaneScore(const std::string& path) {
    return VDMiDiManager::Instance().GetMusicScoreRenderData(path, 0, kBaseNoteWidth, kSpaceHeight, kViewWidth,
                                                             kViewHeight, 0, {});
}

void JudgedLaneGame::takeScoreTimes(const ZqMusicScoreData& score) {
    setLabel(titleText.get(), score.title);
    totalTime = score.totalTime;
    // Spreads the first track's width over the play: 2400 units in 60 seconds scroll at 40 units a
    // second. A score without length gives speed 0 instead of a division by zero.
    moveSpeed = totalTime > 0 ? score.GetTrackRenderWidth(0) / totalTime : 0;
    // Rounded to the nearest second, not cut: 89.6 becomes 90 and shows as "1:30".
    setLabel(totleTimeText.get(), minutesAndSeconds(static_cast<int>(std::nearbyint(totalTime))));
}

// Puts the tally, bars, labels, clock and flags back to their start. The play stays stopped
// afterwards, and clearing isGameEnd is what lets StartPlayGame work again after a finished play.
void JudgedLaneGame::resetLane(int notes, std::vector<float> offsets, std::vector<float> times,
                               const std::string& passScore, const std::string& canPass) {
    // Replaced first, because the score bar's range below comes from the new tally's maxScore().
    lane_ = lane::LaneTally(notes);
    if (scoreSlider) {
        scoreSlider->maxValue = static_cast<float>(lane_.maxScore());
        scoreSlider->setValue(0);
    }
    for (Slider* s : {perfectSlider.get(), greatSlider.get(), goodSlider.get(), missSlider.get()})
        if (s) {
            // At least 1, so a lane without notes still gives the bars a range that is not empty.
            s->maxValue = static_cast<float>(std::max(notes, 1));
            s->setValue(0);
        }
    playerScoreLevel = 0;
    timer = 0;
    setLabel(perfectComboText.get(), "");
    setLabel(comboText.get(), "");
    setLabel(scoreText.get(), "0");
    // Any other text keeps the grade asked before.
    if (auto level = lane::gradeLevelOf(passScore)) scoreLevel = *level;
    isReplay = canPass == "1";
    isGameing = false;
    isGameEnd = false;
    scroll_.reset(std::move(offsets), std::move(times), moveSpeed);
    if (std::shared_ptr<Sprite> fill = gradeFill(0); scoreImage && fill) scoreImage->setSprite(fill);
}

void JudgedLaneGame::InitNotePool(const Ref<Node>& prefab) {
    scroll_.prefab = prefab;
    // The prefab's half width is kept for dressNote, which adds it to each note's place. Without a
    // prefab no pool is made and the half width stays as it was.
    if (Node* p = prefab.get()) {
        ZqExternalGameObjectPool::CreatePool(p, kPooledNotes);
        if (RectTransform* rt = RectTransform::of(*p)) scroll_.halfWidth = rt->sizeDelta().x * 0.5f;
    }
    if (cycles)
        if (RectTransform* rt = RectTransform::of(*cycles)) scroll_.leftEdge = rt->anchoredPosition().x;
}

// ---- The frame

bool JudgedLaneGame::stepLane() {
    // Returning before the clock moves is what freezes the notes during a pause and after the end.
    if (!isGameing || isGameEnd) return false;
    timer += Time::delta();
    scroll_.step(
        timer, [this](Node& note, int index) { placeNote(note, index); },
        [](Node* target) {
            if (Graphic* g = target ? target->get<Graphic>() : nullptr) g->setColor(kMissedNoteColor);
        },
        [this](int index) {
            // Read before passMiss changes the tally, so the scroller is told whether the note was
            // still unstruck when it passed.
            const bool onLane = !lane_.wasHit(index);
            // passMiss says whether this miss is newly counted. A note already hit or lost gets no
            // second sound and does not clear the combo label again.
            if (lane_.passMiss(index)) {
                // A note let pass is missed as a wrong press is: the child hears it, not only sees it grey.
                setLabel(comboText.get(), "");
                judgedAnswer(false, "note " + std::to_string(index + 1) + " let pass");
                AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
            }
            return onLane;
        });
    return true;
}

void JudgedLaneGame::dressNote(Node& note, int index, float x, const std::shared_ptr<Sprite>& sprite) {
    const float y = cycles ? cycles->transform().localPosition().y : 0;
    // Shifts the note by half the prefab's width: with a width of 110, x = 200 puts it at 255. The
    // height follows the judge circle, or is 0 without one.
    note.transform().setLocalPosition({scroll_.halfWidth + x, y, 0});
    if (Image* image = note.get<Image>()) {
        if (sprite) image->setSprite(sprite);
        // A recycled note may still carry the missed colour from its last use, so colour, scale
        // and the first child's visibility are set anew each time.
        image->setColor(kNoteColor);
    }
    note.setName("BeatNote" + std::to_string(index));
    note.transform().setLocalScale(glm::vec3(1));
    if (note.childCount() > 0) note.child(0).setActive(false);
}

// ---- Presses

void JudgedLaneGame::judgeDue(const std::function<void()>& onHit) {
    // An empty result means the press came before the note's window, which is a different case
    // from Miss, a verdict of its own.
    const auto judged = lane::judgePress(scroll_.timeOf(scroll_.target), timer, scroll_.windows());
    if (!judged) {
        // Pressed before the note came: the press is heard as wrong, and the note is lost.
        AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
        missDue();
        return;
    }
    // The target index is not moved on here; in this class only ClickRight does that. lateMiss
    // keeps a second press on the same lost note from raising the badge again.
    if (*judged == Judgement::Miss) {
        judgedAnswer(false, noteName());
        AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
        if (lane_.lateMiss(scroll_.target)) {
            SetBeatNoteSprite(Judgement::Miss);
            setLabel(comboText.get(), "");
        }
        return;
    }
    // The tally refuses a note that can no longer be hit, and the press then has no effect at all.
    if (!lane_.hit(scroll_.target, *judged)) return;
    // Reported before ClickRight, which moves scroll_.target on; afterwards noteName() would name
    // the next note.
    judgedAnswer(true, noteName());
    ClickRight(onHit);
    if (cycleBG) cycleBG->setActive(true);
    SetBeatNoteSprite(*judged);
    invoke("CloseCycle", kFlashSeconds);
}

void JudgedLaneGame::missDue() {
    // Pressing before the note comes would otherwise cost nothing, and pressing without pause would catch every
    // note in its window.
    judgedAnswer(false, noteName());
    // The answer above is reported on each call, but the colour, badge and combo change only when
    // the tally takes the miss.
    if (!lane_.passMiss(scroll_.target)) return;
    if (Node* target = scroll_.targetNode())
        if (Graphic* g = target->get<Graphic>()) g->setColor(kMissedNoteColor);
    SetBeatNoteSprite(Judgement::Miss);
    setLabel(comboText.get(), "");
}

// Counts from one, so target index 0 is "note 1".
std::string JudgedLaneGame::noteName() const { return "note " + std::to_string(scroll_.target + 1); }

// onHit runs while the struck note is still in place, so a game can read its node. The note is
// recycled next, and the index moves last because targetNode() depends on it.
void JudgedLaneGame::ClickRight(const std::function<void()>& onHit) {
    setLabel(comboText.get(), "x" + std::to_string(lane_.combo));
    if (onHit) onHit();
    if (Node* target = scroll_.targetNode()) ZqExternalGameObjectPool::Recycle(*target);
    ++scroll_.target;
}

void JudgedLaneGame::CloseCycle() {
    if (cycleBG) cycleBG->setActive(false);
}

// Shows the tally as it stands, so the hit or miss must already be in lane_ when this is called.
void JudgedLaneGame::SetBeatNoteSprite(Judgement judgement) {
    if (Node* state = beatStateObj.get()) {
        state->setActive(true);
        // Stops a rise still running, so its completion cannot shrink the new badge halfway.
        tween::kill(*state);
        // A badge cut short by the next press rises again from its rest, not from where it was stopped.
        state->transform().setLocalPosition(stateRest_);
        // A local copy, so the completion below needs no member of this object.
        const glm::vec3 rest = stateRest_;
        tween::localMoveAxis(*state, 1, kStateRise, kStateSeconds);
        tween::scale(*state, 1.0f, kStateSeconds).ease(Ease::OutCirc).onComplete(bind(state, [state, rest] {
            state->transform().setLocalPosition(rest);
            state->transform().setLocalScale(glm::vec3(0));
        }));
    }
    if (std::shared_ptr<Sprite> badge = judgementSprite(judgement); beatStateImage && badge)
        beatStateImage->setSprite(badge);
    // A run is shown from its second Perfect: the first leaves the label blank, the second shows
    // "x2". Any other judgement blanks it.
    if (judgement == Judgement::Perfect && lane_.perfectCombo > 1)
        setLabel(perfectComboText.get(), "x" + std::to_string(lane_.perfectCombo));
    else setLabel(perfectComboText.get(), "");
    setLabel(scoreText.get(), std::to_string(lane_.score));
    if (scoreSlider) scoreSlider->setValue(static_cast<float>(lane_.score));
    const int level = lane::gradeLevel(lane_.score, lane_.maxScore(), -1);
    // A negative level means no grade to show, and the last fill and playerScoreLevel stay.
    if (level >= 0) {
        if (std::shared_ptr<Sprite> fill = gradeFill(level); scoreImage && fill) scoreImage->setSprite(fill);
        playerScoreLevel = level;
    }
    // The lane counts Perfects in a row up to five and starts again.
    if (judgement == Judgement::Perfect && lane_.perfectCombo > 0 && lane_.perfectEffect == 0) onPerfectRun();
}

// ---- The end

bool JudgedLaneGame::laneEnded() {
    // Once the time is up this stays true on later calls; a frame handler that returns when
    // stepLane() is false asks only once. A score of length 0 ends on its first frame.
    if (timer < totalTime) return false;
    isGameing = false;
    isGameEnd = true;
    // A note nobody struck is a miss, whether or not it has left the screen.
    lane_.missRest();
    return true;
}

void JudgedLaneGame::showPassParts(bool pass) {
    if (passResultBGObj) passResultBGObj->setActive(pass);
    if (passBtns) passBtns->setActive(pass);
    if (noPassResultBGObj) noPassResultBGObj->setActive(!pass);
    if (noPassBtns) noPassBtns->setActive(!pass);
}

// Belongs after laneEnded(), which adds the unstruck notes to the miss count shown here.
void JudgedLaneGame::fillResult() {
    const int n = lane_.notes();
    const struct {
        Slider* bar;
        Text* label;
        int count;
    } rows[] = {{perfectSlider.get(), perfectPercentageText.get(), lane_.perfect},
                {greatSlider.get(), greatPercentageText.get(), lane_.great},
                {goodSlider.get(), goodPercentageText.get(), lane_.good},
                {missSlider.get(), missPercentageText.get(), lane_.miss}};
    for (const auto& row : rows) {
        if (row.bar) row.bar->setValue(static_cast<float>(row.count));
        setLabel(row.label, std::to_string(lane::percentOf(row.count, n)) + "%");
    }
    setLabel(maxComboText.get(), std::to_string(lane_.maxCombo));
    setLabel(passText.get(), std::to_string(lane_.score));
    // The grade comes from the last badge shown, not from the final score; a play with no badge
    // keeps the 0 set by resetLane.
    setLabel(passLevelText.get(), std::string(lane::gradeName(playerScoreLevel)));
}

// ---- Play and pause

void JudgedLaneGame::BranchPlay() {
    // The wish to play is kept even when the music is not loaded yet; the play itself starts here
    // only once isLoadMp3Over is set.
    isPlay = true;
    if (isLoadMp3Over) StartPlayGame();
}

void JudgedLaneGame::BranchPause() {
    isPlay = false;
    PausePlayGame();
}

void JudgedLaneGame::StartPlayGame() {
    if (isGameEnd || !hasData) return;
    log("----Start---");
    isGameing = true;
    PlayBGMusic();
}

void JudgedLaneGame::PlayBGMusic() {
    // A resume, not a restart: the music goes on where it stood.
    if (AudioSource* s = audioSource.get(); s && s->clip()) {
        // The place is read before play() and set again after it, so the music resumes there even
        // if play() rewinds.
        const float at = s->time();
        s->play();
        s->setTime(at);
    }
}

void JudgedLaneGame::PausePlayGame() {
    // Stops the lane's clock together with the music, so both resume from the same moment.
    isGameing = false;
    PauseBGMusic();
}

void JudgedLaneGame::PauseBGMusic() {
    if (AudioSource* s = audioSource.get()) s->pause();
}

// A game without this label passes null, and the call does nothing.
void JudgedLaneGame::setLabel(Text* text, const std::string& value) {
    if (text) text->setText(value);
}

} // namespace pellomar
