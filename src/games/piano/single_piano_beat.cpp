/*
 * Runs a quiz in which the notes of a score slide one at a time to the middle of the staff and are
 * answered on the screen keys or by sound. InitData must come first, as it fills beatInfoList;
 * BranchPlay then counts down and starts the game. The front of that list is the note being asked
 * and C_Pitch its pitch, -1 when none is. From showNext a note goes through right, or through
 * moveOn when its time is up, to slideOut, which drops it and calls showNext again until the empty
 * list leads to endGame.
 */
#include "games/piano/single_piano_beat.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/little_game_mode.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/piano/keyboard_manager.h"
#include "game_kit/piano/piano_toggle.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace pellomar {

namespace {
constexpr const char* kRightSound = "mp3/Game/PianoGame/ohYeah.mp3";
constexpr const char* kWrongSound = "mp3/Game/PianoGame/uhOh.mp3";
constexpr const char* kFoundSound = "mp3/Right.mp3";
constexpr const char* kDefaultScore = "qvt/SingleBeat.qvt";
constexpr const char* kDemoScore = "qvt/demo.qvt";
// Used for the status in singleBeatResultOf and for the verdict in endGame, so outside a challenge
// the two agree on what a pass is.
constexpr int kPassPercentage = 60;
// A staff line is a 4-pixel sprite scaled to its length.
constexpr float kStaffLineScaleToWidth = 4.0f / 100;

// Equal temperament from A4, MIDI 69 at 440 Hz: twelve steps up doubles it, so 81 gives 880.
float midiFrequency(int pitch) { return 440.0f * std::pow(2.0f, (pitch - 69) / 12.0f); }

// Gives the first node of that name in visiting order, or null if there is none.
Node* findByName(Node& root, std::string_view name) {
    Node* found = nullptr;
    root.visit([&](const Node& n) {
        if (!found && n.name() == name) found = const_cast<Node*>(&n);
        return !found;
    });
    return found;
}
} // namespace

// Collects the pitch in its octaves up and down the keyboard. Pitch 60 climbs 60, 72, 84, 96 and
// falls 48, 36; pitch 100 skips the climb and falls to 40, and pitch 30 skips the fall and climbs
// to 90. Both loops begin at the pitch itself, which is why repeats are dropped.
std::vector<float> acceptedFrequencies(int pitch) {
    std::vector<float> out;
    auto add = [&](int p) {
        const float f = midiFrequency(p);
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    };
    if (pitch <= 96)
        for (int p = pitch;; p += 12) {
            add(p);
            if (p >= 85) break;
        }
    if (pitch >= 36)
        for (int p = pitch;; p -= 12) {
            add(p);
            if (p <= 47) break;
        }
    return out;
}

// The range is in hertz and the same in each octave: for pitch 69 a range of 5 takes 435 to 445
// and also 215 to 225, both ends included.
bool frequencyAnswers(float fre, int pitch, float range) {
    for (float f : acceptedFrequencies(pitch))
        if (std::fabs(f - fre) <= range) return true;
    return false;
}

// The remainder keeps the sign of the difference, but comparing with zero works both ways: 48 for
// 60 gives 0, while 59 for 60 gives -1.
bool keyAnswers(int pressed, int expected) { return (pressed - expected) % 12 == 0; }

// Seven right of twelve is 58.3, cut down to 58 and short of a pass, so status and mode keep their
// defaults. A challenge sets its own status and mode whatever the share, and no notes at all count
// as 0 percent.
SingleBeatResult singleBeatResultOf(int right, int all, bool inChallenge) {
    SingleBeatResult r;
    const double share = all > 0 ? static_cast<double>(right) / all * 100 : 0;
    r.percentage = static_cast<int>(share);
    r.score = static_cast<int>(std::floor(share));
    if (inChallenge) {
        r.status = 0;
        r.mode = 10;
    } else if (share >= kPassPercentage) {
        r.status = 0;
        r.mode = 0;
    }
    return r;
}

// Fields bound by name from outside; the code tests each before use, so one left unset switches
// off its part instead of crashing.
void SinglePianoBeat::describe(Type<SinglePianoBeat>& type) {
    type.field("musicDrawLine", &SinglePianoBeat::musicDrawLine)
        .field("keyboard", &SinglePianoBeat::keyboard)
        .field("keyboardMask", &SinglePianoBeat::keyboardMask)
        .field("pianoToggle", &SinglePianoBeat::pianoToggle);
}

void SinglePianoBeat::onCreated() {
    LittleGameBase::onCreated();
    CountDownPanel::Parameter p;
    p._allTime = 3;
    p.countDownType = 1;
    p._endCallBack = bind(this, [this] {
        // Stays set through a pause, which is how BranchPlay knows to go on without a second
        // countdown.
        isCountDownEnd = true;
        startGame();
    });
    countDown = CountDownPanel::Create(node(), std::move(p));
    scoreText = findByName(node(), "Text_Score") ? findByName(node(), "Text_Score")->get<Text>() : nullptr;
    star = findByName(node(), "Image_Star");
    effect = findByName(node(), "Image_Effect");
}

void SinglePianoBeat::onEnabled() { PianoToggleNew::addListener.add(bind(this, &SinglePianoBeat::onModeChanged)); }

void SinglePianoBeat::onDisabled() {
    PianoToggleNew::addListener.remove(bind(this, &SinglePianoBeat::onModeChanged));
    AudioManager::Instance()->StopMp3();
}

// Loads a score and resets the run. Missing or null data returns at once and leaves the former run
// as it was.
void SinglePianoBeat::InitData(const JsonNode& data) {
    if (data.isMissing() || data.isNull()) return;
    const JsonNode& material = data["game_data"][0]["material_data"][0];
    const std::string qvt = material["qvt"].asString();
    // An empty name takes the packaged default score; whichever path results, a file that is not
    // there is replaced by the demo score.
    qvtPath = qvt.empty() ? packagedFile(kDefaultScore) : lessonPath(qvt);
    if (!fileExists(qvtPath)) {
        logError("乐谱不存在，用示例乐谱：" + qvtPath);
        qvtPath = packagedFile(kDemoScore);
    }
    const float wait = material["wait_time"].asFloat();
    // A wait below the least is replaced by the default, not raised to the least.
    GoNextTime = wait < kLeastWait ? kDefaultWait : wait;

    // A new hand-over begins from nothing.
    stopRoutine(seconds);
    IsGameStart = IsBeatCanCheck = IsPutDownRight = IsPlayTween = false;
    isCountDownEnd = false;
    C_Pitch = -1;
    Score = TotalUseTime = 0;
    Timer = 0;
    filter.clear();
    if (countDown) countDown->Reset();

    if (MusicalNotationGameLayer* layer = musicDrawLine.get()) {
        layer->initUI(42, 55, 180, 0, false, 1000, true, true, false);
        layer->initData(qvtPath);
        layer->setEnableScroll(false);
        layer->hiddenLyricsNode(true);
        if (Node* cursor = layer->GetCursorNode()) cursor->setActive(false);
    }
    if (pianoToggle) pianoToggle->SetState(PianoOrKey::isKeyBorad);
    if (keyboard) {
        keyboard->InitKeyboard(16, 14);
        keyboard->ResetKeyboeardStatus();
        keyboard->onKeyDownToPitch = bind(this, &SinglePianoBeat::onKey);
    }
    if (scoreText) scoreText->setText("0");
    if (star) star->setActive(false);
    if (effect) effect->setActive(false);

    // The old notes are destroyed before the list is cleared, since the list is what still leads
    // to them.
    for (BeatInfo& info : beatInfoList)
        if (info.beatNode) destroyNow(*info.beatNode);
    beatInfoList.clear();
    MusicalNotationGameLayer* layer = musicDrawLine.get();
    if (!layer) return;
    if (Node* measures = layer->GetMeasureNode1())
        for (const auto& child : measures->children()) child->setActive(false);
    Node* content = layer->GetbeatContentNode(0);
    // The beats the layer drew itself are hidden, because the game shows its own nodes one by one.
    if (content)
        for (const auto& child : content->children()) child->setActive(false);
    const MusicScoreRender& render = layer->render();
    if (render.trackRenderArr.count() > 0 && content) {
        const TrackRender& track = render.trackRenderArr[0];
        for (int i = 0; i < track.beatRenderArr.count(); ++i) {
            const BeatRender& beat = track.beatRenderArr[i];
            // Rests carry no pitch and are left out, and of a chord just the first pitch is asked
            // for.
            if (!beat.pitchArr || beat.pitchArr.count() == 0) continue;
            Node* beatNode = layer->createBeatNode(i, 0);
            if (!beatNode) continue;
            beatNode->setParent(content, false);
            beatNode->transform().setLocalScale(glm::vec3(1));
            // Has to follow setParent: viewX answers in the content's units, which are the note's
            // local ones only once it is a child of the content.
            placeAtStart(*beatNode);
            beatNode->setActive(false);
            beatInfoList.push_back({Ref<Node>(beatNode), beat.pitchArr[0]});
        }
    }
    // Kept apart from the list, which shrinks as notes are played, so that the result still has
    // the full number to divide by.
    AllCount = static_cast<int>(beatInfoList.size());
}

// Share 0 is one edge of the view and 1 the other; values beyond them lie outside it, so notes
// enter from 1.05 and leave to -0.1. Without a layer, content or view it gives 0.
float SinglePianoBeat::viewX(float share) const {
    // A share of the staff's visible width, in the beat content's own units.
    MusicalNotationGameLayer* layer = musicDrawLine.get();
    Node* content = layer ? layer->GetbeatContentNode(0) : nullptr;
    const RectTransform* view = layer ? RectTransform::of(layer->node()) : nullptr;
    if (!content || !view) return 0;
    const auto corners = view->worldCorners();
    const glm::vec3 world = corners[0] + (corners[3] - corners[0]) * share;
    return content->transform().inverseTransformPoint(world).x;
}

float SinglePianoBeat::staffMiddle() const {
    // The middle of the part of the staff lines that shows: the lines begin some way into the view.
    MusicalNotationGameLayer* layer = musicDrawLine.get();
    Node* strings = layer ? layer->GetstringContentNode1() : nullptr;
    float start = viewX(0);
    if (strings)
        for (const auto& line : strings->children())
            if (line->name() == "staffLine") {
                const Transform& t = line->transform();
                // The line's beginning is its position less half its length: at x 60 with scale
                // 2500 the length is 100, so it begins at 10. The larger value wins, so a line
                // that begins before the view counts from the view's edge.
                start = std::max(start, t.localPosition().x - t.localScale().x * kStaffLineScaleToWidth / 2);
                break;
            }
    // With a start of 100 and a far edge of 900 the note stops at 500.
    return (start + viewX(1)) / 2;
}

void SinglePianoBeat::placeAtStart(Node& beat) {
    glm::vec3 p = beat.transform().localPosition();
    p.x = viewX(1.05f);
    beat.transform().setLocalPosition(p);
}

// Listening begins even before the countdown; on a fresh run nothing is judged then, as C_Pitch is
// still -1.
void SinglePianoBeat::BranchPlay() {
    startTune();
    if (IsGameStart) return;
    if (isCountDownEnd)
        startGame();
    else if (countDown)
        countDown->Play(0);
}

void SinglePianoBeat::startTune() {
    listening = PitchListener::shared().subscribe(TuneCallBackDelegate(bind(this, &SinglePianoBeat::tuneCallBack)),
                                                  {.volume = true});
}

void SinglePianoBeat::stopTune() { listening.cancel(); }

// Never ends by itself, so stopRoutine has to end it. Only full seconds count: a pause at 10.6 s
// keeps 10 and drops the rest.
Routine SinglePianoBeat::countSeconds() {
    for (;;) {
        co_await wait::seconds(1);
        ++TotalUseTime;
    }
}

void SinglePianoBeat::startGame() {
    // Stopping the former counter first keeps two from running together and counting each second
    // twice.
    stopRoutine(seconds);
    seconds = startRoutine(countSeconds());
    IsGameStart = true;
    // After a pause this asks for the front note again, sliding it in from the edge.
    showNext();
}

void SinglePianoBeat::showNext() {
    if (beatInfoList.empty()) {
        // Only a running game posts its result, so an empty list met outside a run ends quietly.
        if (IsGameStart) endGame();
        return;
    }
    Node* beat = beatInfoList.front().beatNode.get();
    if (!beat) {
        // A node that is already gone cannot be shown, so its entry is dropped and the next one
        // tried.
        beatInfoList.erase(beatInfoList.begin());
        return showNext();
    }
    C_Pitch = beatInfoList.front().pitch;
    // The note is asked for from here on, also while it slides in: a wrong press now counts against it.
    hinted = movedOn = false;
    wrongOnBeat = showingWrong = false;
    IsPutDownRight = false;
    // Time held on the previous note must not count towards this one.
    wrongTone.reset();
    rightTone.reset();
    placeAtStart(*beat);
    beat->setActive(true);
    tween::kill(*beat);
    beat->transform().setLocalScale(glm::vec3(1));
    tween::localMoveAxis(*beat, 0, staffMiddle(), kSlideSeconds).onComplete(bind(this, [this] {
        // The wait is measured from the note's arrival, not from the start of its slide.
        Timer = 0;
        IsPlayTween = false;
        // A note answered as it slid in stays answered: its time does not start, and it is not taken again.
        if (!IsPutDownRight) IsBeatCanCheck = true;
    }));
}

// Times a note that has arrived and is not yet answered. One timer drives both steps: at WaitTime
// the key lights up as a hint, at GoNextTime the note is given up. The flags hinted and movedOn
// let each happen once a note.
void SinglePianoBeat::onFrame() {
    if (!IsBeatCanCheck) return;
    Timer += Time::delta();
    if (Timer >= WaitTime && !hinted) {
        hinted = true;
        if (keyboard) keyboard->OnLightKeyForPitch(C_Pitch);
    }
    if (Timer >= GoNextTime && !movedOn) {
        movedOn = true;
        // slideOut refuses to run while this is set.
        IsPlayTween = false;
        moveOn();
    }
}

void SinglePianoBeat::moveOn() {
    // The light goes out while C_Pitch still names this note; slideOut resets it once the note has
    // left.
    if (keyboard) keyboard->OnClearLightKey(C_Pitch);
    Timer = 0;
    IsBeatCanCheck = false;
    slideOut();
}

// Moves the front note out of view; the list changes only when the slide ends, so until then the
// front is still the leaving note.
void SinglePianoBeat::slideOut() {
    if (IsPlayTween || beatInfoList.empty()) return;
    Node* beat = beatInfoList.front().beatNode.get();
    if (!beat) return;
    tween::localMoveAxis(*beat, 0, viewX(-0.1f), kSlideSeconds).onComplete(bind(this, [this] {
        IsPlayTween = true;
        C_Pitch = -1;
        // Tested again because the list can be cleared while the slide is under way.
        if (!beatInfoList.empty()) {
            if (Node* gone = beatInfoList.front().beatNode.get()) pellomar::destroy(*gone, kSlideSeconds);
            beatInfoList.erase(beatInfoList.begin());
        }
        showNext();
    }));
}

void SinglePianoBeat::onKey(std::vector<int> pitches) {
    // A press is ignored once the note is answered or given up, or while no note is asked.
    if (pitches.empty() || IsPutDownRight || movedOn || C_Pitch == -1) return;
    // Just the first of the pressed keys is judged, in any octave, and it counts at once, whereas
    // a heard tone must first be held.
    judge(keyAnswers(pitches.front(), C_Pitch));
}

void SinglePianoBeat::tuneCallBack(float fre, float amp) {
    const ToneData steady = filter.filterToneData(ToneDataFilter::frame(fre, amp));
    // Unscaled time, so that slowing or stopping the game clock does not change how long a tone
    // was held.
    const auto now = static_cast<float>(Time::unscaledNow());
    if (steady.fre <= 0) {
        // A note that wavers is still the one held: the readings the filter lets by go on timing it.
        wrongTone.waver(fre, now);
        rightTone.waver(fre, now);
        return;
    }
    if (IsPutDownRight || movedOn || C_Pitch == -1) return;
    if (frequencyAnswers(steady.fre, C_Pitch, errorRange)) {
        // A right tone counts only when hear reports it held; until then it is neither right nor
        // wrong.
        if (!rightTone.hear(steady.fre, now)) return;
        wrongTone.reset();
        right();
        return;
    }
    rightTone.follow(steady.fre, now);
    // A wrong note is one try, told once it is held, however many times a second the listener reports it.
    if (wrongTone.hear(steady.fre, now)) wrong();
}

void SinglePianoBeat::judge(bool isRight) { isRight ? right() : wrong(); }

void SinglePianoBeat::right() {
    // A note found only after wrong tries is not cheered: it plays a plain chime and earns no star.
    const bool firstTry = !wrongOnBeat;
    judgedAnswer(true, "note " + std::to_string(Score + 1));
    // Raised before the text is set, and worth ten points: the third note found at first try shows
    // 30.
    if (firstTry) ++Score;
    if (scoreText) {
        scoreText->setText(std::to_string(Score * 10));
        // A pulse still running is dropped and the size put back to 1, so that quick answers do
        // not grow the text from a size in between.
        tween::kill(scoreText->node());
        scoreText->node().transform().setLocalScale(glm::vec3(1));
        tween::scale(scoreText->node(), 1.4f, 0.2f).loops(2, LoopType::Yoyo);
    }
    IsBeatCanCheck = false;
    // Blocks further answers, and keeps the slide-in from starting the timer if the note was
    // answered on its way.
    IsPutDownRight = true;
    if (keyboard) keyboard->OnClearLightKey(C_Pitch);
    Timer = 0;
    Node* beat = beatInfoList.empty() ? nullptr : beatInfoList.front().beatNode.get();
    if (star && firstTry) {
        star->setActive(true);
        star->transform().setLocalScale(glm::vec3(1));
        tween::scale(*star, 1.3f, 0.2f).loops(2, LoopType::Yoyo);
    }
    if (effect && beat && firstTry) {
        effect->setActive(true);
        effect->transform().setLocalScale(glm::vec3(0));
        tween::scale(*effect, 1.0f, 0.2f);
        // The effect rides on the note as its child and takes its height from the note's head, or
        // 0 if no such node is found.
        effect->setParent(beat, false);
        effect->setSiblingIndex(0);
        float y = 0;
        if (Node* head = beat->find("imageNode-doColor")) y = head->transform().localPosition().y;
        effect->transform().setLocalPosition({27, y, 0});
    }
    if (beat) tween::scale(*beat, 1.2f, 0.2f);
    AudioManager::Instance()->PlayMp3(packagedFile(firstTry ? kRightSound : kFoundSound), {}, {}, 1);
    after(kRewardSeconds, bind(this, [this] {
        IsPlayTween = false;
        if (star) star->setActive(false);
        if (effect) {
            // Taken off the note before slideOut, because the note is destroyed afterwards and
            // would take the effect with it.
            if (node().childCount() > 0) effect->setParent(&node().child(0), false);
            effect->setActive(false);
        }
        slideOut();
    }));
}

void SinglePianoBeat::wrong() {
    Node* beat = beatInfoList.empty() ? nullptr : beatInfoList.front().beatNode.get();
    // While one wrong answer is being shown, further ones are not counted. The timer is left
    // running, so a wrong try wins no extra time.
    if (!beat || showingWrong) return;
    judgedAnswer(false, "note " + std::to_string(Score + 1));
    wrongOnBeat = true;
    showingWrong = true;
    // Only its size: a note still sliding in goes on to its place, where its time starts.
    tween::scale(*beat, 1.2f, 0.2f).onComplete(bind(this, [this] {
        showingWrong = false;
        // The front note is looked up anew, since the list may have changed during the pulse.
        if (!beatInfoList.empty())
            if (Node* b = beatInfoList.front().beatNode.get()) b->transform().setLocalScale(glm::vec3(1));
        AudioManager::Instance()->PlayMp3(packagedFile(kWrongSound), {}, {}, 1);
    }));
}

void SinglePianoBeat::onModeChanged() {
    const bool piano = PianoToggleNew::PianoOrKey == PianoOrKey::isPiano;
    if (keyboardMask) keyboardMask->setActive(piano);
    // No spoken tip before the countdown has run out.
    if (isCountDownEnd) PlayChangeModeMusic(piano ? "pianoTip" : "keyboardTip");
}

void SinglePianoBeat::PlayChangeModeMusic(const std::string& tip) {
    AudioManager::Instance()->PlayMp3(packagedFile("mp3/Game/PictureGame/" + tip + ".mp3"), {}, {}, 1);
}

// Posts the result and clears the run; Score must be read into the result and verdict before it is
// zeroed. With 7 of 10 at first try that is 70 percent, won, and 70 points.
void SinglePianoBeat::endGame() {
    stopTune();
    IsGameStart = false;
    const SingleBeatResult r = singleBeatResultOf(Score, AllCount, challengeRunning);
    nlohmann::ordered_json json;
    json["percentage"] = r.percentage;
    json["total_time"] = TotalUseTime;
    // Nothing is posted as passed (passCut 0), so the card takes the game's own pass, and the points on its counter.
    const bool won = AllCount > 0 && r.percentage >= kPassPercentage;
    GameVerdict verdict = GameVerdict::of(won, Score, AllCount, Score * 10,
                                          won ? "" : "弹对了" + std::to_string(Score) + "个音，一共" +
                                                         std::to_string(AllCount) + "个，再试一次吧");
    OnResultCallback(r.status, r.score, 0, 0, AllCount, r.mode, json.dump(), "", -1, 0, std::move(verdict));
    IsBeatCanCheck = false;
    Timer = 0;
    Score = 0;
    beatInfoList.clear();
    stopRoutine(seconds);
}

// Halts the run but keeps the notes, the score, the seconds and isCountDownEnd, so BranchPlay can
// go on from the same note.
void SinglePianoBeat::BranchPause() {
    if (countDown) countDown->Stop();
    IsGameStart = false;
    AudioManager::Instance()->StopMp3();
    IsBeatCanCheck = false;
    stopRoutine(seconds);
    if (!beatInfoList.empty())
        if (Node* beat = beatInfoList.front().beatNode.get()) tween::kill(*beat);
}

// Goes further than a pause: listening ends, and the next BranchPlay counts down again.
void SinglePianoBeat::BranchBack() {
    BranchPause();
    stopTune();
    isCountDownEnd = false;
    if (countDown) countDown->Reset();
}

} // namespace pellomar
