/*
 * Plays one round of finding the differences between two pictures, or of choosing an option after
 * listening to two pieces of music. `_initData` clears the previous round, reads the data, resets
 * the widgets, builds the tips, the timer and the variant's content, and leaves the round paused
 * until BranchPlay. Taps and tips then go through FindRight, FindError or onOption, and the round
 * ends in ResultCompele, by success or by the timer. `ended` shuts out late taps, `run` shuts out
 * late pictures, and `listBuffer` keeps built nodes for BranchStop to destroy.
 */
#include "games/cards/find_difference.h"

#include "core/audio/audio_manager.h"
#include "core/timing/timer.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/media/material_media.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <algorithm>

namespace pellomar {

using namespace FindDifferences;

namespace {
constexpr const char* kTimerFlag = "countDown";
constexpr int kFoundPoints = 100;
constexpr float kMissSeconds = 1;
/// The tips a row holds; a material asking for more gets this many.
constexpr int kMostTips = 5;
constexpr glm::vec2 kPlayPanel{200, 200};

void show(const Ref<RectTransform>& part, bool on) {
    if (part) part->node().setActive(on);
}
} // namespace

void FindDifference::describe(Type<FindDifference>& type) {
    type.field("playPicture", &FindDifference::playPicture)
        .method("BranchStop", &FindDifference::BranchStop)
        .method("SetData", &FindDifference::SetData);
}

FindDifference* FindDifference::Create() { return LittleGameAssets::instantiateGame<FindDifference>(38); }

// The parsed node is not used: the reader of this game's data takes the raw text, here from
// `jsonDataStr`.
void FindDifference::InitData(const JsonNode&) { _initData(jsonDataStr); }

void FindDifference::SetData(const std::string& json) {
    log(json);
    _initData(json);
}

void FindDifference::registerGameResultCallback(MusicalBasisGameResultCallback callback) {
    keepResultCallback(std::move(callback));
}

void FindDifference::BranchPlay() {
    // A finished round, or one whose data could not be used, stays closed; without this test a
    // resume from outside would open its input again.
    if (ended) return;
    if (countDown) countDown->Resum();
    if (canvasGroup) canvasGroup->blocksRaycasts = true;
}

void FindDifference::BranchPause() {
    if (countDown) countDown->Pause();
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
}

// Takes down what the round built and closes input. The list is emptied and the timer dropped, so
// a second call finds nothing left to do; `_initData`, ResultCompele and onDestroyed can each call
// it whatever ran before.
void FindDifference::BranchStop() {
    for (auto& made : listBuffer)
        if (made) pellomar::destroy(*made);
    listBuffer.clear();
    if (countDown) Timer::DelTimer(countDown);
    countDown.reset();
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
}

void FindDifference::onDestroyed() {
    BranchStop();
    LittleGameBase::onDestroyed();
}

// ---- Set-up

void FindDifference::_initData(const std::string& json) {
    // Pictures asked for by the previous data may still arrive. A request made in run 1 compares
    // its 1 with the 2 set here and drops its picture instead of placing it in the new round.
    ++run;
    BranchStop();
    ended = false;
    if (!InitSceneWidgets()) {
        logError("找茬模板缺少节点，游戏不能开始");
        return;
    }
    std::string error;
    const bool usable = GetDifferenceData(json, curDifferenceData, error);
    // Runs after the reading, because showFound prints the new number of areas, and before the
    // check, so that unusable data leaves a cleared board and not the last round's pictures.
    InitWidgetSetting();
    if (!usable || curDifferenceData.count_down <= 0) {
        logError(usable ? "找茬的倒计时不大于0，游戏不能开始" : "找茬数据不能用：" + error);
        ended = true;
        BranchPause();
        return;
    }
    InitGameInfo();
    InitDifferenceInfo();
    BranchPause();
    // InitWidgetSetting left the slider at one second's share, 1/60 for a count of 60. The waiting
    // round shows it full until the timer reports.
    if (sliderSurplusTime) sliderSurplusTime->setValue(1);
}

// Looks the widgets up by their path in the template, so renaming or moving a node there makes the
// round refuse to start. The canvas group is not among the required parts, which is why its uses
// are guarded.
bool FindDifference::InitSceneWidgets() {
    Node& root = node();
    transGameArea.reset(root.find<RectTransform>("Background/GameArea"));
    textCurScore.reset(root.find<Text>("Background/PanelWidget/ImageCurScore/TextCurScore"));
    if (!transGameArea) return false;
    Node& area = transGameArea->node();
    transFDLeft.reset(area.find<RectTransform>("FindImage/Panels/Mask (1)/RawImage"));
    transFDRight.reset(area.find<RectTransform>("FindImage/Panels/Mask (2)/RawImage"));
    sliderSurplusTime.reset(area.find<Slider>("FindImage/Panels/PanelTop/Slider"));
    transRightDifferenceArea.reset(area.find<RectTransform>("FindImage/RightDifferenceArea"));
    transErrorDifferenceArea.reset(area.find<RectTransform>("FindImage/ErrorDifferenceArea"));
    transPanelOptions.reset(area.find<RectTransform>("FindImage/Panels/PanelOptions"));
    transPanelTipsNum.reset(area.find<RectTransform>("FindImage/Panels/PanelTop/PanelTipsNum"));
    buttonOption.reset(area.find<Button>("FindImage/ButtonOption"));
    buttonTip.reset(area.find<Button>("FindImage/Panels/PanelTop/ButtonTip"));
    textThenFind.reset(area.find<Text>("FindImage/Panels/PanelTop/TextTime"));
    canvasGroup.reset(root.get<CanvasGroup>());
    return textCurScore && transFDLeft && transFDRight && sliderSurplusTime && transRightDifferenceArea &&
           transErrorDifferenceArea && transPanelOptions && transPanelTipsNum && buttonOption && buttonTip &&
           textThenFind;
}

void FindDifference::InitWidgetSetting() {
    setCurScore(0);
    judgeSum = 0;
    misses = 0;
    tips = 0;
    found.clear();
    setSurplusTime(1);
    showFound();
    resultCall = {};
    // This node is the pattern that placeDifferences clones. It is made transparent and hidden
    // here, and each clone is switched on by itself.
    if (Image* marker = transRightDifferenceArea->node().get<Image>())
        marker->setColor(marker->color().withAlpha(0));
    show(transRightDifferenceArea, false);
    show(transErrorDifferenceArea, false);
    buttonTip->node().setActive(false);
    buttonOption->node().setActive(false);
    // Kept from the first round only: placeDifferences overwrites the size with that of the fitted
    // picture, and reading it again would fit the next picture into the last one's size instead of
    // the template's frame.
    if (!leftBox.x) leftBox = transFDLeft->sizeDelta(), rightBox = transFDRight->sizeDelta();
    for (const Ref<RectTransform>& picture : {transFDLeft, transFDRight}) {
        EventTriggerListener::Get(picture->node()).onClick = bind(this, [this](Node&, PointerEvent& e) {
            FindError(e.position);
        });
        // Either variant may have used these two panels last, so the picture, the play action and
        // the words all go before the new content comes.
        if (Image* image = picture->node().get<Image>()) image->setSprite(nullptr);
        if (Button* play = picture->node().get<Button>()) play->onClick.clear();
        if (Text* words = picture->node().getInChildren<Text>(true)) words->node().setActive(false);
    }
    // Counted downwards, so the indexes still to come stay valid even if a destroyed child leaves
    // the list at once.
    for (std::size_t i = transPanelTipsNum->node().childCount(); i-- > 0;)
        pellomar::destroy(transPanelTipsNum->node().child(i));
}

void FindDifference::InitGameInfo() {
    // This local is the number of tip buttons to build, 5 for a `tips_num` of 8; the member of the
    // same name counts the tips used.
    const int tips = std::min(curDifferenceData.tips_num, kMostTips);
    for (int i = 0; i < tips; ++i) {
        Node& tip = clone(buttonTip->node(), &transPanelTipsNum->node(), false);
        tip.setName("Tip" + std::to_string(i + 1));
        tip.setActive(true);
        if (Button* button = tip.get<Button>()) {
            button->onClick.clear();
            button->onClick.add(bind(this, &FindDifference::onTip));
        }
    }
    const float seconds = curDifferenceData.count_down;
    countDown = Timer::AddTimer(seconds, kTimerFlag, false, false);
    // Progress is the share of time gone: at 0.25 of 60 seconds, 45 are left.
    countDown->OnUpdated(bind(this, [this, seconds](float progress) { setSurplusTime((1 - progress) * seconds); }));
    countDown->OnCompleted(bind(this, &FindDifference::onTimeOut));
}

void FindDifference::InitDifferenceInfo() {
    switch (curDifferenceData.variant()) {
    case Variant::Audio: LoadAudio(); break;
    case Variant::Picture: LoadImage(); break;
    case Variant::Neither: logError("找茬的类型不是0也不是1：" + curDifferenceData.type); break;
    }
}

// ---- The picture variant

void FindDifference::LoadImage() {
    const unsigned forRun = run;
    for (bool left : {true, false}) {
        Ref<RectTransform> picture = left ? transFDLeft : transFDRight;
        // Set in each picture round, because LoadAudio centres the pivot of the same panels, and
        // the placing by half the size counts from the bottom-left corner.
        picture->setPivot({0, 0});
        const std::string& url = left ? curDifferenceData.imgLeft : curDifferenceData.imgRight;
        MaterialMedia::picture(mediaSource(url), bind(this, [this, picture, left, forRun](std::shared_ptr<Sprite> loaded) {
                                   if (forRun != run || !picture) return;
                                   if (!loaded) {
                                       logError("找茬图片没有取到");
                                       return;
                                   }
                                   placeDifferences(*picture, std::move(loaded), left);
                               }));
    }
}

// Fits one loaded picture into its frame and lays a tappable copy of the marker over each
// difference. The areas are fractions of the picture: at a size of 400 by 300, an area at 0.25,
// 0.5 that is 0.1 wide and 0.2 high stands at 100, 150 and measures 40 by 60.
void FindDifference::placeDifferences(RectTransform& picture, std::shared_ptr<Sprite> loaded, bool left) {
    const Rect pixels = loaded->rect();
    const glm::vec2 size = fitPicture({pixels.width, pixels.height}, left ? leftBox : rightBox);
    if (Image* image = picture.node().get<Image>()) {
        image->setSprite(std::move(loaded));
        image->setColor(image->color().withAlpha(1));
    }
    picture.setSizeDelta(size);
    // The picture stands in the middle of its frame, measured from its bottom-left corner.
    picture.setAnchoredPosition(-size / 2.f);
    const auto& areas = curDifferenceData.area;
    for (std::size_t k = 0; k < areas.size(); ++k) {
        Node& made = clone(transRightDifferenceArea->node(), &picture.node(), false);
        // The index is the difference's identity. Both pictures give the same name to the same
        // area, and FindRight uses it to find the counterpart and to count the pair once.
        made.setName(std::to_string(k));
        made.setActive(true);
        if (RectTransform* rect = RectTransform::of(made)) {
            rect->setAnchorMin({0, 0});
            rect->setAnchorMax({0, 0});
            rect->setAnchoredPosition({size.x * areas[k].x, size.y * areas[k].y});
            rect->setSizeDelta({size.x * areas[k].width, size.y * areas[k].height});
        }
        const std::string name = made.name();
        if (Button* button = made.get<Button>()) {
            button->onClick.clear();
            button->onClick.add(bind(this, [this, name] { FindRight(name, true); }));
        }
        // The two pictures load independently, so a difference may have been found in one before
        // the other arrives; the late one then shows it from the start.
        showDifference(made, std::find(found.begin(), found.end(), name) != found.end());
        listBuffer.emplace_back(&made);
    }
}

void FindDifference::showDifference(Node& difference, bool shown) {
    // The colour has to change along with the group's alpha: the clone inherits a transparent
    // marker, which a group at alpha 1 would leave unseen.
    if (Image* marker = difference.get<Image>()) marker->setColor(shown ? palette::white : palette::white.withAlpha(0));
    // Unfound, a difference is a place in the picture, not a thing to be seen: a finger that lands there finds it,
    // but nothing on the screen shows where it is.
    CanvasGroup* group = difference.get<CanvasGroup>();
    if (!group) group = &difference.add<CanvasGroup>();
    group->alpha = shown ? 1 : 0;
}

void FindDifference::FindRight(const std::string& name, bool byChild) {
    // Tapping the same difference in the other picture, or again in this one, ends here, so it
    // neither scores nor counts twice.
    if (ended || std::find(found.begin(), found.end(), name) != found.end()) return;
    if (byChild) judgedAnswer(true, name);
    found.push_back(name);
    for (const Ref<RectTransform>& picture : {transFDLeft, transFDRight}) {
        Node* same = picture ? picture->node().find(name) : nullptr;
        if (!same) continue;
        // Found, it stays shown; a tap on it again is taken and changes nothing.
        showDifference(*same, true);
    }
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Right);
    // The points are the child's: a difference a tip showed is found, but earns nothing.
    if (byChild) setCurScore(curScore + kFoundPoints);
    resultCall.score = static_cast<float>(curScore);
    ++judgeSum;
    showFound();
    // Tips count towards the end though not towards the points. With 5 areas, 3 found by the child
    // and 2 by tips end the round, with 300 points if nothing was missed.
    if (judgeSum >= static_cast<int>(curDifferenceData.area.size())) {
        log("所有不同查找完毕");
        resultCall.status = kFoundAllStatus;
        // Reports the time used, not the time left: 60 seconds with 45 remaining gives 15.
        resultCall.countDown = curDifferenceData.count_down - surplusTime;
        ResultCompele();
    }
}

void FindDifference::FindError(glm::vec2 screen) {
    if (ended) return;
    ++misses;
    judgedAnswer(false, "a place that is the same");
    setCurScore(scoreAfterMiss(curScore));
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
    Node& marker = clone(transErrorDifferenceArea->node(), &transGameArea->node(), false);
    marker.setActive(true);
    // Where the finger touched, in the game area's own units.
    if (Canvas* canvas = transGameArea->node().getInParent<Canvas>())
        marker.transform().setPosition(canvas->screenToWorld(screen));
    // The marker removes itself and stays out of `listBuffer`, where onTip would take it for a
    // difference.
    pellomar::destroy(marker, kMissSeconds);
}

void FindDifference::onTip() {
    // In the audio variant `listBuffer` holds the option buttons, whose names are no differences.
    if (ended || curDifferenceData.variant() != Variant::Picture) return;
    // Until a picture has arrived there is nothing to show, and the tap is not counted as a tip
    // used.
    if (listBuffer.empty()) return;
    Ref<Node> top = listBuffer.back();
    listBuffer.pop_back();
    if (!top) return;
    ++tips;
    FindRight(top->name());
}

// ---- The audio variant

void FindDifference::LoadAudio() {
    // The two picture panels become play buttons, one for each piece of music, and the options are
    // built below as clones of the hidden option button.
    for (bool left : {true, false}) {
        RectTransform& picture = left ? *transFDLeft : *transFDRight;
        picture.setPivot({0.5f, 0.5f});
        picture.setAnchoredPosition({0, 0});
        picture.setSizeDelta(kPlayPanel);
        // A tap that plays the music is no miss.
        EventTriggerListener::Get(picture.node()).onClick = {};
        if (Image* image = picture.node().get<Image>()) {
            image->setSprite(playPicture);
            image->setColor(image->color().withAlpha(1));
        }
        if (Text* words = picture.node().getInChildren<Text>(true)) {
            words->setText("点击演奏乐曲");
            words->node().setActive(true);
        }
        Button* button = picture.node().get<Button>();
        // An added button stays on the panel for later rounds; InitWidgetSetting clears its
        // action, so it plays nothing in a picture round.
        if (!button) button = &picture.node().add<Button>();
        button->onClick.clear();
        // Copied into the handler, which runs long after this loop's variables are gone.
        const std::string url = left ? curDifferenceData.audioLeft : curDifferenceData.audioRight;
        button->onClick.add(bind(this, [url] { AudioManager::Instance()->PlayAnswerMdMp3(mediaSource(url), true); }));
    }
    const auto& options = curDifferenceData.options;
    for (std::size_t i = 0; i < options.size(); ++i) {
        Node& made = clone(buttonOption->node(), &transPanelOptions->node(), false);
        made.setName("Option" + std::to_string(i));
        made.setActive(true);
        if (Text* words = made.getInChildren<Text>(true)) words->setText(options[i]);
        if (Button* button = made.get<Button>()) {
            button->onClick.clear();
            const int position = static_cast<int>(i);
            button->onClick.add(bind(this, [this, position] { onOption(position); }));
        }
        listBuffer.emplace_back(&made);
    }
}

void FindDifference::onOption(int position) {
    if (ended) return;
    // Positions count from 0, like `answer`, while the reported option counts from 1: position 0
    // is "option 1". A wrong choice leaves the round open for another try, but its miss is
    // remembered for the verdict.
    if (position != curDifferenceData.answer) {
        log("错误");
        judgedAnswer(false, "option " + std::to_string(position + 1));
        AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
        ++misses;
        return;
    }
    judgedAnswer(true, "option " + std::to_string(position + 1));
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Right);
    log("所有不同查找完毕");
    resultCall.status = kFoundAllStatus;
    resultCall.score = kFoundPoints;
    resultCall.countDown = curDifferenceData.count_down - surplusTime;
    ResultCompele();
}

// ---- The end

void FindDifference::onTimeOut() {
    if (ended) return;
    // The timer has run out, so it is let go before ResultCompele, whose pause and stop would
    // otherwise still act on it.
    countDown.reset();
    resultCall.status = kTimeOutStatus;
    resultCall.countDown = curDifferenceData.count_down - surplusTime;
    ResultCompele();
}

// Closes the round and reports it. `ended` is set first so that no tap or resume can act on a
// finished round. Without a listener the board stays as it is, paused; with one, the built nodes
// are destroyed before the result is handed over.
void FindDifference::ResultCompele() {
    ended = true;
    AudioManager::Instance()->StopMp3();
    const std::string text = resultCall.text();
    log(text);
    BranchPause();
    if (!hasResultListener()) return;
    BranchStop();
    const bool won = resultCall.status == kFoundAllStatus;
    const bool pictures = curDifferenceData.variant() == Variant::Picture;
    const int all = pictures ? static_cast<int>(curDifferenceData.area.size()) : 1;
    // What the tips found is shown, not counted as the child's.
    const int right = pictures ? judgeSum - tips : (won ? 1 : 0);
    std::string words;
    if (pictures)
        words = won ? "所有的不同都找到了！"
                    : "时间用完了，找到了" + std::to_string(judgeSum - tips) + "处不同" +
                          (tips > 0 ? "，用了" + std::to_string(tips) + "次提示" : "");
    else words = won ? "你听出来了！" : "时间用完了";
    std::optional<int> shown;
    // The audio variant keeps no running score, so its verdict is given none.
    if (pictures) shown = curScore;
    GameVerdict verdict = GameVerdict::of(won, right, all, shown, words);
    int status = resultCall.status;
    // Finding everything does not settle the result alone: allFoundEnd sets the status and the
    // verdict from the misses and tips as well. In the audio variant a right choice after a miss
    // enters as 0 of 1. `text` was made before this and keeps what `resultCall` held.
    if (won) {
        const SpotRun run{all, pictures ? judgeSum - tips : (misses == 0 ? 1 : 0), misses, tips,
                          pictures ? slipsAllowed(curDifferenceData.area, curDifferenceData.tips_num) : -1};
        const SpotEnd end = allFoundEnd(run, shown, words);
        status = end.status;
        verdict = end.verdict;
    }
    OnResultCallback(status, 0, 0, 0, 0, 0, text, "", -1, 0, verdict);
}

// ---- Small helpers

void FindDifference::setSurplusTime(float seconds) {
    surplusTime = seconds;
    const float whole = curDifferenceData.count_down;
    // The reset calls this before the countdown has been checked, so a count of 0 can get here and
    // must not become a divisor.
    if (sliderSurplusTime && whole > 0) sliderSurplusTime->setValue(std::clamp(seconds / whole, 0.f, 1.f));
}

void FindDifference::setCurScore(int score) {
    curScore = score;
    if (textCurScore) textCurScore->setText(std::to_string(score));
}

void FindDifference::showFound() {
    if (textThenFind)
        textThenFind->setText(std::to_string(judgeSum) + "/" + std::to_string(curDifferenceData.area.size()));
}

} // namespace pellomar
