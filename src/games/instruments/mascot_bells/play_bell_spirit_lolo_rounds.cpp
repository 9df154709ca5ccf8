// The rounds of the mascot bell game: demonstration, the child's turn, prompts, judging, transitions and the end.
#include "core/audio/audio_manager.h"
#include "core/timing/timer.h"
#include "engines/midi/midi_player.h"
#include "game_kit/base/little_game_mode.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/rules/bell_notes.h"
#include "games/instruments/mascot_bells/mascot_parts.h"
#include "games/instruments/mascot_bells/my_key_board_manager.h"
#include "games/instruments/mascot_bells/play_bell_spirit_lolo.h"
#include "platform/anim/ease.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"
#include "ui/anim/frame_animations.h"
#include "ui/input/click_listener.h"

#include <algorithm>
#include <charconv>
#include <random>

namespace pellomar::instruments {

namespace {
constexpr const char* kFiveSeconds = "FiveSeconds";
constexpr const char* kTenSeconds = "TenSeconds";
constexpr const char* kFifteenSeconds = "FifteenSeconds";
constexpr const char* kPlayNode = "PlayNdoe";
// Each prompt waits this long after the one before. A child who rings a wrong bell and then stops
// is checked at 10 s, gets a tip at 20 s and is let go by at 30 s.
constexpr float kPromptSeconds = 10;
constexpr float kStartWait = 1, kNextWait = 2, kEndWait = 2;
constexpr float kSlideSeconds = 0.7f;
// Curtain, bells and keyboard all leave downwards by this much and come back from there.
constexpr float kSlideDrop = 1000;
constexpr float kDemoLead = 0.01f;
constexpr int kVelocity = 127;
constexpr int kPointsPerMeasure = 10;
constexpr int kChallengeMode = 10;
constexpr float kJumpHeight = 15, kJumpSeconds = 0.25f;
constexpr int kJumpLoops = 4;
constexpr float kScoreRise = 15, kScoreSeconds = 1, kScorePulse = 1.5f, kScorePulseSeconds = 0.4f;
constexpr float kPetalSeconds = 0.7f, kPetalRest = 2;

const Color kGrey = Color::rgb(0x9A9A9A);
const Color kGreen = palette::grass;

// Reads a bell's degree from its node name, which has to be a number as a whole: "5" gives 5,
// while "5b" and "bell" give 0.
int degreeOf(const Node& bell) {
    int degree = 0;
    const std::string& name = bell.name();
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), degree);
    // Comparing the end rejects a name with anything after its digits.
    return error == std::errc() && end == name.data() + name.size() ? degree : 0;
}

// The tip is the bell's first child, so the order of children in the template matters; null when
// there are none.
Node* tipOf(Node& bell) { return bell.childCount() > 0 ? bell.children()[0].get() : nullptr; }
} // namespace

// ---- Timers, waits and sounds

void PlayBellSpiritLolo::CancleTimeInvoke() {
    // Several timers may share a name, so each name is cleared until none is left. This includes
    // the end of a running demonstration.
    for (const char* flag : {kFiveSeconds, kTenSeconds, kFifteenSeconds, kPlayNode})
        while (Timer::HasTimer(flag)) Timer::DelTimer(flag);
}

// Adds to the timers of that name and replaces none; a caller that wants a single one cancels
// first.
void PlayBellSpiritLolo::startTimer(const char* flag, float seconds, Callback<void()> fired) {
    Timer::AddTimer(seconds, flag)->OnCompleted(std::move(fired));
}

void PlayBellSpiritLolo::TimeSelectTip() {
    startTimer(kFiveSeconds, kPromptSeconds, bind(this, &PlayBellSpiritLolo::turnCheck));
}

void PlayBellSpiritLolo::TimeClockTip(Callback<void()> fired) { startTimer(kTenSeconds, kPromptSeconds, std::move(fired)); }

void PlayBellSpiritLolo::TimeGoNext(Callback<void()> fired) {
    startTimer(kFifteenSeconds, kPromptSeconds, std::move(fired));
}

void PlayBellSpiritLolo::IWaitForSomeTime(float seconds, Callback<void()> action) {
    startRoutine(waitFor(seconds, std::move(action)));
}

Routine PlayBellSpiritLolo::waitFor(float seconds, Callback<void()> action) {
    // Copied before the wait begins. If it was 3 and a pause made it 4 meanwhile, the action is
    // dropped.
    const int generation = waitGeneration;
    co_await wait::seconds(seconds);
    // A pause in between stops the wait: the resume plays its measure again from the start.
    if (generation == waitGeneration && action) action();
}

void PlayBellSpiritLolo::playVoice(const std::string& name, Callback<void()> ended) {
    SpriteGetter* getter = spriteGetter.get();
    AudioClip* clip = getter ? getter->GetPack<AudioClip>(name) : nullptr;
    if (!clip) {
        logError("没有语音: " + name);
        // The game's next step often hangs on the voice's end, so a missing clip runs it at once,
        // before this call returns, and the round goes on.
        if (ended) ended();
        return;
    }
    AudioManager::Instance()->Play(clip, std::move(ended));
}

// StopMp3 hands back the end action of the voice it cuts. It is dropped here, so whatever was to
// follow that voice, such as judging being opened again, is left to the caller.
void PlayBellSpiritLolo::stopSound() { AudioManager::Instance()->StopMp3(); }

// ---- A game and its measures

void PlayBellSpiritLolo::GameStart() {
    (gameType == GameType::Game_Piano ? IsGamePlayed_Piano : IsGamePlayed_Clock) = true;
    // Taps count for nothing until the first demonstration is over and MeasureComplete opens the
    // turn.
    IsCanCheck = false;
    IsGameInit = true;
    SetMaskState(true);
    log("游戏开始");
    SetProgressState(0);
    // NodeCount is read when the wait ends, not now.
    IWaitForSomeTime(kStartWait, bind(this, [this] { PlayMusicByMeasure(NodeCount, true); }));
}

// Points the judging at the first beat of a measure without changing NodeCount. The index has to
// be in range and the measure needs at least one beat.
void PlayBellSpiritLolo::setMeasure(int index) {
    const MeasureRenderData& m = list_MeasureTime[static_cast<std::size_t>(index)];
    RenderCount = 0;
    RenderAllCount = static_cast<int>(m.List_BeatRenderIndex.size());
    curerntBeatRender = m.List_BeatRenderIndex.front();
}

// Plays one measure to the child. With canCheck it is a full demonstration: at its end the curtain
// leaves and the prompts begin. Without it, it is a second hearing inside the turn, after which
// judging is merely opened again.
void PlayBellSpiritLolo::PlayMusicByMeasure(int index, bool canCheck) {
    if (index < 0 || index >= NodeAllCount) return;
    NodeCount = index;
    setMeasure(index);
    IsCanCheck = false;
    isMidiPlayerPlaying = true;
    const MeasureRenderData& m = list_MeasureTime[static_cast<std::size_t>(index)];
    // Starts a hair early but not before the score: a measure at 2.4 s starts at 2.39 s, the one
    // at 0 stays at 0.
    MidiPlayer::startAtTime(std::max(0.0f, m.startTime - kDemoLead));
    // The player is not told where to stop; a timer of the measure's length ends it.
    TimePlayNode(m.endTime - m.startTime, canCheck);
    if (AnimationController* a = animationController.get()) {
        a->SetCompleteReset(true);
        a->PlayAni("Play", 2);
    }
    SetProgressState(0);
    SetClockStateByMeasure(m);
}

void PlayBellSpiritLolo::TimePlayNode(float seconds, bool canCheck) {
    while (Timer::HasTimer(kPlayNode)) Timer::DelTimer(kPlayNode);
    startTimer(kPlayNode, seconds, bind(this, [this, canCheck] {
                   // White again, so the replay button takes taps once more.
                   if (Image_Playing) Image_Playing->setColor(palette::white);
                   MidiPlayer::stop();
                   stopSound();
                   // The turn opens only after this voice, and isMidiPlayerPlaying stays true
                   // until then, which keeps tip from talking over it.
                   playVoice("youTurn", bind(this, [this, canCheck] {
                                 isMidiPlayerPlaying = false;
                                 if (canCheck) MeasureComplete();
                                 else IsCanCheck = true;
                             }));
               }));
}

void PlayBellSpiritLolo::SetClockStateByMeasure(const MeasureRenderData& measure) {
    if (gameType == GameType::Game_Piano) {
        MyKeyBoardManager* keyboard = keyboardManager.get();
        if (!keyboard) return;
        // Every key is opened first and the ones outside the measure are shut afterwards; the
        // other way round, keys shut for the last measure would stay shut.
        keyboard->SetKeyColorByOther(palette::white);
        keyboard->AddkeyOnClickListener(bind(this, &PlayBellSpiritLolo::OnPianoKeyClick));
        const std::vector<int> allowed = mascot_bells::allowedPitches(measure, Dic_MixPiano);
        keyboard->SetKeyColorByOther(allowed, kGrey);
        keyboard->RemoveOnClickListenerByOther(allowed);
        return;
    }
    const std::vector<int> allowed = mascot_bells::allowedDegrees(measure, Dic_MixClock);
    // A bell is on when the degree in its name is among those allowed for this measure.
    for (const Ref<Node>& bell : list_Clocks)
        if (Node* b = bell.get())
            SetClockState(std::find(allowed.begin(), allowed.end(), degreeOf(*b)) != allowed.end(), *b);
}

void PlayBellSpiritLolo::SetClockState(bool state, Node& bell) {
    // The image is switched off, not the node, so the bell itself stays active in its row.
    if (Image* img = bell.get<Image>()) img->setEnabled(state);
    if (Node* tip = tipOf(bell)) tip->setActive(false);
    // The number written on the bell goes with it.
    if (Node* number = bell.find("number")) number->setActive(state);
    // The handler is assigned, not added, so repeated calls do not stack, and an empty one leaves
    // the bell deaf.
    ClickListener& click = ClickListener::Get(bell);
    if (state) click.onClick = bind(this, &PlayBellSpiritLolo::OnPlayClockClick);
    else click.onClick = {};
}

// Opens the child's turn: the curtain slides away and taps are judged from now on.
void PlayBellSpiritLolo::MeasureComplete() {
    stopSound();
    SetMaskState(false);
    IsCanCheck = true;
    // Old prompts go before the new check starts, so that one chain of prompts runs per turn.
    CancleTimeInvoke();
    // Lets turnCheck see only the bells rung in this turn.
    IsUserSelect = false;
    TimeSelectTip();
}

void PlayBellSpiritLolo::turnCheck() {
    log(std::string("IsUserSelect:") + (IsUserSelect ? "True" : "False"));
    // After a bell has been rung the tip is the next step; otherwise the measure is first played
    // once more.
    if (IsUserSelect) {
        TimeClockTip(bind(this, [this] { tip(1); }));
        return;
    }
    // No tap is judged while the reminder speaks.
    IsCanCheck = false;
    CancleTimeInvoke();
    stopSound();
    playVoice(gameType == GameType::Game_Piano ? "loloWaitForPiano" : "loloWaitForClock", bind(this, [this] {
                  IsCanCheck = true;
                  PlayMusicByMeasure(NodeCount, false);
                  // These ten seconds run from the start of the second hearing, not from its end.
                  TimeClockTip(bind(this, [this] { tip(2); }));
              }));
}

// The number tells giveUp how the tip came about: 1 after an attempt, 2 after a second hearing.
void PlayBellSpiritLolo::tip(int which) {
    IsCanCheck = true;
    // Clears the way for the give-up timer started below.
    CancleTimeInvoke();
    ShowClockTip(curerntBeatRender);
    // Stays quiet while another voice or a demonstration is sounding; the mark on the bell or key
    // shows all the same.
    if (!AudioManager::Instance()->isPlaying() && !isMidiPlayerPlaying) playVoice("TryAgain");
    TimeGoNext(bind(this, [this, which] { giveUp(which); }));
}

void PlayBellSpiritLolo::giveUp(int which) {
    // Counts as a wrong answer; measures are numbered from 1 here.
    judgedAnswer(false, "measure " + std::to_string(NodeCount + 1) + " let go by");
    if (NodeCount >= 0) {
        // Grows as far as needed: letting go index 4 of a list of two makes it five long, the new
        // entries false, and then marks the last.
        if (static_cast<int>(missedMeasures.size()) <= NodeCount) missedMeasures.resize(NodeCount + 1, false);
        missedMeasures[NodeCount] = true;
    }
    HideClockTip();
    RenderCount = 0;
    // A second hearing may still be playing.
    MidiPlayer::stop();
    if (AnimationController* a = animationController.get()) a->PlayAni("Wrong", 2);
    ImageLoloJump();
    CancleTimeInvoke();
    stopSound();
    if (which == 1) IsCanCheck = false;
    // The next measure waits for the voice. RightNode is left alone, so this one does not count as
    // rung back.
    playVoice("ComeOn", bind(this, [this] { GoNextMeasure(true); }));
}

void PlayBellSpiritLolo::ShowClockTip(const BeatRender& beat) {
    // Old marks go first, so only the given beat is shown.
    HideClockTip();
    if (gameType == GameType::Game_Piano) {
        if (MyKeyBoardManager* keyboard = keyboardManager.get()) keyboard->SetKeyColor(beat.pitchArr.vector(), kGreen);
        return;
    }
    // Bells are matched by name: a note numbered 5 marks the bell called "5". A chord marks
    // several.
    for (const NoteRender& note : beat.noteRenderArr)
        for (const Ref<Node>& bell : list_Clocks)
            if (Node* b = bell.get(); b && b->name() == std::to_string(note.numbered))
                if (Node* tip = tipOf(*b)) tip->setActive(true);
}

void PlayBellSpiritLolo::HideClockTip() {
    if (gameType == GameType::Game_Piano) {
        if (MyKeyBoardManager* keyboard = keyboardManager.get()) keyboard->HideHighlight();
        return;
    }
    for (const Ref<Node>& bell : list_Clocks)
        if (Node* b = bell.get())
            if (Node* tip = tipOf(*b)) tip->setActive(false);
}

// ---- Answers

void PlayBellSpiritLolo::OnPlayClockClick(Node& bell) {
    log("按钟点击事件");
    // Tested before the sound, so a bell tapped out of turn stays silent.
    if (!IsCanCheck) return;
    const int degree = degreeOf(bell);
    // A wrong bell sounds as well. The tool box has its own track for it, apart from the player of
    // the demonstrations.
    if (MidiToolbox::isCreated())
        MidiToolbox::midiToolbox_playNode(Array<int>({bells::degreePitch(degree)}), Array<int>({kVelocity}),
                                          CurrentClockTrackIndex, 0);
    IsUserSelect = true;
    ShowEffect(degree == curerntBeatRender.numbered);
}

void PlayBellSpiritLolo::OnPianoKeyClick(int pitch) {
    // The keyboard sounds its keys itself, so a tap is only judged here.
    if (!IsCanCheck) return;
    // The beat's first pitch decides: for 60 and 64 together, 60 is right and 64 wrong. A beat
    // without pitches makes every key wrong.
    const bool right = curerntBeatRender.pitchArr.count() > 0 && pitch == curerntBeatRender.pitchArr[0];
    ShowEffect(right);
}

// Judges bells and keys alike: a right one moves on by a beat, a wrong one sends the child back to
// the measure's first beat. The prompt timers are not touched on a wrong one.
void PlayBellSpiritLolo::ShowEffect(bool right) {
    log(std::string("ShowEffect。。。") + (right ? "True" : "False"));
    judgedAnswer(right, "measure " + std::to_string(NodeCount + 1));
    AnimationController* a = animationController.get();
    if (a) a->PlayAni(right ? "Right" : "Wrong", 2);
    ImageLoloJump();
    stopSound();
    if (right) {
        playVoice("YouAreGreat");
        RightByMease();
        return;
    }
    // Closed until "ThinkAgain" has ended, or a tip cuts it short.
    IsCanCheck = false;
    ++wrongBells;
    // Keeps this measure out of cleanMeasures even if it is rung back later.
    slipMeasure = NodeCount;
    RenderCount = 0;
    // Slipping on the third beat of four makes the first beat the expected one again.
    if (NodeCount >= 0 && NodeCount < NodeAllCount) setMeasure(NodeCount);
    playVoice("ThinkAgain", bind(this, [this] {
                  IsCanCheck = true;
                  HideClockTip();
                  RenderCount = 0;
              }));
}

void PlayBellSpiritLolo::RightByMease() {
    HideClockTip();
    RenderCount += 1;
    if (NodeCount != furthestMeasure) furthestMeasure = NodeCount, furthestBeat = 0;
    // A wrong bell starts the measure over while the prompts' clock runs on. Ringing its first bells right again
    // wins nothing new, so the clock runs on through them too: only a bell further than the child has come before
    // starts it again. Else a child who slips somewhere in every try would be prompted, and let go by, never.
    const bool newGround = RenderCount > furthestBeat;
    // With three beats won before a slip, ringing 1 to 3 again leaves this at 3 and the clock
    // alone; the fourth is new and restarts it.
    furthestBeat = std::max(furthestBeat, RenderCount);
    const bool clockRuns = Timer::HasTimer(kFiveSeconds) || Timer::HasTimer(kTenSeconds)
                           || Timer::HasTimer(kFifteenSeconds);
    // When no clock is running one is started even on old ground, so the turn keeps its prompts. A
    // finished measure ends them in any case.
    if (newGround || !clockRuns || RenderCount >= RenderAllCount) CancleTimeInvoke();
    if (RenderCount >= RenderAllCount) {
        log("RightByMease。。。");
        ShowScoreImage();
        ShowSaHua();
        RightNode += 1;
        // RightNode counts each measure rung back; this counts only those without a slip.
        if (slipMeasure != NodeCount) ++cleanMeasures;
        RenderCount = 0;
        GoNextMeasure(true);
        return;
    }
    IsCanCheck = true;
    // RenderCount was just raised, so it is the index of the next beat: after the first right bell
    // it is 1, the second beat. The return above keeps it in range.
    curerntBeatRender =
        list_MeasureTime[static_cast<std::size_t>(NodeCount)].List_BeatRenderIndex[static_cast<std::size_t>(RenderCount)];
    if (!newGround && clockRuns) return;
    // The expected beat is read when the timer fires. If the child slips meanwhile, the tip shows
    // the measure's first bell, not the one that was due when the clock began.
    TimeClockTip(bind(this, [this] {
        // The tip may cut "think again" short: what its end does (the bells judged again) is done first, else the
        // child could answer nothing until the measure is let go by.
        if (AudioManager::Action thinking = AudioManager::Instance()->StopMp3()) thinking();
        ShowClockTip(curerntBeatRender);
        playVoice("TryAgain");
        TimeGoNext(bind(this, [this] { giveUp(3); }));
    }));
}

// Closes the current measure and leads to the next. With isDelay the answers are on view, so their
// row leaves before the curtain comes; without it, as on a replay, the curtain alone slides in.
void PlayBellSpiritLolo::GoNextMeasure(bool isDelay) {
    log("GoNextMeasure。。。");
    // Has to come before NodeCount is raised, because it marks the bell of NodeCount.
    SetProgressState(1);
    IsUserSelect = false;
    IsCanCheck = false;
    NodeCount += 1;
    if (NodeCount >= NodeAllCount) {
        // NodeCount now equals NodeAllCount, by which ResumeTimeInvoke knows a pause taken during
        // this wait.
        IWaitForSomeTime(kEndWait, bind(this, &PlayBellSpiritLolo::GameEnd));
        return;
    }
    setMeasure(NodeCount);
    // Run by the end of a slide, so the next measure is heard only once everything is in place,
    // two seconds later.
    auto demonstrate = bind(this, [this] {
        IWaitForSomeTime(kNextWait, bind(this, [this] {
                             log("PlayMusicByMeasure111。。。");
                             PlayMusicByMeasure(NodeCount, true);
                         }));
    });
    if (!isDelay) {
        SetMaskState(true, demonstrate);
        return;
    }
    // Runs while the row is out of sight: it is reset there, then curtain and row come in
    // together, and the row's arrival starts the demonstration.
    auto answersIn = bind(this, [this, demonstrate] {
        if (gameType == GameType::Game_Piano) {
            if (MyKeyBoardManager* keyboard = keyboardManager.get()) keyboard->SetKeyColorByOther(palette::white);
        } else {
            ShowAllClock();
        }
        SetMaskState(true);
        if (gameType == GameType::Game_Piano) PianoMouveout(false, demonstrate);
        else ClockMoveout(false, demonstrate);
    });
    if (gameType == GameType::Game_Piano) PianoMouveout(true, answersIn);
    else ClockMoveout(true, answersIn);
}

// ---- Slides and effects

void PlayBellSpiritLolo::slide(RectTransform& rect, glm::vec2 home, bool out, Tween& last, Callback<void()> done) {
    // Only the height moves: from a home at y 120 the way out ends at -880.
    last = tween::anchorPosAxis(rect, 1, out ? home.y - kSlideDrop : home.y, kSlideSeconds);
    if (done) last.onComplete(std::move(done));
    // Kept in the list so that a pause can kill it.
    AddTweenr(last);
}

void PlayBellSpiritLolo::AddTweenr(const Tween& tween) {
    for (const Tween& t : List_Tweener)
        if (t.state() == tween.state()) return;
    List_Tweener.push_back(tween);
}

void PlayBellSpiritLolo::ShowAllClock() {
    for (const Ref<Node>& bell : list_Clocks)
        if (Node* b = bell.get()) b->setActive(true);
}

void PlayBellSpiritLolo::SetMaskState(bool in, Callback<void()> done) {
    RectTransform* mask = obj_Mask.get();
    if (!mask) {
        // Without a curtain the next step still follows, else the round would stop here.
        if (done) done();
        return;
    }
    // Coming in starts below the home wherever the curtain stood; going out starts from where it
    // is.
    if (in) mask->setAnchoredPosition({OrigonPos_Mask.x, OrigonPos_Mask.y - kSlideDrop});
    slide(*mask, OrigonPos_Mask, !in, Tween_Mask, std::move(done));
}

void PlayBellSpiritLolo::ClockMoveout(bool out, Callback<void()> done) {
    RectTransform* row = Rect_Item_Clocks.get();
    if (!row) {
        if (done) done();
        return;
    }
    // The row keeps its own x; only the height is set below the home.
    if (!out) row->setAnchoredPosition({row->anchoredPosition().x, OrigonPos_Clock.y - kSlideDrop});
    slide(*row, OrigonPos_Clock, out, Tween_Clock, std::move(done));
}

void PlayBellSpiritLolo::PianoMouveout(bool out, Callback<void()> done) {
    RectTransform* keys = Rect_KeyBoard.get();
    if (!keys) {
        if (done) done();
        return;
    }
    if (!out) keys->setAnchoredPosition({keys->anchoredPosition().x, OrigonPOs_Piano.y - kSlideDrop});
    slide(*keys, OrigonPOs_Piano, out, Tween_Piano, std::move(done));
}

void PlayBellSpiritLolo::ImageLoloJump() {
    RectTransform* lolo = aniLoloRect.get();
    if (!lolo) return;
    // Quick answers can call this during a jump. Without the kill and the return home each new
    // jump would start from the height reached, and the mascot would climb.
    tween::kill(lolo->node());
    lolo->setAnchoredPosition(PosAniLolo);
    // Four yoyo legs of 0.25 s make two hops in one second, and an even number ends on the ground.
    tween::localMoveAxis(lolo->node(), 1, lolo->node().transform().localPosition().y + kJumpHeight, kJumpSeconds)
        .loops(kJumpLoops, LoopType::Yoyo);
}

void PlayBellSpiritLolo::ShowScoreImage() {
    if (Image* img = image_Score.get()) {
        Node& n = img->node();
        n.setActive(true);
        tween::kill(n);
        const float y = n.transform().localPosition().y;
        // Once risen, the badge is hidden and put back at its starting height for the next
        // measure.
        tween::localMoveAxis(n, 1, y + kScoreRise, kScoreSeconds).onComplete(bind(this, [this, y] {
            if (Image* i = image_Score.get()) {
                i->node().setActive(false);
                glm::vec3 p = i->node().transform().localPosition();
                p.y = y;
                i->node().transform().setLocalPosition(p);
            }
        }));
    }
    // Stands outside the badge's check, so the points count without a badge too.
    Score += kPointsPerMeasure;
    if (Text* t = text_Score.get()) {
        tween::kill(t->node());
        // A pulse killed halfway leaves the text larger than 1, and the next would start from
        // there.
        t->node().transform().setLocalScale(glm::vec3(1));
        tween::scale(t->node(), kScorePulse, kScorePulseSeconds).loops(2, LoopType::Yoyo);
        t->setText(std::to_string(Score));
    }
}

void PlayBellSpiritLolo::ShowSaHua() {
    std::mt19937 random{std::random_device{}()};
    // Both ends are included: petals spread to either side, from -400 to 399, but upwards in every
    // case, by 50 to 299.
    std::uniform_int_distribution<int> dx(-400, 399), dy(50, 299);
    for (const Ref<RectTransform>& petal : List_Parper)
        if (RectTransform* p = petal.get()) {
            tween::kill(*p);
            p->node().setActive(true);
            const glm::vec2 from = p->anchoredPosition();
            tween::anchorPos(*p, from + glm::vec2(dx(random), dy(random)), kPetalSeconds).ease(Ease::InExpo);
        }
    // Counted from the start of the burst: 0.7 s of flight and 1.3 s at rest before the petals are
    // gathered.
    IWaitForSomeTime(kPetalRest, bind(this, &PlayBellSpiritLolo::ColectHua));
}

// ---- Replay, pause and the end

void PlayBellSpiritLolo::onReplay() {
    Image* playing = Image_Playing.get();
    // Grey serves as the lock. It is set below and lifted when the demonstration ends, so further
    // taps in between do nothing.
    if (!playing || playing->color() == kGrey || !IsGameInit) return;
    CancleTimeInvoke();
    stopSound();
    playing->setColor(kGrey);
    if (NodeCount == 0) {
        GameStart();
        return;
    }
    // GoNextMeasure raises the count again: at index 3 this steps to 2, marks that bell as over
    // and plays 3 once more.
    NodeCount -= 1;
    GoNextMeasure(false);
}

void PlayBellSpiritLolo::ClearTween() {
    for (Tween& t : List_Tweener) t.kill();
    List_Tweener.clear();
}

void PlayBellSpiritLolo::PauseTimeInvoke() {
    CancleTimeInvoke();
    MidiPlayer::stop();
    stopSound();
    AudioManager::Instance()->ClearData();
    // Slides stop wherever they are; the resume starts them again from below.
    ClearTween();
    // The short waits are held with the rest: the resume plays the measure again from its start. Scattered petals,
    // whose wait gathered them, are gathered now.
    ++waitGeneration;
    ColectHua();
    IsCanCheck = false;
    // Equals NodeAllCount when the pause falls in the wait before the end.
    LastNodeIndex = NodeCount;
}

void PlayBellSpiritLolo::ResumeTimeInvoke() {
    if (LastNodeIndex >= NodeAllCount) {
        // Paused after the last measure, while the end was on its way.
        GameEnd();
        return;
    }
    // Still -1 when no pause has been recorded in this run.
    if (LastNodeIndex < 0 || LastNodeIndex >= NodeAllCount) return;
    setMeasure(LastNodeIndex);
    SetMaskState(true);
    if (gameType == GameType::Game_Piano) PianoMouveout(false);
    else ClockMoveout(false);
    // Called directly, not at a slide's end, and with checking on, so the child's turn begins
    // afresh after it.
    PlayMusicByMeasure(LastNodeIndex, true);
}

void PlayBellSpiritLolo::GameEnd() {
    log("游戏结束");
    EndAudioTune();
    GameResult result(ResultChannel::Record2021);
    GameResultInfo& info = result.info;
    // Ringing every bell in turn rings most measures back in the end: that run is not recorded as passed.
    const bool passed = mascot_bells::bellRunPassed({NodeAllCount, RightNode, cleanMeasures, wrongBells});
    // 0 reports a pass, 1 a fail.
    info.status = passed ? 0 : 1;
    info.mode = 0;
    info.passCut = 0;
    info.isCanNext = false;
    info.isPostToServer = true;
    info.isShowDefaultPanel = false;
    info.showIntegralTime = showIntegralTime;
    info.integral = integral;
    info.postToServerId = std::to_string(materialId);
    // The card says what the child rang, also in a challenge, which posts a pass whatever happened.
    result.verdict = GameVerdict::of(passed, cleanMeasures, NodeAllCount, Score,
                                     mascot_bells::endWords(passed, RightNode, wrongBells));
    if (challengeRunning) {
        info.status = 0;
        info.mode = kChallengeMode;
    }
    // Cleared before the report goes to the host, so that the next count-down starts a game
    // instead of resuming this one.
    IsGameInit = false;
    report(std::move(result));
}

} // namespace pellomar::instruments
