/*
 * Turns game data into laid-out rounds and turns the beam's final figures into a result for the
 * host. New data goes through `intake`, which resets the run, stores the rounds in the lesson list
 * or the mini-game list and lays out the first one; `isLession` then decides which list
 * `currentRounds` reads. `GetDate` picks the round at `customs` and has `Loadball` replace the
 * balls, for new data, for the two buttons and when the beam asks through `isGetChance`. Layout
 * relies on the slot and colour lists gathered in `onCreated`, so data must arrive after that.
 * Pausing acts at once, while resuming goes through a short delayed call.
 */
#include "games/balance/balance_loader.h"

#include "content/images/image_loader.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/media/guide_video.h"
#include "games/balance/balance_ball.h"
#include "games/balance/balance_beam.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/script/value.h"
#include "platform/ui/controls/selectable.h"
#include "utils/log/log.h"

#include <filesystem>

namespace pellomar {

namespace {

constexpr const char* kTag = "BalanceGame";
constexpr float kResumeDelay = 0.1f;

// A missing parent gives an empty list, so a template without one of the slot rows still loads;
// `Loadball` then finds no room in that row and logs it.
std::vector<Ref<Node>> childrenOf(Node* parent) {
    std::vector<Ref<Node>> out;
    if (!parent) return out;
    for (auto& child : parent->children()) out.emplace_back(child.get());
    return out;
}

void showButton(Node* button, bool visible) {
    if (button) button->setActive(visible);
}

Button* buttonOn(Node* node) { return node ? node->get<Button>() : nullptr; }

} // namespace

std::shared_ptr<Sprite> balanceShared(Sprite* sprite) {
    if (!sprite) return nullptr;
    if (auto shared = sprite->weak_from_this().lock()) return shared;
    // The aliasing constructor with an empty owner gives a non-null pointer that counts no
    // references and never deletes. The sprite must therefore outlive the images that show it.
    return std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), sprite);
}

// The strings are lookup names, separate from the C++ identifiers. `TextPush` schedules and
// cancels `DelatePush` by its string, so a rename has to change the registration and both calls
// together.
void BalanceLoader::describe(Type<BalanceLoader>& type) {
    type.field("balancePoleRoation", &BalanceLoader::balancePoleRoation)
        .field("ballTemplate", &BalanceLoader::ballTemplate)
        .field("Leftdis", &BalanceLoader::Leftdis)
        .field("discright", &BalanceLoader::discright)
        .field("TempParent", &BalanceLoader::TempParent)
        .field("Alldasheds", &BalanceLoader::Alldasheds)
        .field("BallStaPos", &BalanceLoader::BallStaPos)
        .field("EvenBallStaPos", &BalanceLoader::EvenBallStaPos)
        .field("BallColor", &BalanceLoader::BallColor)
        .field("Again", &BalanceLoader::Again)
        .field("NextGame", &BalanceLoader::NextGame)
        .field("mask", &BalanceLoader::mask)
        .field("videoPlayBtn", &BalanceLoader::videoPlayBtn)
        .field("BGimage", &BalanceLoader::BGimage)
        .field("BGMusic", &BalanceLoader::BGMusic)
        .field("isAlone", &BalanceLoader::isAlone)
        .field("aloneData", &BalanceLoader::aloneData)
        .method("Agains", &BalanceLoader::Agains)
        .method("NextGames", &BalanceLoader::NextGames)
        .method("VideoRePlay", &BalanceLoader::VideoRePlay)
        .method("DelatePush", &BalanceLoader::DelatePush)
        .method("setData", &BalanceLoader::setData)
        .method("setMiniGameData", &BalanceLoader::setMiniGameData)
        .method("SetField", &BalanceLoader::SetField);
}

// ---- Creation.

void BalanceLoader::onCreated() {
    LittleGameBase::onCreated();
    // The beam refers back to the game it referees.
    if (balancePoleRoation && !balancePoleRoation->balanceLoadDash)
        balancePoleRoation->balanceLoadDash = Ref<BalanceLoader>(this);
    leftBallList.clear();
    BallBGsprites.clear();
    // A position in `BallBGsprites` is a colour number. A child without an image still adds a null
    // entry, so the colours after it keep their numbers, and `placeBall` tests for null before
    // use.
    for (auto& colour : childrenOf(BallColor.get())) {
        if (BallBGsprites.size() == static_cast<std::size_t>(look().colourCount)) break;
        auto* image = colour->get<Image>();
        BallBGsprites.emplace_back(image ? image->sprite() : nullptr);
    }
    LeftOrigPos = childrenOf(Leftdis.get());
    AllballPos = childrenOf(BallStaPos.get());
    EvenballPos = childrenOf(EvenBallStaPos.get());
    // The template serves only as a source for clones. `placeBall` activates each clone itself,
    // because a copy of an inactive node starts inactive.
    if (ballTemplate) ballTemplate->setActive(false);
    showButton(Again.get(), false);
    showButton(NextGame.get(), false);

    audioSource = Ref<AudioSource>(node().get<AudioSource>());
    if (audioSource && BGMusic) {
        audioSource->setClip(BGMusic.get());
        audioSource->setLoop(true);
        audioSource->play();
    }
    allBall.clear();
}

void BalanceLoader::onFirstFrame() {
    if (auto* again = buttonOn(Again.get())) {
        // Clearing first leaves `Agains` as the sole listener, so one press steps back one round
        // and not more.
        again->onClick.clear();
        again->onClick.add(bind(this, &BalanceLoader::Agains));
    }
    if (auto* next = buttonOn(NextGame.get())) {
        next->onClick.clear();
        next->onClick.add(bind(this, &BalanceLoader::NextGames));
    }
    if (auto* video = buttonOn(videoPlayBtn.get())) video->onClick.add(bind(this, &BalanceLoader::VideoRePlay));
    // This waits for the first frame because a layout is built at once and needs the slot lists
    // that `onCreated` fills.
    if (isAlone && !aloneData.empty()) setMiniGameData(aloneData);
}

BalanceLoader* BalanceLoader::createLook(int gameType) {
    auto* loader = LittleGameAssets::instantiateGame<BalanceLoader>(gameType);
    if (!loader) {
        Log::E(kTag, "没有该游戏的模板......gameType==" + std::to_string(gameType), false);
        return nullptr;
    }
    // With this flag off, `onFirstFrame` does not load the template's own document over data the
    // caller has handed in.
    loader->isAlone = false;
    return loader;
}

// ---- Data intake.

void BalanceLoader::InitData(const JsonNode& data) {
    const BalanceLook& l = look();
    // In this look one entry point serves both paths, and `inMiniGame` picks between them. The
    // other looks always take the lesson path here and get mini-game data through
    // `setMiniGameData`.
    if (l.miniGameFromInitData) {
        intake(data, !inMiniGame);
    } else if (l.nestedMaterials) {
        // This look reads the whole stored document, whatever part of it the framework hands over.
        intake(JsonNode::parse(jsonDataStr), true);
    } else {
        intake(data, true);
    }
}

void BalanceLoader::setData(const std::string& text, const std::string&) { intake(JsonNode::parse(text), true); }

void BalanceLoader::setMiniGameData(const std::string& text, const std::string&) {
    intake(JsonNode::parse(text), false);
}

void BalanceLoader::intake(const JsonNode& document, bool lessonPath) {
    // New data starts a new run: nothing of an earlier game is kept or reported.
    if (balancePoleRoation) balancePoleRoation->resetGame();
    passResultList.clear();
    customs = 0;
    currentScreen = 0;
    timer = 0;
    // A lost game hides the tray in `onFrame`, so new data has to show it again.
    if (Alldasheds) Alldasheds->setActive(true);

    if (lessonPath) LoadAllmusical(document);
    else LoadMiniGameData(document);
    // This comes after loading because `LoadAllmusical` is what sets `bgUrl`.
    initImages();
}

BalanceRounds BalanceLoader::readRounds(const JsonNode& document, bool lessonPath) {
    const BalanceLook& l = look();
    BalanceRounds read = readBalanceRounds(l, document, lessonPath);
    if (read.malformed) Log::E(kTag, "数据问题", false);
    // The guide video comes from the framework's field in one kind of look and from the document
    // in the others. An empty address hides the replay button.
    guidevideo = l.miniGameFromInitData ? guide_video_url : read.guideVideo;
    if (videoPlayBtn) videoPlayBtn->setActive(!guidevideo.empty());
    return read;
}

void BalanceLoader::LoadAllmusical(const JsonNode& document) {
    BalanceRounds read = readRounds(document, true);
    if (look().hasBackground) bgUrl = read.background;
    isLession = true;
    MuscialDateList = std::move(read.rounds);
    AllCunstom = static_cast<int>(MuscialDateList.size());
    layOutFirstRound();
}

void BalanceLoader::LoadMiniGameData(const JsonNode& document) {
    BalanceRounds read = readRounds(document, false);
    isLession = false;
    // One intake is one screen of rounds.
    MiniDateList.clear();
    // The list was just cleared, so `screen` is 1 and `currentScreen % screen` is always 0 for
    // this data. The modulo matters only if more screens are ever stored.
    MiniDateList.push_back(std::move(read.rounds));
    screen = static_cast<int>(MiniDateList.size());
    layOutFirstRound();
}

void BalanceLoader::layOutFirstRound() {
    keepUnplayable();
    unplayable_ = currentRounds().empty();
    if (unplayable_) {
        // Nothing to play: clear what an earlier game left, and let the child leave.
        Log::E(kTag, "没有可玩的关卡", false);
        // Balls go home before the destruction: a ball seated on a pan is no longer under its own
        // instance and would not be removed with it. The same order holds in `Loadball`.
        BackBall();
        DestoryAllBall();
        currentBallNum = 0;
        return;
    }
    GetDate();
}

const std::vector<BalanceRound>& BalanceLoader::currentRounds() const {
    // The function returns a reference, so the empty case needs a list that outlives the call; a
    // local one would dangle.
    static const std::vector<BalanceRound> none;
    if (isLession) return MuscialDateList;
    if (MiniDateList.empty()) return none;
    const int at = screen > 0 ? currentScreen % screen : 0;
    return MiniDateList[static_cast<std::size_t>(std::max(at, 0))];
}

// ---- Picking and laying out a round.

void BalanceLoader::GetDate() {
    if (Again && Again->activeSelf()) {
        showButton(Again.get(), false);
        showButton(NextGame.get(), false);
    }
    if (!isLession) {
        if (screen < 1) return;
        currentScreen = std::max(currentScreen, 0) % screen;
        AllCunstom = static_cast<int>(currentRounds().size());
    }
    const auto& rounds = currentRounds();
    if (rounds.empty()) return;
    // A finished run leaves `customs` equal to the count, and this wraps it to the first round.
    // With 3 rounds, 3 becomes 0, 4 becomes 1 through the modulo below, and -1 is raised to 0.
    if (customs == AllCunstom) customs = 0;
    customs = std::max(customs, 0) % static_cast<int>(rounds.size());
    BallNums = rounds[static_cast<std::size_t>(customs)].freeCount();
    Loadball();
    // `isAgain` stays false until a layout replaces an earlier one, so the very first layout skips
    // `AgainWay`; `intake` has already reset the beam for it.
    if (isAgain && balancePoleRoation) balancePoleRoation->AgainWay();
}

void BalanceLoader::Loadball() {
    leftBallList.clear();
    // `currentBallNum` works as a flag: it is 1 once a layout stands and 0 before that, since it
    // is zeroed here and raised once at the end.
    if (currentBallNum > 0) {
        BackBall();
        isAgain = true;
        currentBallNum = 0;
    }
    TempLeftCount = 0;
    DestoryAllBall();
    if (!ballTemplate) {
        Log::E(kTag, "没有球的模板", false);
        return;
    }
    // `BallNums` is the number of free balls in the round, while `BallNum` is the layout size
    // derived from it. The row, the rotation and the size rules in `placeBall` go by `BallNum`.
    BallNum = balanceLayoutCount(BallNums);
    const BalanceRound& round = currentRounds()[static_cast<std::size_t>(customs)];
    Random& random = engine().random();
    // The rotation is drawn once per layout and shared by the free balls, so their places are
    // shifted together and two balls are not sent to a slot by separate draws.
    const int rotation = random.range(0, BallNum);
    int colourCursor = look().colourByIndex ? 0 : random.range(0, static_cast<int>(BallBGsprites.size()));

    const int fixed = std::min(round.count, static_cast<int>(LeftOrigPos.size()));
    for (int j = 0; j < fixed; ++j) {
        Node* slot = LeftOrigPos[j].get();
        if (!slot) continue;
        Node* instance = placeBall(round.materials[j], *slot, j, true, colourCursor);
        if (!instance) continue;
        // Only a fixed ball that got a slot adds its weight, so `TempLeftCount` matches what
        // `leftBallList` holds.
        TempLeftCount += round.materials[j].value;
        leftBallList.emplace_back(instance);
    }

    const auto& row = balanceUsesEvenRow(BallNum) ? EvenballPos : AllballPos;
    const int n = static_cast<int>(round.materials.size());
    // The first `round.count` materials are the fixed balls and the rest are free. With `count` 2
    // and 5 materials, `i` runs from 0 to 2 and reads materials 2, 3 and 4.
    for (int i = 0; round.count + i < n; ++i) {
        const int slot = balanceHomeSlot(BallNum, rotation, i);
        if (i >= static_cast<int>(row.size()) || slot >= static_cast<int>(row.size()) || !row[slot] || !Alldasheds) {
            Log::E(kTag, "托盘放不下第" + std::to_string(i) + "个球", false);
            break;
        }
        Node* instance = placeBall(round.materials[round.count + i], *Alldasheds, round.count + i, false, colourCursor);
        // A free ball's instance is a child of the tray, not of its slot, so `placeBall` has put
        // it at the tray's own position and it must be moved onto the slot.
        if (instance) instance->transform().setPosition(row[slot]->transform().position());
    }

    // The images of the free balls and of their home slots, index-aligned.
    objImages.clear();
    objParentImage.clear();
    for (auto& instance : allBall) {
        // Fixed balls hang under the left pan's slots, so the parent test leaves them out. A
        // missing image is stored as null in either list to keep the indexes aligned.
        if (!instance || instance->parent() != Alldasheds.get()) continue;
        objParentImage.emplace_back(instance->get<Image>());
        BalanceBall* ball = ballOf(*instance);
        objImages.emplace_back(ball ? ball->node().get<Image>() : nullptr);
    }
    ++currentBallNum;
}

Node* BalanceLoader::placeBall(const BalanceMaterial& material, Node& parent, int index, bool fixed,
                               int& colourCursor) {
    const BalanceLook& l = look();
    Node& instance = clone(*ballTemplate, &parent, false);
    instance.transform().setPosition(parent.transform().position());
    instance.transform().setLocalEulerAngles({0, 0, 0});
    const std::string name = l.ballPrefix + std::to_string(index);
    instance.setName(name);
    instance.setActive(true);
    // The instance is recorded before the drag script is looked up, so one without a script is
    // still destroyed with the layout.
    allBall.emplace_back(&instance);

    BalanceBall* ball = ballOf(instance);
    if (!ball) {
        Log::E(kTag, "球的模板上没有拖动脚本", false);
        return &instance;
    }
    Node& ballNode = ball->node();
    ballNode.setName(name);
    ball->owerWight = material.value;

    Image* ballImage = ballNode.get<Image>();
    if (ballImage) {
        if (!BallBGsprites.empty()) {
            int colour = 0;
            if (l.colourByIndex) {
                colour = material.idx;
            } else {
                // The cursor is passed by reference, so fixed and free balls continue one colour
                // cycle. It advances before use: with 4 colours and a cursor of 3, the next ball
                // gets colour 0.
                colourCursor = (colourCursor + 1) % static_cast<int>(BallBGsprites.size());
                colour = colourCursor;
            }
            if (colour < static_cast<int>(BallBGsprites.size()) && BallBGsprites[colour])
                ballImage->setSprite(balanceShared(BallBGsprites[colour].get()));
        }
        // Without raycasts the image takes no touches, which keeps a fixed ball from being dragged
        // off the left pan.
        if (fixed) ballImage->raycastTarget = false;
    }

    if (ballNode.childCount() > 0) {
        if (auto* picture = ballNode.child(0).get<Image>()) {
            std::string url = material.url;
            // A round of three free balls shows the lesson's own copies of the pictures, when it has them.
            if (BallNum == 3) { url = mediaSource(url); }
            if (!url.empty()) ImageLoader::Instance().LoadImage(url, *picture, false, {}, true);
        }
    }

    // The limits differ: with 4 or fewer balls a fixed ball loses both its slot image and its
    // decoration, with 5 only the decoration, with 6 neither. The native size is read from the
    // current sprite, so this must follow the colour choice above.
    if (l.sizeByBallCount) {
        Image* slotImage = instance.get<Image>();
        Node* decoration = l.ballChild > 0 && instance.childCount() > 0 ? &instance.child(0) : nullptr;
        if (fixed && BallNum <= 4 && slotImage) slotImage->setColor(palette::clear);
        if (fixed && BallNum <= 5 && decoration && decoration != &ballNode) decoration->setActive(false);
        if (BallNum <= 5 && ballImage && ballImage->sprite()) ballImage->setNativeSize();
    }
    return &instance;
}

BalanceBall* BalanceLoader::ballOf(Node& instance) const {
    const auto at = static_cast<std::size_t>(look().ballChild);
    if (instance.childCount() <= at) return nullptr;
    return instance.child(at).get<BalanceBall>();
}

void BalanceLoader::BackBall() {
    // A seated ball has left its home slot for a pan slot: find it by its image, not under the slot.
    for (auto& image : objImages)
        if (image)
            if (BalanceBall* ball = image->node().get<BalanceBall>()) ball->sendHome();
}

void BalanceLoader::DestoryAllBall() {
    // The three lists are emptied along with the nodes, so `BackBall` and users of `ballImages` do
    // not reach balls of an earlier layout.
    for (auto& instance : allBall)
        if (instance) pellomar::destroy(*instance);
    allBall.clear();
    objImages.clear();
    objParentImage.clear();
}

void BalanceLoader::initImages() {
    if (!look().hasBackground || !BGimage) return;
    BGimage->node().setActive(!bgUrl.empty());
    if (!bgUrl.empty()) ImageLoader::Instance().LoadImage(bgUrl, *BGimage, false, {}, true);
}

std::string BalanceLoader::URLtoLessonPath(const std::string& url, bool isMp4) const { return lessonPath(url, isMp4); }

// ---- The frame, buttons, pause.

void BalanceLoader::onFrame() {
    if (BalanceBeam* beam = balancePoleRoation.get()) {
        if (beam->isGetChance) {
            // The request is cleared before it is served, so one request gives one new layout.
            // `customs` is not advanced here, so an unfinished round is laid out again.
            beam->isGetChance = false;
            GetDate();
        }
        // A lost game sends the balls home and hides the tray until the chances come back.
        if (beam->Allchance == 0 && Alldasheds && Alldasheds->activeSelf()) {
            BackBall();
            Alldasheds->setActive(false);
        }
    }
    // The time is counted from the last `intake` and does not look at `Push`, so paused frames are
    // included in the result document.
    timer += Time::delta();
}

void BalanceLoader::Agains() {
    if (Alldasheds) Alldasheds->setActive(true);
    // Once the run is finished, `customs` equals the count, and the step below returns to the last
    // round: 3 of 3 becomes 2. At 0 it stays and the first round is replayed.
    if (customs == AllCunstom && currentScreen > 0) --currentScreen;
    if (customs > 0) --customs;
    GetDate();
    // The tray was shown above and the chances return in the same call; with `Allchance` still at
    // 0, the next `onFrame` would hide the tray again.
    if (balancePoleRoation) balancePoleRoation->Allchance = BalanceBeam::kChances;
}

void BalanceLoader::NextGames() {
    if (Alldasheds) Alldasheds->setActive(true);
    // The button does not advance `customs` itself. It lays out the round the counter already
    // points to, or the first one when the counter has reached the end.
    GetDate();
    if (balancePoleRoation) balancePoleRoation->Allchance = BalanceBeam::kChances;
}

void BalanceLoader::BranchPause() {
    if (mask) mask->setActive(true);
    TextPush(true);
}

void BalanceLoader::BranchPlay() {
    if (mask) mask->setActive(false);
    // Empty pans and an empty tray say nothing to a child: the game says why, and goes; its clock stays still.
    if (unplayable_) return leaveUnplayable();
    TextPush(false);
}

void BalanceLoader::TextPush(bool isPush) {
    Push = isPush;
    // A resume still pending would undo a pause; a second resume starts its own delay.
    cancelInvoke("DelatePush");
    if (!isPush) {
        invoke("DelatePush", kResumeDelay);
        return;
    }
    if (balancePoleRoation) {
        // Stopping the clock and locking the balls go together, so a paused round neither runs out
        // of time nor changes its weights.
        balancePoleRoation->isAddTime = false;
        balancePoleRoation->CloseAllBllClick();
    }
}

void BalanceLoader::DelatePush() {
    // The method can be called by name as well as by the delayed call, so it checks the pause
    // state itself before it unlocks the balls and starts the clock.
    if (Push || !balancePoleRoation) return;
    balancePoleRoation->OpenAllBallClick();
    balancePoleRoation->isAddTime = true;
}

void BalanceLoader::BranchBack() {
    // Leaving: the music and the clock stop; the layout stays for the next use.
    keepUnplayable();
    BranchPause();
    if (audioSource) audioSource->stop();
}

void BalanceLoader::SetField(int integral, int showIntegralTime) {
    // Both values are just kept until `gameResult`, which passes them on only for looks that
    // report records.
    curIntegral = integral;
    curShowIntegralTime = showIntegralTime;
}

void BalanceLoader::gameResult(int status, int score, int level, int passCut, int allCut) {
    GameResult result(look().reportsRecord ? ResultChannel::Record : ResultChannel::Numbers);
    GameResultInfo& info = result.info;
    // The posted passCut counts the rounds reached; the card counts the rounds that balanced.
    result.verdict = balanceVerdict(status, passResultList, allCut, score,
                                    balancePoleRoation ? balancePoleRoation->tries() : BalanceTries{},
                                    balanceGuessShare(currentRounds()));
    // The posted status depends on the verdict, so the verdict is worked out first. `info` refers
    // into `result`, so its fields must be filled before the move into `report`.
    info.status = balancePostedStatus(status, *result.verdict);
    info.score = score;
    info.level = level;
    info.passCut = passCut;
    info.allCut = allCut;
    info.jsonData = balanceResultDocument(passResultList, timer);
    if (look().reportsRecord) {
        info.integral = curIntegral;
        info.showIntegralTime = curShowIntegralTime;
    }
    report(std::move(result));
}

void BalanceLoader::VideoRePlay() { playGuideVideo(*this, guidevideo, "GuideVideoBack"); }

} // namespace pellomar
