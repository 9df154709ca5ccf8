#include "game_kit/results/result_panle.h"

#include "content/images/image_loader.h"
#include "content/lessons/lesson_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/state/user_helper.h"
#include "core/tools/device_services.h"
#include "game_kit/results/pass_rule.h"
#include "platform/ui/kit_icons.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace pellomar {

namespace {
constexpr const char* kTag = "ResultPanle";
constexpr const char* kAgainWord = "再弹一次";
constexpr const char* kNextWord = "往下学";
constexpr const char* kShareWord = "晒一晒";
constexpr float kAgainBesideNext = -168;
/// How far the branch row's level stands lower when the close button shows in the card's top corner.
constexpr float kLevelBelowClose = 40;
constexpr float kFinishPause = 0.5f;
/// From this level down (D, E, F) the badge shows no letter to a child: the mascot cheers them on instead.
constexpr int kFirstEncouragedLevel = 6;
/// The last level that a cheer greets ("真棒！"); below it a take that leaves its practice unpassed is shown lost.
constexpr int kLastCheeredLevel = 3;
constexpr const char* kNotPassedWords = "你还没有过关！！";
/// The heading of a take too weak for a cheer that still lets the child on.
constexpr const char* kGoOnWords = "可以往下学了";
constexpr float kCountdownDelay = 3;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.6f;
constexpr Color kGlint{1, 1, 1, 0.19f};
constexpr Color kStarGlint{1, 1, 1, 0.6f};
constexpr float kStarSeconds = 2;

// Result types 0 and 1 have layouts of their own; the others are laid out as a branch where they show a tip, and as
// the scored practice where they show none.
struct TypeRow {
    glm::vec2 score, level, line;
};
constexpr TypeRow kBranchRow{{0, 0}, {423, 0}, {-266, 20}};
constexpr TypeRow kScoredRow{{-260, 40}, {325, 28}, {50, 40}};

void show(const Ref<Node>& node, bool on) {
    if (node) node->setActive(on);
}
template <class T>
void show(const Ref<T>& part, bool on) {
    if (part) part->node().setActive(on);
}
void place(Node& node, glm::vec2 at) {
    if (auto* rect = RectTransform::of(node)) rect->setAnchoredPosition(at);
    else node.transform().setLocalPosition({at.x, at.y, 0});
}
void placeX(Node& node, float x) {
    if (auto* rect = RectTransform::of(node)) rect->setAnchoredPosition({x, rect->anchoredPosition().y});
    else node.transform().setLocalPosition({x, node.transform().localPosition().y, 0});
}
void setXScale(Node& node, float x) {
    glm::vec3 s = node.transform().localScale();
    node.transform().setLocalScale({x, s.y, s.z});
}
Text* captionOf(const Ref<Button>& button) {
    if (!button) return nullptr;
    for (const char* name : {"Text", "label"})
        if (Text* text = button->node().find<Text>(name)) return text;
    return nullptr;
}
} // namespace

ResultPanelLayout resultPanelLayout(ResultPanelType type, bool passed, const std::string& nextCaption, bool ruleTip) {
    ResultPanelLayout layout;
    layout.branch = type == ResultPanelType::LessonBranch;
    // A practice in class that holds the child to a rule (the cursor fish's lock) says how far along the child is;
    // a song step always speaks of the way on.
    layout.tips = layout.branch || (type == ResultPanelType::InClassPractice && ruleTip) ||
                  type == ResultPanelType::SongPractice;
    // The branch's row leaves its left third to the teacher's tip; a card without one is laid out as the scored
    // practice's, the score at the left and the level at the right, not pushed over an empty third.
    const TypeRow& row = layout.tips ? kBranchRow : kScoredRow;
    layout.score = row.score;
    layout.level = row.level;
    layout.line = row.line;
    if (type == ResultPanelType::SongPractice) {
        layout.showNext = true;
        layout.nextCaption = nextCaption.empty() ? std::string(kNextWord) : nextCaption;
        layout.againX = kAgainBesideNext;
        return layout;
    }
    if (type == ResultPanelType::ScoredPractice) {
        layout.showClose = true;
        layout.showNext = true;
        layout.nextCaption = kShareWord;
        layout.nextShares = true;
        layout.againX = kAgainBesideNext;
        return layout;
    }
    // A challenge's next keeps the take whatever it scored; the branch a practice left behind has no say in it.
    layout.showNext = passed || type == ResultPanelType::Challenge;
    layout.nextCaption = kNextWord;
    layout.againX = layout.showNext ? kAgainBesideNext : 0;
    return layout;
}

void offerWaysOut(ResultPanelLayout& layout, bool closeOffered, bool leaveOffered) {
    layout.showClose = layout.showClose || closeOffered;
    // The branch row's level stands at the card's right edge, under the close button's corner.
    if (layout.showClose && layout.tips) layout.level.y -= kLevelBelowClose;
    layout.showLeave = leaveOffered && !layout.showNext;
    if (layout.showLeave) layout.againX = kAgainBesideNext;
}

std::vector<float> digitPositions(int digitCount) {
    std::vector<float> xs;
    const int mid = digitCount / 2;
    for (int i = 0; i < digitCount; ++i) xs.push_back(static_cast<float>(i - mid) * ResultPanle::kDigitSpacing);
    return xs;
}

std::string scoreDigits(int score) {
    std::string digits = std::to_string(score);
    if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
    return digits;
}

bool levelHasPlus(int levelIndex) { return levelIndex == 0 || levelIndex == 2 || levelIndex == 4; }

std::string shareText(const std::string& staveName, const std::string& singer) {
    if (staveName.empty()) return "我在Brisola弹奏了曲谱";
    if (singer.empty()) return "我在Brisola弹奏了曲谱：" + staveName;
    return "我在Brisola弹奏了:" + singer + " " + staveName;
}

Cheer cheerForLevel(int levelIndex) {
    // Levels 0 to 3 take 80 percent right or more, 4 to 6 at least 60.
    if (levelIndex <= 3) return {"真棒！", "celebrate"};
    if (levelIndex <= 6) return {"不错！", "star"};
    return {"再来一次", "again"};
}

Cheer cheerForTake(int levelIndex, int score, bool unpassed, bool goesOn) {
    if (unpassed && score > 0 && levelIndex > kLastCheeredLevel) return {kNotPassedWords, "again"};
    const Cheer cheer = cheerForLevel(score <= 0 ? static_cast<int>(kResultLevels.size()) - 1 : levelIndex);
    if (goesOn && !unpassed && std::string_view(cheer.icon) == "again") return {kGoOnWords, "play"};
    return cheer;
}

bool cheersTake(int levelIndex, int score, bool unpassed) {
    if (score <= 0 || levelIndex >= kFirstEncouragedLevel) return false;
    return !(unpassed && levelIndex > kLastCheeredLevel);
}

const std::string& teacherVoiceFor(std::string_view levelText, const UserFields& teacher) {
    static const std::string none;
    const std::array<std::pair<char, const std::string*>, 6> voices = {{{'A', &teacher.voiceUrl_A},
                                                                        {'B', &teacher.voiceUrl_B},
                                                                        {'C', &teacher.voiceUrl_C},
                                                                        {'D', &teacher.voiceUrl_D},
                                                                        {'E', &teacher.voiceUrl_E},
                                                                        {'F', &teacher.voiceUrl_F}}};
    const std::string* picked = &none;
    for (const auto& [letter, url] : voices)
        if (levelText.find(letter) != std::string_view::npos) picked = url;
    return *picked;
}

void ResultPanle::describe(Type<ResultPanle>& type) {
    type.field("scoreparentTrans", &ResultPanle::scoreparentTrans)
        .field("LevelParentTrans", &ResultPanle::LevelParentTrans)
        .field("LineTrans", &ResultPanle::LineTrans)
        .field("guangdiTrans", &ResultPanle::guangdiTrans)
        .field("rankparentTrans", &ResultPanle::rankparentTrans)
        .field("TipsGo", &ResultPanle::TipsGo)
        .field("jiaGo", &ResultPanle::jiaGo)
        .field("leveImage", &ResultPanle::leveImage)
        .field("scaleImage", &ResultPanle::scaleImage)
        .field("scoreItemImage", &ResultPanle::scoreItemImage)
        .field("rotateImage", &ResultPanle::rotateImage)
        .field("starImage", &ResultPanle::starImage)
        .field("teacherAvatarImage", &ResultPanle::teacherAvatarImage)
        .field("helpBtn", &ResultPanle::helpBtn)
        .field("sendBtn", &ResultPanle::sendBtn)
        .field("nextBtn", &ResultPanle::nextBtn)
        .field("againBtn", &ResultPanle::againBtn)
        .field("closeBtn", &ResultPanle::closeBtn)
        .field("leaveBtn", &ResultPanle::leaveBtn)
        .field("rankTxt", &ResultPanle::rankTxt)
        .field("mingTxt", &ResultPanle::mingTxt)
        .field("tipTxt", &ResultPanle::tipTxt)
        .field("ShareText", &ResultPanle::ShareText)
        .field("levelTxt", &ResultPanle::levelTxt)
        .field("cheerTxt", &ResultPanle::cheerTxt)
        .method("InitScore", &ResultPanle::InitScore)
        .method("InitPanle", &ResultPanle::InitPanle)
        .method("share", &ResultPanle::share)
        .method("playVoiceAudio", &ResultPanle::playVoiceAudio)
        .method("ShowPlayAgainCountdown", &ResultPanle::ShowPlayAgainCountdown)
        .method("ShowPlayNextCountdown", &ResultPanle::ShowPlayNextCountdown)
        .method("StopAllAnimation", &ResultPanle::StopAllAnimation)
        .method("Clichelp", &ResultPanle::Clichelp)
        .method("ClickSend", &ResultPanle::ClickSend)
        .method("ClicnextBtn", &ResultPanle::ClicnextBtn)
        .method("Clicagain", &ResultPanle::Clicagain)
        .method("Clicclose", &ResultPanle::Clicclose)
        .method("ClickLeave", &ResultPanle::ClickLeave);
}

void ResultPanle::onCreated() {
    levelpositionArr = {kBranchRow.level, kScoredRow.level};
    linepositonArr = {kBranchRow.line, kScoredRow.line};
    scorepositionArr = {kBranchRow.score, kScoredRow.score};
    nextbtnstrArr = {kNextWord, "保存作品"};
    audioScore.reset(get<AudioSource>());
    playAgainText.reset(captionOf(againBtn));
    playNextText.reset(captionOf(nextBtn));
    if (playAgainText) againCaption = playAgainText->text();
    if (playNextText) nextCaption = playNextText->text();
    scoreitemgoList.clear();
    if (scoreItemImage) scoreitemgoList.push_back(scoreItemImage);
    if (helpBtn) helpBtn->onClick.add(bind(this, &ResultPanle::Clichelp));
    if (sendBtn) sendBtn->onClick.add(bind(this, &ResultPanle::ClickSend));
    if (nextBtn) nextBtn->onClick.add(bind(this, &ResultPanle::ClicnextBtn));
    if (againBtn) againBtn->onClick.add(bind(this, &ResultPanle::Clicagain));
    if (closeBtn) closeBtn->onClick.add(bind(this, &ResultPanle::Clicclose));
    if (leaveBtn) leaveBtn->onClick.add(bind(this, &ResultPanle::ClickLeave));
}

void ResultPanle::onEnabled() {
    std::vector<Scene*> scenes = engine().scenes().scenes();
    scenes.push_back(&engine().scenes().keptScene());
    for (const Scene* scene : scenes) underPanel.hideIn(*scene);
    InitScore();
    InitPanle();
}

void ResultPanle::onDisabled() {
    StopAllAnimation();
    underPanel.show();
}

void ResultPanle::InitScore() {
    score = ResultData::Instance().scoreInt;
    scoreStrArr = scoreDigits(score);
    const int count = static_cast<int>(scoreStrArr.size());
    midInt = count / 2;
    if (!scoreItemImage) return;
    Node& digitTemplate = scoreItemImage->node();
    while (static_cast<int>(scoreitemgoList.size()) < count) {
        Node& copy = clone(digitTemplate, digitTemplate.parent());
        copy.transform().setLocalScale({1, 1, 1});
        copy.transform().setLocalEulerAngles({0, 0, 0});
        scoreitemgoList.emplace_back(copy.get<Image>());
    }
    const std::vector<float> xs = digitPositions(count);
    for (int i = 0; i < static_cast<int>(scoreitemgoList.size()); ++i) {
        const Ref<Image>& digit = scoreitemgoList[i];
        if (!digit) continue;
        const bool used = i < count;
        digit->node().setActive(used);
        if (!used) continue;
        placeX(digit->node(), xs[i]);
        if (Text* text = digit->node().find<Text>("Text")) text->setText(std::string(1, scoreStrArr[i]));
    }
    issetScore = true;
    setscoretimeFloat = 0;
}

void ResultPanle::InitPanle() {
    ResultData& result = ResultData::Instance();
    if (auto* rect = RectTransform::of(node())) rect->stretch();
    typeint = result.resultTypeInt;
    ResultPanelLayout layout =
        resultPanelLayout(result.type(), result.passed, result.resultBtnCopy, !result.tipstr.empty());
    offerWaysOut(layout, result.closeOffered, result.leaveOffered);
    result.closeOffered = false;
    result.leaveOffered = false;
    leaveAction = std::exchange(result.leaveButtonCallback, {});
    if (scoreparentTrans) place(*scoreparentTrans, layout.score);
    // The card is whole from its first frame: the level, the strip, the rank and the line stand in their places
    // while the digits come in, the badge and the strip growing as they do.
    if (LevelParentTrans) {
        place(*LevelParentTrans, layout.level);
        LevelParentTrans->setActive(true);
    }
    if (LineTrans) {
        place(*LineTrans, layout.line);
        LineTrans->setActive(true);
    }
    for (Node* grown : {guangdiTrans.get(), rankparentTrans.get(), leveImage ? &leveImage->node() : nullptr})
        if (grown) tween::kill(*grown);
    if (guangdiTrans) {
        setXScale(*guangdiTrans, 0);
        tween::scale(*guangdiTrans, {1, 1, 1}, kScoreSeconds);
    }
    if (rankparentTrans) {
        setXScale(*rankparentTrans, 0);
        tween::scale(*rankparentTrans, {1, 1, 1}, tweentime);
    }
    if (leveImage) {
        leveImage->node().transform().setLocalScale({0, 0, 1});
        tween::scale(leveImage->node(), 1.0f, kScoreSeconds).ease(Ease::OutBack);
    }
    show(TipsGo, false);
    if (helpBtn && helpBtn->node().parent()) helpBtn->node().parent()->setActive(false);
    show(ShareText, false);
    show(closeBtn, layout.showClose);
    show(leaveBtn, layout.showLeave);
    show(nextBtn, layout.showNext);
    // The glow behind the next button goes with it.
    show(scaleImage, layout.showNext);
    nextCaption = layout.nextCaption;
    if (playNextText) playNextText->setText(nextCaption);
    // A child who cannot read goes by the picture: the button that shares the take shows sharing, not going on.
    if (nextBtn) showKitIcon(nextBtn->node().find("icon"), layout.nextShares ? "share" : "play");
    if (playAgainText) playAgainText->setText(againCaption);
    if (againBtn) placeX(againBtn->node(), layout.againX);
    show(sendBtn, static_cast<bool>(result.sendTeacherButtonCallback));
    if (rankTxt) {
        // A take that earned nothing, or that leaves its practice unpassed (the panel offers no way on), has no
        // place among the class's, whatever a server answers: first of one is no praise for a failed take.
        if (result.rankInt < 1 || result.scoreInt <= 0 || !layout.showNext) {
            rankTxt->setText("未排名");
            show(mingTxt, false);
        } else {
            rankTxt->setText(std::to_string(result.rankInt));
            if (mingTxt) {
                placeX(mingTxt->node(), rankTxt->preferredWidth());
                mingTxt->node().setActive(true);
            }
        }
    }
    if (tipTxt) tipTxt->setText(result.tipstr);
    InitLevel();
    show(TipsGo, layout.tips);
}

void ResultPanle::InitLevel() {
    const ResultData& result = ResultData::Instance();
    levelInt = std::clamp(result.leve, 0, static_cast<int>(kResultLevels.size()) - 1);
    // A take that earned nothing is cheered on, whatever grade a practice's own rows give it (a silent run of the
    // fish practice grades C), and a C that leaves its practice unpassed (the panel offers no way on) is shown lost:
    // "不错！" and a celebrating rosette over either would say the opposite of the play. A take short of the share
    // every passing grade asks for is greeted as the lowest grade, whatever its practice's rows call it: the fish's
    // "C" for one beat right of fourteen is no "不错！".
    const float right = result.earlyRateFloat + result.laterRateFloat + result.perfectRateFloat;
    const int greeted = reachesPassingShare(right) ? levelInt : static_cast<int>(kResultLevels.size()) - 1;
    const bool earnedNothing = result.scoreInt <= 0;
    const bool encouraged = greeted >= kFirstEncouragedLevel || earnedNothing;
    const ResultPanelLayout layout = resultPanelLayout(result.type(), result.passed);
    // A scored practice always offers its share, but a take its practice did not pass is not cheered for it.
    const bool unpassed = !layout.showNext || (layout.nextShares && !result.passed);
    // A song step always shows its next button, but after a take that did not pass it leads to a slower run or the
    // same again, not on; a challenge's keeps the take, so a weak one is cheered on to play again.
    const bool goesOn = layout.showNext && !layout.nextShares && result.passed &&
                        result.type() != ResultPanelType::Challenge;
    const bool celebrated = cheersTake(greeted, result.scoreInt, unpassed);
    show(jiaGo, levelHasPlus(levelInt) && !encouraged);
    if (levelTxt) {
        levelTxt->setText(levelnamestrArr[static_cast<std::size_t>(levelInt)]);
        levelTxt->node().setActive(!encouraged);
    }
    if (leveImage) {
        if (Node* mascot = leveImage->node().find("Encourage")) mascot->setActive(encouraged);
        // The rosette is a prize that carries the level: a take cheered on has the mascot alone.
        leveImage->setEnabled(!encouraged);
    }
    // The rosette's rays and star celebrate a take; a take cheered on (a silent one too) shows the mascot alone.
    if (rotateImage) rotateImage->node().setActive(celebrated);
    if (starImage) starImage->node().setActive(celebrated);
    if (cheerTxt) {
        const Cheer cheer = cheerForTake(greeted, result.scoreInt, unpassed, goesOn);
        cheerTxt->setText(cheer.words);
        showKitIcon(cheerTxt->node().find("icon"), cheer.icon);
    }
}

void ResultPanle::onFrame() {
    if (rotateImage) {
        Transform& t = rotateImage->node().transform();
        t.setLocalEulerAngles(t.localEulerAngles() + glm::vec3(ratateV3_x, ratateV3_y, ratateV3_z));
    }
    if (!issetScore) return;
    setscoretimeFloat += Time::delta();
    if (setscoretimeFloat < kScoreSeconds) return;
    issetScore = false;
    startRoutine(finish(), "finish");
}

Routine ResultPanle::finish() {
    const std::vector<float> xs = digitPositions(static_cast<int>(scoreStrArr.size()));
    for (std::size_t i = 0; i < xs.size() && i < scoreitemgoList.size(); ++i) {
        if (!scoreitemgoList[i]) continue;
        scoreitemgoList[i]->node().setActive(true);
        placeX(scoreitemgoList[i]->node(), xs[i]);
    }
    co_await wait::seconds(kFinishPause);
    const bool branch = resultPanelLayout(ResultData::Instance().type(), ResultData::Instance().passed).branch;
    // Help shows where the practice offers it.
    if (helpBtn && helpBtn->node().parent())
        helpBtn->node().parent()->setActive(branch && static_cast<bool>(ResultData::Instance().getHelpButtonCallback));
    startButtonTweens();
    if (LevelParentTrans) tween::shake(*LevelParentTrans, 0.5f, 10, 10);
    if (branch && teacherAvatarImage) {
        const std::string& avatar = LessonData::Instance().courseData.teacherUserData.avatar_url;
        if (!avatar.empty()) ImageLoader::Instance().LoadImage(avatar, *teacherAvatarImage, false, {}, true);
    }
}

void ResultPanle::startButtonTweens() {
    if (scaleImage) {
        tween::scale(scaleImage->node(), kPulseScale, kPulseSeconds).loops(-1, LoopType::Yoyo).ease(Ease::Linear);
        tween::color(*scaleImage, kGlint, tweentime).loops(-1, LoopType::Yoyo).ease(Ease::Linear);
    }
    if (rotateImage) tween::color(*rotateImage, kGlint, tweentime).loops(-1, LoopType::Yoyo).ease(Ease::Linear);
    if (starImage) tween::color(*starImage, kStarGlint, kStarSeconds).loops(-1, LoopType::Yoyo).ease(Ease::Linear);
}

void ResultPanle::StopAllAnimation() {
    stopRoutines();
    cancelInvokes();
    issetScore = false;
    if (playAgainText) playAgainText->setText(againCaption);
    if (playNextText) playNextText->setText(nextCaption);
}

void ResultPanle::ShowPlayAgainCountdown() { startRoutine(countdown(playAgainText, kAgainWord, false), "again"); }

void ResultPanle::ShowPlayNextCountdown() { startRoutine(countdown(playNextText, kNextWord, true), "next"); }

Routine ResultPanle::countdown(Ref<Text> caption, std::string word, bool next) {
    co_await wait::seconds(kCountdownDelay);
    for (int n = kCountdownFrom; n > 0; --n) {
        if (caption) caption->setText(word + " (" + std::to_string(n) + ")");
        co_await wait::seconds(1);
    }
    if (next) ClicnextBtn();
    else Clicagain();
}

void ResultPanle::press(const ResultData::ButtonCallback& action) {
    // The action may close the panel; the display stops either way.
    ResultData::ButtonCallback run = action;
    StopAllAnimation();
    underPanel.show();
    if (run) run();
}

void ResultPanle::Clichelp() { press(ResultData::Instance().getHelpButtonCallback); }

void ResultPanle::ClickSend() { press(ResultData::Instance().sendTeacherButtonCallback); }

void ResultPanle::Clicagain() { press(ResultData::Instance().playAgainButtonCallback); }

void ResultPanle::ClicnextBtn() {
    if (resultPanelLayout(ResultData::Instance().type(), ResultData::Instance().passed).nextShares) return share();
    press(ResultData::Instance().playNextButtonCallback);
}

void ResultPanle::ClickLeave() { press(leaveAction ? leaveAction : ResultData::Instance().playNextButtonCallback); }

void ResultPanle::Clicclose() {
    ResultData::ButtonCallback run = ResultData::Instance().onClosePanelCallback;
    StopAllAnimation();
    underPanel.show();
    if (run) run();
    // Whatever the practice does on close, the child asked for the panel to go.
    closePanel();
}

void ResultPanle::closePanel() {
    if (!node().activeInHierarchy()) return;
    PanelManager& panels = PanelManager::Instance();
    if (panels.ready() && node().name() == kPanelName) panels.ClosePanel(kPanelName);
    else node().setActive(false);
}

void ResultPanle::playVoiceAudio() {
    const UserData& teacher = LessonData::Instance().courseData.teacherUserData;
    const std::string& url = teacherVoiceFor(ResultData::Instance().levelStr, teacher);
    if (!url.empty()) AudioManager::Instance()->PlayUrl(url);
}

void ResultPanle::share() {
    const ResultData& result = ResultData::Instance();
    if (ShareText) ShareText->setText(shareText(result.staveName, result.singer));
    show(againBtn, false);
    show(nextBtn, false);
    show(closeBtn, false);
    show(ShareText, true);
    startRoutine(snapshot(), "share");
}

Routine ResultPanle::snapshot() {
    co_await wait::endOfFrame();
    const std::string path = folders().writable + "/share.png";
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const bool saved = [&] {
        auto picture = DeviceServices::CaptureScreen(screen, Screen::width(), Screen::height());
        return picture && picture->savePng(path);
    }();
    show(againBtn, true);
    show(nextBtn, true);
    show(closeBtn, true);
    show(ShareText, false);
    if (!saved) {
        Log::E(kTag, "截屏失败......" + path, false);
        PanelManager::Instance().ShowToast(1, "分享失败");
        co_return;
    }
    Log::i(kTag, "分享截屏路径：" + path, false);
    // The picture goes to the share sheet, which hands it to the host; the host's answer says how it went.
    ValueEntries data{{"is_img", Value(true)},
                      {"image", Value(path)},
                      {"title", Value(std::string(kShareWord))},
                      {"content", Value(ShareText ? ShareText->text() : std::string())}};
    PanelManager::Instance().ShowPanel("ShareWXPanel", nullptr, Value(std::move(data)));
}

} // namespace pellomar
