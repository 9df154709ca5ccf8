/*
 * Runs the bell game turn by turn: the spirits of a beat jump, its clips play, the bells glow, and
 * answers are accepted until one is right. Taps and the microphone both end in ShowClockState, and
 * IsCanCheck is the gate they share. CurrentRenderIndex moves on only after a right answer, so a
 * resumed game repeats the turn it was in. Delayed steps remember the generation they began in and
 * do nothing once setUp or BranchBack has raised it. The host drives play, pause and back; without
 * a host the first frame sets up a built-in melody.
 */
#include "games/instruments/bell_spirits/play_bell_spirit.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/state/user_helper.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/midi/midi_toolbox.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/rules/bell_notes.h"
#include "platform/anim/ease.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "recording/capture/record_video.h"
#include "ui/input/click_listener.h"

#include <filesystem>

namespace pellomar::instruments {

namespace {
constexpr const char* kBuiltInScore = "qvt/SingleBeat.qvt";
constexpr const char* kRightSound = "mp3/Game/PianoGame/ohYeah.mp3";
constexpr const char* kWrongSound = "mp3/Game/PianoGame/uhOh.mp3";
constexpr int kVelocity = 127;
// Points for each beat finished, whether or not it was right at the first try.
constexpr int kPointsPerBeat = 10;
// Pause in seconds between the beat's own clips and the "your turn" clip.
constexpr float kPromptWait = 1.0f;
/// How long a turn waits for a bell before it asks again.
constexpr float kNudgeAfter = 8.0f;
constexpr float kSpiritJump = 100, kSpiritJumpSeconds = 0.4f;
constexpr float kScorePulse = 1.4f, kScorePulseSeconds = 0.3f;
// After a right answer the star grows, then stays for kStarStays; kNextTurnWait is the empty gap
// before the next beat.
constexpr float kStarSeconds = 0.3f, kStarStays = 1.5f, kNextTurnWait = 1.0f;
constexpr float kShakeSeconds = 0.3f, kShakeStrength = 15;
constexpr int kShakeVibrato = 10;
constexpr int kContinueMode = 6;

void show(const Ref<Node>& n, bool on) {
    if (Node* node = n.get()) node->setActive(on);
}

// A path the template lacks gives an empty reference, which show and onClick pass over silently.
Ref<Node> child(Node& root, const char* path) { return Ref<Node>(root.find(path)); }

// Reads the number from the start of the node's name: "3" gives 3. A name that does not start with
// a number makes stoi throw and gives 0.
int bellNumber(const Node& bell) {
    try {
        return std::stoi(bell.name());
    } catch (...) {
        return 0;
    }
}

void onClick(const Ref<Node>& button, Callback<void(Node&)> action) {
    // The handler is assigned, not added, so running InitUI again leaves one action on each
    // button.
    if (Node* b = button.get()) ClickListener::Get(*b).onClick = std::move(action);
}
} // namespace

// ---- The clip player and the picture lookup

void PlayDoReMiClip::describe(Type<PlayDoReMiClip>& type) { type.field("audioClips", &PlayDoReMiClip::audioClips); }

// The last clip is the "your turn" prompt. With no clips the index is -1, which ClockBeatStart
// tests for before playing it.
void PlayDoReMiClip::onFirstFrame() { YouTurnMp3 = static_cast<int>(audioClips.size()) - 1; }

// Finds or adds the audio source on first use and keeps it, so clips play through one source and
// stop can silence it.
AudioSource& PlayDoReMiClip::source() {
    if (!player) {
        AudioSource* found = node().get<AudioSource>();
        player = Ref<AudioSource>(found ? found : &node().add<AudioSource>());
    }
    return *player;
}

// The callback goes with the last index only, so it cannot run once for each clip. An empty list
// never runs it, which is why callers test for an empty answer first.
void PlayDoReMiClip::PlayClipByArr(const std::vector<int>& indexes, Callback<void()> ended) {
    for (std::size_t i = 0; i < indexes.size(); ++i)
        PlayClipByIndex(indexes[i], i + 1 == indexes.size() ? std::move(ended) : Callback<void()>{});
}

void PlayDoReMiClip::PlayClipByIndex(int index, Callback<void()> ended) {
    if (index < 0 || index >= static_cast<int>(audioClips.size())) return;
    AudioClip* clip = audioClips[static_cast<std::size_t>(index)].get();
    if (!clip) {
        // A clip the template lacks: the turn goes on without its sound.
        if (ended) WaitSomeTime(0, std::move(ended));
        return;
    }
    AudioSource& s = source();
    s.setClip(clip);
    s.play();
    // The end of the clip is timed from its length, not reported by the source, so the callback
    // waits as a routine that stop can cancel.
    if (ended) WaitSomeTime(clip->length(), std::move(ended));
}

void PlayDoReMiClip::WaitSomeTime(float seconds, Callback<void()> action) { startRoutine(waitFor(seconds, std::move(action))); }

// The action is taken by value so that it lives in the coroutine's frame across the wait.
Routine PlayDoReMiClip::waitFor(float seconds, Callback<void()> action) {
    co_await wait::seconds(seconds);
    if (action) action();
}

void PlayDoReMiClip::stop() {
    // Cancelling the waits first means that no pending callback carries the turn on after the
    // sound is cut.
    stopRoutines();
    if (player) player->stop();
}

void PackLoader::describe(Type<PackLoader>& type) { type.field("clips", &PackLoader::clips); }

// The latest loader created answers the static lookups.
void PackLoader::onCreated() { instance = Ref<PackLoader>(this); }

// Finds a picture by its own name or by its file name without extension, whichever matches first
// in list order. Without a loader or a match the result is null, and the caller has to test for
// it.
std::shared_ptr<Sprite> PackLoader::Get(const std::string& name) {
    PackLoader* loader = instance.get();
    if (!loader) return nullptr;
    for (const std::shared_ptr<Sprite>& picture : loader->clips) {
        if (!picture) continue;
        const std::string stem = std::filesystem::path(picture->path()).stem().string();
        if (picture->name() == name || stem == name) return picture;
    }
    return nullptr;
}

// ---- Set-up

void PlayBellSpirit::describe(Type<PlayBellSpirit>& type) {
    type.method("EndGame", &PlayBellSpirit::EndGame);
}

void PlayBellSpirit::onCreated() {
    LittleGameBase::onCreated();
    Instance = Ref<PlayBellSpirit>(this);
}

void PlayBellSpirit::InitData(const JsonNode& data) {
    // Must be set before the first frame, which would otherwise set the game up again with the
    // built-in melody.
    handedOver = true;
    setUp(&data);
}

void PlayBellSpirit::onFirstFrame() {
    // Found only on the first frame, so every use elsewhere allows for it still being empty.
    AuidoClipPlayer = Ref<PlayDoReMiClip>(node().get<PlayDoReMiClip>());
    // Played on its own the game sets itself up with its built-in melody; a host has set it up already and starts it.
    if (handedOver) return;
    setUp(nullptr);
    StartCoundDown(bind(this, &PlayBellSpirit::StartGame));
}

void PlayBellSpirit::setUp(const JsonNode* data) {
    // Raising the generation disarms delayed steps of the previous run, including those waiting in
    // the clip player, whose routines stopRoutines does not reach here.
    ++generation;
    stopRoutines();
    clickWindow.reset();
    ResetVideoData();
    // The game stays paused until StartGame, after the count-down.
    IsPause = true;
    IsCanCheck = false;
    over = false;
    std::string scorePath;
    bool film = false;
    if (data) {
        const JsonNode& material = (*data)["game_data"][0]["material_data"][0];
        const std::string url = material["qvt"].asString();
        if (!url.empty()) scorePath = lessonPath(url);
        endAudioPath = material["jiehsuAudio"].asString();
        film = material["isLuPing"].asBool();
    }
    // Filming stays off while the game is being rebuilt; the host's wish is applied at the very
    // end.
    IsNeedRecord = IsRecording = false;
    CorrectCount = 0;
    FirstTryCount = 0;
    WrongThisTurn = false;
    CurrentRenderIndex = 0;
    InitUI();
    if (scorePath.empty()) scorePath = packagedFile(kBuiltInScore);
    LoadScore(scorePath);
    // A lease already held is kept, and its track with it, so setting up again does not add
    // another track.
    if (!toolbox.held()) {
        toolbox = MidiToolboxLease::acquire();
        bellTrack = -1;
    }
    if (bellTrack < 0 && MidiToolbox::isCreated()) {
        // The new track's index is the count before adding: with two tracks present, 0 and 1, the
        // bells get 2.
        bellTrack = MidiToolbox::midiToolbox_getTrackCount();
        MidiToolbox::addTrack(1, 1);
    }
    IsNeedRecord = film;
    RecordPanelUIState(IsNeedRecord);
}

void PlayBellSpirit::InitUI() {
    Node& root = node();
    List_BeatImage.clear();
    if (Node* melody = root.find("Melody"))
        for (const auto& place : melody->children()) {
            Image* spirit = place->childCount() > 0 ? place->children()[0]->get<Image>() : nullptr;
            // An empty place is still pushed, so that entry i keeps belonging to note number i +
            // 1. Skipping it would shift every later spirit.
            List_BeatImage.push_back(Ref<Image>(spirit));
            if (spirit) spirit->node().setActive(false);
        }
    List_Clock.clear();
    List_ClickEffect.clear();
    if (Node* grid = root.find("Scroll_Bell/Grid"))
        for (const auto& bell : grid->children()) {
            List_Clock.push_back(Ref<Node>(bell.get()));
            ClickListener::Get(*bell).onClick = bind(this, &PlayBellSpirit::OnClockClick);
            Node* glow = bell->childCount() > 0 ? bell->children()[0].get() : nullptr;
            if (glow) glow->setActive(false);
            // Stored even when the bell has no glow, for the same match between index and note
            // number.
            List_ClickEffect.push_back(Ref<Node>(glow));
        }
    // These lists point at the spirits and glows of the last turn, which have just been hidden
    // above.
    lastClockEffect.clear();
    lastBeatIamge.clear();
    if (Node* circle = root.find("Circle")) {
        // Only the digit is remembered; countDown reaches the surrounding circle through its
        // parent.
        Image_CountDown = Ref<Image>(circle->childCount() > 0 ? circle->children()[0]->get<Image>() : nullptr);
        circle->setActive(false);
    }
    Btn_Back = child(root, "Btn_back");
    Btn_Voice = child(root, "Btn_Voice");
    Btn_RecordScreen = child(root, "Btn_RecordScreen");
    Text_Score = Ref<Text>(root.find<Text>("ScoreBg/ScoreText"));
    if (Text* score = Text_Score.get()) score->setText("0");
    Mask = child(root, "KeyMask");
    show(Mask, true);
    Image_Star = child(root, "Star");
    show(Image_Star, false);
    Panel_GameEnd = child(root, "GameEnd");
    show(Panel_GameEnd, false);
    Btn_Confirm = child(root, "GameEnd/Btn_Confirm");
    Btn_Once = child(root, "GameEnd/Btn_Once");
    Panel_Result = child(root, "Result");
    Btn_Again = child(root, "Result/btns/Btn_Again");
    Btn_Save = child(root, "Result/btns/Btn_Save");
    Btn_Share = child(root, "Result/btns/Btn_Share");
    Btn_Continue = child(root, "Result/btns/Btn_Continue");
    show(Panel_Result, false);
    RawImage_Record = Ref<RawImage>(root.find<RawImage>("video/Video"));
    Text_PlayName = Ref<Text>(root.find<Text>("video/title/Text"));

    // Presents the current beat again, since ClockBeatStart does not move the index itself.
    onClick(Btn_Voice, bind(this, [this](Node&) {
                if (!IsPause && !over) ClockBeatStart();
            }));
    onClick(Btn_Continue, bind(this, [this](Node&) { onContinue(); }));
    onClick(Btn_Confirm, bind(this, [this](Node&) { onConfirm(); }));
    onClick(Btn_Once, bind(this, [this](Node&) { onOnce(); }));
    onClick(Btn_Save, bind(this, [this](Node&) { onSave(); }));
    onClick(Btn_Share, bind(this, [this](Node&) { onShare(); }));
    onClick(Btn_RecordScreen, bind(this, [this](Node&) { onRecordButton(); }));
}

void PlayBellSpirit::LoadScore(const std::string& file) {
    // Emptied before anything can fail, so that a missing or unusable score leaves no turns and
    // ClockBeatStart goes straight to the end.
    List_BeatRender.clear();
    ohYeahAudioPath = packagedFile(kRightSound);
    uhOhAudioPath = packagedFile(kWrongSound);
    if (!fileExists(file)) {
        // Nothing to play: the first turn finds no beat and the child can leave.
        logError("乐谱不存在: " + file);
        return;
    }
    QvtConfig config;
    config.headNum = 1;
    QVTParse::parse(file, &config);
    RenderInfor layout;
    layout.viewHeight = 750;
    layout.viewWidth = 1334;
    layout.spaceHeight = 30;
    layout.baseNoteWidth = 60.090088f;
    mRender = QVTParse::render(layout, Array<int>(), Array<int>(), -1, 1);
    if (mRender.trackRenderArr.count() == 0) {
        logError("乐谱没有声部: " + file);
        return;
    }
    const TrackRender& track = mRender.trackRenderArr[0];
    List_BeatRender = bell_spirits::turnsOf(track);
    bell_spirits::widenOctaves(track, minOctav, maxOctav);
}

// ---- Turns

void PlayBellSpirit::StartCoundDown(Callback<void()> then) {
    // A named routine is replaced, so two count-downs never run together and start the game twice.
    stopRoutine("countDown");
    startRoutine(countDown(std::move(then)), "countDown");
}

// With waitTime 3 it shows 3, 2 and 1 for a second each and then runs the action. A digit without
// a picture still takes its second.
Routine PlayBellSpirit::countDown(Callback<void()> then) {
    Node* circle = Image_CountDown ? Image_CountDown->node().parent() : nullptr;
    if (circle) circle->setActive(true);
    for (int i = waitTime; i >= 1; --i) {
        if (Image* digit = Image_CountDown.get())
            if (auto picture = PackLoader::Get(std::to_string(i))) digit->setSprite(picture);
        co_await wait::seconds(1);
    }
    // The circle is looked up again instead of reusing the pointer from above, because the nodes
    // may have gone during the waits.
    if (Image* digit = Image_CountDown.get())
        if (Node* frame = digit->node().parent()) frame->setActive(false);
    if (then) then();
}

void PlayBellSpirit::StartGame() {
    log("游戏开始");
    // Has to be cleared before the turn starts, because showSpirits does nothing while the game is
    // paused.
    IsPause = false;
    if (IsRecording) ResumeCapture();
    ClockBeatStart();
}

// Starts or repeats the beat at CurrentRenderIndex. The steps are chained by callbacks: the
// answer's clips, a one-second wait, the "your turn" clip, then openAnswers.
void PlayBellSpirit::ClockBeatStart() {
    if (CurrentRenderIndex >= static_cast<int>(List_BeatRender.size())) {
        IsCanCheck = false;
        log("游戏结束");
        turnsOver();
        return;
    }
    curerntBeatRender = List_BeatRender[static_cast<std::size_t>(CurrentRenderIndex)];
    // Taps and recogniser results are refused while the beat is being presented.
    IsCanCheck = false;
    clickWindow.reset();
    showSpirits(curerntBeatRender);
    const int turn = generation;
    Callback<void()> prompt = bind(this, [this, turn] {
        // A pause breaks the chain here for good; resuming goes through StartGame, which presents
        // the same beat from the start.
        if (IsPause || turn != generation) return;
        WaitForSomeTimes(kPromptWait, bind(this, [this, turn] {
                             if (IsPause || turn != generation) return;
                             Callback<void()> open = bind(this, [this, turn] {
                                 if (turn == generation) openAnswers();
                             });
                             PlayDoReMiClip* clips = AuidoClipPlayer.get();
                             if (clips && clips->YouTurnMp3 >= 0) clips->PlayClipByIndex(clips->YouTurnMp3, open);
                             else open();
                         }));
    });
    const std::vector<int> answer = bell_spirits::answerOf(curerntBeatRender);
    // Without a clip player or any notes the clips would never call back, so the prompt is run
    // directly.
    if (PlayDoReMiClip* clips = AuidoClipPlayer.get(); clips && !answer.empty()) clips->PlayClipByArr(answer, prompt);
    else prompt();
}

void PlayBellSpirit::openAnswers() {
    for (const NoteRender& note : curerntBeatRender.noteRenderArr) {
        // Note numbers start at 1 and the list at 0, so note 3 lights entry 2. Numbers outside the
        // bells are passed over.
        const int at = note.numbered1 - 1;
        if (at < 0 || at >= static_cast<int>(List_ClickEffect.size())) continue;
        if (Node* glow = List_ClickEffect[static_cast<std::size_t>(at)].get()) {
            glow->setActive(true);
            lastClockEffect.push_back(Ref<Node>(glow));
        }
    }
    // From here both taps and the microphone may end the turn.
    IsCanCheck = true;
    // The first question to the recogniser goes at once: a bell struck as soon as it glows is heard too.
    SendAudioCheckCallBackTimer = SendAudioCheckCallBackInterval;
    lastRungAt = Time::now();
    stopRoutine("nudge");
    startRoutine(nudgeWhileIdle(generation, CurrentRenderIndex), "nudge");
}

// Looks once a second and ends itself when the turn is answered, has changed, or belongs to an
// earlier generation. While paused it goes on waiting without a reminder.
Routine PlayBellSpirit::nudgeWhileIdle(int turn, int index) {
    while (true) {
        co_await wait::seconds(1);
        if (turn != generation || index != CurrentRenderIndex || !IsCanCheck) co_return;
        if (IsPause || Time::now() - lastRungAt < kNudgeAfter) continue;
        // Counts the reminder as a ring, so the next one is again a full kNudgeAfter away.
        lastRungAt = Time::now();
        for (const Ref<Node>& glow : lastClockEffect)
            if (Node* n = glow.get()) tween::punchScale(*n, {0.25f, 0.25f, 0}, 0.8f);
        for (const Ref<Node>& spirit : lastBeatIamge)
            if (Node* n = spirit.get()) tween::punchScale(*n, {0.2f, 0.2f, 0}, 0.8f);
        const std::vector<int> answer = bell_spirits::answerOf(curerntBeatRender);
        if (PlayDoReMiClip* clips = AuidoClipPlayer.get(); clips && !answer.empty()) clips->PlayClipByArr(answer, {});
    }
}

void PlayBellSpirit::hideTurn() {
    for (const Ref<Node>& glow : lastClockEffect) show(glow, false);
    for (const Ref<Node>& spirit : lastBeatIamge) show(spirit, false);
    // Cleared after hiding, so the next turn fills the lists with its own nodes only.
    lastClockEffect.clear();
    lastBeatIamge.clear();
}

void PlayBellSpirit::showSpirits(const BeatRender& beat) {
    if (IsPause) return;
    hideTurn();
    for (const NoteRender& note : beat.noteRenderArr) {
        const int at = note.numbered1 - 1;
        if (at < 0 || at >= static_cast<int>(List_BeatImage.size())) continue;
        Image* spirit = List_BeatImage[static_cast<std::size_t>(at)].get();
        if (!spirit) continue;
        Node& n = spirit->node();
        n.setActive(true);
        lastBeatIamge.push_back(Ref<Node>(&n));
        if (RectTransform* r = RectTransform::of(n)) {
            tween::kill(n);
            // Two yoyo loops carry the spirit up by 100 and back down: from a height of 50 it
            // reaches 150 and returns to 50.
            tween::anchorPosAxis(*r, 1, r->anchoredPosition().y + kSpiritJump, kSpiritJumpSeconds)
                .loops(2, LoopType::Yoyo);
        }
    }
}

void PlayBellSpirit::OnClockClick(Node& bell) {
    // Outside the answering phase a bell is silent as well as unjudged.
    if (IsPause || !IsCanCheck) return;
    const int n = bellNumber(bell);
    if (MidiToolbox::isCreated() && bellTrack >= 0)
        MidiToolbox::midiToolbox_playNode(Array<int>({bells::degreePitch(n)}), Array<int>({kVelocity}), bellTrack, 0);
    CheckClockClick(n);
}

// The first tap opens the window and schedules one judgement; later taps inside it only join the
// answer, so the bells of a chord can be struck one after another.
void PlayBellSpirit::CheckClockClick(int bell) {
    if (!IsCanCheck) return;
    lastRungAt = Time::now();
    if (clickWindow.tap(bell, static_cast<float>(Time::now()))) {
        stopRoutine("judgement");
        // The lambda captures nothing and receives the game and generation as arguments. Arguments
        // are copied into the coroutine's frame, while captures would vanish with the temporary
        // lambda before the wait is over.
        startRoutine(
            [](PlayBellSpirit* self, int turn) -> Routine {
                co_await wait::seconds(bell_spirits::ClickWindow::CheckClockClickTime);
                if (turn == self->generation) self->ClearClockClickData();
            }(this, generation),
            "judgement");
    }
}

void PlayBellSpirit::ClearClockClickData() {
    // IsCanCheck is tested again because the microphone may have accepted the beat while the taps
    // were being gathered.
    if (!clickWindow.taps().empty() && IsCanCheck)
        ShowClockState(bell_spirits::IsCorrectOrWrong(clickWindow.taps(), bell_spirits::answerOf(curerntBeatRender)));
    // Emptied whatever the outcome, so the next tap opens a new window and a wrong answer can be
    // tried again.
    clickWindow.reset();
}

// The single place where an answer takes effect. A wrong one leaves the turn open and marks it as
// no longer a first try; a right one closes it and schedules the next beat.
void PlayBellSpirit::ShowClockState(bool right) {
    judgedAnswer(right, "beat " + std::to_string(CurrentRenderIndex + 1));
    if (!right) {
        WrongThisTurn = true;
        for (const Ref<Node>& spirit : lastBeatIamge)
            if (Node* n = spirit.get()) tween::shake(*n, kShakeSeconds, kShakeStrength, kShakeVibrato);
        AudioManager::Instance()->StopMp3();
        AudioManager::Instance()->PlayMp3(uhOhAudioPath, {}, {}, 1);
        return;
    }
    // Closed before anything else, so that a tap and a recogniser result for the same beat cannot
    // both be counted.
    IsCanCheck = false;
    AudioManager::Instance()->StopMp3();
    AudioManager::Instance()->PlayMp3(ohYeahAudioPath, {}, {}, 1);
    CorrectCount += 1;
    // For example, a beat struck wrong once and then right raises CorrectCount but not
    // FirstTryCount.
    if (!WrongThisTurn) FirstTryCount += 1;
    WrongThisTurn = false;
    if (Text* score = Text_Score.get()) {
        score->setText(std::to_string(CorrectCount * kPointsPerBeat));
        // An earlier pulse may still be running; it is stopped and the scale reset so that the new
        // pulse does not start from a half-grown score.
        tween::kill(score->node());
        score->node().transform().setLocalScale(glm::vec3(1));
        tween::scale(score->node(), kScorePulse, kScorePulseSeconds).loops(2, LoopType::Yoyo);
    }
    Node* star = Image_Star.get();
    const int turn = generation;
    // Runs once the star is fully grown: it stays, star and spirits disappear together, and after
    // a short gap the next beat begins. Both waits test the generation anew.
    Callback<void()> next = bind(this, [this, turn] {
        WaitForSomeTimes(kStarStays, bind(this, [this, turn] {
                             if (turn != generation) return;
                             show(Image_Star, false);
                             hideTurn();
                             WaitForSomeTimes(kNextTurnWait, bind(this, [this, turn] {
                                                  if (turn != generation) return;
                                                  // The only step that moves on to the next beat, so
                                                  // leaving the beat earlier keeps its index.
                                                  CurrentRenderIndex += 1;
                                                  ClockBeatStart();
                                              }));
                         }));
    });
    // Without a star there is no tween whose end could carry the turn on, so the chain starts at
    // once.
    if (!star) {
        next();
        return;
    }
    star->setActive(true);
    star->transform().setLocalScale(glm::vec3(0));
    for (const Ref<Node>& spirit : lastBeatIamge)
        if (Node* n = spirit.get())
            if (RectTransform* r = RectTransform::of(*n))
                tween::anchorPosAxis(*r, 1, r->anchoredPosition().y + kSpiritJump, kSpiritJumpSeconds)
                    .loops(2, LoopType::Yoyo);
    tween::scale(*star, 1, kStarSeconds).onComplete(next);
}

void PlayBellSpirit::WaitForSomeTimes(float seconds, Callback<void()> action) {
    startRoutine(waitFor(seconds, std::move(action)));
}

Routine PlayBellSpirit::waitFor(float seconds, Callback<void()> action) {
    co_await wait::seconds(seconds);
    if (action) action();
}

void PlayBellSpirit::PlayAudio(const std::string& url) {
    // Whatever is playing is stopped even when the address is empty, so an empty one simply
    // silences the player.
    AudioManager::Instance()->StopMp3();
    if (!url.empty()) AudioManager::Instance()->PlayUrl(url);
}

// ---- The microphone

void PlayBellSpirit::startRecognition() {
    // The audio engine is created only if none exists yet; the callback and the switches below are
    // set on every call.
    if (!AudioProcess::AudioPtr()) {
        AudioProcess::create(32000, 19, 0);
        AudioProcess::audioInit();
        AudioProcess::start();
    }
    AudioProcess::audioCallBackWith(CallBackDelegate(&PlayBellSpirit::audioEventCallBack), 1);
    AudioProcess::setPlayType(1);
    AudioProcess::setRecognizeType(0);
    AudioProcess::enableRecognize(1);
    AudioProcess::enableCal(1);
}

void PlayBellSpirit::stopRecognition() {
    AudioProcess::enableTuneCal(0);
    AudioProcess::enableRecordVolumeCal(0);
}

// While answers are open, asks the recogniser again each time the interval has passed, not on
// every frame.
void PlayBellSpirit::onFrame() {
    if (IsPause || !IsCanSendAudioCallBack || !IsCanCheck) return;
    SendAudioCheckCallBackTimer += Time::delta();
    if (SendAudioCheckCallBackTimer < SendAudioCheckCallBackInterval) return;
    SendAudioCheckCallBackTimer = 0;
    sendAudioEvent();
}

// Describes the current beat to the recogniser. The reference frequencies come from the octave
// range found by LoadScore, so the score must be loaded first.
void PlayBellSpirit::sendAudioEvent() {
    AudioEvent e;
    e.timeStamp = AudioProcess::getTimeStamp();
    e.duration = 1;
    e._adKey = 0;
    e.soundArr = curerntBeatRender.soundArr;
    e.beatIndex = curerntBeatRender.beatRenderIndex;
    e.sfftFlag = 1;
    e.sfft_isFirst = curerntBeatRender.beatRenderIndex == 0 ? 1 : 0;
    e.sfft_referFreArr = Array<float>(bell_spirits::referenceFrequencies(curerntBeatRender, minOctav, maxOctav));
    e.sfft_isBeforeSame = 0;
    e.sfft_enableDetectEndPoint = 0;
    e.sfft_tieFreArr = AudioProcess::convertSoundArrToFreArr(Array<uint8_t>(), Array<int>(), 0);
    // Needs the reference and tie frequencies already filled in above, as both are passed in.
    e.sfft_validFreArr =
        AudioProcess::validFreArr(Array<uint8_t>(), curerntBeatRender.soundArr, 4, 0, e.sfft_referFreArr, e.sfft_tieFreArr);
    AudioProcess::audioDispatch(e);
}

void PlayBellSpirit::audioEventCallBack(int status, int, int, int, int, int) {
    // Results may come on the engine's thread: the game hears of them on the main thread, between frames.
    if (Engine::exists())
        Engine::current().queue().post([status] {
            if (PlayBellSpirit* game = Instance.get()) game->onRecognised(status);
        });
}

void PlayBellSpirit::onRecognised(int status) {
    log("status：" + std::to_string(status));
    // Only a positive status counts. Anything else is ignored, not judged wrong, so background
    // noise never costs the child the first try.
    if (IsCanCheck && !IsPause && status > 0) ShowClockState(true);
}

// ---- The host's calls

void PlayBellSpirit::BranchPlay() {
    IsPause = false;
    IsCanSendAudioCallBack = true;
    // Recognition is made ready before the count-down, but onFrame sends nothing until openAnswers
    // has opened the turn.
    startRecognition();
    // The count-down hides the bells' state until it ends; a pause during it starts it again.
    IsPause = true;
    StartCoundDown(bind(this, &PlayBellSpirit::StartGame));
}

void PlayBellSpirit::BranchPause() {
    IsPause = true;
    IsCanSendAudioCallBack = false;
    // Without this the count-down would run out during the pause and start the game.
    stopRoutine("countDown");
    // The take is only suspended; StartGame resumes it after the next count-down.
    if (IsNeedRecord && IsRecording) PauseVideoCapture();
}

void PlayBellSpirit::BranchBack() {
    IsPause = true;
    IsCanCheck = false;
    // Raised so that callbacks already under way find another generation and do nothing after the
    // game is left.
    ++generation;
    stopRoutines();
    if (PlayDoReMiClip* clips = AuidoClipPlayer.get()) clips->stop();
    AudioManager::Instance()->StopMp3();
    release();
}

void PlayBellSpirit::onEnabled() {
    if (RecordVideo* r = recorder.get()) r->setEnabled(true);
}

void PlayBellSpirit::onDisabled() {
    IsPause = true;
    IsCanSendAudioCallBack = false;
    if (IsNeedRecord && IsRecording) PauseVideoCapture();
}

void PlayBellSpirit::onDestroyed() {
    release();
    // Cleared only if it still points here, so that a newer game's registration survives the end
    // of an older one.
    if (Instance.get() == this) Instance = Ref<PlayBellSpirit>();
    LittleGameBase::onDestroyed();
}

// Gives back the score, the MIDI lease, the recording and the recogniser. Both BranchBack and
// onDestroyed call it, so each step has to bear being run twice.
void PlayBellSpirit::release() {
    QVTParse::qvt_free();
    toolbox = MidiToolboxLease();
    // The index belonged to the lease just given up; -1 makes the next setUp add a fresh track and
    // keeps OnClockClick from playing on the old one.
    bellTrack = -1;
    if (RecordVideo* r = recorder.get()) r->stopVideoCapture();
    DisposeVideo();
    stopRecognition();
}

// ---- The end of the melody

void PlayBellSpirit::turnsOver() {
    // ClockBeatStart can come past the last beat more than once; the ending is shown only the
    // first time.
    if (over) return;
    over = true;
    if (IsRecording) {
        // The take is ended; once its file is complete the end panel asks whether to keep it or play once more.
        EndGame();
        return;
    }
    showResult();
}

void PlayBellSpirit::onConfirm() {
    // The question about the take is closed first, then the result panel opens and the closing
    // audio, if the host gave one, starts.
    show(Panel_GameEnd, false);
    showResult();
    if (!endAudioPath.empty()) AudioManager::Instance()->PlayUrl(mediaSource(endAudioPath));
}

void PlayBellSpirit::showResult() {
    show(Panel_Result, true);
    // Without a take there is nothing to keep or share.
    show(Btn_Save, hasTake());
    show(Btn_Share, hasTake());
}

void PlayBellSpirit::onOnce() {
    show(Panel_GameEnd, false);
    DelVideo();
    ResetVideoData();
    // Once more from the first beat, filmed into a new file.
    over = false;
    CorrectCount = 0;
    FirstTryCount = 0;
    WrongThisTurn = false;
    // The score's beats stay loaded, so going back to index 0 is enough to replay the melody.
    CurrentRenderIndex = 0;
    if (Text* score = Text_Score.get()) score->setText("0");
    StartVideoCapture();
    // Holds the game until StartGame lifts the pause at the end of the count-down.
    IsPause = true;
    StartCoundDown(bind(this, &PlayBellSpirit::StartGame));
}

// Reports the run to the host. The numeric fields stay at zero and only the mode marks the choice
// to continue; what the child achieved is in the verdict.
void PlayBellSpirit::onContinue() {
    GameResult result(ResultChannel::Numbers);
    result.info.status = 0;
    result.info.score = 0;
    result.info.level = 0;
    result.info.passCut = 0;
    result.info.allCut = 0;
    result.info.mode = kContinueMode;
    result.info.showIntegralTime = -1;
    result.info.integral = 0;
    // Every beat is struck right before the melody goes on, so a run that reached here played it all; how many at the
    // first try tells whether the child played it or struck bells at random.
    const int beats = static_cast<int>(List_BeatRender.size());
    // A finished run of 8 beats with 6 right at the first try reports a score of 80 and passes,
    // since 12 is at least 8, with 2 beats named as missed.
    result.verdict = bell_spirits::runVerdict(FirstTryCount, beats, CorrectCount * kPointsPerBeat);
    report(std::move(result));
}

} // namespace pellomar::instruments
