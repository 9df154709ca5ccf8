// The end of a piece: grading, the result panel and its buttons, and the reports to the host.
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "engines/score/game_score.h"
#include "games/sight_singing/mn_mode_sing_layer.h"
#include "games/sight_singing/mn_ms_result_panel.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/base/log.h"
#include "platform/render/graphic.h"
#include "platform/script/value.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

namespace {
/// A whole-piece attempt passes above this total.
constexpr float kWholePass = 59;
/// Tries a lesson gives a failed rhythm attempt before it is reported failed.
constexpr int kRhythmTries = 3;
/// At or under this total an attempt of segment practice sends the child back to the segments.
constexpr float kSegmentLow = 39;
} // namespace

bool MNModeSingLayer::teacherPlaying() const { return curPlayMode == PlayMode::TeacherDemo || isOpenTeacher; }

singrules::AttemptGrade MNModeSingLayer::gradeNow() const {
    singrules::AttemptCounts counts;
    if (const MusicalNotationGamePractice* p = practice.get()) {
        const GameScore& score = p->curGameScore();
        counts.involved = score.involveCount;
        for (int i = 0; i < 3 && i < score.statusExclusiveCountArr.count(); ++i)
            counts.inClasses += score.statusExclusiveCountArr[static_cast<std::size_t>(i)];
    }
    // Only beats heard right carry a timing: the engine reports an offset of 0 for a beat it did not hear at all.
    for (std::size_t part = 0; part < beatPitchResultDict.size(); ++part)
        for (auto [beat, offset] : beatPitchResultDict[part]) {
            auto status = beatStatusResultDict[part].find(beat);
            if (status != beatStatusResultDict[part].end() && status->second >= 1) counts.offsets.push_back(offset);
        }
    return singrules::gradeAttempt(counts);
}

void MNModeSingLayer::reportNumbers(int status, int score, int mode, const std::string& json,
                                    const std::string& live) {
    GameResult result(ResultChannel::Numbers);
    result.info.status = status;
    result.info.score = score;
    result.info.level = 0;
    result.info.passCut = 1;
    result.info.allCut = 1;
    result.info.mode = mode;
    result.info.jsonData = json;
    result.info.liveResultData = live;
    result.info.showIntegralTime = -1;
    result.info.integral = 0;
    report(std::move(result));
}

void MNModeSingLayer::onGameOver() {
    logInfo("GameOver");
    Pause();
    isGameEnd = true;
    if (isSection == 1 || isPlayAll) {
        if (!isPlayAll) curPlayMode = PlayMode::TeacherDemo;
        else if (teacherPlaying()) teachePlayTimeList.push_back(curPlayTime - teachePlayStartTime);
    }
    if (recorder.recording() || !recorder.current().id.empty()) encodeAudioWavToMp3();
    if (enableASR) stopRecordStream();
    if (recognizeMode == RecognizeMode::Rhythm) {
        judgeUnsung();
        const float share = gradeNow().pitch;
        const int curScore = practice ? static_cast<int>(practice->curGameScore().curScore) : 0;
        if (share >= bitPassPrecent) {
            reportNumbers(0, curScore, 2, "", "");
            return;
        }
        if (!isMiniGame && ++bitPlayTimes <= kRhythmTries) {
            PanelManager::Instance().ShowToast(1, "未达到过关要求，请再试一次！", &node(), 0);
            // The failed run is reported before the reset opens the next run, which reports on its own.
            reportNumbers(2, static_cast<int>(share * 100), -1, "", "");
            Reset();
            BranchPlay();
            return;
        }
        reportNumbers(2, curScore, 2, "", "");
        return;
    }
    if (teacherPlaying()) {
        if (isCurSection == 0) {
            Reset();
            Play();
            return;
        }
        isPlayAll = false;
        isSection = 1;
        isOpenTeacher = false;
        initSegment();
        if (MNMSResultPanel* panel = resultPanel.get()) panel->onInitSegmentCallBack = nullptr;
        setPointsInteractable(false);
        if (!OnReplayCallBack) OnReplayCallBack = bind(this, &MNModeSingLayer::ReplayCallBack);
        playTip(segmentTip, bind(this, [this] {
            if (OnReplayCallBack) OnReplayCallBack();
        }));
        return;
    }
    // What segment practice does after the panel is set before the wait for the syllables too: without it a piece
    // sung whole would leave its panel on no next step.
    if (isCurSection == 1) {
        OnReplayCallBack = bind(this, &MNModeSingLayer::ReplayCallBack);
        if (MNMSResultPanel* panel = resultPanel.get())
            panel->onDefaultCallBack = bind(this, &MNModeSingLayer::ReplayCallBack);
        OnShowPanelCountineCallBack = bind(this, &MNModeSingLayer::NextGame);
        bitPlayTimes = 0;
    }
    if (enableASR) {
        startRoutine(DealyDealASR(), "DealyDealASR");
        return;
    }
    if (!isMiniGame) {
        showResultPanel();
        return;
    }
    reportNumbers(2, practice ? static_cast<int>(practice->curGameScore().curScore) : 0, 2, "", "");
}

void MNModeSingLayer::judgeUnsung() {
    // An attempt is graded over every note it ran through: one that passed under the teacher's demo voice, or that
    // the engine never answered, was not sung, and a child who listened to the demo up to the last line and sang
    // only that would otherwise be graded on that line alone.
    if (MusicalNotationGamePractice* p = practice.get()) p->judgeUnanswered();
}

void MNModeSingLayer::showResultPanel() {
    MNMSResultPanel* panel = resultPanel.get();
    judgeUnsung();
    const singrules::AttemptGrade g = gradeNow();
    resultScore = g.total;
    // The panel shows the take's own grade: the running points, a host's counter and its pause wait under it.
    putPlayAway();
    if (Node* ctrl = baseGameCtrlObj.get()) {
        if (Node* play = ctrl->find("PlayImgae")) {
            play->setActive(true);
            if (Node* pause = play->find("PauseImgae")) pause->setActive(false);
            if (onSetStatusAction) onSetStatusAction(false);
        }
    }
    int status = 0;
    singrules::ReportExtras extras;
    if (isCurSection == 1) {
        if (panel) panel->isSection = 1;
        if (isSection == 0 || isWholeSection) {
            if (panel) {
                panel->onResetCallBack = bind(this, &MNModeSingLayer::Reset);
                panel->onInitSegmentCallBack = bind(this, &MNModeSingLayer::initSegment);
            }
            isSection = 1;
            if (g.total <= kSegmentLow) playTip(segmentTip);
        }
        SettingSubsectionState(false);
        if (g.total <= kSegmentLow && !isPlayAll) {
            if (Node* row = pointContentNode.get()) row->setActive(!pointImgArr.empty());
            if (isWholeSection) setPointsInteractable(false);
        } else if (isGameEnd) {
            isFirst = false;
            isPlayAll = true;
            if (panel) panel->onNextPlayCallBack = bind(this, &MNModeSingLayer::PassGameCallBack);
            playTip(passTip);
        }
        extras.resultArr = 0;
    } else {
        if (panel) panel->isSection = 0;
        status = g.total > kWholePass ? 0 : 1;
        extras.resultArr = status == 0 ? 1 : 0;
    }
    extras.isPlayAll = isPlayAll;
    extras.twoSegmentStandsrd = twoSegmentStandsrd;
    extras.touchSegment = touchSegment;
    extras.touchTeacher = touchTeacher;
    extras.gameType = gameType;
    extras.teachePlayTimeList = teachePlayTimeList;
    for (const auto& row : eachSegmentPercentageList) extras.segMentPercentage.emplace_back(row.begin(), row.end());
    const std::string json = singrules::reportJson(g, extras);
    ++bitPlayTimes;
    if (panel) {
        panel->recordTakeId = isWholeSection || isCurSection != 1 ? currentTakeId : std::string();
        panel->showPanel(g.pitch, g.pitch, g.rhythm, mp3FilePath, bitPlayTimes, eachSegmentPercentage, isWholeSection,
                         isPlayAll, 0, qvt_url, qvt_totaltime);
        isMoveMusicScore = true;
        if (MusicalNotationGameLayer* l = layer()) {
            if (l->node().parent() == staffHome.get()) {
                staffPlace.siblingIndex = l->node().siblingIndex();
                if (const auto* rt = RectTransform::of(l->node()))
                    staffPlace = {staffPlace.siblingIndex, rt->anchorMin(), rt->anchorMax(), rt->pivot(),
                                  rt->sizeDelta(), rt->anchoredPosition()};
                const Node* cursor = l->GetCursorNode();
                cursorHiddenBeforePanel = !cursor || !cursor->activeSelf();
            }
            panel->showStave(l->node(), combineFlag());
            // The panel shows what was sung, still: no cursor runs through it.
            l->hiddenCursorNode(true);
            // After a segment the panel's staff opens on that segment, where its colours are.
            const int s = GetCurSegmentIndex();
            if (!isWholeSection && s >= 0 && s < static_cast<int>(eachSegmentContentPosXArr.size()))
                l->setPlayTime(l->transport().timeAt(eachSegmentContentPosXArr[static_cast<std::size_t>(s)]));
        }
    }
    currentTakeId.clear();
    setEnableScroll(true);
    if (bitPlayTimes >= 3) bitPlayTimes = 0;
    reportNumbers(status, panel ? panel->score : static_cast<int>(g.total), -1, json, singrules::liveSummary(g));
    if (panel) {
        panel->onButtonClickCallback = bind(this, &MNModeSingLayer::onResultButton);
        panel->onPanelClosedCallback = bind(this, &MNModeSingLayer::onResultPanelClosed);
    }
}

void MNModeSingLayer::onResultButton(int buttonType, int score) {
    // What still plays stops first, so that a tip the next step starts is heard.
    AudioManager::Instance()->StopMp3();
    MNMSResultPanel* panel = resultPanel.get();
    if (panel) panel->playAllAction = nullptr;
    isMoveMusicScore = false;
    using B = MNMSResultPanel::ButtonType;
    // Leaving the game: the attempt was reported when the panel opened, so the host is only told to go on.
    auto leave = [this, score](int status) {
        if (nextCallBack) nextCallBack();
        else reportNumbers(status, score, 0, "", "");
    };
    const bool segments = isCurSection == 1;
    switch (static_cast<B>(buttonType)) {
    case B::GoNext:
        if (!segments) {
            leave(0);
        } else if (!isWholeSection) {
            if (OnPlayAllCallBack) OnPlayAllCallBack();
            if (OnNextGameCallBack) OnNextGameCallBack();
            if (panel) panel->onNextPlayCallBack = nullptr;
        } else if (isPlayAll) {
            leave(0);
        } else {
            InitFirstSegment();
            Reset();
            if (OnReplayCallBack) OnReplayCallBack();
        }
        break;
    case B::PlayAgain:
        if (segments) {
            const bool wasPlayAll = isPlayAll;
            InitFirstSegment();
            Reset();
            if (!wasPlayAll && OnReplayCallBack) OnReplayCallBack();
            else BranchPlay(false);
        } else {
            Reset();
            BranchPlay(false);
        }
        break;
    case B::Skip:
        if (!segments || isWholeSection) {
            leave(2);
        } else {
            if (curSegmentIndex + 1 >= static_cast<int>(segmentSectionNumsArr.size()) && OnPlayAllCallBack)
                OnPlayAllCallBack();
            if (OnNextGameCallBack) OnNextGameCallBack();
        }
        break;
    }
    if (segments && curPlayMode == PlayMode::TeacherDemo) {
        curPlayMode = PlayMode::Sing;
        enableAudioRecord = false;
        reseuAudioTrackSlient();
        setDemoSelected(true);
    }
}

void MNModeSingLayer::onResultPanelClosed() {
    isMoveMusicScore = false;
    bringPlayBack();
    if (Node* ctrl = baseGameCtrlObj.get()) ctrl->setActive(true);
    MusicalNotationGameLayer* l = layer();
    Node* home = staffHome.get();
    if (l && home && l->node().parent() != home) {
        // Back where it stood in its card: in front of the card's own paper, at its own size.
        l->node().setParent(home, false);
        if (staffPlace.siblingIndex >= 0) l->node().setSiblingIndex(staffPlace.siblingIndex);
        l->node().transform().setLocalScale({1, 1, 1});
        l->setShownScale(1);
        l->hiddenCursorNode(cursorHiddenBeforePanel);
        if (auto* rt = RectTransform::of(l->node())) {
            rt->setAnchors(staffPlace.anchorMin, staffPlace.anchorMax);
            rt->setPivot(staffPlace.pivot);
            rt->setSizeDelta(staffPlace.sizeDelta);
            rt->setAnchoredPosition(staffPlace.position);
        }
    }
    setEnableScroll(false);
}

void MNModeSingLayer::showResultDialog(int status) {
    if (teacherPlaying()) status = 2;
    struct Row {
        const char* text;
        const std::string* voice;
        const char* confirm;
    };
    const Row rows[] = {{"恭喜你成功完成该练习", &successAudio, "继续"},
                        {"啊啊哦,次数用完了哦", &runOutAudio, "跳过"},
                        {"本段示范演唱结束了", &demoAudio, "继续"},
                        {"全部分段练习未达到要求，继续进行分段练习吧", &allNotPassAudio, "继续"}};
    const Row row = status >= 0 && status < 4 ? rows[status] : Row{"", nullptr, "继续"};
    auto choose = scriptCallable(
        [alive = Ref<MNModeSingLayer>(this)](std::span<const Value> args) {
            PanelManager::Instance().ClosePanel("DialogPanel");
            if (!alive) return Value();
            const int index = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asNumber()) : 0;
            if (index == 2) {
                alive->RePlay();
                alive->Play();
            } else if (index == 1) {
                alive->NextGame();
                alive->Play();
            } else {
                alive->NextGame();
                alive->BranchPlay();
            }
            return Value();
        },
        "SightSingDialog");
    ValueList table{Value(status == 0 ? 1 : 2), Value(std::string("亲爱的同学\n") + row.text), Value(row.confirm),
                    Value("再来一次"), Value(choose)};
    if (row.voice && !row.voice->empty()) table.emplace_back(*row.voice);
    PanelManager::Instance().ShowPanel("DialogPanel", node().parent(), Value(std::move(table)));
}

} // namespace pellomar
