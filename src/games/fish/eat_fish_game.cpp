/*
 * Plays a shoal of fish on scene nodes, steered by the microphone's level, and reports the
 * outcome. A frame goes from onFrame through playFrame and ShoalScreen::frame to the shoal's
 * rules, whose step gives the sounds, the judged answers and the end. The listener's callback
 * meets that path only in volum. The shoal is attached once at creation; a run then goes through
 * resetRun, newShoal and startPlay, and endRun lets out one report until the next resetRun. Both
 * game classes share these steps and differ in when they listen and how they report.
 */
#include "games/fish/eat_fish_game.h"

#include "engines/audio/audio_process.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/panels/own_end_card.h"
#include "game_kit/helpers/seen_by_child.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "core/lua/panel_manager.h"
#include "platform/data/format.h"
#include "platform/render/graphic.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <cmath>

namespace pellomar {

namespace {
constexpr const char* kTag = "EatFishGame";
// The engine an eat-fish game starts for itself outside a course.
constexpr float kEngineRate = 32000;
constexpr int kEngineMode = 64;
constexpr int kEngineVersion = 0;

glm::vec2 localOf(const Node& node) {
    const glm::vec3 p = node.transform().localPosition();
    return {p.x, p.y};
}

// The casts are needed because a pointer to an inherited member has the type of the base that
// declares it, while the description is of Game itself.
template <class Game>
void describeShoal(Type<Game>& type) {
    type.field("bigFishMoveSpeed", static_cast<int Game::*>(&Game::bigFishMoveSpeed))
        .field("smallFishMoveSpeed", static_cast<int Game::*>(&Game::smallFishMoveSpeed))
        .field("timeInterval", static_cast<float Game::*>(&Game::timeInterval))
        .field("biteClip", static_cast<Ref<AudioClip> Game::*>(&Game::biteClip))
        .field("escapeClip", static_cast<Ref<AudioClip> Game::*>(&Game::escapeClip));
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The shoal on its scene

bool ShoalScreen::attach(Node& root, Random& random, const shoal::ShoalSettings& settings) {
    bigFishObj = root.find("bigfish");
    escapeTrans = root.find("conch");
    smallFishTrans = root.find("small");
    MicrophoneTrans = root.find("Microphone");
    sounds = root.get<AudioSource>();
    // These three are required; the microphone picture and the sound source may be missing. On
    // failure bound_ is false, which turns newGame's replay and frame into no-ops.
    if (!bigFishObj || !escapeTrans || !smallFishTrans) {
        Log::E(kTag, "the scene lacks its big fish, conch or small fish", false);
        return bound_ = false;
    }
    Node& small = *smallFishTrans;
    smallfishCount = static_cast<int>(small.childCount());
    // The lists are emptied so that attach can run again. Nodes, pictures and starting places are
    // filled in one pass, because show() pairs them with the shoal's fish by index.
    smallFishObjList.clear();
    pictures_.clear();
    std::vector<glm::vec2> starts;
    for (std::size_t i = 0; i < small.childCount(); ++i) {
        Node& fish = small.child(i);
        smallFishObjList.emplace_back(&fish);
        pictures_.emplace_back(fish.get<Image>());
        starts.push_back(localOf(fish));
    }
    mouth_.clear();
    // At most two children count as mouth pictures: show() takes the first as the closed mouth and
    // the second as the open one.
    for (std::size_t i = 0; i < std::min<std::size_t>(2, bigFishObj->childCount()); ++i)
        mouth_.emplace_back(bigFishObj->child(i).get<Image>());
    // Without a rect on the "small" node the shoal is made with an area of zero by zero.
    glm::vec2 area{0, 0};
    if (const RectTransform* r = RectTransform::of(small)) area = r->rect().size();
    shoal = shoal::makeShoal(starts, localOf(*bigFishObj), localOf(*escapeTrans), area, random, settings);
    // Zero means no facing has been shown, so the first show() sets the scale of every fish whose
    // facing is not zero.
    shownFacing_.assign(shoal.fish.size(), 0);
    bound_ = true;
    const std::string n = std::to_string(shoal.fish.size());
    Log::i(kTag, n + "****" + n + "****" + n + "****" + n, false);
    show();
    return true;
}

// The level and the seen flag go back even when no shoal is bound. A level left from the last run
// would otherwise count as sound in the first frame of this one.
void ShoalScreen::newGame(Random& random) {
    volum = shoal::kSilentDb;
    seen_ = false;
    if (!bound_) return;
    shoal::rePlay(shoal, random);
    show();
}

// The answer is asked for until it is first true and then kept until newGame. The big fish's
// parent stands for the whole game; without one the answer stays false.
bool ShoalScreen::seenByChild() {
    if (seen_) return true;
    // Under the start-up advert, or a panel of another screen, the big fish would swim unseen.
    Node* game = bigFishObj ? bigFishObj->parent() : nullptr;
    seen_ = game && pellomar::seenByChild(*game);
    return seen_;
}

shoal::ShoalStep ShoalScreen::frame(float dt, bool playing, Random& random) {
    if (!bound_) return {};
    // A paused game does not ask whether it can be seen, so seen_ can only become true during
    // play.
    playing = playing && seenByChild();
    const shoal::ShoalStep step = shoal::frame(shoal, dt, playing, volum, random);
    // A clip sounds once a frame however many fish it is for, while the answers below go out one a
    // fish: two bitten in one step make one bite sound and two wrong answers.
    if (AudioSource* source = sounds.get()) {
        if (step.bitten > 0 && biteClip) source->playOneShot(biteClip.get());
        if (step.escaped > 0 && escapeClip) source->playOneShot(escapeClip.get());
    }
    // Each small fish is one answer: bitten, or safe in the conch.
    for (int i = 0; i < step.bitten; ++i) judgedAnswer(false, "a small fish bitten");
    for (int i = 0; i < step.escaped; ++i) judgedAnswer(true, "a small fish safe in the conch");
    show();
    return step;
}

// Copies the rules' state onto the nodes. Depth is kept as the scene has it, and scale, colour and
// the microphone's mark are written only when they differ from what is shown.
void ShoalScreen::show() {
    for (std::size_t i = 0; i < shoal.fish.size() && i < smallFishObjList.size(); ++i) {
        Node* node = smallFishObjList[i].get();
        if (!node) continue;
        const shoal::SmallFish& fish = shoal.fish[i];
        Transform& t = node->transform();
        t.setLocalPosition({fish.position.x, fish.position.y, t.localPosition().z});
        // The facing itself becomes the x scale, so a negative one mirrors the fish; y and z keep
        // their scale.
        if (shownFacing_[i] != fish.facing) {
            shownFacing_[i] = fish.facing;
            const glm::vec3 s = t.localScale();
            t.setLocalScale({fish.facing, s.y, s.z});
        }
        if (Image* picture = pictures_[i].get()) {
            const float alpha = shoal::alphaOf(shoal, fish);
            if (picture->color().a != alpha) picture->setColor(picture->color().withAlpha(alpha));
        }
    }
    if (Node* big = bigFishObj.get()) {
        Transform& t = big->transform();
        t.setLocalPosition({shoal.bigFish.position.x, shoal.bigFish.position.y, t.localPosition().z});
        const bool open = shoal::mouthOpen(shoal);
        for (std::size_t i = 0; i < mouth_.size(); ++i) {
            Image* picture = mouth_[i].get();
            if (!picture) continue;
            // With the mouth open, picture 0 gets alpha 0 and picture 1 gets 1; with it closed,
            // the other way round.
            const float alpha = (i == 1) == open ? 1.0f : 0.0f;
            if (picture->color().a != alpha) picture->setColor(picture->color().withAlpha(alpha));
        }
    }
    // The second child is the mark for a heard sound, so a microphone with fewer than two children
    // is left alone.
    if (Node* mic = MicrophoneTrans.get(); mic && mic->childCount() > 1) {
        Node& on = mic->child(1);
        if (on.activeSelf() != shoal.heard) on.setActive(shoal.heard);
    }
}

// A call while already listening changes only whether levels are logged, so callers may repeat it
// on each start.
void ShoalScreen::listen(bool inCourse, bool logsLevel) {
    logsLevel_ = logsLevel;
    if (listening_.active()) return;
    // Inside a course, or under a host that started the engine, the game only listens.
    if (!inCourse && !AudioProcess::AudioPtr()) {
        AudioProcess::create(kEngineRate, kEngineMode, kEngineVersion);
        AudioProcess::start();
        // The game owns the engine only if one really exists after the start; stopListening goes
        // by this flag and leaves a host's engine running.
        ownsEngine_ = AudioProcess::AudioPtr() != nullptr;
    }
    ListenOptions options;
    options.volume = true;
    // Only the level matters here: onPitch has an empty body.
    listening_ = PitchListener::shared().subscribe(bind(this, &ShoalScreen::onPitch), options,
                                                   bind(this, &ShoalScreen::recordVolumeCallback));
}

// Listening is cancelled before the engine is wound down. The flag is cleared at once, so a second
// call, as when a game is disabled and then destroyed, frees nothing twice.
void ShoalScreen::stopListening() {
    listening_.cancel();
    if (!ownsEngine_) return;
    ownsEngine_ = false;
    AudioProcess::enableRecordVolumeCal(0);
    AudioProcess::pause();
    AudioProcess::free();
}

// A level that is not finite, such as the minus infinity a logarithm gives for zero amplitude, is
// kept as silence. The log line shows the raw value.
void ShoalScreen::recordVolumeCallback(float db) {
    volum = std::isfinite(db) ? db : shoal::kSilentDb;
    if (logsLevel_) Log::i(kTag, floatText(db) + "==============", false);
}

bool ShoalScreen::passed() const { return shoal::passed(shoal.freeCount, static_cast<int>(shoal.fish.size())); }

std::string ShoalScreen::reportText() const {
    JsonNode out = JsonNode::object();
    out.set("time", floatText(shoal.gameTime));
    return out.dump();
}

// The order of the tests picks the text. In a run that is not passed, no fish saved gives the hint
// to make a sound, and two saved gives both counts.
std::string ShoalScreen::words() const {
    const int all = static_cast<int>(shoal.fish.size());
    const int eaten = shoal.eaten;
    if (all == 0) return "这里没有小鱼";
    if (passed()) return "你救出了" + std::to_string(shoal.freeCount) + "条小鱼！";
    if (shoal.freeCount == 0) return "大鱼吃掉了" + std::to_string(eaten) + "条小鱼\n发出声音，小鱼就会游走！";
    return "只救出了" + std::to_string(shoal.freeCount) + "条小鱼\n大鱼吃掉了" + std::to_string(eaten) + "条";
}

// ---------------------------------------------------------------------------------------------------------------
// A run, as both classes play it

void EatFishPlay::attachShoal(Node& root, Random& random) {
    // Clips and speeds are handed over once, so they must hold the template's values by now;
    // changing these fields later does not reach the screen. A failed attach shows only in
    // screen.bound().
    screen.biteClip = biteClip;
    screen.escapeClip = escapeClip;
    shoal::ShoalSettings settings;
    settings.bigFishMoveSpeed = static_cast<float>(bigFishMoveSpeed);
    settings.smallFishMoveSpeed = static_cast<float>(smallFishMoveSpeed);
    settings.timeInterval = timeInterval;
    screen.attach(root, random, settings);
}

// This is the way out of a finished run, since startPlay and stopPlay both leave End as it is. The
// fish keep their places until newShoal.
void EatFishPlay::resetRun() {
    screen.shoal.gameTime = 0;
    gameStatus = FishGameStatus::Stop;
    hasReportData = false;
    screen.shoal.freeCount = 0;
    screen.shoal.eaten = 0;
}

// Neither the status nor the report flag is touched: called on its own after an end, this puts the
// fish back but the run stays ended.
void EatFishPlay::newShoal(Random& random) {
    gameOverStatus = FishGameOverStatus::UNPassed;
    screen.newGame(random);
}

void EatFishPlay::startPlay() {
    if (gameStatus != FishGameStatus::End) gameStatus = FishGameStatus::Playing;
}

void EatFishPlay::stopPlay() {
    if (gameStatus != FishGameStatus::End) gameStatus = FishGameStatus::Stop;
}

// The screen gets its frame in every status, with playing true only in Playing, so a stopped game
// is still shown.
bool EatFishPlay::playFrame(float dt, Random& random) {
    return screen.frame(dt, gameStatus == FishGameStatus::Playing, random).ended;
}

// Status and verdict are taken before the report flag is looked at, so a repeated call renews them
// but asks for no second report.
bool EatFishPlay::endRun() {
    gameStatus = FishGameStatus::End;
    gameOverStatus = screen.passed() ? FishGameOverStatus::Passed : FishGameOverStatus::UNPassed;
    if (hasReportData) return false;
    hasReportData = true;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// The mini-game

void GWait_EatFishGame::describe(Type<GWait_EatFishGame>& type) {
    describeShoal(type);
    type.method("StartPlayGame", &GWait_EatFishGame::StartPlayGame)
        .method("StopPlayGame", &GWait_EatFishGame::StopPlayGame)
        .method("setData", &GWait_EatFishGame::setData);
}

GWait_EatFishGame* GWait_EatFishGame::Create() {
    const Template* made = LittleGameAssets::Load(kEatFishGameLook.templatePath);
    if (!made) return nullptr;
    Node& copy = made->instantiate(nullptr);
    // Hidden until the caller shows it. A template without the game's script is destroyed below,
    // so that no stray copy stays behind.
    copy.setActive(false);
    GWait_EatFishGame* game = copy.get<GWait_EatFishGame>();
    if (!game) pellomar::destroy(copy);
    return game;
}

void GWait_EatFishGame::onCreated() {
    LittleGameBase::onCreated();
    attachShoal(node(), engine().random());
}

// Listening follows the node's enabling, so isInCourse must be set before that; a later change
// does not affect an engine already started.
void GWait_EatFishGame::onEnabled() { screen.listen(isInCourse, kEatFishGameLook.logsLevel); }

void GWait_EatFishGame::onDisabled() { screen.stopListening(); }

void GWait_EatFishGame::InitGameData() { resetRun(); }

// The material is ignored: speeds, timing and sounds come from the template's fields.
void GWait_EatFishGame::InitData(const JsonNode&) {
    InitGameData();
    rePlay();
}

// The new run is left stopped, so StartPlayGame or BranchPlay has to follow.
void GWait_EatFishGame::setData(const std::string&) {
    beginRun();
    InitData(JsonNode());
}

void GWait_EatFishGame::rePlay() {
    newShoal(engine().random());
    if (!screen.bound()) logError("no shoal to play: the back button leads out");
}

void GWait_EatFishGame::BranchPlay() { StartPlayGame(); }
void GWait_EatFishGame::BranchPause() { StopPlayGame(); }

void GWait_EatFishGame::StartPlayGame() { startPlay(); }

void GWait_EatFishGame::StopPlayGame() { stopPlay(); }

void GWait_EatFishGame::onFrame() {
    if (playFrame(Time::delta(), engine().random())) OnEndGame();
}

void GWait_EatFishGame::OnEndGame() {
    if (endRun()) OnReportPlayData();
}

void GWait_EatFishGame::OnReportPlayData() {
    const bool won = gameOverStatus == FishGameOverStatus::Passed;
    const int all = static_cast<int>(screen.shoal.fish.size());
    const GameVerdict verdict = GameVerdict::of(won, screen.shoal.freeCount, all, std::nullopt, screen.words());
    // A win sends 1 and 0 where a loss sends 0 and -1; the verdict adds the fish saved out of all
    // and the words for the card.
    OnResultCallback(0, 0, 0, won ? 1 : 0, 1, won ? 0 : -1, screen.reportText(), "", -1, 0, verdict);
    // A lost run goes out as one to play again, on which the games' screen opens no card: the game shows its own.
    if (!won && littleGameMode == LittleGameMode::Homework) showOwnEndCard();
}

void GWait_EatFishGame::showOwnEndCard() {
    // The qualified name reaches the free function instead of this method. Its callback makes a
    // fresh run and starts it at once, as setData alone leaves it stopped.
    pellomar::showOwnEndCard(*this, verdict(), bind(this, [this] {
                                 setData("");
                                 StartPlayGame();
                             }));
}

// ---------------------------------------------------------------------------------------------------------------
// The plain scene script

void EatFishGameMain::describe(Type<EatFishGameMain>& type) {
    describeShoal(type);
    type.method("StartPlayGame", &EatFishGameMain::StartPlayGame)
        .method("StopPlayGame", &EatFishGameMain::StopPlayGame)
        .method("rePlay", &EatFishGameMain::rePlay)
        .method("setData", &EatFishGameMain::setData);
}

EatFishGameMain* EatFishGameMain::Create(Node* parent) {
    const Template* made = LittleGameAssets::Load(kEatFishMainLook.templatePath);
    if (!made) return nullptr;
    Node& copy = made->instantiate(parent);
    copy.setActive(false);
    EatFishGameMain* game = copy.get<EatFishGameMain>();
    if (!game) pellomar::destroy(copy);
    return game;
}

void EatFishGameMain::onCreated() { attachShoal(node(), engine().random()); }

// Waiting for the first frame leaves a host time after Create to call setInCourse.
void EatFishGameMain::onFirstFrame() { startAudioProcess(); }

void EatFishGameMain::startAudioProcess() {
    started_ = true;
    screen.listen(isInCourse, kEatFishMainLook.logsLevel);
}

void EatFishGameMain::onDisabled() { screen.stopListening(); }
void EatFishGameMain::onDestroyed() { screen.stopListening(); }

// Like the mini-game's hand-over, this ignores its text and leaves the run stopped.
void EatFishGameMain::setData(const std::string&) {
    resetRun();
    deadCount = 0;
    rePlay();
}

void EatFishGameMain::rePlay() { newShoal(engine().random()); }

// After an end nothing happens until setData. Before the first frame started_ is false, so an
// early start does not begin to listen too soon.
void EatFishGameMain::StartPlayGame() {
    if (gameStatus == FishGameStatus::End) return;
    startPlay();
    // Shown again after being hidden: hear again.
    if (started_) screen.listen(isInCourse, kEatFishMainLook.logsLevel);
}

void EatFishGameMain::StopPlayGame() { stopPlay(); }

void EatFishGameMain::onFrame() {
    if (playFrame(Time::delta(), engine().random())) endGame();
}

void EatFishGameMain::endGame() {
    const int all = static_cast<int>(screen.shoal.fish.size());
    // Every fish not saved counts as dead: of 6 fish with 4 saved, 2.
    deadCount = all - screen.shoal.freeCount;
    if (!endRun()) return;
    const bool won = gameOverStatus == FishGameOverStatus::Passed;
    // The callback is optional, and unlike the mini-game's report it carries no verdict.
    if (resultCallback) resultCallback(0, 0, 0, won ? 1 : 0, 1, won ? 0 : -1, screen.reportText(), "", -1, 0);
}

} // namespace pellomar
