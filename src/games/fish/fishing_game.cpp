/*
 * Runs a fishing game in which the right ukulele chord catches a fish as it passes the net.
 * InitData checks the material and builds a paused game; play begins when the music load has ended
 * and the first count of three is over. The engine's static callbacks find the game through
 * instance and set run.isRight, which scroll uses up in its next frame. A catch goes through
 * FishClone and onCaught to another catch or, when the round is full, to the haul. Finished rounds
 * or spent time lead to ShowEndPanel and UploadData. Catch and haul callbacks carry game_, so
 * those of an earlier game are dropped.
 */
#include "games/fish/fishing_game.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/helpers/seen_by_child.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/panels/own_end_card.h"
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "game_kit/score/game_midi_managers.h"
#include "notation/chords/chord_node.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "platform/audio/audio_source.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/chord_listener.h"
#include "utils/log/log.h"

#include <span>

namespace pellomar {

namespace {
constexpr const char* kTag = "GWait_FishingGame";
using Pool = ZqGame::Utils::ZqExternalGameObjectPool;

// The ukulele's open strings, first string first, as the engine is told them.
const std::vector<int> kUkuleleTuning = {69, 64, 60, 67};
// The scroll's measures: fish come on past the right edge and go back to the pool past the left one.
constexpr float kSpawnAt = 100;
constexpr float kScreenWidth = 1334;
constexpr float kRowY = -80;
// Seconds of the catch and the haul, and the tank's score pop.
constexpr float kCatchSeconds = 1;
constexpr float kCaughtScale = 0.4f;
constexpr float kChainSettle = 0.02f;
constexpr float kChainQuick = 0.5f;
constexpr float kChainSlow = 2;
constexpr float kToTankSeconds = 1;
constexpr float kScorePopSeconds = 0.5f;
constexpr float kScorePop = 3;
constexpr float kEndPause = 1;
constexpr float kSilentDb = -120;
const Color kHeard = Color::rgb(0x7BD389);
const Color kQuiet = Color::rgb(0xFFFFFF);
// Alpha 0 hides the border without switching its node off, because the chord's background hangs
// under that node and must stay visible.
const Color kHiddenBorder{102 / 255.0f, 102 / 255.0f, 102 / 255.0f, 0};

// A missing node counts as height 0.
float localY(const Ref<Node>& n) { return n ? n->transform().localPosition().y : 0; }

/// Moves a node under another as its first or last child, keeping where it is on the screen.
void hangUnder(Node* child, Node* parent, bool first) {
    if (!child || !parent) return;
    child->setParent(parent, true);
    if (first) child->setAsFirstSibling();
    else child->setAsLastSibling();
}
} // namespace

void GWait_FishingGame::describe(Type<GWait_FishingGame>& type) {
    type.field("isMiniGame", &GWait_FishingGame::isMiniGame)
        .field("moveSpeed", &GWait_FishingGame::moveSpeed)
        .field("maxVolume", &GWait_FishingGame::maxVolume)
        .field("chord_new_4_4", &GWait_FishingGame::chord_new_4_4)
        .field("chord_new_4_5", &GWait_FishingGame::chord_new_4_5)
        .field("chord_new_4_6", &GWait_FishingGame::chord_new_4_6)
        .field("openString", &GWait_FishingGame::openString)
        .field("catchClip", &GWait_FishingGame::catchClip)
        .field("haulClip", &GWait_FishingGame::haulClip)
        .method("StartPlayGame", &GWait_FishingGame::StartPlayGame)
        .method("PausePlayGame", &GWait_FishingGame::PausePlayGame)
        .method("RestartClick", &GWait_FishingGame::RestartClick)
        .method("PassRestartClick", &GWait_FishingGame::PassRestartClick)
        .method("NextGameClick", &GWait_FishingGame::NextGameClick);
}

GWait_FishingGame::GWait_FishingGame() = default;
GWait_FishingGame::~GWait_FishingGame() = default;

// ---------------------------------------------------------------------------------------------------------------
// The scene

void GWait_FishingGame::onCreated() {
    LittleGameBase::onCreated();
    instance = this;
    // Comes before makeChordNode, which hangs the diagram under the sliderNetPos found here.
    findScene();
    audioSource = &node().add<AudioSource>();
    music.source = audioSource;
    music.decodeOnWorker = true; // the sea song is long: the game opens while it decodes
    // The six fish, kept hidden as the pool's templates.
    Node& prefabs = node().addChild("FishPrefabs");
    prefabs.setActive(false);
    fishPrefabs = &prefabs;
    // Asset names count from 1 and the list from 0, so kind 3 lies at index 2. A template that
    // does not load leaves an empty entry, which keeps the others in their places.
    for (int n = 1; n <= kFishKinds; ++n) {
        const Template* made = LittleGameAssets::Load(kFishPath + std::to_string(n));
        fishList.emplace_back(made ? &made->instantiate(&prefabs) : nullptr);
    }
    makeChordNode();
}

void GWait_FishingGame::findScene() {
    Node& root = node();
    netsDT = root.find("NetsPos/NetsDT");
    if (Node* dt = netsDT.get()) {
        // These paths hold only while the net is at rest under NetsDT; during a haul the net and
        // its hook hang under the chain.
        nets = dt->find("Nets");
        netOldPos = dt->find("NetOldPos");
        chain = dt->find("CarPos/Chain");
        chainBG = dt->find("CarPos/ChainBG");
        chainDownPos = dt->find("CarPos/ChainDownPos");
        hook = dt->find("Nets/Hook2");
        sliderNetPos = dt->find("Nets/SliderNetPos");
        chordText = dt->find<Text>("Nets/ChordTextBG/Text");
    }
    // The slots a catch can hang in; InitData refuses material that asks for more catches a round
    // than there are slots.
    fishedTranList.clear();
    if (Node* slots = sliderNetPos ? sliderNetPos->find("FishedPos") : nullptr)
        for (std::size_t i = 0; i < slots->childCount(); ++i) fishedTranList.emplace_back(&slots->child(i));
    // A limit missing from the scene, or one without a rect, counts as 0.
    auto xOf = [&](const char* path) {
        const Node* n = root.find(path);
        const RectTransform* r = n ? RectTransform::of(*n) : nullptr;
        return r ? r->anchoredPosition().x : 0.0f;
    };
    leftFishingTranX = xOf("FishLimitPos/LeftFishingPos");
    rightFishingTranX = xOf("FishLimitPos/RightFishingPos");
    countDown = root.find("CountDown");
    countDownText = root.find<Text>("CountDown/Text");
    microphoneImage = root.find<Image>("ImageMicrophone/Image");
    fishMovePos = root.find("FishMovePos");
    tank = root.find("FishTank/BGTank");
    scoreText = root.find<Text>("FishTank/Score");
}

// When the template or the net's place is missing, chordNode stays empty, which UpdateChordUI and
// SetChordStatus test for before they draw.
void GWait_FishingGame::makeChordNode() {
    CCStaveSpriteSet* sprites = CCStaveSpriteSet::Instance();
    if (sprites) sprites->setOnParent(&node());
    const Template* made = LittleGameAssets::Load(kChordPath);
    if (!made || !sliderNetPos) {
        logError("no chord diagram for the net");
        return;
    }
    Node& copy = made->instantiate(sliderNetPos.get());
    chordObj = &copy;
    chordNode = std::make_unique<UkuleleChordNode>(copy, sprites);
    oldChordBorderImg = copy.find<Image>("chordBorder");
    curChordBGImg = copy.find<Image>("chordBG");
    // The background lies in the grid's place, under its dots.
    if (Node* bg = copy.find("chordBG"); bg && oldChordBorderImg) {
        bg->setParent(&oldChordBorderImg->node(), false);
        bg->setAsFirstSibling();
        if (RectTransform* r = RectTransform::of(*bg)) {
            // Anchors in the parent's two opposite corners make the background follow the grid's
            // size.
            r->setAnchors({0, 0}, {1, 1});
            r->stretch();
        }
    }

}

// The engine's callbacks have no object of their own and go to instance, so the game enabled last
// is the one that hears.
void GWait_FishingGame::onEnabled() {
    instance = this;
    AudioProcess::setRecordVolumeCallback(detached([](float db) { RecordVolumeCallback(db); }));
    AudioProcess::startRecordVolume();
    AudioProcess::enableRecordVolumeCal(1);
    ChordListener::listen(detached([](Array<int> statusArr, Array<float> freArr, int status, int length, int valid) {
        audioCallBackWithValidLocal(std::move(statusArr), std::move(freArr), status, length, valid);
    }));
    AudioProcess::startChordTune();
    ChordListener::setTuning(kUkuleleTuning, 0, 0);
    // Levels are calculated from now on, but chords and tones only once SetChordFret has given the
    // engine a chord to expect.
    AudioProcess::enableChordCal(0);
    AudioProcess::enableCal(0);
}

// Only the calculations stop. The callbacks are not taken back, so they must cope with a game that
// is gone or over, which their tests of instance and run do.
void GWait_FishingGame::onDisabled() {
    AudioProcess::enableRecordVolumeCal(0);
    AudioProcess::enableChordCal(0);
    AudioProcess::enableCal(0);
}

// ---------------------------------------------------------------------------------------------------------------
// Hand-over, play and pause

void GWait_FishingGame::InitData(const JsonNode& data) {
    // All of this is cleared before the material is read: an early return below then leaves
    // playable false, and beginPlay and StartPlayGame do nothing.
    isPlay = false;
    isLoadMp3Over = false;
    started_ = counting_ = seen_ = false;
    playable = false;
    audioVolumeResult = kSilentDb;
    // A music load still under way would otherwise set isLoadMp3Over again after the reset above.
    stopRoutines();
    const std::optional<fishing::FishingGameMainJsonData> material = fishing::readMaterial(data);
    if (!material) {
        logError("no material to fish with: the back button leads out");
        return;
    }
    fishGameJsonData = *material;
    fishGameJsonData.qvtUrl = lessonPath(material->qvtUrl);
    fishGameJsonData.bgMusic = material->bgMusic.empty() ? "" : lessonPath(material->bgMusic);
    std::string why;
    const std::optional<fishing::FishingNumbers> numbers = fishing::readNumbers(fishGameJsonData, why);
    if (!numbers) {
        logError(why + ": the game does not start");
        return;
    }
    // Each catch needs a slot of its own. With 4 slots and 5 catches a round, the fifth would not
    // be counted and the round would never fill.
    if (static_cast<int>(fishedTranList.size()) < numbers->notePlayNum) {
        logError("the net has " + std::to_string(fishedTranList.size()) + " places for " +
                 std::to_string(numbers->notePlayNum) + " catches: the game does not start");
        return;
    }
    ZqMusicScoreData scoreData =
        VDMiDiManager::Instance().GetMusicScoreRenderData(fishGameJsonData.qvtUrl, 0, 110, 30, 1334, 750, 0, {});
    // Only the first track is used. The list holds one chord for each round, so its length also
    // limits the number of rounds.
    chordRenderArr = scoreData.trackRenderArr.empty() ? std::vector<ChordRender>{}
                                                       : fishing::namedChords(scoreData.trackRenderArr[0].chordRenderArr);
    chordRenderArrLength = static_cast<int>(chordRenderArr.size());
    if (chordRenderArr.empty()) {
        logError("the score has no named chord: the game does not start");
        return;
    }
    // Set only after all checks have passed, since it is what lets play begin.
    playable = true;
    startGame();
    // The new game waits for the host: this settles isPlay, the chain and the music as paused
    // while the load started by startGame goes on.
    BranchPause();
}

// The host's play and the end of the music load can come in either order; whichever is second
// calls beginPlay, here or in LoadAudioSource.
void GWait_FishingGame::BranchPlay() {
    isPlay = true;
    if (isLoadMp3Over) beginPlay();
}

void GWait_FishingGame::BranchPause() {
    isPlay = false;
    counting_ = false;
    // A pause during the count of three counts again on the next play.
    if (CountDownPanel* panel = countPanel_.get()) {
        pellomar::destroy(panel->node());
        countPanel_ = nullptr;
        started_ = false;
    }
    PausePlayGame();
}

/// The first play of a game waits until the child can see it and counts three; a resume goes on at once.
void GWait_FishingGame::beginPlay() {
    if (!playable) return;
    if (started_) {
        StartPlayGame();
        return;
    }
    // onFrame takes it from here: it waits until the game can be seen and then opens the
    // count-down panel.
    counting_ = true;
}

// Serves both the end of the count and a resume. A haul stopped half way goes on, because its
// chain tween is played again.
void GWait_FishingGame::StartPlayGame() {
    if (!playable) return;
    // The count of three is over; its panel goes.
    if (CountDownPanel* panel = countPanel_.get()) pellomar::destroy(panel->node());
    countPanel_ = nullptr;
    run.isGaming = true;
    if (chainTween.valid()) chainTween.play();
    if (AudioSource* source = audioSource.get(); source && hasBGM) {
        // The first start of a game plays the song from its beginning; later ones go on from where
        // the pause left it. startGame clears the flag.
        if (musicStarted_) source->unPause();
        else source->play();
        musicStarted_ = true;
    }
}

// Only the chain's tween is paused. A caught fish still flies to its slot, and if that starts a
// haul, moveChain pauses the new tween itself.
void GWait_FishingGame::PausePlayGame() {
    run.isGaming = false;
    if (chainTween.valid()) chainTween.pause();
    if (AudioSource* source = audioSource.get(); source && hasBGM) source->pause();
}

// ---------------------------------------------------------------------------------------------------------------
// A game

void GWait_FishingGame::startGame() {
    // Raised before anything else, so that callbacks from the last game no longer match: a catch
    // begun in game 3 lands in game 4 and is ignored.
    ++game_;
    musicStarted_ = false;
    for (const Ref<Node>& prefab : fishList)
        if (prefab) Pool::CreatePool(prefab.get(), 0);
    if (Node* row = fishMovePos.get()) {
        // The fish are listed first because recycling may change the row's children during the
        // walk.
        std::vector<Ref<Node>> swimming;
        for (std::size_t i = 0; i < row->childCount(); ++i) swimming.emplace_back(&row->child(i));
        for (const Ref<Node>& fish : swimming)
            if (fish) Pool::Recycle(*fish);
    }
    if (chain) {
        // A haul may have been cut short: its tween is killed before a new one takes the chain to
        // its resting height.
        tween::kill(*chain);
        chainTween = tween::localMoveAxis(*chain, 1, localY(chainBG), kChainSettle).ease(Ease::Linear);
    }
    restNet();
    // Needed after restNet, which changes the net's parent but keeps its place on the screen,
    // wherever a broken-off haul had left it.
    if (nets && netOldPos) nets->transform().setPosition(netOldPos->transform().position());
    clearCatch();
    // Stopping by name first keeps two loads from running side by side when the game starts again.
    stopRoutine("LoadAudioSource");
    startRoutine(LoadAudioSource(), "LoadAudioSource");
    inNetFishObjList.clear();
    run = fishing::FishingRun{};
    timer = moveDis = 0;
    stream = fishing::FishStream{};
    score_ = 0;
    if (scoreText) scoreText->setText("0");
    std::string why;
    const fishing::FishingNumbers numbers = fishing::readNumbers(fishGameJsonData, why).value_or(fishing::FishingNumbers{});
    // A live game still runs against the clock, but with a fixed time and with the clock hidden.
    if (inLiveMode == 1) {
        if (countDown) countDown->setActive(false);
        run.countDownTime = fishing::kLiveSeconds;
    } else {
        run.countDownTime = static_cast<float>(numbers.countdown);
    }
    maxPlayRoundCount = numbers.maxRound;
    fishDis = static_cast<float>(numbers.fishDistance);
    oneRoundPlayTimes = numbers.notePlayNum;
    run.isAudioPrecssBegin = true;
    // Has to follow the reset of run, since it writes run.isAudioPrecssEnd on its way through
    // SetChordFret.
    UpdateChordUI(0);
    showCountdown();
}

// Leaves run.fishedCount alone: emptyNet and afterHaul set it to 0 themselves, and startGame
// replaces the whole run.
void GWait_FishingGame::clearCatch() {
    fishedFishObjList.clear();
    for (const Ref<Node>& slot : fishedTranList)
        if (Node* s = slot.get())
            for (std::size_t i = 0; i < s->childCount(); ++i) pellomar::destroy(s->child(i));
}

// The index is the number of finished rounds, so calls within a round set the same chord again. An
// index out of range resets the ear but leaves the chord shown as it is.
void GWait_FishingGame::UpdateChordUI(int index) {
    ear_.reset();
    if (index < 0 || index >= chordRenderArrLength) return;
    const ChordRender& chord = chordRenderArr[static_cast<std::size_t>(index)];
    if (chordText) chordText->setText(chord.markName);
    // A string for which the score has no value stays at -1: three frets 0, 0, 3 on four strings
    // become 0, 0, 3, -1.
    std::vector<int> frets(kUkuleleStrings, -1), fingers(kUkuleleStrings, -1);
    for (int s = 0; s < kUkuleleStrings; ++s) {
        if (static_cast<std::size_t>(s) < chord.fretArr.size()) frets[static_cast<std::size_t>(s)] = chord.fretArr[static_cast<std::size_t>(s)];
        if (static_cast<std::size_t>(s) < chord.fingerArr.size())
            fingers[static_cast<std::size_t>(s)] = chord.fingerArr[static_cast<std::size_t>(s)];
    }
    if (chordNode) {
        chordNode->clearUI();
        chordNode->updateChordStatus(0);
        ChordInfor info;
        info.baseFret = 0;
        for (int s = 0; s < kUkuleleStrings; ++s) {
            info.fretArr.push_back(static_cast<std::int8_t>(frets[static_cast<std::size_t>(s)]));
            info.fingerArr.push_back(static_cast<std::int8_t>(fingers[static_cast<std::size_t>(s)]));
        }
        chordNode->initUI(info, 1, 1);
        // The chord's name is the big one beside the net.
        if (Node* name = chordObj ? chordObj->find("chordNameObj") : nullptr) name->setActive(false);
        // Follows initUI so that the marks for open strings are set on the finished diagram.
        markOpenStrings(frets);
    }
    if (Image* border = oldChordBorderImg.get()) {
        const Sprite* drawn = border->sprite();
        border->setColor(kHiddenBorder);
        if (Image* bg = curChordBGImg.get()) {
            // The hidden border's sprite still decides the background: its name picks the picture
            // for five or six rows, and any other result gives chord_new_4_4.
            const auto kind = fishing::chordBackgroundFor(drawn ? drawn->name() : "");
            bg->setSprite(kind == fishing::ChordBackground::Rows5   ? chord_new_4_5
                          : kind == fishing::ChordBackground::Rows6 ? chord_new_4_6
                                                                    : chord_new_4_4);
        }
    }
    // The engine is told the chord even when there is no diagram to draw it on.
    SetChordFret(frets);
}

// Only fret 0 gets the ring; -1 does not. The marks' names count strings from 1, so frets[0]
// belongs to chordOX_1.
void GWait_FishingGame::markOpenStrings(const std::vector<int>& frets) {
    if (!chordObj || !openString) return;
    for (std::size_t s = 0; s < frets.size(); ++s) {
        if (frets[s] != 0) continue;
        Image* mark = chordObj->find<Image>("OXContainer/chordOX_" + std::to_string(s + 1));
        if (!mark) continue;
        mark->node().setActive(true);
        mark->setSprite(openString);
        mark->setColor(palette::white); // the ring's own ink
    }
}

// The chord is handed over before the calculations are switched on, so that they start with the
// new one. The returned array is kept for colouring the diagram in SetChordStatus.
void GWait_FishingGame::SetChordFret(const std::vector<int>& frets) {
    curChordFreArr = ChordListener::expectChord(frets, true);
    AudioProcess::enableChordCal(1);
    AudioProcess::enableCal(1);
    run.isAudioPrecssEnd = false;
}

// ---------------------------------------------------------------------------------------------------------------
// What the engine hears

void GWait_FishingGame::audioCallBackWithValidLocal(Array<int> statusArr, Array<float> freArr, int status, int,
                                                    int validStatus) {
    GWait_FishingGame* game = instance.get();
    if (!game || !fishing::hearsChords(game->run)) return;
    // Absent arrays become empty ones, and SetChordStatus ignores a report without string
    // statuses.
    game->SetChordStatus(status, statusArr ? statusArr.vector() : std::vector<int>{},
                         freArr ? freArr.vector() : std::vector<float>{}, validStatus);
}

// Takes the engine's raw tone data. Pointer and length are tested before the conversion, and only
// the first frame of a batch is judged.
void GWait_FishingGame::audioCallBackWithValid1(const void* toneDataArrPtr, int length) {
    GWait_FishingGame* game = instance.get();
    if (!game || !fishing::hearsChords(game->run) || !toneDataArrPtr || length <= 0) return;
    const Array<ToneData> frames = AudioProcess::convertToneDataArr(toneDataArrPtr, length);
    if (frames.empty() || !frames[0].chord_statusArr) return;
    const ToneData& first = frames[0];
    game->SetChordStatus(first.chord_status, first.chord_statusArr.vector(),
                         first.chord_freArr ? first.chord_freArr.vector() : std::vector<float>{},
                         first.chord_validStatus);
}

void GWait_FishingGame::SetChordStatus(int status, const std::vector<int>& statusArr,
                                       const std::vector<float>& freArr, int validStatus) {
    if (statusArr.empty() || !isActiveAndEnabled()) return;
    // Status 1 is right only together with valid status 0: 1 with 0 is right, 1 with 2 is not, and
    // 0 with 0 is valid but not right.
    const bool right = status == 1 && validStatus == 0;
    // The ear is given play time, which stands still during a pause because only scroll advances
    // it.
    const fishing::ChordEar::Heard heard = ear_.hear(validStatus == 0, right, timer);
    if (heard == fishing::ChordEar::Heard::Right) run.isRight = run.isPass = true;
    if (heard == fishing::ChordEar::Heard::Wrong) emptyNet();
    // The diagram follows every report, including those the ear takes as neither right nor wrong.
    if (chordNode) chordNode->updateChordStatus(status, statusArr, freArr, curChordFreArr, validStatus, right);
}

// Only the current round starts again; finished rounds and the score stay.
void GWait_FishingGame::emptyNet() {
    // A round's fish must be caught with its chord and no other between them.
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
    judgedAnswer(false, "a wrong chord: the net empties");
    clearCatch();
    run.fishedCount = 0;
}

// While the run does not listen for levels, new ones are dropped and the last one kept remains.
void GWait_FishingGame::RecordVolumeCallback(float db) {
    GWait_FishingGame* game = instance.get();
    if (game && fishing::hearsLevels(game->run)) audioVolumeResult = db;
}

// ---------------------------------------------------------------------------------------------------------------
// The frame: count-down, scroll, catch

void GWait_FishingGame::onFrame() {
    // Waiting to be seen happens here and not in beginPlay, because the answer can change from one
    // frame to the next.
    if (counting_ && !run.isGaming) {
        if (!seen_) seen_ = pellomar::seenByChild(node());
        if (seen_) {
            // Cleared before the panel is made, so that later frames do not open a second one.
            // started_ is already true during the count; BranchPause takes it back if it breaks
            // the count off.
            counting_ = false;
            started_ = true;
            // The panel's callback asks isPlay again, since the host may have paused by the time
            // the count ends.
            CountDownPanel* panel = CountDownPanel::Create(node(), {3, 1, bind(this, [this] {
                                                                        if (isPlay) StartPlayGame();
                                                                    })});
            countPanel_ = panel;
            if (panel) {
                panel->node().setActive(true);
                panel->Play(0);
            } else {
                // Without a panel no callback would ever come, so play starts at once.
                StartPlayGame();
            }
        }
    }
    if (!run.isGaming || run.isGameEnd) return;
    const float dt = Time::delta();
    // The frame in which time runs out does not scroll, so no fish is caught in it.
    if (fishing::tickCountdown(run, dt)) {
        showCountdown();
        startRoutine(ShowEndPanel(), "ShowEndPanel");
        return;
    }
    showCountdown();
    if (Image* mic = microphoneImage.get()) mic->setColor(audioVolumeResult > maxVolume ? kHeard : kQuiet);
    scroll(dt);
}

void GWait_FishingGame::showCountdown() {
    if (countDownText) countDownText->setText(fishing::countdownText(run.countDownTime));
}

// Fish are found by the name scroll gives them when they come on; the result is null if no fish of
// that number is in the row.
Node* GWait_FishingGame::fishChild(int index) const {
    return fishMovePos ? fishMovePos->find("Fish" + std::to_string(index)) : nullptr;
}

void GWait_FishingGame::scroll(float dt) {
    Node* row = fishMovePos.get();
    if (!row) return;
    timer += dt;
    // The distance comes from the total time and not from steps added up: at speed 100, 2.5
    // seconds give 250 however the frames fall.
    moveDis = timer * moveSpeed;
    fishing::StreamLines lines;
    lines.fishDis = fishDis;
    lines.spawnAt = kSpawnAt;
    // This is -1334 - 100 = -1434, as far beyond the left edge as fish appear beyond the right
    // one.
    lines.recycleAt = -kScreenWidth - kSpawnAt;
    lines.rightFishingTranX = rightFishingTranX;
    lines.leftFishingTranX = leftFishingTranX;
    const fishing::StreamStep step = fishing::advance(stream, lines, moveDis);
    if (step.spawn >= 0) {
        // The kinds take turns: with six kinds, fish 7 uses the template at index 1. A fish keeps
        // its place in the row and the row moves, so at a distance of 200 fish 3 stays at 600.
        if (Node* prefab = fishList[static_cast<std::size_t>(step.spawn % kFishKinds)].get()) {
            Node& fish = Pool::Spawn(*prefab, row, {fishDis * static_cast<float>(step.spawn), 0, 0});
            // A fish from the pool may still carry an old name; without the new one fishChild
            // would not find it under its number.
            fish.setName("Fish" + std::to_string(step.spawn));
            fish.transform().setLocalScale({1, 1, 1});
            fish.transform().setLocalPosition({fishDis * static_cast<float>(step.spawn), 0, 0});
        }
    }
    if (RectTransform* r = RectTransform::of(*row)) r->setAnchoredPosition({-moveDis, kRowY});
    if (step.recycle >= 0)
        if (Node* gone = fishChild(step.recycle)) Pool::Recycle(*gone);
    if (step.enter >= 0)
        if (Node* in = fishChild(step.enter)) inNetFishObjList.emplace_back(in);
    // References to fish that no longer exist are swept out in the same pass.
    if (step.leave >= 0)
        if (Node* out = fishChild(step.leave))
            std::erase_if(inNetFishObjList, [&](const Ref<Node>& f) { return !f || f.get() == out; });
    if (run.isRight && !inNetFishObjList.empty()) {
        // The fish that came in first goes first, and one right chord catches one fish at most.
        Ref<Node> caught = inNetFishObjList.front();
        inNetFishObjList.erase(inNetFishObjList.begin());
        if (Node* fish = caught.get(); fish && fish->activeSelf()) {
            // The swimming fish is only hidden and goes back to the pool at the left edge as
            // usual; FishClone makes the copy that flies into the net.
            fish->setActive(false);
            judgedAnswer(true, "a fish caught with its chord");
            ear_.caught();
            // onCaught turns both flags round again once the fish has landed, unless the round is
            // full.
            run.isAudioPrecssEnd = true;
            run.isAudioPrecssBegin = false;
            FishClone(*fish);
        }
    }
    // A right chord with no fish in the net is lost.
    run.isRight = false;
}

void GWait_FishingGame::FishClone(Node& fish) {
    // The kind is read from the name of the fish's first child; a fish without one, or with a name
    // that gives 0, counts as kind 1.
    int kind = fish.childCount() > 0 ? fishing::fishKind(fish.child(0).name()) : 0;
    if (kind == 0) kind = 1;
    Node* prefab = fishList[static_cast<std::size_t>(kind - 1)].get();
    // Without a free slot or a template nothing is shown or counted, but play goes on as after a
    // catch.
    if (run.fishedCount >= static_cast<int>(fishedTranList.size()) || !prefab || !fishedTranList[static_cast<std::size_t>(run.fishedCount)]) {
        onCaught();
        return;
    }
    Node& slot = *fishedTranList[static_cast<std::size_t>(run.fishedCount)];
    Node& copy = clone(*prefab, &slot, false);
    copy.setActive(true);
    // Set in screen space after the copy hangs in its slot: it starts where the fish was, and the
    // move to local zero then carries it into the slot.
    copy.transform().setPosition(fish.transform().position());
    fishedFishObjList.emplace_back(&copy);
    // Counted at the start of the flight, so that the next catch takes the next slot even if this
    // one has not landed.
    ++run.fishedCount;
    if (AudioSource* source = audioSource.get(); source && catchClip) source->playOneShot(catchClip.get());
    tween::scale(copy, {kCaughtScale, kCaughtScale, 1}, kCatchSeconds);
    tween::localMove(copy, {0, 0, 0}, kCatchSeconds).ease(Ease::Linear).onComplete(bind(this, [this, of = game_] {
        if (of == game_) onCaught();
    }));
}

void GWait_FishingGame::onCaught() {
    // A catch that lands after the end changes nothing.
    if (run.isGameEnd) return;
    // With three catches a round, the first two landings set the same chord again and the third
    // starts the haul. rightTimes then counts the finished rounds and is the index of the next
    // chord.
    if (run.fishedCount >= oneRoundPlayTimes) {
        ++run.rightTimes;
        haul();
        return;
    }
    UpdateChordUI(run.rightTimes);
    run.isAudioPrecssEnd = false;
    run.isAudioPrecssBegin = true;
}

// ---------------------------------------------------------------------------------------------------------------
// The haul: each step starts when the one before has ended

void GWait_FishingGame::haul() {
    if (AudioSource* source = audioSource.get(); source && haulClip) source->playOneShot(haulClip.get());
    haulStep(1);
}

void GWait_FishingGame::moveChain(float y, float seconds, int next) {
    if (!chain) return;
    chainTween = tween::localMoveAxis(*chain, 1, y, seconds).ease(Ease::Linear).onComplete(bind(this, [this, next, of = game_] {
        if (of == game_) haulStep(next);
    }));
    // A step can begin during a pause, when a catch lands or the tank's timer runs out. Its tween
    // then waits for StartPlayGame.
    if (!run.isGaming) chainTween.pause();
}

// The chain goes to chainDownPos, takes hook and net back with it, the fish move to the tank, the
// score is counted, the empty net is brought back and left, and the chain returns alone. Each step
// is started by the end of the one before, so a step that does not call on ends the haul.
void GWait_FishingGame::haulStep(int step) {
    switch (step) {
    case 1: moveChain(localY(chainDownPos), kChainQuick, 2); break;
    case 2:
        // The hook is the net's own child at rest, so it is taken out first to hang on the chain
        // beside the net; restNet undoes both moves.
        hangUnder(hook.get(), chain.get(), true);
        hangUnder(nets.get(), chain.get(), false);
        moveChain(localY(chainBG), kChainSlow, 3);
        break;
    case 3:
        // Kept because step 4 scores it a second later, when the list may have changed.
        haulCaught_ = static_cast<int>(fishedFishObjList.size());
        for (const Ref<Node>& fish : fishedFishObjList) {
            Node* f = fish.get();
            if (!f) continue;
            tween::scale(*f, {0, 0, 1}, kToTankSeconds);
            if (tank) tween::move(*f, tank->transform().position(), kToTankSeconds).ease(Ease::Linear);
        }
        // One timer leads on instead of the fishes' own tweens, so step 4 comes once for several
        // fish and also comes when none is left.
        after(kToTankSeconds, bind(this, [this, of = game_] {
            if (of == game_) haulStep(4);
        }));
        break;
    case 4:
        // If time ran out during the haul, its fish no longer score, but the net is still emptied
        // and brought back. The test for finished rounds keeps the chord index within the list.
        if (!run.isGameEnd) {
            if (!fishing::roundsDone(run.rightTimes, maxPlayRoundCount, chordRenderArrLength)) UpdateChordUI(run.rightTimes);
            score_ = fishing::scoreAfterHaul(score_, haulCaught_);
            if (scoreText) {
                scoreText->setText(std::to_string(score_));
                Node& shown = scoreText->node();
                // A pop still running from the last haul would pull at the same scale.
                tween::kill(shown);
                tween::scale(shown, {kScorePop, kScorePop, 1}, kScorePopSeconds)
                    .ease(Ease::OutBack)
                    .onComplete(bind(this, [this] {
                        if (scoreText) tween::scale(scoreText->node(), {1, 1, 1}, kScorePopSeconds);
                    }));
            }
        }
        clearCatch();
        moveChain(localY(chainDownPos), kChainSlow, 5);
        break;
    case 5:
        // The net is let go here, so the chain moves back without it.
        restNet();
        moveChain(localY(chainBG), kChainQuick, 6);
        break;
    case 6: afterHaul(); break;
    default: break;
    }
}

// The hook returns to the net before the net returns to NetsDT. Both keep their place on the
// screen, so this also serves startGame after a haul that was broken off.
void GWait_FishingGame::restNet() {
    hangUnder(hook.get(), nets.get(), true);
    hangUnder(nets.get(), netsDT.get(), false);
}

void GWait_FishingGame::afterHaul() {
    // A haul that ends after the count-down changes nothing of the ended game.
    if (run.isGameEnd) return;
    run.isAudioPrecssBegin = true;
    if (fishing::roundsDone(run.rightTimes, maxPlayRoundCount, chordRenderArrLength)) {
        // Finishing all rounds is a pass, and ShowEndPanel reads this flag after its pause.
        run.isPass = true;
        startRoutine(ShowEndPanel(), "ShowEndPanel");
        return;
    }
    // Cleared only now, so the round counts as full for the whole haul; finished rounds and the
    // score carry over.
    run.fishedCount = 0;
    run.isGameEnd = run.isRight = run.isPass = false;
}

// ---------------------------------------------------------------------------------------------------------------
// The routines

Routine GWait_FishingGame::LoadAudioSource() {
    if (fishGameJsonData.bgMusic.empty()) {
        hasBGM = false;
        // The wait of one frame keeps beginPlay from running in the middle of startGame when there
        // is no song to load.
        co_await wait::frame();
    } else {
        hasBGM = true;
        co_await PlayLocalAudio(fishGameJsonData.bgMusic, false);
    }
    isLoadMp3Over = true;
    if (isPlay) beginPlay();
}

Routine GWait_FishingGame::PlayLocalAudio(std::string mp3Path, bool autoPlay) {
    // The flag is shared because the routine can be stopped while the load goes on, and the
    // callback must still have something to write to. Its result is ignored: a song that fails to
    // load does not hold up the game.
    auto done = std::make_shared<bool>(false);
    music.PlayLocalAudio(mp3Path, autoPlay, bind(this, [done](bool) { *done = true; }));
    co_await wait::until([done] { return *done; });
}

Routine GWait_FishingGame::ShowEndPanel() {
    // Set before the pause, so that frames, late catches and a running haul see the end at once
    // and not a second later.
    run.isGameEnd = true;
    if (AudioSource* source = audioSource.get(); source && hasBGM) source->stop();
    co_await wait::seconds(kEndPause);
    if (!isMiniGame && !inMiniGame) {
        UploadData();
        Log::E(kTag, std::string("---hshhsh------") + (isMiniGame ? "True" : "False"), false);
    } else {
        // A pass gives mode 0 and status 0. Anything else gives -1 and 2, and mode -1 makes
        // UploadData start the game again.
        mode = run.isPass ? 0 : -1;
        gameStatus = run.isPass ? 0 : 2;
        UploadData();
    }
    Log::E(kTag, "---游戏结束-----", false);
}

// The rounds that can be played are the smaller of the setting and the number of chords: 5 rounds
// with 3 chords count as 3.
GameVerdict GWait_FishingGame::endVerdict() const {
    const int rounds = std::min(maxPlayRoundCount, chordRenderArrLength);
    std::string words = run.isPass ? "你钓到了" + std::to_string(score_) + "条鱼！"
                                   : "时间到了，你钓到了" + std::to_string(score_) + "条鱼";
    return GameVerdict::of(run.isPass, run.rightTimes, rounds, score_, std::move(words));
}

void GWait_FishingGame::UploadData() {
    JsonNode record = JsonNode::object();
    record.set("replayCount", replayCount);
    record.set("passReplayCount", passReplayCount);
    const bool mini = isMiniGame || inMiniGame;
    // Outside a mini-game the status is reported as 0, whatever the last end left in it.
    if (!mini) gameStatus = 0;
    const int status = mini ? gameStatus : 0;
    // Taken before startGame below clears the run and the score, so that the end card still tells
    // of the game just played.
    const GameVerdict verdict = endVerdict();
    OnResultCallback(status, 0, 0, 0, 0, mode, record.dump(), "", -1, 0, verdict);
    // Only a mini-game with mode -1 starts over here; otherwise the report is all that happens.
    if (mode != -1 || !mini) return;
    // Played again at once; the host opens no card on it, so the game shows what the child did and waits.
    beginRun();
    startGame();
    // Cleared before the new music load can end, or LoadAudioSource would begin play behind the
    // card. The card's callback sets it again through BranchPlay.
    isPlay = false;
    PausePlayGame();
    showOwnEndCard(*this, verdict, bind(this, [this] { BranchPlay(); }));
}

// Mode -1 asks for the game again. The count is raised first because UploadData writes it into the
// record.
void GWait_FishingGame::RestartClick() {
    mode = -1;
    ++replayCount;
    UploadData();
}

// The same as RestartClick, but counted apart as a replay after a pass.
void GWait_FishingGame::PassRestartClick() {
    mode = -1;
    ++passReplayCount;
    UploadData();
}

// Mode 1 only reports; UploadData does not start the game over for it.
void GWait_FishingGame::NextGameClick() {
    mode = 1;
    UploadData();
}

} // namespace pellomar
