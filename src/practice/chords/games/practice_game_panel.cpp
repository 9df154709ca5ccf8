/*
 * Runs a round of a chord game around the diagram strip: sets up instrument, engine and texts,
 * counts in, keeps laps or a countdown, and turns the engine's answers into score and result.
 * Engine callbacks enter through static functions, which find the live panel through instance and
 * pass the answer to one of two OnAudioProcessCheckCall overloads: string states for the step
 * games, verdicts by chord index for the precision games. These update the strip's current diagram
 * and the totals in ScorePracticeData. Init must come first in a round, as it picks the callback
 * by game type and hands the strip its sequence.
 */
#include "practice/chords/games/practice_game_panel.h"

#include "core/events/event_manager.h"
#include "core/state/application_data.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/judged_answer.h"
#include "notation/chords/chord_node.h"
#include "platform/base/log.h"
#include "platform/device/profile.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/games/chord_game_rules.h"
#include "practice/chords/games/chord_scroll_view_mgr.h"
#include "practice/chords/kit/beat_event.h"
#include "practice/chords/kit/chord_listener.h"
#include "practice/chords/song/score_practice_hand_ctr.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"

#include <cmath>

namespace pellomar {

namespace {
using GameType = ScorePracticeData::ChordGameType;
ScorePracticeData& data() { return ScorePracticeData::Instance(); }
// Seconds of count-in before BeginGame.
constexpr float kCountIn = 4;
constexpr float kStripY = -50, kStripYWithHand = -150;
// Each lap mark takes 80 units of width, the last one 10 less, so 3 laps give a row of 230 by 40.
constexpr float kLapMarkStep = 80, kLapMarkHeight = 40;
constexpr const char* kCapo = "变调夹：";
constexpr std::size_t kSongGuitarStrings = 6, kSongUkuleleStrings = 4;
/// The strip's diagrams are drawn a little larger than their cards.
constexpr float kDiagramScale = 1.05f;
} // namespace

void PracticeGamePanel::describe(Type<PracticeGamePanel>& type) {
    using P = PracticeGamePanel;
    // These strings are what the template uses to fill the fields and call the two methods; they
    // are part of its format, not just labels.
    type.field("bgTrans", &P::bgTrans)
        .field("capoLb", &P::capoLb)
        .field("chordScrollViewMgr", &P::chordScrollViewMgr)
        .field("backbtn", &P::backbtn)
        .field("handCtr", &P::handCtr)
        .field("rankTemplate", &P::rankTemplate)
        .field("rankColor", &P::rankColor)
        .field("rankOverColor", &P::rankOverColor)
        .method("Show3DBtnClick", &P::Show3DBtnClick)
        .method("StopBgMusic", &P::StopBgMusic);
}

GameType PracticeGamePanel::type() const { return data().currentGameType; }

void PracticeGamePanel::onCreated() {
    // The static engine callbacks reach the panel only through this pointer.
    instance = this;
    InitPanel();
    SetRealNumlText();
}

void PracticeGamePanel::onDestroyed() {
    // Another panel may have taken over the pointer before this one goes, and its entry must be
    // left alone.
    if (instance.get() == this) instance = nullptr;
}

// Looks the child nodes up once by path. A path that finds nothing leaves its member null, which
// is why the uses further down test before touching one.
void PracticeGamePanel::InitPanel() {
    cutTimeTitleLb = node().find<Text>("cuttimepanel/title");
    cutTimeRuleLb = node().find<Text>("cuttimepanel/rule");
    cutTimeLb = node().find<Text>("cuttimepanel/cutTime");
    rankText = node().find<Text>("top/rankNumPn/Text");
    realNumlText = node().find<Text>("top/realNumlText");
    rankParentObj = node().find("top/rankNumPn/rankmask");
    rankParentTrans = node().find<RectTransform>("top/rankNumPn/rankmask");
    gameCutTimeText = node().find<Text>("top/GameCutTimePn/Text");
    cutTimePanel = node().find("cuttimepanel");
    show3DBtnObj = node().find("top/show3d");
}

// The visible count-in panel is itself the state. It matters in the step games, where the strip
// makes its first chord due during the count-in: answers heard by then must not score.
bool PracticeGamePanel::countingIn() const { return cutTimePanel && cutTimePanel->activeSelf(); }

// ---- starting a game ----

void PracticeGamePanel::Init(const BeatDic& rhythmDic) {
    stopRoutines();
    strums = {};
    ScorePracticeData& d = data();
    const PracticeData* song = d.practiceData.get();
    const int capo = song ? song->capo : 0;
    // The song's tuning names its instrument; the diagrams and the listener follow it.
    if (song && song->tuner_arr.size() == kSongGuitarStrings)
        ApplicationData::Instance().instrumentType(InstrumentType::guitar);
    else if (song && song->tuner_arr.size() == kSongUkuleleStrings)
        ApplicationData::Instance().instrumentType(InstrumentType::ukulele);
    initAudioWarp(song ? song->tuner_arr : std::vector<int>{}, capo, 0);
    initCallback();
    SetRealNumlText();
    if (backbtn)
        ClickListener::Get(*backbtn).onClickAction = bind(this, [this] {
            StopBgMusic();
            EventManager::Instance().Send(kBack, {});
        });
    lastRanktimes = 0;
    // The panel keeps its own copy, whose size the lap check in UpdateRank uses.
    beatDic = rhythmDic;
    if (capo > 0 && handCtr) handCtr->ShowCapo(capo);
    // Comes after ShowCapo, so the round starts in the layout without the hand.
    layoutWithoutHand();
    if (capoLb) {
        capoLb->node().setActive(capo >= 1);
        if (capo >= 1) capoLb->setText(kCapo + std::to_string(capo));
    }
    if (show3DBtnObj) {
        // Offered only where the screen has a hand to show.
        const bool hand = d.curRule.has3d == 1 && handCtr;
        show3DBtnObj->setActive(hand);
        if (hand)
            ClickListener::Get(*show3DBtnObj).onClickAction = bind(this, &PracticeGamePanel::Show3DBtnClick);
    }
    Node* timeBox = gameCutTimeText ? gameCutTimeText->node().parent() : nullptr;
    Node* lapBox = rankParentTrans ? rankParentTrans->node().parent() : nullptr;
    const ScorePracticeData::PassRule rule = d.curRule.firstPass();
    const std::string folder = dataFolder();
    switch (type()) {
    case GameType::SimpleTests:
        addAudioTrackName("");
        if (timeBox) timeBox->setActive(false);
        if (lapBox) lapBox->setActive(true);
        if (realNumlText) realNumlText->node().setActive(false);
        countInTexts();
        // Builds the lap marks and starts the lap clock, which runs through the count-in too.
        InitRankTime(rule.play_times);
        break;
    case GameType::TimeTrial:
        addAudioTrackName("");
        if (realNumlText) realNumlText->node().setActive(true);
        if (timeBox) timeBox->setActive(true);
        if (lapBox) lapBox->setActive(false);
        countInTexts();
        SetGameCutTime(rule.limit_time);
        break;
    case GameType::PrecisionRate:
        addAudioTrackName(folder + kSlowTrack);
        if (realNumlText) realNumlText->node().setActive(true);
        if (timeBox) timeBox->setActive(false);
        if (lapBox) lapBox->setActive(false);
        countInTexts();
        break;
    case GameType::AccordingToTheNameGuessChordsPrecisionRate:
        addAudioTrackName(folder + kFastTrack);
        countInTexts();
        break;
    case GameType::NULL_: break;
    }
    if (type() != GameType::AccordingToTheNameGuessChordsPrecisionRate && cutTimePanel) cutTimePanel->setActive(false);
    if (d.hasLoadTime == 1) {
        if (cutTimePanel) cutTimePanel->setActive(true);
        startRoutine(CutTimePanel(kCountIn));
    } else {
        BeginGame();
    }
    // Decides last whether the time box shows, over what the switch set for the game type.
    if (timeBox) timeBox->setActive(d.hasTime == 1);
    if (chordScrollViewMgr) {
        // Given before the strip's Init so that the diagrams drawn there already have this scale.
        chordScrollViewMgr->SetScaleItem(kDiagramScale);
        // A song without chords gives an empty sequence: the strip stays empty and nothing is due.
        chordScrollViewMgr->Init(&beatDic);
    }
}

void PracticeGamePanel::countInTexts() {
    const PracticeRule& rule = data().curRule;
    if (cutTimeTitleLb) cutTimeTitleLb->setText(rule.stepTitle);
    if (cutTimeRuleLb) cutTimeRuleLb->setText(rule.targetTitle);
}

void PracticeGamePanel::layoutWithoutHand() {
    if (bgTrans) bgTrans->setAnchorMax({1, 1});
    if (handCtr) handCtr->HideHand();
    if (chordScrollViewMgr)
        if (auto* r = chordScrollViewMgr->node().get<RectTransform>()) r->setAnchoredPosition({0, kStripY});
}

void PracticeGamePanel::initAudioWarp(const std::vector<int>& turnArr, int capo, int key) {
    ChordListener::setTuning(turnArr, capo, key);
}

// Chooses the kind of answer by game type, so the type must be set before Init. The step games
// hear the state of each string; the others get a verdict on a chord index. The lambdas capture
// nothing and go through the static functions, so an answer that arrives after the panel is gone
// finds instance null and is dropped.
void PracticeGamePanel::initCallback() {
    if (type() == GameType::SimpleTests || type() == GameType::TimeTrial)
        ChordListener::listen(detached([](Array<int> statusArr, Array<float> freArr, int status, int length, int valid) {
            audioCallBackWithValidLocal(std::move(statusArr), std::move(freArr), status, length, valid);
        }));
    else
        ChordListener::listenBeats(detached([](int status, int index, int end, int offset, int length, int collision) {
            audioCallBack(status, index, end, offset, length, collision);
        }));
}

void PracticeGamePanel::addAudioTrackName(const std::string& audioPath) {
    // The step games pass an empty path and so take the branch without a track, as does a song
    // whose file is absent.
    if (!audioPath.empty() && fileExists(audioPath)) {
        // Old tracks go first, so the round plays just the one added here.
        AudioProcess::clearAllTracks();
        AudioProcess::addAudioTrackFileName(audioPath, static_cast<int>(totalAudioTime), {});
        AudioProcess::setTrackStartTime(0, 0);
        AudioProcess::setPlayType(1);
        AudioProcess::enableES(1);
    } else {
        // No backing track: the game plays on without it.
        AudioProcess::stopAllTracks();
        AudioProcess::enableES(0);
    }
}

// Only the step games follow the flag with the engine's chord recognition. In the precision games
// it stays off for either value, since those are judged through beat events, and the call changes
// no more than isRecognize.
void PracticeGamePanel::setRecgnize(bool bReg) {
    isRecognize = bReg;
    switch (type()) {
    case GameType::SimpleTests:
    case GameType::TimeTrial:
        if (bReg) {
            AudioProcess::enableChordCal(1);
            AudioProcess::setRecognizeType(0);
        } else {
            AudioProcess::enableChordCal(0);
        }
        break;
    case GameType::PrecisionRate:
    case GameType::AccordingToTheNameGuessChordsPrecisionRate: AudioProcess::enableChordCal(0); break;
    case GameType::NULL_: break;
    }
}

void PracticeGamePanel::freeAudioProcess() {
    // initAudioProcessOver pairs this with initAudioProcess: a second free, or a second start,
    // does nothing.
    if (!initAudioProcessOver) return;
    ChordListener::freeEngine();
    initAudioProcessOver = false;
}

void PracticeGamePanel::initAudioProcess() {
    if (initAudioProcessOver) return;
    ChordListener::startEngine(ChordEngineUse::SongPath);
    const PracticeData* song = data().practiceData.get();
    ChordListener::setTuning(song ? song->tuner_arr : std::vector<int>{}, song ? song->capo : 0, 0);
    initAudioProcessOver = true;
}

// Tells the listener which frets to expect and keeps its answer, which later frames pass to the
// diagram as the values to compare with. The strip calls this each time a chord becomes due, so
// curChordFreArr belongs to that chord.
std::vector<float> PracticeGamePanel::setChordFret(const std::vector<int>& fretArr) {
    curChordFreArr = ChordListener::expectChord(fretArr, ApplicationData::Instance().instrumentType() == InstrumentType::ukulele);
    return curChordFreArr;
}

void PracticeGamePanel::SendBeatEvent(ChordNode& beatRender, int index, float beatTime) {
    const PracticeData* song = data().practiceData.get();
    // The namespace is spelled out because inside the class the bare name means this method, which
    // would hide the free function.
    pellomar::SendBeatEvent(beatRender.fretArr, index, beatTime, song ? song->tuner_arr : std::vector<int>{},
                            song ? song->capo : 0);
}

void PracticeGamePanel::StopBgMusic() { AudioProcess::stopAllTracks(); }

// ---- the engine's answers ----

void PracticeGamePanel::audioCallBackWithValidLocal(Array<int> statusArr, Array<float> freArr, int status, int,
                                                    int validStatus) {
    // Null arrays are turned into empty vectors, so the method behind this need not handle null.
    if (PracticeGamePanel* panel = instance.get())
        panel->OnAudioProcessCheckCall(statusArr ? statusArr.vector() : std::vector<int>{},
                                       freArr ? freArr.vector() : std::vector<float>{}, status, 0, validStatus);
}

void PracticeGamePanel::audioCallBack(int status, int index, int, int, int, int) {
    if (PracticeGamePanel* panel = instance.get()) panel->OnAudioProcessCheckCall(status, index);
}

// Takes raw frames and passes on only the first of them. A null pointer, a length of 0 or less, or
// an empty conversion is ignored.
void PracticeGamePanel::audioCallBackWithValid1(const void* toneDataArrPtr, int length) {
    if (!toneDataArrPtr || length <= 0) return;
    const Array<ToneData> frames = AudioProcess::convertToneDataArr(toneDataArrPtr, length);
    if (frames.empty()) return;
    const ToneData& f = frames[0];
    audioCallBackWithValidLocal(f.chord_statusArr, f.chord_freArr, f.chord_status, 0, f.chord_validStatus);
}

// Scores the chord named by the strip's checkChordName. Call it before MoveNext, since the end of
// the next slide replaces that name.
void PracticeGamePanel::countRight() {
    ChordScrollViewMgr* strip = chordScrollViewMgr.get();
    if (!strip) return;
    data().AddToResultChord(strip->checkChordName, true);
    SetRealNumlText();
}

// Handles one frame of the step games, and only while a chord is due. A status of 1 takes the
// chord and moves on; any other status just updates the bars of the current diagram.
void PracticeGamePanel::OnAudioProcessCheckCall(const std::vector<int>& statusArr, const std::vector<float>& freArr,
                                                int status, int, int validStatus) {
    ChordScrollViewMgr* strip = chordScrollViewMgr.get();
    if (!strip || !strip->isCheckIng) return;
    if (type() != GameType::SimpleTests && type() != GameType::TimeTrial) return;
    // What a strum came to, once it is settled: the chord taken, or the strings shown wrong as it died away.
    const std::string chord = "chord " + strip->checkChordName;
    // The result is empty until a strum is settled, so most frames report nothing. Frames during
    // the count-in are not fed in at all.
    if (!countingIn())
        if (auto right = strums.frame(validStatus == 0, status == 1))
            judgedAnswerShown(*right, chord,
                              *right ? "every string's bar rises" : "the bars of the strings not heard stay low");
    if (status == 1) {
        if (countingIn()) return;
        countRight();
        if (strip->curCheckNode)
            strip->curCheckNode->updateChordStatus(1, statusArr, freArr, curChordFreArr, validStatus, true);
        // MoveNext comes before UpdateRank because it is what raises currentTimes when a lap is
        // complete. With 3 chords and 2 laps, the sixth right answer brings the count from 1 to 2,
        // and UpdateRank then finds the game finished and stops the slide that has just begun.
        strip->MoveNext();
        UpdateRank(data().currentTimes, data().curRule.firstPass().play_times);
        // Nothing is due while the strip slides, so the same strum still ringing cannot score
        // twice; the end of the slide sets the flag again.
        strip->isCheckIng = false;
        return;
    }
    if (strip->curCheckNode)
        strip->curCheckNode->updateChordStatus(status, statusArr, freArr, curChordFreArr, validStatus, false);
}

// Handles a verdict on a chord index in the precision games. A right answer counts once per index
// however often it is reported, because realBeatDic remembers it; a repeat only marks the diagram
// again. The strip reads the same set to decide which diagrams were missed.
void PracticeGamePanel::OnAudioProcessCheckCall(int status, int index) {
    ChordScrollViewMgr* strip = chordScrollViewMgr.get();
    if (!strip) return;
    const int at = strip->currentCheckIndex;
    // A verdict that comes once its diagram has left the line is about that diagram, never the one now judged.
    if (index != at) return;
    const std::string chord = "chord " + std::to_string(at + 1);
    if (status >= 1) {
        if (!strip->realBeatDic.count(at)) {
            countRight();
            strip->realBeatDic.insert(at);
            judgedAnswerShown(true, chord, "the diagram is marked right");
        }
        if (strip->curCheckNode) strip->curCheckNode->updateChordStatus(1);
    } else {
        // While a diagram is inside the window a "no" changes nothing.
        if (strip->auCheckStatus != 0) return;
        if (strip->curCheckNode) strip->curCheckNode->updateChordStatus(0);
        SetRealNumlText();
        strip->recordMissed(at);
    }
    strip->isCheckIng = false;
    CheckResult();
}

// ---- laps, the clock, the count-in ----

void PracticeGamePanel::InitRankTime(int totalRankNum) {
    if (rankText) rankText->setText(chordgames::lapText(0, totalRankNum));
    // Marks left from an earlier round are removed first; otherwise UpdateRank, which colours
    // children from the front, would colour the old ones.
    ClearRank();
    if (rankTemplate && rankParentTrans)
        for (int i = 0; i < totalRankNum; ++i) {
            Node& mark = clone(*rankTemplate, &rankParentTrans->node(), false);
            mark.setName("rank" + std::to_string(i));
            mark.setActive(true);
            if (auto* g = mark.get<Graphic>()) g->setColor(rankColor);
        }
    if (rankParentTrans)
        rankParentTrans->setSizeDelta({static_cast<float>(totalRankNum) * kLapMarkStep - 10, kLapMarkHeight});
    // Set before the routine starts, because a value of -1 left by a finished round would end its
    // loop at once.
    currentRankTime = 0;
    startRoutine(CutTimePanelRank());
}

void PracticeGamePanel::ClearRank() {
    if (!rankParentTrans) return;
    for (auto& child : rankParentTrans->node().children()) ::pellomar::destroy(*child);
}

// Adds up the time spent on the current lap in currentRankTime. Any negative value is the signal
// to stop; UpdateRank and CheckResult set -1 for that.
Routine PracticeGamePanel::CutTimePanelRank() {
    while (currentRankTime >= 0) {
        co_await wait::endOfFrame();
        // The value can turn negative during the wait. Without this second test a frame of a
        // second or more would lift -1 back to 0 or above and the clock would run on.
        if (currentRankTime < 0) break;
        currentRankTime += Time::delta();
    }
}

// Called after each right answer, with the laps finished so far. Comparing with lastRanktimes lets
// the lap be judged only when that number has changed; the marks and the text are redrawn each
// time.
void PracticeGamePanel::UpdateRank(int currentRankNum, int totalRankNum) {
    ScorePracticeData& d = data();
    const int playTimes = d.curRule.firstPass().play_times;
    if (currentRankNum != lastRanktimes && type() == GameType::SimpleTests) {
        if (chordgames::lapPassesEarly(currentRankTime, static_cast<int>(beatDic.size()), d.currentTimes, playTimes)) {
            currentRankTime = -1;
            d.success = true;
            if (chordScrollViewMgr) chordScrollViewMgr->endChecking();
            EventManager::Instance().Send(kShowResult, {});
        } else {
            // After the last lap the clock stops; after an earlier one it starts again from 0 for
            // the next lap.
            currentRankTime = d.currentTimes == playTimes ? -1 : 0;
        }
    }
    lastRanktimes = currentRankNum;
    if (rankParentTrans) {
        int i = 0;
        for (auto& child : rankParentTrans->node().children())
            if (i++ < currentRankNum)
                if (auto* g = child->get<Graphic>()) g->setColor(rankOverColor);
    }
    CheckResult();
    if (rankText) rankText->setText(chordgames::lapText(currentRankNum, totalRankNum));
}

// Ends SimpleTests as passed once the laps played equal the laps asked for. Other game types
// return at once: TimeTrial ends in GameCutTime and the precision games end at the far end of the
// strip.
void PracticeGamePanel::CheckResult() {
    ScorePracticeData& d = data();
    if (type() != GameType::SimpleTests || d.currentTimes != d.curRule.firstPass().play_times) return;
    d.success = true;
    // The strip is stopped before the result is sent, so no further chord becomes due under it.
    if (chordScrollViewMgr) chordScrollViewMgr->endChecking();
    currentRankTime = -1;
    EventManager::Instance().Send(kShowResult, {});
    layoutWithoutHand();
    if (show3DBtnObj) show3DBtnObj->setActive(false);
}

void PracticeGamePanel::SetGameCutTime(int currsTime) {
    if (gameCutTimeText) gameCutTimeText->setText(chordgames::minutesSeconds(currsTime));
}

void PracticeGamePanel::BeginCutTime(float totalTime) { startRoutine(GameCutTime(totalTime)); }

// Counts the time trial down and ends it. The text is rewritten only when the whole second
// changes. The loop leaves as soon as the time drops below 0, so no negative number is shown and
// the closing 0 is set after it.
Routine PracticeGamePanel::GameCutTime(float totaltime) {
    currTime = totaltime;
    int shown = static_cast<int>(std::floor(totaltime));
    SetGameCutTime(shown);
    while (currTime >= 0) {
        co_await wait::endOfFrame();
        if (static_cast<int>(std::floor(currTime)) != shown) {
            shown = static_cast<int>(std::floor(currTime));
            SetGameCutTime(shown);
        }
        currTime -= Time::delta();
    }
    SetGameCutTime(0);
    ScorePracticeData& d = data();
    if (chordScrollViewMgr) chordScrollViewMgr->endChecking();
    // Reaching the number is enough: with 30 asked for, 30 right chords pass and 29 do not.
    d.success = d.totalRealChord >= d.curRule.firstPass().right_number;
    EventManager::Instance().Send(kShowResult, {});
    layoutWithoutHand();
    if (show3DBtnObj) show3DBtnObj->setActive(false);
}

// Shows the count-in, then starts the game. From 4 the time drops below 4 after the first frame,
// so the 4 is seen only briefly, while 3, 2, 1 and 0 each stay for about a second.
Routine PracticeGamePanel::CutTimePanel(float totaltime) {
    int shown = static_cast<int>(std::floor(totaltime));
    if (cutTimeLb) cutTimeLb->setText(std::to_string(shown));
    while (shown >= 0) {
        co_await wait::endOfFrame();
        if (static_cast<int>(std::floor(totaltime)) != shown) {
            shown = static_cast<int>(std::floor(totaltime));
            // A floor of -1 means the time has run out; leaving here keeps "-1" off the screen.
            if (shown == -1) break;
            if (cutTimeLb) cutTimeLb->setText(std::to_string(shown));
        }
        totaltime -= Time::delta();
    }
    if (cutTimeLb) cutTimeLb->setText("0");
    // Hidden before the game begins, because countingIn goes by this panel and would otherwise
    // keep rejecting answers.
    if (cutTimePanel) cutTimePanel->setActive(false);
    BeginGame();
    if (OnPrecticeCutTimeOver) OnPrecticeCutTimeOver();
}

// Starts what the game type needs to run. SimpleTests needs nothing here: its lap clock was
// started by InitRankTime and its first chord by the strip's Init. The time trial gets its
// countdown.
void PracticeGamePanel::BeginGame() {
    StopBgMusic();
    switch (type()) {
    case GameType::SimpleTests: break;
    case GameType::TimeTrial: BeginCutTime(static_cast<float>(data().curRule.firstPass().limit_time)); break;
    case GameType::PrecisionRate:
    case GameType::AccordingToTheNameGuessChordsPrecisionRate:
        // Strip and track are started back to back because neither follows the other afterwards:
        // the strip works out its place from elapsed time, not from the track's position.
        if (chordScrollViewMgr) chordScrollViewMgr->StartScrollView();
        AudioProcess::playAllTracks();
        break;
    case GameType::NULL_: break;
    }
}

void PracticeGamePanel::SetRealNumlText() {
    if (realNumlText) realNumlText->setText(std::to_string(data().totalRealChord));
}

// Switches between two layouts, going by whether the hand is shown now. With the hand, the
// background's top anchor drops to half the height and the strip moves from -50 to -150; without
// it both go back.
void PracticeGamePanel::Show3DBtnClick() {
    RectTransform* strip = chordScrollViewMgr ? chordScrollViewMgr->node().get<RectTransform>() : nullptr;
    if (handCtr && handCtr->handShown()) {
        if (bgTrans) bgTrans->setAnchorMax({1, 1});
        if (strip) strip->setAnchoredPosition({0, kStripY});
        handCtr->HideHand();
    } else {
        if (bgTrans) bgTrans->setAnchorMax({1, 0.5f});
        if (strip) strip->setAnchoredPosition({0, kStripYWithHand});
        if (handCtr) handCtr->ShowHand();
    }
}

void PracticeGamePanel::onFrame() {
    // The desk's key: the due chord counts as played, as a chord heard would.
    if (!device().keyboard || !Input::keyDown("c")) return;
    ChordScrollViewMgr* strip = chordScrollViewMgr.get();
    if (!strip || !strip->isCheckIng || countingIn()) return;
    if (type() != GameType::SimpleTests && type() != GameType::TimeTrial) return;
    // The order is that of a heard chord: score while checkChordName is still current, move on so
    // a finished lap is counted, then let UpdateRank read the count.
    countRight();
    if (strip->curCheckNode) setChordFret(strip->curCheckNode->fretArr);
    strip->MoveNext();
    UpdateRank(data().currentTimes, data().curRule.firstPass().play_times);
    strip->isCheckIng = false;
}

} // namespace pellomar
