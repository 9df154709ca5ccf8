/*
 * Shows the outcome of a sung take and steers what follows it. `showPanel` turns the shares of
 * right answers into stars, a total, a grade and `passed`, then either starts the segment
 * count-down or leaves the child to press a button. `showStave` separately fits the borrowed staff
 * into its holder. The replay button, the next button and the end of the count-down all leave
 * through `closePanel`, which stops the sound and sets `inResultPanel`. Both buttons also stop the
 * count-down, so the panel is not left a second time by itself.
 */
#include "games/sight_singing/mn_ms_result_panel.h"

#include "bridge/host/native_bridge_helper.h"
#include "bridge/upload/qiniu_upload_manager.h"
#include "core/audio/audio_manager.h"
#include "core/state/application_data.h"
#include "core/timing/time_util.h"
#include "game_kit/recording/audio_take_recorder.h"
#include "games/sight_singing/sing_rules.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/base/log.h"
#include "platform/render/asset_codec.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/progress.h"

#include <algorithm>
#include "utils/engine/platform_util.h"

#include <cmath>

namespace pellomar {

namespace {

constexpr int kWechatSession = 22, kWechatTimeline = 23;
constexpr float kTopMargin = 330, kTopMarginPad = 360;
/// The panel starts under the host's own buttons.
constexpr float kHostBar = 172, kGap = 10;
// The sung staff stands this far inside its sheet's border on either side.
constexpr float kStaffInset = 24;
constexpr const char* kRetryText = "\r\n未达到过关要求，请再试一次！";
constexpr const char* kGoOnText = "往下学";
constexpr const char* kSkipText = "跳过练习";

// Rounds down, so a star counts only when its whole fifth is reached: 0.79 gives 3.95 and so 3
// stars. The clamp keeps a share outside 0 to 1 within 0 to 5 stars.
int stars(float share) { return static_cast<int>(std::floor(5 * std::clamp(share, 0.f, 1.f))); }

// Callbacks are optional: one that was not set is passed over.
void run(const MNMSResultPanel::Action& action) {
    if (action) action();
}

} // namespace

// Publishes the template's references and the click handlers by name. The values the game sets
// itself, such as `playTimes` or `shareInfo`, are not among them.
void MNMSResultPanel::describe(Type<MNMSResultPanel>& type) {
    type.field("stavePraentObj", &MNMSResultPanel::stavePraentObj)
        .field("topPanelObj", &MNMSResultPanel::topPanelObj)
        .field("replayButton", &MNMSResultPanel::replayButton)
        .field("goNextButton", &MNMSResultPanel::goNextButton)
        .field("goNextText", &MNMSResultPanel::goNextText)
        .field("sharePanel", &MNMSResultPanel::sharePanel)
        .field("shareButton", &MNMSResultPanel::shareButton)
        .field("playAudioButton", &MNMSResultPanel::playAudioButton)
        .field("levelImage", &MNMSResultPanel::levelImage)
        .field("levelText", &MNMSResultPanel::levelText)
        .field("descText", &MNMSResultPanel::descText)
        .field("playAudioButtonImage", &MNMSResultPanel::playAudioButtonImage)
        .field("playAudioCircleImage", &MNMSResultPanel::playAudioCircleImage)
        .field("countDownText", &MNMSResultPanel::countDownText)
        .field("audioPlaySprite", &MNMSResultPanel::audioPlaySprite)
        .field("audioPauseSprite", &MNMSResultPanel::audioPauseSprite)
        .field("LevelImageSprites", &MNMSResultPanel::LevelImageSprites)
        .field("starComponent1", &MNMSResultPanel::starComponent1)
        .field("starComponent2", &MNMSResultPanel::starComponent2)
        .field("starComponent3", &MNMSResultPanel::starComponent3)
        .field("starComponent4", &MNMSResultPanel::starComponent4)
        .method("onReplayClick", &MNMSResultPanel::onReplayClick)
        .method("OnNextButtonClick", &MNMSResultPanel::OnNextButtonClick)
        .method("onPlayAudioClick", &MNMSResultPanel::onPlayAudioClick)
        .method("onShareClick", &MNMSResultPanel::onShareClick)
        .method("onShareTarget", &MNMSResultPanel::onShareTarget)
        .method("onShareCancel", &MNMSResultPanel::onShareCancel);
}

void MNMSResultPanel::onCreated() {
    if (Node* s = sharePanel.get()) s->setActive(false);
    setAudioPlayStatus(false);
    inResultPanel = false;
}

// Looks at the panel's own active flag, so a hidden parent does not make it count as closed.
bool MNMSResultPanel::isOpen() const { return node().activeSelf(); }

// The game must fill `isSection`, `segmentPlayTimes`, `segmentPercentage` and `recordTakeId`
// before this call, as they decide the branch taken, the pass and the upload. In segment practice
// `times` is ignored in favour of `segmentPlayTimes`.
void MNMSResultPanel::showPanel(float asrRightPercent, float pitchRightPercent, float rhythmRightPercent,
                                const std::string& mp3Path, int times, float, bool isWholeSection, bool isPlayAll,
                                int inLiveMode, const std::string& qvtUrl, float qvtTime) {
    node().setActive(true);
    if (Node* t = topPanelObj.get()) t->setActive(true);
    if (Node* s = stavePraentObj.get()) s->setActive(true);
    if (auto* image = node().get<Image>()) image->setEnabled(true);
    if (StarComponent* s = starComponent2.get()) s->setStarLevel(stars(pitchRightPercent));
    if (StarComponent* s = starComponent3.get()) s->setStarLevel(stars(rhythmRightPercent));
    if (StarComponent* s = starComponent4.get()) s->setStarLevel(stars(pitchRightPercent));

    const float total = singrules::panelTotal(pitchRightPercent, rhythmRightPercent, asrRightPercent);
    // The score drops the fraction while the pass tests below use the full total: 39.5 is reported
    // as 39 and still passes, while exactly 39 does not.
    score = static_cast<int>(total);
    singrules::Grade grade = singrules::gradeFor(total);
    level = grade.level;
    mp3FilePath = mp3Path;
    if (isSection == 1) {
        if (Text* t = countDownText.get()) t->node().setActive(true);
        isWholePlay = isWholeSection;
        isPlayGameAll = isPlayAll;
        playTimes = segmentPlayTimes;
        if (isWholeSection) {
            // Only a whole section is judged by its total and uploaded here. A single segment is
            // judged by `segmentPercentage`, where 0.6 itself is enough, and its take id stays
            // untouched.
            passed = total > kPassTotal;
            uploadRecord(qvtUrl, qvtTime);
        } else {
            passed = segmentPercentage >= kSegmentPass;
        }
        // In segment practice a failed try with a total over 19 is shown as a "B" with picture 1,
        // whatever `gradeFor` said. `level` is therefore read again from the grade afterwards.
        if (!passed && total > kLowTotal) grade = {"B", 1};
        level = grade.level;
        // The count-down stands on the button it will press.
        Node* target = playTimes < 3 && !passed ? replayButton.get() : goNextButton.get();
        // A failed try before the third play puts the count-down on the replay button; a pass, or
        // a third play, puts it on the next button.
        if (Text* t = countDownText.get(); t && target) t->node().setParent(target, false);
        startCountDown();
    } else {
        if (Text* t = countDownText.get()) t->node().setActive(false);
        playTimes = times;
        passed = total > kPassTotal;
        uploadRecord(qvtUrl, qvtTime);
    }
    if (Image* image = levelImage.get()) {
        // A level without a picture leaves the picture that is already there.
        if (level >= 0 && level < static_cast<int>(LevelImageSprites.size()) && LevelImageSprites[level]) {
            image->setSprite(LevelImageSprites[static_cast<std::size_t>(level)]);
        }
    }
    if (Text* t = levelText.get()) t->setText(grade.letter);
    if (Text* t = descText.get()) t->setText(passed ? "" : kRetryText);
    // In live mode the child can't go on from here: the next button is hidden even after a pass,
    // and the replay button moves to its anchor point. The return keeps the rules below from
    // showing the next button again.
    if (inLiveMode != 0) {
        if (Node* r = replayButton.get()) {
            if (auto* rt = RectTransform::of(*r)) rt->setAnchoredPosition({0, 0});
        }
        setGoNext(false, kGoOnText);
        return;
    }
    if (passed) {
        setGoNext(true, kGoOnText);
    } else {
        setGoNext(false, kGoOnText);
        logError("playTimes ==== {}", playTimes);
        // Failing hides the next button for the first two plays; from the third on it returns as a
        // way to skip.
        if (playTimes >= 3) setGoNext(true, kSkipText);
    }
}

void MNMSResultPanel::setGoNext(bool shown, const char* words) {
    if (Node* n = goNextButton.get()) n->setActive(shown);
    if (Text* t = goNextText.get()) t->setText(words);
}

// Relies on `score` being set already, since the fields are put together at once. Milliseconds are
// divided by 1000, so the end time is sent in whole seconds.
void MNMSResultPanel::uploadRecord(const std::string& qvtUrl, float qvtTime) {
    if (recordTakeId.empty()) return;
    ApiParams fields{{"instrument_type", std::to_string(ApplicationData::Instance().instrumentTypeInt())},
                     {"qvt_url", qvtUrl},
                     {"duration", JsonNode(qvtTime).dump()},
                     {"practice_end_time", std::to_string(TimeUtil::currentMillisecond() / 1000)},
                     {"score", std::to_string(score)}};
    // The upload waits for this take's MP3, which may still be encoding.
    AudioTakeRecorder::upload(recordTakeId, [fields](const AudioTake& take) {
        QiNiuUploadManager::UpLoadRecordFile(take.mp3Path, fields);
    });
    // Forgetting the id makes a second `showPanel` for the same take upload nothing, unless the
    // game sets the id again.
    recordTakeId.clear();
}

void MNMSResultPanel::showStave(Node& staffNode, bool isCombine) {
    Node* holder = stavePraentObj.get();
    if (!holder) return;
    const float top = PlatformUtil::isIpad() ? kTopMarginPad : kTopMargin;
    // The holder's top edge is pulled down by the host bar, the top panel and the gap: 172 + 330 +
    // 10 = 512, or 542 on an iPad.
    if (auto* rt = RectTransform::of(*holder)) rt->setOffsetMax({rt->offsetMax().x, -(kHostBar + top + kGap)});
    if (Node* t = topPanelObj.get())
        if (auto* rt = RectTransform::of(*t)) rt->setSizeDelta({rt->sizeDelta().x, top});
    // The staff keeps the height it was laid out for. What it draws, its clef and its words, stands centred in the
    // holder, shrunk where it would come nearer the sheet's border than the inset; two staves shrink together.
    const RectTransform* staffRect = RectTransform::of(staffNode);
    // Measured before the move, because the staff's rectangle may depend on its parent and would
    // then give another height.
    const float laidOut = staffRect ? staffRect->rect().height : 0;
    staffNode.setParent(holder, false);
    const RectTransform* holderRect = RectTransform::of(*holder);
    const glm::vec2 room = holderRect ? holderRect->rect().size() : glm::vec2(0);
    MusicalNotationGameLayer* staff = staffNode.get<MusicalNotationGameLayer>();
    if (auto* rt = RectTransform::of(staffNode); rt && laidOut > 0 && room.y > 0) {
        // Stretched across the holder's width and fixed to its middle height, so the width set
        // below is a difference from the holder's width, while the height is absolute.
        rt->setAnchors({0, 0.5f}, {1, 0.5f});
        rt->setPivot({0.5f, 0.5f});
        const auto place = [&](float scale) {
            // Widens the staff by as much as the scale will shrink it, so it fills the room
            // between the insets at any scale. With a room 1000 wide and scale 0.5 the difference
            // is 952 / 0.5 - 1000 = 904; the staff is 1904 wide and appears 952 wide.
            rt->setSizeDelta({(room.x - 2 * kStaffInset) / scale - room.x, laidOut});
            staffNode.transform().setLocalScale({scale, scale, 1});
            if (staff) staff->setShownScale(scale);
        };
        // The scale at which a drawn band fits between the insets, never above 1: a band 400 tall
        // in a room 348 high gives 300 / 400 = 0.75. An empty band asks for no shrinking.
        const auto fit = [&](glm::vec2 band) {
            const float tall = band.y - band.x;
            return tall > 0 ? std::min(1.f, (room.y - 2 * kStaffInset) / tall) : 1.f;
        };
        // Two staves start from a scale based on their laid-out height; a single staff starts at
        // full size and shrinks only if its drawing needs it.
        float scale = isCombine ? std::min(1.f, (room.y - 2 * kStaffInset) / laidOut) : 1.f;
        place(scale);
        glm::vec2 band = staff ? staff->drawnBand() : glm::vec2(0);
        if (band.y > band.x) {
            // Words shown smaller are drawn larger, so the band is measured again at the scale it first asks for.
            scale = std::min(scale, fit(band));
            place(scale);
            band = staff->drawnBand();
            // `min` lets the second measurement shrink the staff further but never enlarge it, so
            // this settles after two rounds.
            scale = std::min(scale, fit(band));
            place(scale);
        }
        // Moves the middle of the drawing, not of the rectangle, to the middle of the holder. A
        // band from -50 to 150 has its middle at 50; at scale 0.5 the staff moves down by 25.
        rt->setAnchoredPosition({0, -scale * (band.x + band.y) / 2});
    }
    // The sung staff is shown from its start, as wide as it now stands; the child may drag through it.
    if (staff) staff->setPlayTime(0);
}

// Does not stop the count-down; the click handlers do that themselves. `onPanelClosedCallback`
// runs before they report the button, so the game hears of the closing first.
void MNMSResultPanel::closePanel() {
    node().setActive(false);
    AudioManager::Instance()->StopMp3();
    setAudioPlayStatus(false);
    run(onPanelClosedCallback);
    if (isSection == 1)
        if (Text* t = countDownText.get()) t->node().setActive(false);
    // Remains true after closing: `MNModeSingLayer::BranchPlay(bool)` reads it to know that play
    // resumes from a result, and then clears it.
    inResultPanel = true;
}

// The ring starts empty each time, so the progress of an earlier playback never shows.
void MNMSResultPanel::setAudioPlayStatus(bool isPlaying) {
    if (Image* i = playAudioButtonImage.get()) i->setSprite(isPlaying ? audioPauseSprite : audioPlaySprite);
    if (Image* c = playAudioCircleImage.get()) {
        c->node().setActive(isPlaying);
        c->setFillAmount(0);
    }
}

void MNMSResultPanel::setAudioPlayProgress(float progress) {
    if (Image* c = playAudioCircleImage.get()) c->setFillAmount(std::clamp(progress, 0.f, 1.f));
}

void MNMSResultPanel::startCountDown() {
    // Ends a count-down still running, so that two never write to the same text.
    stopCountDown();
    countingDown = true;
    startRoutine(CountDown(), "CountDown");
}

void MNMSResultPanel::stopCountDown() {
    countingDown = false;
    stopRoutine("CountDown");
}

// Shows "8s" down to "1s", a second each, then leaves the panel as if by itself. `stopCountDown`
// ends it by its name, in which case none of the callbacks below run.
Routine MNMSResultPanel::CountDown() {
    if (Text* t = countDownText.get()) t->node().setActive(true);
    for (int i = kCountDownSeconds; i >= 1; --i) {
        if (Text* t = countDownText.get()) t->setText(std::to_string(i) + "s");
        co_await wait::seconds(1);
    }
    countingDown = false;
    // Taken out and cleared before it runs, so it fires once, and a new callback set from inside
    // it is not wiped afterwards. The other two one-time actions are handled alike.
    Action reset = std::move(onResetCallBack);
    onResetCallBack = nullptr;
    run(reset);
    Action init = std::move(onInitSegmentCallBack);
    onInitSegmentCallBack = nullptr;
    run(init);
    inResultPanel = true;
    // The panel closes first: closing stops what it played, and what comes next may start with a spoken tip.
    Action all = std::move(playAllAction);
    playAllAction = nullptr;
    // Decided before closing, so that what `onPanelClosedCallback` changes can't alter the choice.
    // A play-all action comes first, then the next piece when a whole section was sung in play-all
    // mode, otherwise the default.
    const bool next = !all && isPlayGameAll && isWholePlay;
    closePanel();
    if (all) {
        all();
        run(onDefaultCallBack);
    } else if (next) {
        run(onNextPlayCallBack);
    } else {
        run(onDefaultCallBack);
    }
}

// Dropping `onInitSegmentCallBack` keeps the set-up meant for the count-down's end from running
// after a choice by hand. Singing again reports a score of 0.
void MNMSResultPanel::onReplayClick() {
    closePanel();
    stopCountDown();
    onInitSegmentCallBack = nullptr;
    if (onButtonClickCallback) onButtonClickCallback(static_cast<int>(ButtonType::PlayAgain), 0);
}

// Reports `GoNext` or `Skip` according to `passed`, not to the words on the button.
void MNMSResultPanel::OnNextButtonClick() {
    closePanel();
    stopCountDown();
    onInitSegmentCallBack = nullptr;
    if (onButtonClickCallback)
        onButtonClickCallback(static_cast<int>(passed ? ButtonType::GoNext : ButtonType::Skip), score);
}

// Acts as a switch: a second press stops the sound. Listening also ends the count-down, which is
// not started again here, so the child then leaves by a button.
void MNMSResultPanel::onPlayAudioClick() {
    if (mp3FilePath.empty() || !fileExists(mp3FilePath)) return;
    stopCountDown();
    if (Text* t = countDownText.get()) t->node().setActive(false);
    AudioManager* sound = AudioManager::Instance();
    if (sound->isPlaying()) {
        sound->StopMp3();
        setAudioPlayStatus(false);
        return;
    }
    setAudioPlayStatus(true);
    sound->PlayMp3(
        mp3FilePath,
        bind(this, [this](float time, float totalTime) { setAudioPlayProgress(totalTime > 0 ? time / totalTime : 0); }),
        bind(this, [this] { setAudioPlayStatus(false); }), 1);
}

void MNMSResultPanel::onShareClick() {
    if (!shareInfo.isObject()) {
        logError("分享数据有误 !!!");
        return;
    }
    // Otherwise the panel could close while the child is still choosing where to share.
    stopCountDown();
    if (Node* s = sharePanel.get()) s->setActive(true);
}

void MNMSResultPanel::onShareTarget(int platform) {
    if (!shareInfo.isObject()) return;
    NativeBridgeHelper::ShareUrlFull(shareInfo["link"].asString(), shareInfo["cover"].asString(),
                                     shareInfo["title"].asString(), shareInfo["content"].asString(),
                                     platform == kWechatTimeline ? kWechatTimeline : kWechatSession);
}

void MNMSResultPanel::onShareCancel() {
    if (Node* s = sharePanel.get()) s->setActive(false);
    // The count-down was ended, not paused, so it begins again from the full 8 seconds.
    if (isSection == 1) startCountDown();
}

} // namespace pellomar
