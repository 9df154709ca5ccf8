/*
 * Plays a series of short rhythms and judges how well each is knocked back, then reports the whole
 * run. setData loads the levels and leaves the game paused; InitRoundData readies one level with
 * its clock held until GameStart lets it go. From there onFrame moves through three phases told
 * apart by isPlayQVT and isClickBtn: playing the notes, waiting with reminders, and timing the
 * child's knocks. endLevel closes the level, ShowResult adds it to the run's totals, and
 * ResultOnClick goes on to the next level or to the end report. The free functions at the top hold
 * the pass rules, apart from any scene state.
 */
#include "games/birds/pecker_game.h"

#include "core/nodes/game_object_panel_extend.h"
#include "platform/data/format.h"
#include "game_kit/score/game_midi_managers.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/rules/tried_run.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pellomar {

namespace {
/// A tap counts within this share of a beat either side of its note.
constexpr float kTapShare = 0.15f;
/// Seconds before a level's clock starts, of quiet after its last note before it ends, and between reminders.
constexpr float kLevelLead = 1.5f, kAfterLastNote = 6, kReminderGap = 5;
// The average itself passes at exactly 60, as the comparison in peckerFails is strict.
constexpr float kPassAverage = 60;
// Seconds the result page takes to shrink away in ResultOnClick.
constexpr float kSlide = 0.3f;
// Seconds the pecking picture and the voice mark stay after a knock.
constexpr float kPeckSeconds = 0.15f;
} // namespace

// Half to even means 1 of 8 (12.5) gives 12 while 3 of 8 (37.5) gives 38. Zero notes return early,
// so there is no division by zero.
int peckerLevelPercent(int right, int notes) {
    if (right <= 0 || notes <= 0) return 0;
    return static_cast<int>(roundHalfEven(static_cast<float>(right) / static_cast<float>(notes) * 100));
}

// A run without levels fails. The average is compared unrounded: levels of 59 and 60 make 59.5 and
// fail, though the rounded average reads 60.
bool peckerFails(const std::vector<float>& levelPercents) {
    if (levelPercents.empty()) return true;
    const float sum = std::accumulate(levelPercents.begin(), levelPercents.end(), 0.0f);
    return sum / static_cast<float>(levelPercents.size()) < kPassAverage;
}

// One knock per level is taken off both counts before the chance test. Three levels of four notes
// with 10 right are tested as 7 of 9, at a luck rate of 0.3, the full width of the window in
// beats.
bool peckerBeyondChance(int right, int notes, int levels) {
    const int judged = notes - levels;
    // With one note per level nothing is left to test, so every note must have been hit; a run
    // without notes does not pass.
    if (judged <= 0) return right >= notes && notes > 0;
    return beyondChance(judged, std::max(right - levels, 0), 2 * kTapShare, kRarelyByLuck);
}

// Winning needs both the average and the chance test, so a run can miss with a high average.
// Levels of 60 and 80 rate 70 out of 100 but hand over no single number, since the child never saw
// 70.
GameVerdict peckerVerdict(const std::vector<int>& levelPercents, bool beyondChance) {
    const std::vector<float> shares(levelPercents.begin(), levelPercents.end());
    const bool won = !peckerFails(shares) && beyondChance;
    const int average = levelPercents.empty()
                            ? 0
                            : static_cast<int>(roundHalfEven(std::accumulate(shares.begin(), shares.end(), 0.0f) /
                                                             static_cast<float>(shares.size())));
    // The empty check comes first because the comparison reads front().
    const bool oneNumber = !levelPercents.empty() && std::all_of(levelPercents.begin(), levelPercents.end(),
                                                                 [&](int p) { return p == levelPercents.front(); });
    std::string words;
    // Only a missed run gets words. When the levels agree their number already goes to the card,
    // so the words leave it out; otherwise each level's score is listed, counted from 1.
    if (!won) {
        words = "啄木鸟没有跟上节奏";
        if (oneNumber) {
            words += "，再听一听吧";
        } else {
            for (std::size_t i = 0; i < levelPercents.size(); ++i)
                words += (i == 0 ? "\n" : "，") +
                         formatText("第{0}关{1}分", {static_cast<int>(i) + 1, levelPercents[i]});
        }
    }
    return GameVerdict::of(won, average, 100, oneNumber ? std::optional<int>(levelPercents.front()) : std::nullopt,
                           std::move(words));
}

// ---- The knock.

void PeckerGameAnimEvent::describe(Type<PeckerGameAnimEvent>& type) {
    type.field("idleSprite", &PeckerGameAnimEvent::idleSprite)
        .field("peckSprite", &PeckerGameAnimEvent::peckSprite)
        .method("SetVoiceShow", &PeckerGameAnimEvent::SetVoiceShow)
        .method("CloseVoiceImage", &PeckerGameAnimEvent::CloseVoiceImage);
}

// Shows the pecking picture and the voice mark together and takes both back after kPeckSeconds.
// The image is looked up again in the delayed part, so an image that is gone by then is skipped.
void PeckerGameAnimEvent::playPeck() {
    if (Image* img = node().get<Image>()) img->setSprite(peckSprite);
    SetVoiceShow();
    after(kPeckSeconds, bind(this, [this] {
        if (Image* img = node().get<Image>()) img->setSprite(idleSprite);
        CloseVoiceImage();
    }));
}

// The mark belongs to the game, which hooks its SetVoiceImage in here from onCreated; without a
// hook the knock just shows no mark.
void PeckerGameAnimEvent::SetVoiceShow() {
    if (ShowVoiceDel) ShowVoiceDel(true);
}

void PeckerGameAnimEvent::CloseVoiceImage() {
    if (ShowVoiceDel) ShowVoiceDel(false);
}

// ---- The game.

void PeckerGameMain::describe(Type<PeckerGameMain>& type) {
    type.field("trackIndex", &PeckerGameMain::trackIndex)
        .field("limitReplayCount", &PeckerGameMain::limitReplayCount)
        .field("knockClip", &PeckerGameMain::knockClip)
        .field("tipClip", &PeckerGameMain::tipClip)
        .field("resultClip", &PeckerGameMain::resultClip)
        .method("OnButtonClick", &PeckerGameMain::OnButtonClick)
        .method("TipReplay", &PeckerGameMain::TipReplay)
        .method("ResultOnClick", &PeckerGameMain::ResultOnClick)
        .method("GamePlayAgainClick", &PeckerGameMain::GamePlayAgainClick)
        .method("PlayNextGameClick", &PeckerGameMain::PlayNextGameClick)
        .method("LevelEndReplayClick", &PeckerGameMain::LevelEndReplayClick);
}

// Collects the scene's parts by path. Parts may be missing: the references then stay empty, and
// the code that uses them tests them first.
void PeckerGameMain::onCreated() {
    LittleGameBase::onCreated();
    Node& root = node();
    // A height of zero or less is ignored, which keeps the default of 750 for the trunk pieces.
    if (const RectTransform* rt = RectTransform::of(root); rt && rt->rect().height > 0) screenHight = rt->rect().height;
    audioSource.reset(root.get<AudioSource>() ? root.get<AudioSource>() : &root.add<AudioSource>());
    auto find = [&root](const char* path) { return Ref<Node>(root.find(path)); };
    cloud = find("Cloud");
    clickImage = find("ClickImage");
    clickTip = find("ClickImage/Tip");
    pecker = find("Pecker");
    peckerAnim = find("Pecker/PeckerAnim");
    peckerButton = root.find<Button>("Pecker");
    branch = find("Branch");
    treeRoot = find("TreeRoot");
    treeTrunk = find("TreeTrunk");
    rounds = find("Rounds");
    tipButton = find("TipButton");
    resultPage = find("ResultPage");
    endScorePanel = find("EndScorePanel");
    curScoreText = root.find<Text>("ResultPage/CurScore/CurScoreText");
    curEatNumText = root.find<Text>("ResultPage/CurEatNum/CurEatNumText");
    endScoreText = root.find<Text>("EndScorePanel/EndScore/EndScoreText");
    endEatNumText = root.find<Text>("EndScorePanel/EndEatNum/EndEatNumText");
    if (Node* a = peckerAnim.get()) {
        animEvent.reset(a->get<PeckerGameAnimEvent>() ? a->get<PeckerGameAnimEvent>() : &a->add<PeckerGameAnimEvent>());
        animEvent->ShowVoiceDel = bind(this, &PeckerGameMain::SetVoiceImage);
    }
    if (Node* c = cloud.get())
        for (std::size_t i = 0; i < c->childCount(); ++i) cloudList.emplace_back(&c->child(i));
    // Only the first two branches count, one for each side the levels alternate between.
    if (Node* b = branch.get())
        for (std::size_t i = 0; i < b->childCount() && i < 2; ++i) {
            Node& lr = b->child(i);
            branchLRList.emplace_back(&lr);
            Node* seat = lr.childCount() > 0 ? &lr.child(0) : nullptr;
            // Missing seats and voice marks are stored as empty entries, so the same index means
            // the same branch in branchLRList, peckerPosList and voiceGOList.
            peckerPosList.emplace_back(seat);
            Node* voice = seat && seat->childCount() > 0 ? &seat->child(0) : nullptr;
            voiceGOList.emplace_back(voice);
            if (voice) voice->setActive(false);
        }
    // The trunk is two pieces a screen high, one over the other.
    if (Node* t = treeTrunk.get(); t && t->childCount() > 0) {
        Node& piece = t->child(0);
        GameObjectPanelExtend::setContentSizeY(piece, screenHight);
        if (piece.childCount() > 0) {
            GameObjectPanelExtend::setContentSizeY(piece.child(0), screenHight);
            SetLocalPostion(&piece.child(0), screenHight);
        }
    }
    ShowEndScorePanel(false);
    if (Node* r = resultPage.get()) r->setActive(false);
}

void PeckerGameMain::onFirstFrame() {
    if (AudioSource* s = audioSource.get()) s->setClip(knockClip.get());
    endEatCount = 0;
}

// ---- Data.

void PeckerGameMain::InitData(const JsonNode&) { setData(jsonDataStr); }

// Accepts the level list at the top or nested under "game_group", and reads only the first
// material of the first game. An absent list leaves qvtList empty, which InitGameData turns into a
// failed set-up.
void PeckerGameMain::setData(const std::string& json) {
    const JsonNode data = JsonNode::parse(json);
    const JsonNode& games = data["game_data"].size() > 0 ? data["game_data"] : data["game_group"]["game_data"];
    const JsonNode& materials = games[0]["material_data"];
    peckerGameJsonData.qvtList.clear();
    if (materials.size() > 0)
        for (const JsonNode& url : materials[0]["qvtList"].items()) peckerGameJsonData.qvtList.push_back(url.asString());
    beginRun();
    InitGameData();
    // Has to come after InitGameData, which switches isGaming on; pausing here keeps onFrame idle
    // until the game is told to play.
    BranchPause();
}

// Resets the run and builds the scene for it. Old routines are stopped before InitRoundData starts
// a new one, and empty levels are dropped before the marks are made, so that marks and
// playRoundCount count the same list.
void PeckerGameMain::InitGameData() {
    correctUp = playRoundCount = replayCount = 0;
    isGaming = true;
    isGameEnd = false;
    isTipPlaying = false;
    scoreList.clear();
    levelDataList.clear();
    knocksInTime_ = knocksAsked_ = knockLevels_ = 0;
    endEatCount = 0;
    stopRoutines();
    dropEmptyLevels();
    if (peckerGameJsonData.qvtList.empty()) {
        failWithoutLevels();
        return;
    }
    CreateTopGroups();
    SetPeckerPos();
    SetBranchLORPos();
    InitTreeAndCloud();
    InitRoundData();
}

// In onFrame a level with noteListLength 0 matches neither playback branch, so isPlayQVT would
// never fall and the child's turn would never come. The score is therefore loaded once here just
// to test it for notes on trackIndex.
void PeckerGameMain::dropEmptyLevels() {
    // A level whose score gives no notes would wait for ever: it is left out.
    std::vector<std::string> kept;
    for (const std::string& url : peckerGameJsonData.qvtList) {
        if (url.empty()) continue;
        ZqMusicScoreData score =
            VDMiDiManager::Instance().GetMusicScoreRenderData(lessonPath(url), 0, 110, 30, 1334, 750, 0, Array<int>());
        auto& beats = score.trackBeatDic();
        const auto it = beats.find(trackIndex);
        if (it == beats.end() || score.GetNoteDataList(it->second, true).empty()) {
            logError("这一关没有音符......" + url);
            continue;
        }
        kept.push_back(url);
    }
    peckerGameJsonData.qvtList = std::move(kept);
}

void PeckerGameMain::failWithoutLevels() {
    // Nothing can be played: the set-up fails and says so; nothing is judged, so nothing is reported, and the back
    // button still leaves.
    isGameEnd = true;
    // isGameEnd and isPassRound each stop onFrame and OnButtonClick, so no level can start from
    // here.
    isPassRound = true;
    logError("没有可玩的关卡......");
    if (Node* c = clickImage.get()) c->setActive(false);
    if (Node* t = tipButton.get()) t->setActive(false);
}

// Prepares the level at playRoundCount. The clock and all per-level counters go back to zero,
// while the run's totals (scoreList, knocksInTime_ and the like) are left alone.
void PeckerGameMain::InitRoundData() {
    timer = oldTime = intervalTime = 0;
    noteIndex = clickPeckerCount = clickTipBtnCount = noteListLength = noteClickIndex = clickTimes =
        noteClickRightCount = 0;
    noteDataList.clear();
    if (playRoundCount >= 0 && playRoundCount < static_cast<int>(peckerGameJsonData.qvtList.size())) {
        const std::string path = lessonPath(peckerGameJsonData.qvtList[static_cast<std::size_t>(playRoundCount)]);
        scoreData = VDMiDiManager::Instance().GetMusicScoreRenderData(path, 0, 110, 30, 1334, 750, 0, Array<int>());
        auto& beats = scoreData.trackBeatDic();
        if (auto it = beats.find(trackIndex); it != beats.end() && scoreData.tempo > 0) {
            // Half the width of a note's window in seconds. At tempo 120 a beat lasts 0.5 s, so a
            // knock may be 0.075 s early or late.
            intervalTime = 60.0f / static_cast<float>(scoreData.tempo) * kTapShare;
            noteDataList = scoreData.GetNoteDataList(it->second, true);
        }
    }
    noteListLength = static_cast<int>(noteDataList.size());
    classUpLoad = PeckerGameUpLoadJson{};
    noteTimesList.clear();
    // isPassRound holds the clock until GameStart's lead is over, and isPlayQVT makes playback the
    // first phase.
    isReplay = isPassRound = isPlayQVT = true;
    isClickBtn = isTipReplay = false;
    if (Node* t = tipButton.get()) t->setActive(false);
    if (Button* b = peckerButton.get()) b->setInteractable(false);
    if (Node* c = clickImage.get()) c->setActive(false);
    startRoutine(GameStart());
}

Routine PeckerGameMain::GameStart() {
    co_await wait::seconds(kLevelLead);
    isPassRound = false;
}

// ---- The frame.

void PeckerGameMain::onFrame() {
    // The clock stands still while the game is paused, ended or between levels, so a pause does
    // not cost the child any notes.
    if (!isGaming || isGameEnd || isPassRound) return;
    timer += Time::delta();
    if (isPlayQVT) {
        // At most one note sounds per frame; if several are due after a slow frame, they follow on
        // the next ones.
        if (noteIndex < noteListLength && noteDataList[static_cast<std::size_t>(noteIndex)].offsetTime <= timer) {
            // Note times are recorded on the first playback only. A replay would otherwise append
            // them again and double the number of knocks expected.
            if (!isTipReplay) noteTimesList.push_back(noteDataList[static_cast<std::size_t>(noteIndex)].offsetTime);
            PlayWoodPeckerVoice();
            ++noteIndex;
        } else if (noteIndex >= noteListLength && noteListLength > 0) {
            // Reached on a frame after the last note sounded. The routine is named so that a
            // replay or the first knock can cancel it, and oldTime starts the wait for the first
            // reminder.
            isPlayQVT = false;
            startRoutine(ShowTipReplayBtn(), "ShowTipReplayBtn");
            isTipReplay = false;
            oldTime = timer;
        }
    } else if (isClickBtn) {
        const int times = static_cast<int>(noteTimesList.size());
        // Gives up a note whose window has closed without waiting for a knock. With notes at 0,
        // 0.5 and 1.0 s and a window of 0.075 s, the second closes at 0.575 s, and the next knock
        // is judged against the third. The max keeps the index from falling back when the child
        // has knocked ahead.
        if (clickTimes < noteListLength && clickTimes < times &&
            timer >= noteTimesList[static_cast<std::size_t>(clickTimes)] + intervalTime) {
            ++clickTimes;
            noteClickIndex = std::max(noteClickIndex, clickTimes);
        }
        // Ends a level in which fewer knocks than notes were made. With the last note at 1.0 s and
        // a window of 0.075 s, that is after 7.075 s.
        if (times > 0 && timer > noteTimesList.back() + intervalTime + kAfterLastNote) endLevel();
    } else {
        // The tip's own length is added to the gap, so the quiet is counted from the end of the
        // spoken reminder and not from its start.
        const float tipLength = tipClip ? tipClip->length() : 0;
        if (timer > oldTime + tipLength + kReminderGap) {
            oldTime = timer;
            PlayTip();
        }
    }
}

// The clip is set on every knock because PlayTip uses the same source and leaves its own clip
// there. A knock thus cuts off a reminder that is still playing.
void PeckerGameMain::PlayWoodPeckerVoice() {
    if (PeckerGameAnimEvent* a = animEvent.get()) a->playPeck();
    if (AudioSource* s = audioSource.get()) {
        s->setClip(knockClip.get());
        s->setTime(0);
        s->play();
    }
}

void PeckerGameMain::PlayTip() {
    AudioSource* s = audioSource.get();
    if (!s || !tipClip) return;
    s->setClip(tipClip.get());
    s->play();
    s->setTime(0);
    // Remembered so that StartPlayGame knows whether there is a reminder to resume after a pause.
    isTipPlaying = s->isPlaying();
}

// Opens the child's turn a second after playback: the controls come on first, then the hint slides
// three times and hides. The child need not wait for the hint, as the first knock stops this
// routine.
Routine PeckerGameMain::ShowTipReplayBtn() {
    co_await wait::seconds(1);
    if (Node* t = tipButton.get()) t->setActive(true);
    if (Button* b = peckerButton.get()) b->setInteractable(true);
    if (Node* c = clickImage.get()) c->setActive(true);
    if (Node* tip = clickTip.get()) {
        tip->setActive(true);
        const glm::vec3 start = tip->transform().localPosition();
        co_await tween::localMoveAxis(*tip, 1, 135, 0.8f).loops(3, LoopType::Restart);
        // The slide ends at height 135, so the hint is set to its resting height before it is
        // hidden.
        tip->transform().setLocalPosition({start.x, 115, 0});
        tip->setActive(false);
    }
}

// ---- The child's turn.

void PeckerGameMain::TipReplay() {
    // Ignored during playback, so the rhythm cannot be restarted halfway through, while
    // noteTimesList is still being filled.
    if (isPlayQVT || !isGaming) return;
    if (Node* t = tipButton.get()) t->setActive(false);
    if (Button* b = peckerButton.get()) b->setInteractable(false);
    if (Node* c = clickImage.get()) c->setActive(false);
    // Stopped so that a pending run cannot bring the controls back in the middle of the replay.
    stopRoutine("ShowTipReplayBtn");
    timer = 0;
    noteIndex = 0;
    isPlayQVT = true;
    ++clickTipBtnCount;
    isTipReplay = true;
}

// Takes one knock: the first one starts the child's clock, and each is judged by DOClick before
// the index moves to the next note.
void PeckerGameMain::OnButtonClick() {
    const int times = static_cast<int>(noteTimesList.size());
    if (isPlayQVT || (noteClickIndex >= times && clickPeckerCount >= times) || !isGaming || isGameEnd || isPassRound)
        return;
    if (noteClickIndex == 0 && !isClickBtn) {
        // The child's rhythm is timed from the first knock.
        timer = 0;
        clickTimes = 0;
        if (Node* t = tipButton.get()) t->setActive(false);
        if (Button* b = peckerButton.get()) b->setInteractable(false);
        if (Node* tip = clickTip.get()) tip->setActive(false);
        stopRoutine("ShowTipReplayBtn");
        isClickBtn = true;
    }
    // Counted before DOClick, which compares this count with the number of notes to find the last
    // knock.
    ++clickPeckerCount;
    DOClick(noteClickIndex);
    // The index stops at the last note when knocks advance it; only the clock in onFrame can move
    // it past the end.
    if (noteClickIndex < times - 1) ++noteClickIndex;
}

void PeckerGameMain::DOClick(int index) {
    const int times = static_cast<int>(noteTimesList.size());
    if (times == 0) return;
    // onFrame moves the index past the end once the last window closes, so a late knock is still
    // judged against the last note.
    if (index >= times) index = times - 1;
    const float t = noteTimesList[static_cast<std::size_t>(index)];
    const bool inTime = t - intervalTime <= timer && timer <= t + intervalTime;
    if (inTime) ++noteClickRightCount;
    PlayWoodPeckerVoice();
    // The knock sounds either way; the round's count shows how many were in time.
    judgedAnswer(inTime, "knock " + std::to_string(clickPeckerCount) + (inTime ? " in time" : " out of time"));
    // The level ends on the knock that makes as many knocks as notes, right or wrong. Each knock
    // moves the index on until it reaches the last note, so by that knock it is there.
    if (index == times - 1 && clickPeckerCount == times) endLevel();
}

// isPassRound shuts out further frames and knocks, so ShowResult is started once per level;
// isPlayQVT also blocks TipReplay while the result is shown.
void PeckerGameMain::endLevel() {
    isPlayQVT = true;
    isClickBtn = false;
    isPassRound = true;
    startRoutine(ShowResult());
}

// Settles the level after half a second, which lets the last knock's picture and voice mark
// finish. The order matters: the checkpoint and the voice mark are found by the old
// playRoundCount, and the score must be in scoreList before GameIsCompleted averages it.
Routine PeckerGameMain::ShowResult() {
    co_await wait::seconds(0.5f);
    if (Node* c = clickImage.get()) c->setActive(false);
    SetVoiceImage(false);
    if (Node* r = rounds.get(); r && playRoundCount < static_cast<int>(r->childCount()))
        if (Node& mark = r->child(static_cast<std::size_t>(playRoundCount)); mark.childCount() > 0)
            mark.child(0).setActive(true);
    const int times = static_cast<int>(noteTimesList.size());
    const int percent = peckerLevelPercent(noteClickRightCount, times);
    if (curScoreText) curScoreText->setText(std::to_string(percent));
    if (curEatNumText) curEatNumText->setText(std::to_string(noteClickRightCount > 0 ? noteClickRightCount : 0));
    classUpLoad.correct = percent;
    scoreList.push_back(static_cast<float>(percent));
    endEatCount += noteClickRightCount;
    knocksInTime_ += std::max(noteClickRightCount, 0);
    // The run's notes and levels are added up even for a level without a right knock, since the
    // chance test needs the full counts.
    knocksAsked_ += times;
    ++knockLevels_;
    classUpLoad.clickPeckerTime = clickPeckerCount;
    classUpLoad.replayTipVoice = clickTipBtnCount;
    ++playRoundCount;
    // Only the last level decides the run; before that isReplay keeps the value set by
    // InitRoundData and is not read.
    if (playRoundCount >= static_cast<int>(peckerGameJsonData.qvtList.size())) isReplay = GameIsCompleted();
    levelDataList.push_back(classUpLoad);
    if (Node* t = tipButton.get()) t->setActive(false);
    if (Button* b = peckerButton.get()) b->setInteractable(false);
    if (Node* r = resultPage.get()) {
        // Opens the page to taps again, as the previous level's tap left the flag set.
        resultLeaving = false;
        r->transform().setLocalScale({0, 0, 0});
        r->setActive(true);
        tween::scale(*r, 1, 0.5f).ease(Ease::OutBack);
    }
}

// Returns true when the run was missed and should be played again, not when it was passed. It also
// fills in the end texts and keeps the best rounded average in correctUp for the report.
bool PeckerGameMain::GameIsCompleted() {
    if (scoreList.empty()) return true;
    const float average = std::accumulate(scoreList.begin(), scoreList.end(), 0.0f) / static_cast<float>(scoreList.size());
    const int rounded = static_cast<int>(roundHalfEven(average));
    correctUp = std::max(correctUp, rounded);
    if (endScoreText) endScoreText->setText(std::to_string(rounded));
    if (endEatNumText) endEatNumText->setText(std::to_string(endEatCount));
    return peckerFails(scoreList) || !runBeyondChance();
}

bool PeckerGameMain::runBeyondChance() const {
    return peckerBeyondChance(knocksInTime_, knocksAsked_, knockLevels_);
}

// Shrinks the result page, then starts the next level or closes the run. The check of
// resultLeaving matters because a second pass would skip a level or store the run twice.
void PeckerGameMain::ResultOnClick() {
    if (!isGaming || resultLeaving) return;
    Node* r = resultPage.get();
    if (!r) return;
    resultLeaving = true;
    Ref<Node> page(r);
    tween::scale(*r, 0, kSlide).ease(Ease::Linear).onComplete(bind(this, [this, page] {
        if (page) page->setActive(false);
        if (playRoundCount < static_cast<int>(peckerGameJsonData.qvtList.size())) {
            NextRounds();
            return;
        }
        // Stored once per finished run, so the report lists every attempt.
        playerDataList.push_back(levelDataList);
        LittleGameBase::SetBaseGameCtrlObj(true);
        if (!inMiniGame) {
            if (isReplay) {
                // The count stops one short of the limit: with a limit of 3 it goes 0, 1, 2 and
                // then stays at 2.
                if (replayCount + 1 != limitReplayCount) ++replayCount;
                ShowEndScorePanel(true);
            } else {
                if (AudioSource* s = audioSource.get(); s && resultClip) s->playOneShot(resultClip.get());
                ShowEndScorePanel(true);
            }
            return;
        }
        // Inside a mini game a missed run reports mode -1 with status 2, a passed one 0 for both.
        mode = isReplay ? -1 : 0;
        gameStatus = isReplay ? 2 : 0;
        ShowEndPanel();
    }));
}

void PeckerGameMain::ShowEndScorePanel(bool isShow) {
    // The host shows its own end screen: the panel stays hidden, and a shown one reports the play-through.
    if (Node* p = endScorePanel.get()) {
        p->setActive(false);
        for (std::size_t i = 0; i < p->childCount(); ++i) p->child(i).setActive(false);
    }
    if (isShow) {
        isGameEnd = true;
        LittleGameBase::SetBaseGameCtrlObj(false);
        OnResultCallback(isReplay ? 1 : 0, 0, 0, 0, 0, 0, "", "", -1, 3, endVerdict());
    }
    // Cleared whether shown or hidden, so the next run's average does not include these levels.
    // The verdict is not affected, as it reads levelDataList.
    scoreList.clear();
}

// Must be called before RePlayGame, which empties levelDataList and the knock counts it relies on.
GameVerdict PeckerGameMain::endVerdict() const {
    // The posted status of a missed play-through is 1, which is no time-out: the card says why it was missed.
    std::vector<int> shown;
    for (const PeckerGameUpLoadJson& level : levelDataList) shown.push_back(level.correct);
    return peckerVerdict(shown, runBeyondChance());
}

// Writes every stored attempt with its levels. The percentage is a fraction of the best average,
// so 85 becomes 0.85.
std::string PeckerGameMain::reportJson() const {
    JsonNode out = JsonNode::object();
    out.set("replayTimes", replayCount);
    out.set("percentage", static_cast<double>(correctUp) / 100.0);
    JsonNode plays = JsonNode::array();
    for (const auto& play : playerDataList) {
        JsonNode levels = JsonNode::array();
        for (const PeckerGameUpLoadJson& l : play) {
            JsonNode level = JsonNode::object();
            level.set("replayTipVoice", l.replayTipVoice);
            level.set("correct", l.correct);
            level.set("clickTimes", l.clickPeckerTime);
            levels.add(std::move(level));
        }
        JsonNode entry = JsonNode::object();
        entry.set("levelData", std::move(levels));
        plays.add(std::move(entry));
    }
    out.set("peckerPlayData", std::move(plays));
    return out.dump();
}

void PeckerGameMain::ShowEndPanel() {
    isGameEnd = true;
    LittleGameBase::SetBaseGameCtrlObj(false);
    // Built before the replay branch below clears playerDataList, or the report would hold no
    // attempts.
    const std::string json = reportJson();
    log("-----jsonDta------" + json);
    const int status = inMiniGame ? gameStatus : 0;
    if (!inMiniGame) gameStatus = 0;
    OnResultCallback(status, 0, 0, 0, 0, mode, json, "", -1, 3, endVerdict());
    // Outside a mini game, mode -1 asks for a fresh start: the stored attempts and the replay
    // count are dropped and a new run begins.
    if (!inMiniGame && mode == -1) {
        replayCount = endEatCount = 0;
        isGameEnd = false;
        playerDataList.clear();
        beginRun();
        RePlayGame();
    }
}

void PeckerGameMain::GamePlayAgainClick() {
    if (!isGaming) return;
    mode = -1;
    ShowEndPanel();
    ShowEndScorePanel(false);
}

void PeckerGameMain::PlayNextGameClick() {
    if (!isGaming) return;
    mode = 0;
    ShowEndScorePanel(false);
    if (AudioSource* s = audioSource.get()) s->stop();
    ShowEndPanel();
}

// Replays without sending a report. playerDataList and replayCount are kept, so a later report
// still includes the attempt just finished.
void PeckerGameMain::LevelEndReplayClick() {
    if (!isGaming) return;
    LittleGameBase::SetBaseGameCtrlObj(false);
    RePlayGame();
    ShowEndScorePanel(false);
}

// Returns to the first level. The level results and the knock counts are cleared together because
// the verdict combines them.
void PeckerGameMain::RePlayGame() {
    levelDataList.clear();
    knocksInTime_ = knocksAsked_ = knockLevels_ = 0;
    playRoundCount = 0;
    endEatCount = 0;
    NextRounds();
}

// Makes one mark per level after removing the old ones, so a second set-up does not add to them. A
// mark's first child is its "done" picture, hidden here and shown by ShowResult.
void PeckerGameMain::CreateTopGroups() {
    Node* r = rounds.get();
    if (!r) return;
    while (r->childCount() > 0) destroyNow(r->child(r->childCount() - 1));
    for (std::size_t i = 0; i < peckerGameJsonData.qvtList.size(); ++i) {
        // A mark that cannot be made is logged and the level stays playable.
        try {
            Node& mark = TemplateLibrary::global().instantiate("games/birds/pecker_checkpoint.lua", r);
            mark.setName("status" + std::to_string(i));
            mark.transform().setLocalScale({1, 1, 1});
            if (mark.childCount() > 0) mark.child(0).setActive(false);
        } catch (const std::exception& e) { logError(std::string("level mark: ") + e.what()); }
    }
}

void PeckerGameMain::SetVoiceImage(bool show) {
    if (voiceGOList.empty()) return;
    // Even levels use the first branch and odd ones the second. The second remainder covers a
    // scene with a single branch, where level 1 falls back to entry 0.
    if (Node* v = voiceGOList[static_cast<std::size_t>(playRoundCount % 2) % voiceGOList.size()].get()) v->setActive(show);
}

// ---- Pause.

std::vector<Node*> PeckerGameMain::sceneParts() const {
    // Pausing and resuming both go through this list, so a part whose movement is paused is also
    // the one set going again. Empty references are left out.
    std::vector<Node*> parts;
    for (const Ref<Node>& c : cloudList)
        if (c) parts.push_back(c.get());
    for (const Ref<Node>& n : {cloud, treeTrunk, treeRoot, branch, resultPage})
        if (n) parts.push_back(n.get());
    return parts;
}

void PeckerGameMain::PausePlayGame() {
    isGaming = false;
    for (Node* n : sceneParts()) tween::pause(*n);
    // If nothing is sounding, a reminder has already ended; clearing the flag keeps StartPlayGame
    // from resuming it.
    if (AudioSource* s = audioSource.get(); s && s->isPlaying()) s->pause();
    else isTipPlaying = false;
}

void PeckerGameMain::StartPlayGame() {
    isGaming = true;
    for (Node* n : sceneParts()) tween::play(*n);
    if (isTipPlaying)
        if (AudioSource* s = audioSource.get()) s->unPause();
}

} // namespace pellomar
