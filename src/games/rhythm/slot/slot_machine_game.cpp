/*
 * Plays a slot machine whose reel picks a rhythm pattern for the child to tap. One lever press
 * starts the reel and the next stops it; the chosen pattern is laid out as pictures and played
 * once as a demonstration, then come a spoken tip, a count-in and the child's own run, and a
 * result is reported. inRun holds the stage: -1 before the first spin, 1 while the reel turns, 0
 * once it has stopped. The music engine drives both runs through callbacks, ChangeFruitStatus for
 * beats reached and ClickRhythm for taps, while book keeps the verdicts. The two machines share
 * all of this and differ only in their SlotLook.
 */
#include "games/rhythm/slot/slot_machine_game.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/helpers/play_feedback.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/pools/game_object_pool.h"
#include "game_kit/rhythm/music_practice_manager.h"
#include "games/rhythm/slot/loop_play_picture.h"
#include "platform/anim/ease.h"
#include "platform/anim/tween.h"
#include "platform/base/random.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/anim/frame_animations.h"
#include "ui/input/click_listener.h"
#include "ui/input/listeners.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellomar {

namespace {
// The pool files objects under this key, so StoreObj must hand previews back under the same one
// that CreateFruits asks with.
constexpr const char* kPreviewPool = "previewNote";
constexpr const char* kPreviewTemplate = "GSimple_AfricanDrumSlotMachineGame/Prefabs/AfricanDrumSlotMachinePrefabs/PreviewNote";
constexpr const char* kDemoScore = "qvt/demo.qvt";
constexpr const char* kTips = "mp3/SlotMachineGame/";
constexpr int kPointsForRight = 100;
/// Beyond the four landing spots every fruit lands here.
const glm::vec3 kLastSpot{20, 30, 0};
constexpr float kFlySeconds = 2;
constexpr float kResultDelay = 1;
/// The numbers of the count-in, shown one a beat.
constexpr int kCountInFrom = 3;
/// How long the machine waits for its lever before the lever first nods and the voice says what to do, and how
/// often the lever nods after that.
constexpr float kLeverHintAfter = 3;
constexpr float kLeverNodEvery = 2.5f;
/// The lever's nod: a wiggle of this many degrees, which leaves its size alone.
const glm::vec3 kLeverNod{0, 0, 16};
constexpr float kLeverNodSeconds = 0.6f;
// The finger in the empty row bobs toward the lever, up and to the right.
constexpr glm::vec2 kHintBob{10, 10};
constexpr float kHintBobSeconds = 0.5f;

// Slots of tipClips. The reel's sound is slot 0, and PLayAudio indexes the same list with the
// numeric value of a FruitTip, so the order of the list matters.
enum TipClip { ReelClip = 0, PearClip, PeachClip, CherryClip, GrapeClip };

// What sets the two machines apart: prefabs, node paths, distances and rule switches. The shared
// code asks look_ for these and does not test which machine it is running.
const SlotLook kFruitLook{60,
                          "fruit",
                          "GSimple_AfricanDrumSlotMachineGame/Prefabs/SlotMachineGame/FruitItem",
                          "SlotMachine/FruitsContent",
                          "SlotMachine/MusicScoreImg/NoteParent",
                          150,
                          false,
                          false,
                          true,
                          true,
                          false};
const SlotLook kDrumLook{61,
                         "africanDrumNote",
                         "GSimple_AfricanDrumSlotMachineGame/Prefabs/AfricanDrumSlotMachinePrefabs/Note",
                         "SlotMachine/NoteContent",
                         "SlotMachine/MusicScoreImg/MusicScoreParent",
                         170,
                         true,
                         true,
                         false,
                         false,
                         true};

Node* child(const Node& root, const char* path) { return root.find(path); }
} // namespace

SlotMachineGameLayer::SlotMachineGameLayer() : SlotMachineGame(kFruitLook) {}
SlotMachineGameLayer* SlotMachineGameLayer::Create() {
    return LittleGameAssets::instantiateGame<SlotMachineGameLayer>(kFruitLook.gameType);
}
AfricanDrumSlotMachineGameLayer::AfricanDrumSlotMachineGameLayer() : SlotMachineGame(kDrumLook) {}
AfricanDrumSlotMachineGameLayer* AfricanDrumSlotMachineGameLayer::Create() {
    return LittleGameAssets::instantiateGame<AfricanDrumSlotMachineGameLayer>(kDrumLook.gameType);
}

void SlotMachineGame::describe(Type<SlotMachineGame>& type) {
    type.field("fruitDefaultSpriteArr", &SlotMachineGame::fruitDefaultSpriteArr)
        .field("fruitSelectSpriteArr", &SlotMachineGame::fruitSelectSpriteArr)
        .field("noteSpriteArr", &SlotMachineGame::noteSpriteArr)
        .field("horseRaceLampSptiteList", &SlotMachineGame::horseRaceLampSptiteList)
        .field("sheepSpriteList", &SlotMachineGame::sheepSpriteList)
        .field("tipClips", &SlotMachineGame::tipClips)
        .method("ClickCallBack", &SlotMachineGame::ClickCallBack);
}

// ---- Data.

void SlotMachineGame::InitData(const JsonNode& data) { SetData(data.dump()); }

// The same JSON as last time only resets the game and keeps the lists already read. New JSON
// replaces the lists first and then goes through the same reset, so both paths end before the
// first spin.
void SlotMachineGame::SetData(const std::string& jsonData) {
    if (!curJsonData.empty() && curJsonData == jsonData) {
        ResetFruit();
        return;
    }
    qvtList.clear();
    bgMusicList.clear();
    qvtImgList.clear();
    book.clear();
    const JsonNode parsed = JsonNode::parse(jsonData);
    const JsonNode& root = parsed["game_group"].exists() ? parsed["game_group"] : parsed;
    const JsonNode& material = root["game_data"][0]["material_data"][0];
    // The game's own keys sit beside the levels, or in the material.
    const JsonNode& countdown = root["countdown"].exists() ? root["countdown"] : material["countdown"];
    const JsonNode& passRate = root["passRate"].exists() ? root["passRate"] : material["passRate"];
    // Seconds. A negative countdown becomes 0, and a machine with fixed rules ignores the
    // material's value.
    curTotalTime = look_.fixedRules ? kFixedMinutes * 60 : std::max(0.0f, countdown.asFloat());
    totalTime = curTotalTime;
    // The material gives a percentage: 80 becomes 0.8.
    passPercentage = passRate.asFloat() / 100;
    // The three lists run in parallel: entry i of each belongs to pattern i. An item without music
    // or picture therefore adds an empty string instead of being skipped, which would shift every
    // later entry.
    for (const JsonNode& item : material["itemList"].items()) {
        qvtList.push_back(lessonPath(item["qvt"].asString()));
        bgMusicList.push_back(item["bgMusic"].asString().empty() ? "" : lessonPath(item["bgMusic"].asString()));
        qvtImgList.push_back(item["img"].asString().empty() ? "" : lessonPath(item["img"].asString()));
    }
    if (qvtList.empty()) logError("老虎机没有节奏型......");
    curJsonData = jsonData;
    ResetFruit();
}

// ---- Set-up.

void SlotMachineGame::onFirstFrame() {
    const auto tipFile = [](const char* name) { return packagedFile(std::string(kTips) + name + ".mp3"); };
    startTipPath = tipFile("startTip");
    spinTipPath = tipFile("spinTip");
    stopTipPath = tipFile("stopTip");
    using rhythm_games::FruitTip;
    pearTipPath = tipFile(rhythm_games::fruitTipName(FruitTip::Pear));
    peachTipPath = tipFile(rhythm_games::fruitTipName(FruitTip::Peach));
    cherryTipPath = tipFile(rhythm_games::fruitTipName(FruitTip::Cherry));
    grapeTipPath = tipFile(rhythm_games::fruitTipName(FruitTip::Grape));
    InitPanel();
    CountDownPanel::Parameter parameter;
    parameter._allTime = kCountInFrom;
    parameter.countDownType = 1;
    // The child's run must start once per count-in. Either the panel starts it when its count
    // ends, or RhythmCountDown does so itself; in the second case the panel gets a callback that
    // does nothing.
    if (!look_.beatCountIn) parameter._endCallBack = bind(this, &SlotMachineGame::startUserRun);
    else parameter._endCallBack = bind(this, [] {});
    _countDownPanel.reset(CountDownPanel::Create(node(), parameter));
    // The panel's numbers are shown only while a count-in runs.
    if (_countDownPanel) _countDownPanel->SetCenterCountDownActive(false);
}

// Looks up the parts of the scene by path and wires the input. Parts are tested before use, so a
// scene that lacks one loses that feature and the rest still runs.
void SlotMachineGame::InitPanel() {
    Node& root = node();
    monkeyObj = Ref<Node>(child(root, "Monkey"));
    fruitContent = Ref<Node>(child(root, look_.rowPath));
    fruitParent = Ref<Node>(child(root, "FruitParent"));
    noteParent = Ref<Node>(child(root, look_.previewPath));
    clickBg = Ref<Node>(child(root, "SlotMachine/ClickBg"));
    rhythmButton = Ref<Node>(child(root, "SlotMachine/TouchImg"));
    sheep = Ref<Node>(child(root, "Sheep"));
    leverFinger = Ref<Node>(child(root, "SlotMachine/LeverHint"));
    if (Node* hint = leverFinger.get())
        if (RectTransform* rt = RectTransform::of(*hint))
            tween::anchorPos(*rt, rt->anchoredPosition() + kHintBob, kHintBobSeconds).loops(-1, LoopType::Yoyo);
    playButton = root.find<Button>("SlotMachine/PlayButton");
    uiButton = root.find<UIButton>("SlotMachine/PlayButton");
    timeText = root.find<Text>("SlotMachine/Times/Text");
    scoreText = root.find<Text>("Score/Text");
    spriteAnimation = root.find<SpriteAnimation>("SlotMachine/bg");
    loopPlayPicture = root.find<LoopPlayPicture>("SlotMachine/bg1");
    audioSource = root.find<AudioSource>("ScreenScrollTip");
    musicPracticeManager.reset(root.get<MusicPracticeManager>());
    pool.reset(root.get<GameObjectPool>());
    if (scoreText) scoreText->setText("0");
    // Taps take a round trip: tap passes them to the engine, which times them and calls
    // ClickRhythm with its judgement and the beat meant.
    if (MusicPracticeManager* engine = musicPracticeManager.get())
        engine->onBeatTapCallback = bind(this, &SlotMachineGame::ClickRhythm);
    if (SpriteAnimation* lamps = spriteAnimation.get()) {
        lamps->Init(horseRaceLampSptiteList);
        lamps->isLoop = true;
    }
    if (Node* s = sheep.get()) {
        // An animation already on the sheep is reused, so that the node does not carry two.
        SpriteAnimation& dance = s->get<SpriteAnimation>() ? *s->get<SpriteAnimation>() : s->add<SpriteAnimation>();
        dance.Init(sheepSpriteList);
        sheepSpriteAnimation.reset(&dance);
    }
    if (Button* play = playButton.get()) play->onClick.add(bind(this, &SlotMachineGame::ClickCallBack));
    // The background area and the rhythm button both lead to tap, so either counts the same.
    if (Node* bg = clickBg.get()) ClickListener::Get(*bg, 0).onClick = bind(this, [this](Node&) { tap(); });
    if (Node* touch = rhythmButton.get())
        if (Button* button = touch->get<Button>()) button->onClick.add(bind(this, &SlotMachineGame::tap));
}

// Taps reach the engine only during the child's run: startUserRun opens them by setting the mode,
// and GameOver closes them again. During the demonstration, the tip and the count-in they are
// dropped without a penalty.
void SlotMachineGame::tap() {
    if (playMode != PlayMode::user) return;
    if (MusicPracticeManager* engine = musicPracticeManager.get()) engine->onBeatTap();
}

// ---- The host's calls.

void SlotMachineGame::BranchPlay() {
    if (playButton) playButton->setInteractable(true);
    // Without a pattern there is nothing to play, and no time to run out.
    isTimer = !qvtList.empty();
    Play();
    // With inRun at 0 a round is playing or has been played, so the lever is not hinted at.
    if (isTimer && inRun != 0) waitForLever();
}

void SlotMachineGame::BranchPause() {
    stopNudging();
    if (playButton) playButton->setInteractable(false);
    // isTimer is read here before the next line clears it, so the button is reset only when the
    // clock was running.
    if (isTimer && uiButton) uiButton->setSelected(false);
    isTimer = false;
    Pause();
}

// Freezes everything but leaves the stage readable: inRun, isCountDown and isPlayStartTip keep
// their values, and Play picks up from them. A count-in or tip is cut off and later starts afresh,
// whereas the engine, the reel and the sounds continue where they stood.
void SlotMachineGame::Pause() {
    isStart = true;
    if (isCountDown) {
        if (_countDownPanel) {
            _countDownPanel->SetCenterCountDownActive(false);
            if (!look_.beatCountIn) _countDownPanel->Stop();
        }
        if (countIn.valid()) stopRoutine(countIn);
    }
    // The start tip is played again on resuming; its end must not start a count-in meanwhile.
    if (isPlayStartTip) AudioManager::Instance()->StopMp3();
    if (musicPracticeManager) musicPracticeManager->Pause();
    // Only the flag is cleared. LoopPlayPicture::Pause would also put the strip back at its start
    // and hide it, and Play could not continue the spin.
    if (loopPlayPicture) loopPlayPicture->isPlaying = false;
    if (spriteAnimation) spriteAnimation->Pause();
    if (audioSource) audioSource->pause();
    if (sheepSpriteAnimation) sheepSpriteAnimation->Pause();
}

void SlotMachineGame::Play() {
    // isStart true means that the next lever press begins a spin. ResetFruit leaves it false, so
    // it is this line, reached through BranchPlay, that makes the first press start the reel
    // instead of stopping it.
    isStart = true;
    // The round was cut off either in the tip, which is played again, or in a run, which the
    // engine continues. A run that has ended or been reported is not continued.
    if (inRun == 0 && !isCountDown) {
        if (isPlayStartTip) startCountIn();
        else if (MusicPracticeManager* engine = musicPracticeManager.get();
                 engine && !reported && engine->hasTrack() && !engine->gameEnded())
            engine->Play();
    }
    // The reel is turning again, so isStart goes back to false and the next press stops it.
    if (inRun == 1) {
        isStart = false;
        if (loopPlayPicture) loopPlayPicture->isPlaying = true;
        if (spriteAnimation) spriteAnimation->Play();
        if (audioSource) audioSource->unPause();
        if (uiButton) uiButton->setSelected(true);
    }
    // A count-in that a pause cut off starts again from the top.
    if (isCountDown) {
        if (look_.beatCountIn) countIn = startRoutine(RhythmCountDown());
        else if (_countDownPanel) {
            _countDownPanel->Reset();
            _countDownPanel->Play(0);
        }
    }
}

// ---- The play button.

bool SlotMachineGame::roundUnderway() const {
    // Covers the time from the stopped reel through the demonstration, tip, count-in and child's
    // run to the reported result. Without a track no round can be under way, which is how
    // ClickCallBack learns that a pattern failed to load.
    const MusicPracticeManager* engine = musicPracticeManager.get();
    return inRun == 0 && !reported && engine && engine->hasTrack();
}

// Stops any earlier hint first, so that two routines never nod the lever at once.
void SlotMachineGame::waitForLever() {
    stopNudging();
    leverHint = startRoutine(nudgeLever());
}

// The angles are set to zero after the tween is killed, because a nod cut off halfway could leave
// the lever tilted.
void SlotMachineGame::stopNudging() {
    if (leverHint.valid()) stopRoutine(leverHint);
    if (playButton) {
        tween::kill(playButton->node(), true);
        playButton->node().transform().setLocalEulerAngles({0, 0, 0});
    }
}

// Speaks once and then nods without end: the voice and the first nod come after 3 s, the second
// nod at 5.5 s, the third at 8 s. It ends only when stopNudging stops it.
Routine SlotMachineGame::nudgeLever() {
    co_await wait::seconds(kLeverHintAfter);
    // inRun is read after the wait, so the voice fits what the lever would do now: stop a turning
    // reel or start a new spin.
    AudioManager::Instance()->PlayMp3(inRun == 1 ? stopTipPath : spinTipPath, {}, {}, 1);
    for (;;) {
        if (playButton) tween::punchRotation(playButton->node(), kLeverNod, kLeverNodSeconds, 5, 1);
        co_await wait::seconds(kLeverNodEvery);
    }
}

// The lever does one of two things, told apart by isStart: false stops the reel and begins the
// round, true abandons what is left of the last round and spins again.
void SlotMachineGame::ClickCallBack() {
    // The child plays along with the round; a tap on the lever meanwhile, in time with the count-in or by a slip,
    // must not throw the round away.
    if (roundUnderway()) return;
    stopNudging();
    // isCountDown has to be cleared, or the Play call further down would start the count-in again
    // in the middle of the new spin.
    if (isCountDown) {
        if (_countDownPanel) {
            _countDownPanel->SetCenterCountDownActive(false);
            _countDownPanel->Stop();
        }
        if (countIn.valid()) stopRoutine(countIn);
        isCountDown = false;
    }
    if (!isStart) {
        // Stop the reel: the pattern drawn while it spun is played.
        if (audioSource) audioSource->pause();
        // Leaving stage 1 keeps onFrame from drawing another index, so the pattern loaded next is
        // the last one drawn.
        inRun = 0;
        loadPattern(RhythmIndex);
        // This has to come before StartGame: Pause halts the engine, and StartGame then resets and
        // starts it for the demonstration. The other way round the demonstration would be halted
        // at once. Pause also sets isStart, so the next press that gets through spins again.
        Pause();
        playMode = PlayMode::demo;
        StartGame();
        if (spriteAnimation) spriteAnimation->Pause();
        // Unlike the flag cleared in Pause, this puts the strip back at its start layout and hides
        // it, leaving the pattern's pictures in view.
        if (loopPlayPicture) loopPlayPicture->Pause();
        if (uiButton) uiButton->setSelected(false);
        // Without a pattern nothing plays: the lever waits for another spin.
        if (!roundUnderway()) waitForLever();
        return;
    }
    // A new spin; whatever ran before is abandoned.
    AudioManager::Instance()->StopMp3();
    if (waitResult.valid()) stopRoutine(waitResult);
    eightCount = 0;
    isPlayStartTip = false;
    reported = false;
    if (audioSource && !tipClips.empty() && tipClips[ReelClip]) {
        audioSource->setClip(tipClips[ReelClip].get());
        audioSource->setLoop(true);
        audioSource->play();
    }
    // Set before the Play call below, which chooses what to resume by inRun; at 0 it could
    // continue the old round.
    inRun = 1;
    // The last pattern's pictures go back to the pool here, so they stay in view after a result
    // until the next spin.
    StoreObj();
    book.clear();
    positionIndex = 0;
    totalScore = curTotalScore = 0;
    if (scoreText) scoreText->setText("0");
    Play();
    if (spriteAnimation) spriteAnimation->Play();
    // The Play call above only raised the strip's flag. This one also returns the strip to its
    // start layout and shows it again after the last stop hid it.
    if (loopPlayPicture) loopPlayPicture->Play();
    if (isFirstGame) isFirstGame = false;
    else if (musicPracticeManager) musicPracticeManager->Pause();
    isStart = false;
    waitForLever();
}

void SlotMachineGame::onFrame() {
    // A new index is drawn on every frame of the spin, so the moment of the lever press decides
    // the pattern. With no patterns the index stays as it was, and loadPattern falls back to the
    // demonstration score.
    if (inRun == 1 && !qvtList.empty())
        RhythmIndex = Engine::current().random().range(0, static_cast<int>(qvtList.size()));
    if (isTimer) CountDown();
    showLeverHint();
}

void SlotMachineGame::showLeverHint() {
    Node* hint = leverFinger.get();
    if (!hint) return;
    // Only active children count as pictures, so a row holding nothing but inactive ones is empty.
    // The finger therefore goes away once a pattern is laid out and comes back when StoreObj
    // clears the row.
    bool empty = true;
    if (const Node* row = fruitContent.get())
        for (std::size_t i = 0; i < row->childCount() && empty; ++i) empty = !row->child(i).activeSelf();
    hint->setActive(isTimer && empty);
}

// ---- A pattern.

void SlotMachineGame::loadPattern(int index) {
    MusicPracticeManager* engine = musicPracticeManager.get();
    // Cleared before anything can fail, so a pattern that does not load leaves no pieces or total
    // from the one before.
    pieces.clear();
    totalFruitNumber = 0;
    if (!engine) return;
    std::string score = index >= 0 && index < static_cast<int>(qvtList.size()) ? qvtList[static_cast<std::size_t>(index)]
                                                                              : std::string();
    // A pattern whose score is missing plays the demonstration score.
    if (score.empty() || !fileExists(score)) score = packagedFile(kDemoScore);
    const std::string music =
        index >= 0 && index < static_cast<int>(bgMusicList.size()) ? bgMusicList[static_cast<std::size_t>(index)] : "";
    // The engine lays out and times the pattern; nothing is heard, so the range of beats for the recogniser is all.
    if (!engine->setData(MusicPracticeManager::PlayMode::BeatMode, 0, std::numeric_limits<int>::max(), score, music,
                         false)) {
        logError("节奏型读不出......" + score);
        return;
    }
    const int tempo = engine->render().tempo;
    // Seconds per beat: a tempo of 120 gives 0.5 s. A tempo of 0 or less falls back to 1 s, which
    // avoids a division by zero. RhythmCountDown shows its numbers at this pace.
    tempoTime = tempo > 0 ? 60.0f / static_cast<float>(tempo) : 1;
    if (scoreText) scoreText->setText("0");
    CreateFruits();
}

// index is a position in the track's array, as PatternPiece::beat is. It is not a beatRenderIndex,
// the number that the engine's callbacks and the picture names use. The pointer leads into the
// engine's track, so it is fetched anew at each use and not stored.
const BeatRender* SlotMachineGame::beatAt(int index) const {
    const MusicPracticeManager* engine = musicPracticeManager.get();
    const TrackRender* track = engine ? engine->track() : nullptr;
    if (!track || index < 0 || index >= track->beatRenderArr.count()) return nullptr;
    return &track->beatRenderArr[static_cast<std::size_t>(index)];
}

void SlotMachineGame::CreateFruits() {
    const MusicPracticeManager* engine = musicPracticeManager.get();
    const TrackRender* track = engine ? engine->track() : nullptr;
    GameObjectPool* objects = pool.get();
    Node* row = fruitContent.get();
    if (!track || !objects || !row) return;
    pieces = rhythm_games::patternPieces(track->beatRenderArr, 0, track->beatRenderArr.count());
    // The total that the result is measured against; it can be lower than the number of pictures
    // in the row.
    totalFruitNumber = rhythm_games::countedPieces(pieces);
    const RectTransform* rowRect = RectTransform::of(*row);
    const float w = rowRect ? rowRect->rect().width : 0;
    const float n = static_cast<float>(pieces.size());
    // A pattern of more pictures than the row holds at their usual distance closes them up, so that none lies off
    // the machine's panel.
    const float spacing = w > 0 && n > 0 ? std::min(look_.spacing, w / n) : look_.spacing;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const rhythm_games::PatternPiece& piece = pieces[k];
        Node* fruit = objects->GetGameObject(look_.itemPool, look_.itemTemplate);
        // If the pool has no picture to give, the row ends here; the pictures placed so far stay.
        if (!fruit) return;
        const BeatRender* beat = beatAt(piece.beat);
        // The name is the key by which findItem later gets from an engine beat to its picture, so
        // it carries the beatRenderIndex and not the piece's place in the row.
        fruit->setName("FruitItem" + std::to_string(beat ? beat->beatRenderIndex : piece.beat));
        GameObjectPool::SetObjectParent(*fruit, *row);
        fruit->setActive(true);
        // A pooled picture may still look lit from an earlier round, so it is set to its default
        // sprite.
        ResetFruitStatus(*fruit, piece.duration, false);
        // The row is centred on the machine, whatever the number of pictures.
        const float x = (w - spacing * n) / 2 + spacing * (static_cast<float>(k) + 0.5f) - w / 2;
        // The preview placed below gets the same x, so each note lines up with its picture. With 4
        // pieces at 150 the places are -225, -75, 75 and 225, whatever the row's width.
        if (RectTransform* rt = RectTransform::of(*fruit)) rt->setAnchoredPosition({x, 0});
        if (Node* previews = noteParent.get())
            if (Node* note = objects->GetGameObject(kPreviewPool, kPreviewTemplate)) {
                GameObjectPool::SetObjectParent(*note, *previews);
                note->setActive(true);
                if (Image* picture = note->find<Image>("Image")) {
                    const auto& arr = look_.drumPictures ? fruitDefaultSpriteArr : noteSpriteArr;
                    const int i = look_.drumPictures ? rhythm_games::drumPicture(piece.duration)
                                                     : rhythm_games::fruitPicture(piece.duration);
                    if (i < static_cast<int>(arr.size())) picture->setSprite(arr[static_cast<std::size_t>(i)]);
                }
                if (RectTransform* rt = RectTransform::of(*note)) rt->setAnchoredPosition({x, 0});
            }
    }
}

// Shows a picture in its plain or lit form, chosen by the note's duration.
void SlotMachineGame::ResetFruitStatus(Node& item, int duration, bool lit) {
    const auto& arr = lit ? fruitSelectSpriteArr : fruitDefaultSpriteArr;
    // Fruit beyond the end of the list use its last sprite; an empty list gives -1, which the next
    // test turns away. A drum index is not capped, so one beyond the list leaves the picture as it
    // is.
    const int i = look_.drumPictures ? rhythm_games::drumPicture(duration)
                                     : std::min(rhythm_games::fruitPicture(duration), static_cast<int>(arr.size()) - 1);
    if (i < 0 || i >= static_cast<int>(arr.size())) return;
    // The drum's picture sits on a child node named Image, the fruit's on the item itself.
    Image* picture = look_.drumPictures ? item.find<Image>("Image") : item.get<Image>();
    if (!picture) return;
    picture->setSprite(arr[static_cast<std::size_t>(i)]);
    picture->setNativeSize();
}

// Looks in the row first and then in the basket that caught fruit fly to. rowOnly leaves out the
// basket, so a fruit already caught is not found and cannot be tapped for twice.
Node* SlotMachineGame::findItem(int beatIndex, bool rowOnly) const {
    const std::string name = "FruitItem" + std::to_string(beatIndex);
    if (Node* row = fruitContent.get())
        if (Node* found = row->find(name)) return found;
    if (rowOnly) return nullptr;
    if (Node* basket = fruitParent.get()) return basket->find(name);
    return nullptr;
}

// ---- Runs.

void SlotMachineGame::StartGame() {
    MusicPracticeManager* engine = musicPracticeManager.get();
    if (!engine || !engine->hasTrack()) return;
    // Set before the mode is tested, and kept for both runs: the demonstration and the child's run
    // both end in GameOver, which tells them apart by playMode.
    engine->onTempoTapGameOverCallBack = bind(this, &SlotMachineGame::GameOver);
    if (playMode != PlayMode::demo) return;
    engine->Reset();
    engine->Play();
    engine->onBeatCollisionCallback = bind(this, &SlotMachineGame::ChangeFruitStatus);
}

// Called by the engine when a beat comes up, in the demonstration and in the child's run alike. It
// lights the picture and sounds its tip; in the child's run it also tells book that the beat is
// due.
void SlotMachineGame::ChangeFruitStatus(int beatIndex) {
    const BeatRender* beat = nullptr;
    // beatIndex is the beat's own number, which need not be its place in the array, hence the
    // search.
    if (const MusicPracticeManager* engine = musicPracticeManager.get(); engine && engine->track())
        for (const BeatRender& b : engine->track()->beatRenderArr)
            if (b.beatRenderIndex == beatIndex) {
                beat = &b;
                break;
            }
    const int duration = beat ? beat->duration : 0;
    // Only a beat with a fruit of its own can be tapped for, and so lost.
    if (playMode == PlayMode::user && beat && rhythm_games::isNote(*beat) && findItem(beatIndex, true))
        book.reached(beatIndex);
    // The basket is searched too, because a fruit tapped slightly early has already left the row
    // when its beat comes.
    if (Node* fruit = findItem(beatIndex, false)) ResetFruitStatus(*fruit, duration, true);
    PLayAudio(duration);
}

// Passes judgement on the notes the child let go by. judge turns down a beat already tapped for,
// so only untouched ones are logged, and the wrong sound plays once however many there are.
void SlotMachineGame::missLetPass() {
    const MusicPracticeManager* engine = musicPracticeManager.get();
    if (!engine || !engine->track()) return;
    bool missed = false;
    for (const BeatRender& beat : engine->track()->beatRenderArr) {
        if (!rhythm_games::isNote(beat) || !findItem(beat.beatRenderIndex, true)) continue;
        if (!book.judge(beat.beatRenderIndex)) continue;
        judgedAnswer(false, "beat " + std::to_string(beat.beatRenderIndex + 1) + " let pass");
        missed = true;
    }
    if (missed) playWrongSound();
}

void SlotMachineGame::PLayAudio(int duration) {
    // eightCount goes in with the duration, so the tip can depend on more than the note itself. A
    // new spin and a reset put it back to 0.
    const rhythm_games::FruitTip tip = rhythm_games::fruitTip(duration, eightCount);
    if (tip == rhythm_games::FruitTip::None) return;
    if (look_.packagedTips) {
        const std::string* path = tip == rhythm_games::FruitTip::Grape    ? &grapeTipPath
                                  : tip == rhythm_games::FruitTip::Cherry ? &cherryTipPath
                                  : tip == rhythm_games::FruitTip::Peach  ? &peachTipPath
                                                                          : &pearTipPath;
        AudioManager::Instance()->PlayMp3(*path, {}, {}, 1);
        return;
    }
    // The value of the tip is the slot in tipClips. A slot that is out of range or empty stays
    // silent.
    const std::size_t clip = static_cast<std::size_t>(tip);
    if (!audioSource || clip >= tipClips.size() || !tipClips[clip]) return;
    // The reel's sound left this same source looping, so looping must be turned off or the tip
    // would repeat.
    audioSource->setLoop(false);
    audioSource->setClip(tipClips[clip].get());
    audioSource->play();
}

// Ends either run. After the demonstration it leads on to the tip and count-in; after the child's
// run it closes the books and sets the result going. Both first return every picture to its plain
// look, including those in the basket.
void SlotMachineGame::GameOver() {
    for (const rhythm_games::PatternPiece& piece : pieces) {
        const BeatRender* beat = beatAt(piece.beat);
        if (Node* fruit = findItem(beat ? beat->beatRenderIndex : piece.beat, false))
            ResetFruitStatus(*fruit, piece.duration, false);
    }
    MusicPracticeManager* engine = musicPracticeManager.get();
    if (playMode == PlayMode::demo) {
        // No beat may light a picture during the tip and count-in; startUserRun sets the callback
        // again.
        if (engine) engine->onBeatCollisionCallback = nullptr;
        isPlayStartTip = true;
        startCountIn();
        return;
    }
    // Comes before the result is counted, so that every note has its verdict by then.
    missLetPass();
    positionIndex = 0;
    // The points the child saw stay for the end card; the next pattern counts from 0.
    runScore = totalScore;
    totalScore = 0;
    playMode = PlayMode::demo;
    if (!look_.beatCountIn && _countDownPanel) _countDownPanel->Stop();
    if (countIn.valid()) stopRoutine(countIn);
    // Kept in waitResult so that a reset or a new spin can call the result off before it is shown.
    waitResult = startRoutine(resultWait());
}

// Plays the start tip and lets its end open the count-in. isPlayStartTip and isCountDown mark the
// two stages and hand over in the callback, so Pause and Play know which of them to cut off and
// repeat.
void SlotMachineGame::startCountIn() {
    isPlayStartTip = true;
    AudioManager::Instance()->PlayMp3(startTipPath, {}, bind(this, [this] {
        isPlayStartTip = false;
        isCountDown = true;
        if (look_.beatCountIn) countIn = startRoutine(RhythmCountDown());
        else if (_countDownPanel) {
            _countDownPanel->Reset();
            _countDownPanel->Play(0);
        }
    }), 1);
}

Routine SlotMachineGame::RhythmCountDown() {
    if (_countDownPanel) _countDownPanel->SetCenterCountDownActive(true);
    // 0 is shown as well, so the count lasts four beats: 3, 2, 1, 0. At 0.5 s a beat the child's
    // run starts after 2 s.
    for (int n = kCountInFrom; n >= 0; --n) {
        if (_countDownPanel) _countDownPanel->ShowNumberSprite(n);
        co_await wait::seconds(tempoTime);
    }
    if (_countDownPanel) _countDownPanel->SetCenterCountDownActive(false);
    startUserRun();
}

void SlotMachineGame::startUserRun() {
    isCountDown = false;
    MusicPracticeManager* engine = musicPracticeManager.get();
    if (!engine) return;
    // The child plays the very track of the demonstration, so the engine has to go back to its
    // start before it plays.
    engine->Reset();
    engine->Play();
    playMode = PlayMode::user;
    engine->onBeatCollisionCallback = bind(this, &SlotMachineGame::ChangeFruitStatus);
}

// Leaves a second between the last beat and the result card.
Routine SlotMachineGame::resultWait() {
    co_await wait::seconds(kResultDelay);
    ShowResult();
}

void SlotMachineGame::ShowResult() {
    const int right = book.rightCount();
    const bool passed = rhythm_games::passesBeyondTapping(right, totalFruitNumber, passThreshold());
    log("老虎机结果......" + std::to_string(right) + "/" + std::to_string(totalFruitNumber));
    // The clock stops before the report, so a round that is finished cannot still run out of time.
    isTimer = false;
    // Ends roundUnderway, so from here on a lever press spins again instead of being ignored.
    reported = true;
    GameResult result(ResultChannel::Numbers);
    result.info.status = passed ? 0 : 2;
    result.info.mode = passed ? 0 : 4;
    result.info.jsonData = rhythm_games::resultRecord(right, totalFruitNumber);
    result.info.showIntegralTime = -1;
    // A fruit is worth a hundred points: a lost card says how many of the fruits the points are for.
    std::string words;
    if (!passed) words = "打对了" + std::to_string(right) + "拍，共" + std::to_string(totalFruitNumber) + "拍";
    // runScore is used because GameOver has already put totalScore back to 0 for the next pattern.
    result.verdict = GameVerdict::of(passed, right, totalFruitNumber, runScore, std::move(words));
    report(std::move(result));
}


// One clock runs across all spins: a new spin does not turn it back, only ResetFruit does. Pausing
// holds it, because onFrame calls this only while isTimer is set.
void SlotMachineGame::CountDown() {
    // Once time has run out nothing more happens here until a reset, so the lost result is
    // reported a single time.
    if (curTime > totalTime) return;
    curTime += Time::delta();
    const float left = totalTime - curTime;
    if (left < 0) {
        if (loopPlayPicture) loopPlayPicture->Pause();
        if (musicPracticeManager) musicPracticeManager->Pause();
        isTimer = false;
        GameResult result(ResultChannel::Numbers);
        result.info.status = 1;
        result.info.showIntegralTime = -1;
        // The child may still be in the middle of a run, so the score as it stands now is taken
        // and not runScore, which is filled when a run ends.
        result.verdict = GameVerdict::of(false, book.rightCount(), totalFruitNumber, totalScore);
        report(std::move(result));
        return;
    }
    if (timeText) timeText->setText(rhythm_games::clockText(left));
}

// ---- Taps.

void SlotMachineGame::ClickRhythm(int result, int beatIndex) {
    // A tap with no fruit of its own (between the beats, on a rest, or once more on a beat already tapped for) is
    // heard as wrong and costs the next fruit to come.
    const auto stray = [this] {
        judgedAnswer(false, "a tap with no beat due");
        playWrongSound();
        if (playMode == PlayMode::user) book.stray();
    };
    // A fruit already caught has left the row, so a second tap on its beat ends up as stray here.
    Node* fruit = findItem(beatIndex, true);
    if (!fruit) return stray();
    // Rests are left out: they neither count for the result nor use up a tap.
    const BeatRender* beat = nullptr;
    if (const MusicPracticeManager* engine = musicPracticeManager.get(); engine && engine->track())
        for (const BeatRender& b : engine->track()->beatRenderArr)
            if (b.beatRenderIndex == beatIndex) beat = &b;
    if (!beat || !rhythm_games::isNote(*beat)) return stray();
    // judge uses up the beat before the engine's result is looked at. A badly timed tap therefore
    // costs its beat, and a second try on it is turned down as stray.
    if (!book.judge(beatIndex)) return stray();
    if (book.lostToStray(beatIndex)) {
        judgedAnswer(false, "beat " + std::to_string(beatIndex + 1) + ", lost to a tap where none was due");
        playWrongSound();
        return;
    }
    judgedAnswer(result == 1, "beat " + std::to_string(beatIndex + 1));
    // 1 is the one result that earns points; any other is heard as wrong. The beat itself is
    // already used up, so book.stray is not called and no further fruit is lost.
    if (result != 1) {
        playWrongSound();
        return;
    }
    playRightSound();
    book.right();
    if (look_.fruitsFly) MoveFruit(*fruit, beatIndex);
    else if (sheepSpriteAnimation) sheepSpriteAnimation->Play();
    GetScore(kPointsForRight);
}

void SlotMachineGame::MoveFruit(Node& fruit, int) {
    Node* basket = fruitParent.get();
    if (!basket) return;
    // positionIndex moves on only while the list still has a spot, so it stops at the list's size
    // and further fruit share kLastSpot.
    curFruitPpsition = positionIndex < static_cast<int>(fruitPostionList.size())
                           ? fruitPostionList[static_cast<std::size_t>(positionIndex++)]
                           : kLastSpot;
    // Leaving the row is what marks the fruit as caught for findItem.
    fruit.setParent(basket, true);
    fruit.transform().setLocalScale({1, 1, 1});
    // The flight takes 2 s, so the callback holds a Ref and tests it on landing in case the monkey
    // is gone by then.
    Ref<Node> monkey = monkeyObj;
    tween::localMove(fruit, curFruitPpsition, kFlySeconds).ease(Ease::InCubic).onComplete(bind(this, [monkey] {
        if (Node* m = monkey.get()) tween::punchScale(*m, {0.1f, 0.1f, 0.1f}, 0.2f, 1, 1);
    }));
}

// The shown number runs from the old total to the new one, for instance from 200 to 300 in 0.4 s.
// curTotalScore remembers where the next run-up begins.
void SlotMachineGame::GetScore(int points) {
    totalScore += points;
    if (Text* shown = scoreText.get()) tween::countText(*shown, curTotalScore, totalScore, 0.4f);
    curTotalScore = totalScore;
}

// ---- Resets.

void SlotMachineGame::StoreObj() {
    GameObjectPool* objects = pool.get();
    if (!objects) return;
    auto back = [&](Node* parent, const char* type) {
        if (!parent) return;
        // The active children are gathered before any is stored, so the walk does not depend on
        // what storing does to the parent's child list.
        std::vector<Node*> shown;
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            if (parent->child(i).activeSelf()) shown.push_back(&parent->child(i));
        for (Node* n : shown) objects->StoreObj(type, *n);
    };
    back(fruitContent.get(), look_.itemPool);
    back(fruitParent.get(), look_.itemPool);
    back(noteParent.get(), kPreviewPool);
}

// Returns the game to the state before the first spin, with a full clock, and keeps the patterns
// already read. SetData ends here for new and repeated data alike.
void SlotMachineGame::ResetFruit() {
    positionIndex = 0;
    inRun = -1;
    RhythmIndex = 0;
    totalScore = curTotalScore = 0;
    curTime = 0;
    totalTime = curTotalTime;
    eightCount = 0;
    book.clear();
    isStart = false;
    isFirstGame = true;
    isPlayStartTip = false;
    isCountDown = false;
    reported = false;
    if (scoreText) scoreText->setText("0");
    if (timeText) timeText->setText(rhythm_games::clockText(totalTime));
    playMode = PlayMode::demo;
    // These routines would otherwise wake later and start a run or show a result in the fresh
    // game.
    if (countIn.valid()) stopRoutine(countIn);
    if (waitResult.valid()) stopRoutine(waitResult);
    stopNudging();
    if (musicPracticeManager) musicPracticeManager->Pause();
    StoreObj();
}

} // namespace pellomar
