/*
 * Runs one song as a game of a line on a tiled path. Init builds the world and pools once; SetData
 * then turns a score's beats into a list of tiles and ends in GameReset, which lays the first
 * ones. GameStart counts down and sets isPlaying, after which onFrame advances gameTime, the clock
 * for tile placing, recycling, progress and the finish. Two cursors over the tile list, boxIdIndex
 * for the next to place and recycleIdIndex for the next to take back, bound the tiles in use.
 * GamePause keeps the clock, so a later GameStart resumes the music from it.
 */
#include "games/dance/dance_line_controller.h"

#include "engines/midi/midi_player.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/helpers/play_feedback.h"
#include "game_kit/helpers/seen_by_child.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/camera.h"
#include "platform/render/fog.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/render/world_view.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace pellomar::DanceLineGame {

namespace {
/// Tiles and decorations are made this many at a time.
constexpr int kPoolStep = 4;
// Init and every refill pass this same value, so each batch of decorations starts its choice of
// templates from the same state.
constexpr int kMountainSeed = 4;
/// Both music sources start this far ahead of the game time.
constexpr float kMusicLead = 0.05f;
/// The ground plane lies this far below and ahead of the line.
constexpr glm::vec3 kPlaneOffset{50, -20, 50};
/// The scene's fog while the game shows: cream, from 10 to 26 units.
const Fog kFog{.enabled = true, .color = {1, 1, 0.8f, 1}, .start = 10, .end = 26};
/// The world's picture is drawn at this share of the screen's size.
constexpr float kPictureScale = 0.75f;
/// Where the world stands: far from the screen's own camera, which never sees it.
constexpr glm::vec3 kWorldPlace{0, -500, 0};
} // namespace

void DanceLineGameController::describe(Type<DanceLineGameController>& type) {
    type.field("isMiniGame", &DanceLineGameController::isMiniGame)
        .field("safeWidth", &DanceLineGameController::safeWidth)
        .field("moveSpeed", &DanceLineGameController::moveSpeed)
        .field("lifeLength", &DanceLineGameController::lifeLength)
        .method("GameStart", &DanceLineGameController::GameStart)
        .method("GamePause", &DanceLineGameController::GamePause)
        .method("GameReset", &DanceLineGameController::GameReset)
        .method("GameOver", &DanceLineGameController::GameOver)
        .method("SetEveriment", &DanceLineGameController::SetEveriment)
        .method("SetInLiveMode", &DanceLineGameController::SetInLiveMode)
        .method("turnOnMetronome", &DanceLineGameController::turnOnMetronome)
        .method("turnOffMetronome", &DanceLineGameController::turnOffMetronome);
}

// Null before the first controller is created and again after that one is destroyed, so callers
// must test the result.
DanceLineGameController* DanceLineGameController::Instance() {
    if (_instance) return _instance.get();
    return nullptr;
}

// The first controller created keeps the instance; a later one takes it only if it is empty again.
// The clip loader gets the same AudioSource that Init stores in _audioSource, so loading and
// PlayMp3 work on one source.
void DanceLineGameController::onCreated() {
    if (!_instance) _instance = this;
    clips_.source = node().get<AudioSource>();
}

// ---- The world

void DanceLineGameController::Init() {
    // Init must run before SetData: with no mapParentGO, SpawnTileBox places nothing while
    // boxIdIndex still moves on. Repeated calls change nothing.
    if (inited_) return;
    inited_ = true;
    TemplateLibrary& templates = TemplateLibrary::global();
    if (!mainGO) {
        // The world is made without a parent node, so onEnabled, onDisabled and onDestroyed have
        // to pass this node's state on to it by hand.
        Node& world = templates.instantiate(kWorldTemplate, nullptr);
        world.transform().setPosition(kWorldPlace);
        DanceLineModel::toWorldLayer(world);
        mainGO = &world;
    }
    Node& world = *mainGO;
    if (Node* line = world.find("HeroLine")) hero = line->get<HeroLine>();
    mapParentGO = world.find("MapLayer");
    wallParentGO = world.find("WallLayer");
    awardParentGO = world.find("AwardLayer");
    decorateParentGO = world.find("DecorateLayer");
    poolParentGO = world.find("Pool");
    endBoxGO = world.find("End");
    environmentPlaneTrans = world.find("Plane");
    _audioSource = node().get<AudioSource>();
    screenBoxDic.clear();
    tileData = {};
    spawnNodeIndex = 0;
    if (Node* home = node().find("UIHome")) uiHome = VDUtils::Instance().FindAndCreateVD<DanceUIHome>(*home);
    if (Node* result = node().find("ResultPage")) {
        uiResultPanel = VDUtils::Instance().FindAndCreateVD<DanceUIResultPanel>(*result);
        result->setActive(false);
    }
    if (Node* eye = world.find("FollowCamera")) {
        followCamera = VDUtils::Instance().FindAndCreateVD<FollowCamera>(*eye);
        if (hero) followCamera->SetData(hero->node());
        // The world is drawn into a picture that the game's view shows under its panels; through the view its parts
        // are found on the screen as if drawn there.
        if (auto* camera = eye->get<Camera>())
            if (auto* view = node().find<WorldView>("WorldView")) {
                // The background has the fog's colour, so tiles that fade out completely at the
                // fog's end merge with what lies behind them.
                camera->background = kFog.color;
                view->pictureScale = kPictureScale;
                view->show(camera);
            }
    }
    // The templates must be fetched before the pools are filled: InitPool makes no copies without
    // boxTempGO, and InitMountainPool skips an empty template.
    boxTempGO = &templates.get(kTileTemplate);
    for (std::size_t i = 0; i < mountainPrefas.size(); ++i) mountainPrefas[i] = &templates.get(kMountainTemplates[i]);
    if (poolParentGO) InitPool(*poolParentGO);
    InitMountainPool(kMountainSeed);
    gameType = 0;
}

// Creates the pool on the first call and adds kPoolStep inactive copies on each one, so takeTile
// can call it again to grow the pool.
void DanceLineGameController::InitPool(Node& parent) {
    if (!gamePool) gamePool = VDPoolManager::Instance().CreatePool<TileBox>();
    if (!boxTempGO) return;
    for (int i = 0; i < kPoolStep; ++i) {
        Node& copy = boxTempGO->instantiate(&parent);
        copy.setActive(false);
        DanceLineModel::toWorldLayer(copy);
        gamePool->Release(VDUtils::Instance().FindAndCreateVD<TileBox>(copy));
    }
}

// Grows like the tile pool, but the template of each copy is chosen by mountainKind. An empty
// template is skipped, so a batch may add fewer than kPoolStep.
void DanceLineGameController::InitMountainPool(int seed) {
    if (!gameMountainPool) gameMountainPool = VDPoolManager::Instance().CreatePool<TileMountain>();
    if (!poolParentGO) return;
    auto state = static_cast<unsigned>(seed);
    for (int i = 0; i < kPoolStep; ++i) {
        const Template* prefab = mountainPrefas[static_cast<std::size_t>(mountainKind(state))];
        if (!prefab) continue;
        Node& copy = prefab->instantiate(poolParentGO.get());
        copy.setActive(false);
        DanceLineModel::toWorldLayer(copy);
        gameMountainPool->Release(VDUtils::Instance().FindAndCreateVD<TileMountain>(copy));
    }
}

// Refills an empty pool once and tries again. The result is still null without a pool or a pool
// parent, which SpawnTileBox checks for.
std::shared_ptr<TileBox> DanceLineGameController::takeTile() {
    if (!gamePool) return nullptr;
    auto tile = gamePool->Get();
    if (!tile && poolParentGO) {
        InitPool(*poolParentGO);
        tile = gamePool->Get();
    }
    return tile;
}

// May also return null; SpawnTileBox then hands the tile an empty decoration.
std::shared_ptr<TileMountain> DanceLineGameController::takeMountain() {
    if (!gameMountainPool) return nullptr;
    auto mountain = gameMountainPool->Get();
    if (!mountain) {
        InitMountainPool(kMountainSeed);
        mountain = gameMountainPool->Get();
    }
    return mountain;
}

// ---- A song

void DanceLineGameController::SetData(const std::string& qvtPath, const std::string& mp3, const std::string& title,
                                      float _moveSpeed, float safeW) {
    safeWidth = safeW;
    qvtUrl = qvtPath;
    // Cleared first, so that a missing score file leaves an empty render here and not the previous
    // song's.
    musicScoreRender = {};
    midiReady_ = false;
    if (!qvtPath.empty() && fileExists(qvtPath)) {
        const QvtConfig config(1);
        const QvtInfor infor = QVTParse::parse(qvtPath, &config);
        RenderInfor render;
        render.viewWidth = 1334;
        render.viewHeight = 750;
        render.spaceHeight = 30;
        render.baseNoteWidth = 60;
        std::vector<int> tracks;
        for (int i = 0; i < infor.trackNum; ++i) tracks.push_back(i);
        musicScoreRender = QVTParse::render(render, Array<int>(std::move(tracks)), Array<int>(), -1, 1);
    } else {
        logError("舞蹈线：乐谱文件不存在 {}", qvtPath);
    }
    // Order matters from here on: SpawnListData builds the path from moveSpeed and totalTime, and
    // GameReset then lays tiles from the finished list.
    moveSpeed = _moveSpeed;
    totalTime = musicScoreRender.totalTime;
    if (uiHome) uiHome->SetTitle(title);
    LoadMp3(mp3);
    initMIDIPlayer();
    SpawnListData();
    GameReset();
}

// Only the first track's beat times shape the path; with no tracks, buildPath gets an empty list
// of times. maxTileBoxLength is kept for the test in RecyleTileBox that decides when a tile is
// behind.
void DanceLineGameController::SpawnListData() {
    std::vector<float> times;
    if (!musicScoreRender.trackRenderArr.empty())
        for (float t : musicScoreRender.trackRenderArr[0].beatTimeOffsetArr) times.push_back(t);
    DancePath path = buildPath(times, totalTime, moveSpeed);
    qvtDataList = std::move(path.beats);
    tileBoxDataList = std::move(path.tiles);
    maxTileBoxLength = path.maxTileBoxLength;
}

// ---- Placing and recycling

void DanceLineGameController::SpawnTileBox(int id) {
    if (id < 0 || id >= static_cast<int>(tileBoxDataList.size()) || !mapParentGO) return;
    auto tile = takeTile();
    if (!tile || !tile->GetRoot()) return;
    tile->GetRoot()->setActive(true);
    tileData = tileBoxDataList[static_cast<std::size_t>(id)];
    tile->ChangeParent(*mapParentGO);
    // Only odd ids carry a decoration: tiles 1, 3 and 5 take one, tiles 0, 2 and 4 do not.
    std::shared_ptr<TileMountain> mountain = id % 2 == 1 ? takeMountain() : nullptr;
    const int count = static_cast<int>(tileBoxDataList.size());
    tile->SetData(tileData, safeWidthFor(id, count, safeWidth), mountain);
    // tileData was copied before this, so the first placing uses the height from buildPath, while
    // a placing of the same id after a reset uses 0.
    tileBoxDataList[static_cast<std::size_t>(id)].pos.y = 0;
    screenBoxDic[id] = tile;
}

void DanceLineGameController::SpawnBoxData() {
    const int count = static_cast<int>(tileBoxDataList.size());
    // The distance run is time times speed: 5 seconds at speed 4 is 20 units. The number to place
    // is worked out once, before the loop moves boxIdIndex.
    const int place = tilesToPlace(tileBoxDataList, boxIdIndex, gameTime * moveSpeed, static_cast<float>(lifeLength));
    for (int i = 0; i < place && boxIdIndex < count; ++i) {
        SpawnTileBox(boxIdIndex);
        ++boxIdIndex;
        // The end gate is set up at the moment the last tile is placed, here or in InitMapTile.
        if (boxIdIndex == count) SetLastPos();
    }
}

void DanceLineGameController::RecyleTileBox(bool recyleAll) {
    // The cursor is a member, so each call goes on from the first tile that was not yet behind the
    // line. After a reset it starts at -2, and the ids -2 and -1 are stepped over before tile 0 is
    // tested.
    for (int id = recycleIdIndex; id < boxIdIndex; id = ++recycleIdIndex) {
        if (id < 0) continue;
        // With recyleAll the tile list is not read at all. SetData depends on this: it has already
        // replaced the list when GameReset takes back the old song's tiles, whose ids may lie past
        // the new end.
        if (!recyleAll &&
            !tileBehind(tileBoxDataList[static_cast<std::size_t>(id)], gameTime * moveSpeed, maxTileBoxLength))
            break;
        auto it = screenBoxDic.find(id);
        if (it == screenBoxDic.end()) continue;
        std::shared_ptr<TileBox> tile = it->second;
        screenBoxDic.erase(it);
        if (!tile->GetRoot() || !poolParentGO) continue;
        if (tile->mountain && tile->mountain->GetRoot()) {
            tile->mountain->ChangeParent(*poolParentGO);
            tile->mountain->GetRoot()->setActive(false);
            if (gameMountainPool) gameMountainPool->Release(tile->mountain);
        }
        // The link is cut before the tile goes back, or a pooled tile would still hold a
        // decoration that the other pool can hand out.
        tile->mountain = nullptr;
        tile->ChangeParent(*poolParentGO);
        tile->GetRoot()->setActive(false);
        if (gamePool) gamePool->Release(tile);
    }
}

// Follows the line in x and z only: a line at x 3, z 7 puts the plane at (53, -20, 57). The height
// is fixed, so the plane does not sink with a falling line.
void DanceLineGameController::placePlane() {
    if (!environmentPlaneTrans) return;
    const glm::vec3 line = GetHeroLinePos();
    environmentPlaneTrans->transform().setLocalPosition({line.x + kPlaneOffset.x, kPlaneOffset.y,
                                                         line.z + kPlaneOffset.z});
}

void DanceLineGameController::UpdateBoxData() {
    SpawnBoxData();
    RecyleTileBox(false);
    placePlane();
    SetUIProgress();
}

void DanceLineGameController::InitMapTile() {
    const int count = static_cast<int>(tileBoxDataList.size());
    // Lays the opening stretch before any time has passed. GameReset must have set boxIdIndex to
    // 0, as placing begins there.
    const int place = initialTiles(tileBoxDataList, spawnNodeIndex, static_cast<float>(lifeLength));
    for (int i = 0; i < place && boxIdIndex < count; ++i) {
        SpawnTileBox(boxIdIndex);
        ++boxIdIndex;
        if (boxIdIndex == count) SetLastPos();
    }
}

void DanceLineGameController::SetLastPos() {
    if (!endBoxGO || tileBoxDataList.empty()) return;
    Node& end = *endBoxGO;
    end.setActive(true);
    // GameOver swings the doors, so they are closed again for each new placing.
    if (Node* l = end.find("door/l")) l->transform().setLocalEulerAngles(glm::vec3(0));
    if (Node* r = end.find("door/r")) r->transform().setLocalEulerAngles(glm::vec3(0));
    const TileBoxData& last = tileBoxDataList.back();
    glm::vec3 at = last.endPoint();
    at.y = 0;
    // A path that ends along x needs the gate turned and moved one unit in z: an end point at x
    // 12, z 8 puts it at (12, 0, 9). Otherwise it stands unturned at (12, 0, 8).
    if (last.direct.x == 1) {
        end.transform().setLocalEulerAngles({0, 90, 0});
        at.z += 1;
    } else {
        end.transform().setLocalEulerAngles(glm::vec3(0));
    }
    end.transform().setLocalPosition(at);
}

// Without a hero this is the origin, and its height of 0 meets the fall test in onFrame.
glm::vec3 DanceLineGameController::GetHeroLinePos() const {
    return hero ? hero->node().transform().localPosition() : glm::vec3(0);
}

void DanceLineGameController::SetUIProgress() {
    if (uiHome) uiHome->SetScore(percentRun(gameTime, totalTime));
}

// ---- Run states

void DanceLineGameController::InitStatus() {
    if (hero) {
        hero->SetStatus({0.5f, kLineHeight, 0.5f}, true);
        // The line gets the same speed that turns gameTime into distance, which keeps it in step
        // with the placing and recycling of tiles.
        hero->SetSpeed(moveSpeed);
    }
    if (uiResultPanel) uiResultPanel->Hide();
    // Comes after the line has been put at its start, because the plane's place is taken from the
    // line's.
    placePlane();
}

void DanceLineGameController::GameReset() {
    if (uiResultPanel) uiResultPanel->Hide();
    if (uiHome) uiHome->HideCountDown();
    GamePause();
    // The gate is hidden before InitMapTile runs, since a path short enough to be laid whole there
    // shows it again through SetLastPos.
    if (endBoxGO) endBoxGO->setActive(false);
    // Must come before the cursors are reset: the tiles to take back are those between
    // recycleIdIndex and boxIdIndex.
    RecyleTileBox(true);
    recycleIdIndex = -2;
    boxIdIndex = 0;
    gameTime = 0;
    InitStatus();
    InitMapTile();
    if (followCamera) followCamera->SetEnable(true);
    SetUIProgress();
    if (onReset) onReset();
}

void DanceLineGameController::GameStart() {
    // Stopping a running count first means that a second call starts again from 3 and two counts
    // never run side by side.
    stopRoutine("CountDownCourou");
    counting_ = false;
    startRoutine(CountDownCourou(), "CountDownCourou");
}

Routine DanceLineGameController::CountDownCourou() {
    // Also true during the wait to be seen, before any number shows.
    counting_ = true;
    // The count-down begins once the child can see the game, not under the start-up advert.
    if (!seenByChild(node())) co_await wait::until([this] { return seenByChild(node()); });
    for (int n = 3; n >= 1; --n) {
        if (uiHome) uiHome->SetCountDown(n);
        co_await wait::seconds(1);
    }
    counting_ = false;
    // Set before the music starts; a clip that finishes loading later sees it and starts itself.
    isPlaying = true;
    if (hero) hero->SetPlayStatus(true);
    _playMIDI();
    PlayMp3();
}

// Leaves gameTime and the tiles as they are: paused at 12 seconds, the next GameStart counts down
// and starts the music at 12.05. It also ends a count in progress, so counting_ is cleared here
// because the routine no longer can.
void DanceLineGameController::GamePause() {
    isPlaying = false;
    if (hero) hero->SetPlayStatus(false);
    _stopMIDI();
    PaurseMp3();
    stopRoutine("CountDownCourou");
    counting_ = false;
    if (uiHome) uiHome->HideCountDown();
}

void DanceLineGameController::onFrame() {
    if (!isPlaying) return;
    gameTime += Time::delta();
    UpdateBoxData();
    // The finish is tested before the fall and returns, so a frame that meets both counts as
    // finished and GameOver runs once.
    if (gameTime >= totalTime) {
        logError("游戏胜利！！");
        GameOver(true);
        return;
    }
    if (GetHeroLinePos().y <= 0) {
        logError("掉下悬崖");
        // The line drops off the edge with an "uh oh", so that a child knows the fall was the run's end.
        playWrongSound();
        judgedAnswer(false, "the line fell off the path");
        GameOver(false);
    }
}

void DanceLineGameController::onAfterFrame() {
    // Called whether or not a run is on; GameOver and GameReset switch the following off and on
    // through SetEnable.
    if (followCamera) followCamera->Update();
}

// Clears isPlaying first, so onFrame does no more until a new start. gameTime is kept, because the
// percentage below is worked out from it.
void DanceLineGameController::GameOver(bool isFinish) {
    isPlaying = false;
    if (hero) hero->SetPlayStatus(false);
    if (followCamera) followCamera->SetEnable(false);
    _stopMIDI();
    PaurseMp3();
    if (endBoxGO) {
        // The doors are turned after a fall as well as after a finish.
        if (Node* l = endBoxGO->find("door/l")) tween::rotate(*l, {0, 90, 0}, 1);
        if (Node* r = endBoxGO->find("door/r")) tween::rotate(*r, {0, -90, 0}, 1);
    }
    const int p = percentRun(gameTime, totalTime);
    const RunValues v = runValues(isFinish, isMiniGame, p);
    if (onResultCallback)
        onResultCallback(v.status, v.score, v.level, v.passCut, v.allCut, v.mode, "", "", v.showIntegralTime,
                         v.integral);
    // The panel shows only for a fall in a normal game whose host has not set fallEndsOnCard; a
    // finish is reported through the hook alone.
    if (!isFinish && !isMiniGame && !fallEndsOnCard && uiResultPanel) uiResultPanel->ShowData(p);
}

// Changes the fog shared by the scene. Turning it off clears only the enabled flag and leaves
// colour and distances as they were.
void DanceLineGameController::SetEveriment(bool showFog) {
    if (showFog) Fog::scene() = kFog;
    else Fog::scene().enabled = false;
}

// Releases the player and the line and turns the fog off, but leaves the world in place;
// onDestroyed removes that.
void DanceLineGameController::Free() {
    _freeMidiPlayer();
    if (hero) hero->Free();
    SetEveriment(false);
}

void DanceLineGameController::onEnabled() {
    if (mainGO) mainGO->setActive(true);
}

void DanceLineGameController::onDisabled() {
    if (mainGO) mainGO->setActive(false);
}

void DanceLineGameController::onDestroyed() {
    // Only the controller that holds the instance clears it, so the end of another one does not
    // unset it.
    if (_instance.get() == this) _instance = nullptr;
    if (midiReady_) _freeMidiPlayer();
    if (mainGO) destroyNow(*mainGO);
}

// ---- Music

void DanceLineGameController::initMIDIPlayer() {
    // The pointer comes from QVTParse and not from musicScoreRender, so the song must have been
    // rendered before this call, as SetData does.
    void* render = QVTParse::currentMSRenderPtr();
    if (!render || musicScoreRender.trackNum <= 0) return;
    MidiPlayer::createWithMSRender(render, MidiPlayerManager::defaultSoundFont());
    // Set before the track calls below, which do nothing while it is false.
    midiReady_ = true;
    _turnMetronomeOn(false);
    _turnOnAllTrack();
}

void DanceLineGameController::_playMIDI() {
    if (!midiReady_) return;
    // Starts from the game's clock, so the same call serves a new run and a resumed one.
    MidiPlayer::startAtTime(gameTime + kMusicLead);
    MidiPlayer::start();
}

void DanceLineGameController::_stopMIDI() {
    if (midiReady_) MidiPlayer::stop();
}

void DanceLineGameController::_freeMidiPlayer() {
    if (!midiReady_) return;
    MidiPlayer::free();
    midiReady_ = false;
}

void DanceLineGameController::_setMidiSpeed(float speed) {
    if (midiReady_) MidiPlayer::setSpeed(speed);
}
void DanceLineGameController::_turnOnTrack(int trackIndex) {
    if (midiReady_) MidiPlayer::turnOnTrack(trackIndex, -1);
}
void DanceLineGameController::_turnOffTrack(int trackIndex) {
    if (midiReady_) MidiPlayer::turnOffTrack(trackIndex, -1);
}
void DanceLineGameController::_turnOnAllTrack() {
    for (int i = 0; i < musicScoreRender.trackNum; ++i) _turnOnTrack(i);
}
void DanceLineGameController::_turnOffAllTrack() {
    for (int i = 0; i < musicScoreRender.trackNum; ++i) _turnOffTrack(i);
}
// The metronome is the track after the score's own: with 3 tracks these are 0 to 2 and the
// metronome is 3. The all-track methods therefore leave it as it is.
void DanceLineGameController::_turnMetronomeOn(bool flag) {
    if (flag) _turnOnTrack(musicScoreRender.trackNum);
    else _turnOffTrack(musicScoreRender.trackNum);
}

void DanceLineGameController::LoadMp3(const std::string& path) {
    if (path.empty()) {
        mp3Path.clear();
        clipLoaded_ = false;
        if (_audioSource) _audioSource->setClip(nullptr);
        return;
    }
    // The same song loaded again keeps its clip; a path whose load failed is tried once more.
    if (clipLoaded_ && path == mp3Path) return;
    mp3Path = path;
    clipLoaded_ = false;
    // The old clip is dropped at once, and with clipLoaded_ false PlayMp3 stays silent until the
    // new one has arrived.
    if (_audioSource) _audioSource->setClip(nullptr);
    clips_.PlayLocalAudio(path, false, bind(this, [this](bool ok) {
                              clipLoaded_ = ok;
                              if (!ok) return; // the song plays from the MIDI player alone
                              // A clip that arrives during a run joins at the current game time.
                              // Otherwise the source is stopped and waits for the count-down to
                              // end.
                              if (isPlaying) PlayMp3();
                              else if (_audioSource) _audioSource->stop();
                          }));
}

void DanceLineGameController::PlayMp3() {
    // A missing or unfinished clip is no error: the run goes on without the accompaniment.
    if (!clipLoaded_ || !_audioSource || !_audioSource->clip()) return;
    _audioSource->setTime(gameTime + kMusicLead);
    _audioSource->play();
}

void DanceLineGameController::PaurseMp3() {
    if (_audioSource) _audioSource->pause();
}

} // namespace pellomar::DanceLineGame
