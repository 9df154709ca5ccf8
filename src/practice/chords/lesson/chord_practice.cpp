/*
 * Runs a chord practice either as a screen of its own or inside a lesson, told apart by
 * `inBranchTimeLine`. `onCreated` gathers the child nodes and `onFirstFrame` wires them; the
 * screen of its own then starts from `practiceData`, while a lesson brings the practice up with
 * `Show` and puts it away with `Hidden`. The chord scroll does the playing and reports through
 * `onChordData`, `onGetScore` and `onPlayEnd`. `playedTimes` and `needPracticeTimes` carry the
 * progress, and `onPlayEnd` decides from them when the result panel opens.
 */
#include "practice/chords/lesson/chord_practice.h"

#include "bridge/api/result_outbox.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "lesson/model/live_class_records.h"
#include "lesson/timeline/bit_parse.h"
#include "utils/log/log.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/chord_listener.h"
#include "practice/chords/kit/chord_row.h"
#include "practice/chords/kit/result_widgets.h"
#include "practice/chords/lesson/chord_practice_setting.h"
#include "platform/script/template.h"
#include "ui/controls/progress.h"
#include "ui/input/listeners.h"
#include "utils/engine/template_copy.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

using namespace ZIR;

namespace {
constexpr const char* kTag = "ChordPractice";
Text* textAt(Node& root, const char* path) {
    Node* n = root.find(path);
    return n ? n->get<Text>() : nullptr;
}
} // namespace

void ChordPractice::describe(Type<ChordPractice>& type) {
    type.method("OnPlayAgainClick", &ChordPractice::OnPlayAgainClick)
        .method("OnPlayNextClick", &ChordPractice::OnPlayNextClick)
        .method("OnPlayButtonClick", &ChordPractice::OnPlayButtonClick)
        .method("onBackClick", &ChordPractice::onBackClick);
}

ChordPractice* ChordPractice::Create(Node* parent) {
    ChordPractice* p = inactiveCopyOf<ChordPractice>(ChordNode::templateFile(kTemplate), kTag, "和弦练习", parent);
    // The flag has to be set before `onCreated` and `onFirstFrame` run: the first would otherwise
    // turn the screen and the second would start the standalone practice.
    if (p) p->inBranchTimeLine = true;
    return p;
}

// Reads the material at `index` and accepts it only if it converts to a chord group; otherwise it
// returns false and keeps the earlier data. `onFirstFrame` reads `practiceData` once, so a
// standalone screen needs this call before then.
bool ChordPractice::SetPracticeData(const std::string& jsonData, int index) {
    const JsonNode material = JsonNode::parse(jsonData)["data"]["materials"][index];
    ResourceType type = ResourceType_Null;
    ResourceData data = BITParse::ConvertAPIResourceData(material, material["lesson_id"].asString(), type);
    auto* group = std::get_if<ChordGroupData>(&data);
    if (!group) return false;
    practiceData = *group;
    return true;
}

void ChordPractice::onCreated() {
    // On its own the practice is laid out for landscape; in a lesson the player already lies that way.
    if (!inBranchTimeLine) landscape.turn();
    // Children are looked up by path, and a missing one leaves its reference empty. That is why
    // the later methods test a reference before they use it.
    Node& root = node();
    if (Node* bar = root.find("DivProgressBar")) progressBar.reset(bar->get<DivProgressBar>());
    currentValueText.reset(textAt(root, "ProgressTextArea/CurrentValueText"));
    totalValueText.reset(textAt(root, "ProgressTextArea/TotalValueText"));
    if (Node* scroll = root.find("ChordScrollFull")) chordScroll.reset(scroll->get<ChordScrollFull>());
    actionBar.reset(root.find("ActionBar"));
    resultPanel.reset(root.find("resultPanel"));
    againButton.reset(root.find("resultPanel/againButton"));
    nextButton.reset(root.find("resultPanel/nextButton"));
    nextLabel.reset(textAt(root, "resultPanel/nextButton/label"));
    if (nextButton) countdown.reset(nextButton->get<NextCountdown>());
    // Running out of time takes the same path as pressing the next button.
    if (countdown) countdown->onDone.add(bind(this, &ChordPractice::OnPlayNextClick));
    handImage.reset(root.find("handImage"));
    capoText.reset(textAt(root, "CapoText"));
    for (const char* hidden : {"playButton", "cursorNode"})
        if (Node* n = root.find(hidden)) n->setActive(false);
    if (resultPanel) resultPanel->setActive(false);
    if (actionBar) actionBar->setActive(false);
    if (chordScroll) {
        chordScroll->gameMode = ChordGameMode::Practice;
        chordScroll->setChordDataCallback(bind(this, &ChordPractice::onChordData));
    }
}

// Does nothing unless `onCreated` really turned the screen, so a lesson's orientation is left
// alone.
void ChordPractice::onDestroyed() { landscape.back(); }

void ChordPractice::onFirstFrame() {
    if (actionBar) {
        if (Node* back = actionBar->find("Back"))
            EventTriggerListener::Get(*back).onClick = bind(this, [this](Node&, PointerEvent&) { onBackClick(); });
        if (Node* tuner = actionBar->find("Tuner"))
            EventTriggerListener::Get(*tuner).onClick = bind(this, [this](Node&, PointerEvent&) { onTunerClick(); });
        if (Node* setting = actionBar->find("Setting"))
            EventTriggerListener::Get(*setting).onClick = bind(this, [this](Node&, PointerEvent&) { onSettingClick(); });
    }
    if (chordScroll) {
        chordScroll->onGetScoreCallback = bind(this, &ChordPractice::onGetScore);
        chordScroll->onPlayEndCallback = bind(this, &ChordPractice::onPlayEnd);
    }
    // In a lesson the chords, the tuning and the start come from `Show`, so only the buttons and
    // callbacks are wired here.
    if (inBranchTimeLine) return;
    // The screen of its own plays the chords it was handed, or the packaged sample.
    if (practiceData.chordInforArr.empty())
        if (auto text = readTextFile(packagedFile(kSampleMaterials))) SetPracticeData(*text, 0);
    // The standalone screen starts the listening engine itself and frees it again in
    // `onBackClick`; in a lesson this class does neither.
    ChordListener::startEngine(ChordEngineUse::ChordJudging);
    if (actionBar) actionBar->setActive(true);
    readChords(practiceData);
    showCapoHint(false);
    if (chordScroll) chordScroll->initAudioWarp(turnArr, capo, key);
    addChords(instrument_type, practiceData.chordInforArr);
    needPracticeTimes = kStandAloneTimes;
    playedTimes = 0;
    setProgress(0, needPracticeTimes);
    // The row has been filled by `addChords` above before the game restarts on it, and recognition
    // is switched on only after that restart.
    if (chordScroll) {
        chordScroll->RestartGame();
        chordScroll->setRecognizeEnable(true);
        chordScroll->isGameRunning = true;
    }
}

// Takes over the tuning, instrument, capo and key that `initAudioWarp` and `addChords` are given
// next, so it has to run before them. An empty tuning falls back to the default one.
void ChordPractice::readChords(const ChordGroupData& d) {
    turnArr = d.tunerInfo.values.empty() ? kDefaultChordTuning : d.tunerInfo.values;
    instrument_type = d.type;
    capo = d.capo;
    // The key is cut towards zero: 1.9 becomes 1 and -1.5 becomes -1.
    key = static_cast<int>(std::trunc(d.addKey));
}

// A capo below 1 empties the hint; `hideWhenNone` also switches its node off, which the lesson
// asks for and the standalone screen does not.
void ChordPractice::showCapoHint(bool hideWhenNone) {
    if (!capoText) return;
    if (capo < 1) {
        capoText->setText("");
        if (hideWhenNone) capoText->node().setActive(false);
        return;
    }
    capoText->node().setActive(true);
    capoText->setText("请将你的变调夹夹到第" + std::to_string(capo) + "品");
}

void ChordPractice::Show(Node& parent, const BITResourcePtr& bitResource, BITShowMode) {
    inBranchTimeLine = true;
    node().setParent(&parent, false);
    node().setActive(true);
    const ChordGroupData empty;
    const ChordGroupData* d = bitResource ? bitResource->dataAs<ChordGroupData>() : nullptr;
    // No resource, or one that is not a chord group, is treated as an empty group with its default
    // settings.
    readChords(d ? *d : empty);
    showCapoHint(true);
    if (chordScroll) {
        chordScroll->inBranchTimeline = true;
        chordScroll->initAudioWarp(turnArr, capo, key);
        chordScroll->RestartGame();
    }
    // Showing the same resource again restarts the scroll above but keeps the row and the laps
    // already played. A resource with another id, or none, goes on to rebuild the row and count
    // from 0.
    if (_curBITResource && bitResource && _curBITResource->id == bitResource->id) return;
    _curBITResource = bitResource;
    addChords(instrument_type, d ? d->chordInforArr : std::vector<ChordInfor>{});
    playedTimes = 0;
    // The needed laps are not reset here, so a number set earlier through `setPracticeRuleArr`
    // still holds for the new chords.
    setProgress(0, needPracticeTimes);
}

void ChordPractice::Hidden() {
    // A practice that is already hidden is left alone, so repeated calls do not touch the lights
    // or recognition again.
    if (!node().activeSelf()) return;
    ChordRow::lightsOff();
    node().setActive(false);
    if (chordScroll) chordScroll->setRecognizeEnable(false);
    // A count-down left running could still raise `onDone` and move the lesson on after the
    // practice was put away.
    if (countdown) countdown->stop();
}

// This and the next three methods are timeline calls that the practice does not act on; they just
// log that it takes no such events.
void ChordPractice::BITPlay(const BITEvent&, int, bool, float) { Log::E(kTag, "和弦练习不接受时间轴事件 BITPlay", false); }
void ChordPractice::onClose() { Log::E(kTag, "和弦练习不接受时间轴事件 onClose", false); }
void ChordPractice::registerRemoveCallback(Node*, onResRemoveCallBack) {
    Log::E(kTag, "和弦练习不接受时间轴事件 registerRemoveCallback", false);
}
void ChordPractice::registerOpreateCallback(Node*, ItemOperate*, onResRemoveCallBack, onRecognizeClickCallback) {
    Log::E(kTag, "和弦练习不接受时间轴事件 registerOpreateCallback", false);
}

void ChordPractice::setRecognizeEnable(bool flag) {
    if (chordScroll) chordScroll->setRecognizeEnable(flag);
}

// The second entry is the number of laps needed; a list without one changes nothing. Laps already
// played are kept, so 1 of 3 becomes 1 of 5 for a rule of 5.
void ChordPractice::setPracticeRuleArr(const std::vector<int>& ruleArr) {
    if (ruleArr.size() < 2) return;
    needPracticeTimes = ruleArr[1];
    setProgress(playedTimes, needPracticeTimes);
}

void ChordPractice::setBranchCallbacks(Callback<void()> onSuccess, Callback<void()> onNext, OnBranchBackCallBack) {
    successCallback = std::move(onSuccess);
    playNextCallback = std::move(onNext);
}

void ChordPractice::setProgress(int current, int total) {
    if (progressBar) progressBar->setProgress(static_cast<float>(current), static_cast<float>(total));
    if (currentValueText) currentValueText->setText(std::to_string(current));
    if (totalValueText) totalValueText->setText("/" + std::to_string(total));
}

void ChordPractice::setChordData(const PracticeChordData& data) {
    // A negative `time` leaves both counts as they are, even if `needTime` is given; a negative
    // `needTime` keeps the current goal. The chord's status goes to the scroll in either case.
    if (data.time >= 0) {
        playedTimes = data.time;
        if (data.needTime >= 0) needPracticeTimes = data.needTime;
    }
    setProgress(playedTimes, needPracticeTimes);
    if (chordScroll) chordScroll->setChordData(data.index, data.status, data.statusArr, data.freArr);
}

void ChordPractice::addChords(int type, const std::vector<ChordInfor>& chordArr) {
    chordInderArr = chordArr;
    if (chordScroll) chordScroll->addChords(type, chordArr);
}

void ChordPractice::onChordData(int status, std::vector<int> statusArr, std::vector<float> freArr, int validStatus,
                                int index) {
    // Passes the scroll's judgement of a chord on to the outside, with the chord's name and the
    // lap counts added. Without a live listener nothing is looked up or sent.
    if (!chordDataCallback.live() || !chordScroll) return;
    chordDataCallback(*this, status, std::move(statusArr), std::move(freArr), validStatus, index,
                      chordScroll->getChordName(index), playedTimes, needPracticeTimes, 1);
}

// The chords and the hand give way to the result panel and come back with false, so both ways out
// of the panel have to call this.
void ChordPractice::showResult(bool shown) {
    if (chordScroll) chordScroll->node().setActive(!shown);
    if (resultPanel) resultPanel->setActive(shown);
    if (handImage) handImage->setActive(!shown);
}

// In Practice mode an end is one lap, and the result opens once `lapsPassed` accepts the count;
// until then a tip asks for another round. In the other mode `playedTimes` holds what `onGetScore`
// counted, and a single end finishes the practice.
void ChordPractice::onPlayEnd() {
    if (!chordScroll) return;
    bool passed = false;
    if (chordScroll->gameMode == ChordGameMode::Practice) {
        ++playedTimes;
        setProgress(playedTimes, needPracticeTimes);
        if (lapsPassed(playedTimes, needPracticeTimes)) {
            passed = true;
            // Reset after the progress was drawn, so the bar keeps the finished count behind the
            // panel while a replay starts from 0.
            playedTimes = 0;
            if (successCallback.live()) successCallback();
            // A lock from the settings hides the Back button; passing brings it back.
            if (locked && actionBar)
                if (Node* back = actionBar->find("Back")) back->setActive(true);
            chordScroll->isGamePlayEnd = true;
            chordScroll->setRecognizeEnable(false);
            showResult(true);
            // Only a lesson with `inLiveMode` other than 1 goes on by itself. Otherwise the next
            // button is hidden and the again button moves to x = 0, keeping its height.
            const bool autoNext = inBranchTimeLine && inLiveMode != 1;
            if (nextButton) nextButton->setActive(autoNext);
            if (autoNext && countdown) countdown->start(kNextSeconds, "往下学 (", ")");
            if (!autoNext && againButton)
                if (auto* rt = RectTransform::of(*againButton)) rt->setAnchoredPosition({0, rt->anchoredPosition().y});
        } else {
            Tipsmanager::Instance().ShowTips(TipType::none, &node(), "再来一遍");
        }
    } else {
        Tipsmanager::Instance().ShowTips(TipType::none, &node(), "弹对" + std::to_string(playedTimes) + "个");
        // The tip above needs the count, so it is cleared only afterwards.
        playedTimes = 0;
        passed = true;
        if (successCallback.live()) successCallback();
        chordScroll->setRecognizeEnable(false);
        showResult(true);
    }
    // Inside a lesson the pass is told through `successCallback` alone.
    if (!inBranchTimeLine && passed) postPass();
}

void ChordPractice::postPass() {
    const std::string practiceId = ZqSceneManager::GetParams("practiceId", "");
    // The id is part of the request's path, so a screen opened without one sends nothing.
    if (practiceId.empty()) return;
    const ApiParams params = {{"score", "0"}, {"is_pass", "1"}, {"lesson_id", ZqSceneManager::GetParams("lessonId", "")}};
    ResultOutbox::Instance().Send(APIRequest::kHttpMethodGET, "students/play_score/" + practiceId, params, 5);
}

// Measures progress in chords against the length of the row, using the same counter that
// `onPlayEnd` raises for laps.
void ChordPractice::onGetScore() {
    ++playedTimes;
    setProgress(playedTimes, chordScroll ? chordScroll->chordCount() : 0);
}

void ChordPractice::OnPlayAgainClick() {
    // Stopped first, or the count-down would move on to the next item in the middle of the replay.
    if (countdown) countdown->stop();
    const bool rhythm = chordScroll && chordScroll->gameMode == ChordGameMode::Rhythm;
    // `onPlayEnd` has already set the count to 0, so this redraws the bar as empty, with the row's
    // length as its total in Rhythm mode and the needed laps otherwise.
    setProgress(playedTimes, rhythm ? chordScroll->chordCount() : needPracticeTimes);
    showResult(false);
    if (chordScroll) {
        chordScroll->setRecognizeEnable(true);
        chordScroll->RestartGame();
    }
}

void ChordPractice::OnPlayNextClick() {
    // After a click the count-down is still running and would call this a second time when it ran
    // out.
    if (countdown) countdown->stop();
    showResult(false);
    if (playNextCallback.live()) playNextCallback();
}

void ChordPractice::OnPlayButtonClick() {
    if (chordScroll) chordScroll->isGameRunning = !chordScroll->isGameRunning;
}

void ChordPractice::onTunerClick() { Log::i(kTag, "onTunerClick", false); }

void ChordPractice::onSettingClick() {
    // The dialog is made on first use and kept, so its callbacks are bound once and later openings
    // just show it again.
    if (!settingDialog) {
        Node& dialog = TemplateLibrary::global().instantiate(ChordNode::templateFile(ChordPracticeSetting::kTemplate), &node());
        settingDialog.reset(&dialog);
        if (auto* d = dialog.get<ChordPracticeSetting>()) {
            d->setChordPracticeSettingCallback(bind(this, &ChordPractice::applySetting));
            d->setCloseCallback(bind(this, [this] { setRecognizeEnable(heardBeforeSettings); }));
        }
    }
    // The settings cover the chords: what is strummed meanwhile is not judged, as the child could not see it.
    heardBeforeSettings = chordScroll && chordScroll->hearing();
    // The hearing state is saved just before this; read afterwards, it would no longer tell what
    // to restore. Closing the dialog and applying its settings both switch recognition back to the
    // saved state, so a practice that was not listening stays that way.
    setRecognizeEnable(false);
    if (auto* d = settingDialog->get<ChordPracticeSetting>()) d->show(0, nullptr);
}

void ChordPractice::applySetting(int, int lockMode, int times, int) {
    setRecognizeEnable(heardBeforeSettings);
    // A new number of laps starts the practice again; a lock keeps the child in it until it is passed.
    needPracticeTimes = std::max(times, 1);
    // After 2 of 3 laps, choosing 5 shows 0 of 5; a choice of 0 or less counts as 1.
    playedTimes = 0;
    setProgress(playedTimes, needPracticeTimes);
    locked = lockMode == 1;
    if (actionBar)
        if (Node* back = actionBar->find("Back")) back->setActive(!locked);
    if (chordScroll) chordScroll->RestartGame();
}

void ChordPractice::onBackClick() {
    // Recognition and the game are stopped before the engine is freed, so the scroll is no longer
    // asked to listen when it goes. In a lesson all three are left as they are.
    if (!inBranchTimeLine) {
        if (chordScroll) {
            chordScroll->setRecognizeEnable(false);
            chordScroll->isGameRunning = false;
        }
        ChordListener::freeEngine();
    }
    // The ukulele's lights are put out on both paths, before the scene is left.
    ChordRow::lightsOff();
    ZqSceneManager::Instance()->BackScene();
}

} // namespace pellomar
