// The rhythm fruit game's set-up: the scene parts, the material, and the fruit stave (one fruit node a beat, with
// its rhythm sign, and a little figure on every rest).
#include "games/fruit/rhythm_fruit_game.h"

#include "core/nodes/object_pool.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/media/material_media.h"
#include "games/fruit/fruit_rules.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/json.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/kit_icons.h"
#include "platform/ui/rect_transform.h"
#include "recording/capture/play_preview_video.h"
#include "recording/capture/record_video.h"
#include "recording/screen/screen_recording_kit.h"
#include "ui/input/click_listener.h"

namespace pellomar {

namespace {
constexpr const char* kFolder = "GRhythm_RhythmFruitGame/Prefabs/RhythmFruitGame/";
constexpr const char* kUploadingTemplate = "recording/uploading_progress.lua";
constexpr int kPoolSize = 10;
// The water's height scale at the start. With `kFullTrack` it adds up to 1, so a score whose notes
// are all caught can bring the juice from 0.2 to the full bottle.
constexpr float kStartJuice = 0.2f;
constexpr float kFullTrack = 0.8f;
constexpr float kSignY = -188;
// The beams' place under a sign's top and their thickness, and half a stem's width.
constexpr float kBeamTop = 4, kBeamStep = 12, kBeamThickness = 7, kStemHalf = 2;
// The belt's red mark, 400 units from its middle, stands 50 units before the cursor.
constexpr glm::vec2 kConveyorAt{350, 0};
// Set on the beat, lyrics and custom content nodes alike, so that notes, words and fruits move
// down by the same 80 units and stay in line.
constexpr glm::vec2 kContentAt{0, -80};
constexpr float kBaseNoteWidth = 140, kLineSpace = 20, kTrackSpace = 150;
/// How far over the score's view the fruits still show: a pair of cherries stands taller than the view's top.
constexpr float kFruitReach = 100;
/// The right edge of the juice bottle's glass from the screen's left: what rides on past the belt's end goes into the
/// bottle there, rather than showing through the glass.
constexpr float kGlassEdge = 350;
/// How far the belt reaches back behind the cursor (its middle stands `kConveyorAt` right of the cursor, and it is
/// 1100 wide): where there is no bottle, what rides on past the belt's end goes out of sight there, rather than on
/// through the sky.
constexpr float kBeltBehindCursor = 1100.0f / 2 - kConveyorAt.x;

std::string path(const char* name) { return std::string(kFolder) + name; }

/// The fruit picture a template holds for a kind, in the order of `fruitSprites`.
int spriteSlot(fruit::FruitPicture kind) {
    switch (kind) {
    case fruit::FruitPicture::Whole: return 0;
    case fruit::FruitPicture::Peach: return 1;
    case fruit::FruitPicture::Pear: return 2;
    case fruit::FruitPicture::Cherry1: return 3;
    case fruit::FruitPicture::Cherry2: return 4;
    case fruit::FruitPicture::Grape: return 5;
    case fruit::FruitPicture::None: break;
    }
    // `loadFruitPicture` takes a negative slot as "leave the sprite alone", so a picture without a
    // slot must not fall back to 0, which is the whole fruit.
    return -1;
}
} // namespace

// The strings are plain text that the compiler does not compare with the members. Their spelling,
// odd as it is in "bgSpeiteArr", is part of the contract with whatever looks a field or method up
// by name.
void GRhythm_RhythmFruitGame::describe(Type<GRhythm_RhythmFruitGame>& type) {
    type.field("mnPractice", &GRhythm_RhythmFruitGame::mnPractice)
        .field("starImg1", &GRhythm_RhythmFruitGame::starImg1)
        .field("starImg2", &GRhythm_RhythmFruitGame::starImg2)
        .field("starImg3", &GRhythm_RhythmFruitGame::starImg3)
        .field("starImg4", &GRhythm_RhythmFruitGame::starImg4)
        .field("light", &GRhythm_RhythmFruitGame::light)
        .field("beatNoteSpriteArr", &GRhythm_RhythmFruitGame::beatNoteSpriteArr)
        .field("loneEighthSprite", &GRhythm_RhythmFruitGame::loneEighthSprite)
        .field("bgSpeiteArr", &GRhythm_RhythmFruitGame::bgSpeiteArr)
        .field("fruitArr", &GRhythm_RhythmFruitGame::fruitArr)
        .field("rawImage", &GRhythm_RhythmFruitGame::rawImage)
        .field("recordObj", &GRhythm_RhythmFruitGame::recordObj)
        .field("fruitSprites", &GRhythm_RhythmFruitGame::fruitSprites)
        .field("beeIdleSpr", &GRhythm_RhythmFruitGame::beeIdleSpr)
        .field("beeDrinkSpr", &GRhythm_RhythmFruitGame::beeDrinkSpr)
        .field("beeFailSpr", &GRhythm_RhythmFruitGame::beeFailSpr)
        .field("beeWinSpr", &GRhythm_RhythmFruitGame::beeWinSpr)
        .field("drinkSound", &GRhythm_RhythmFruitGame::drinkSound)
        .field("catchSound", &GRhythm_RhythmFruitGame::catchSound)
        .field("missSound", &GRhythm_RhythmFruitGame::missSound)
        .method("OnClick", &GRhythm_RhythmFruitGame::OnClick)
        .method("OnBackClick", &GRhythm_RhythmFruitGame::OnBackClick)
        .method("UploadData", &GRhythm_RhythmFruitGame::UploadData);
}

GRhythm_RhythmFruitGame* GRhythm_RhythmFruitGame::Create() {
    return LittleGameAssets::instantiateGame<GRhythm_RhythmFruitGame>(58);
}

// Null while the practice part or its layer is not set, so callers test the result before they
// touch the score.
MusicalNotationGameLayer* GRhythm_RhythmFruitGame::layer() const {
    MusicalNotationGamePractice* p = mnPractice.get();
    return p ? p->mnLayer.get() : nullptr;
}

// ---- Creation.

void GRhythm_RhythmFruitGame::onCreated() {
    // `findParts` has to come before the rest, because the water, the buttons and the film's
    // result parts below are references it fills. A part the scene lacks stays empty, and the
    // steps that use one directly test it first.
    LittleGameBase::onCreated();
    engine().setTargetFrameRate(60);
    findParts();
    if (water) water->transform().setLocalScale({1, kStartJuice, 1});
    if (strawFullTrans) strawFullTrans->transform().setLocalScale({0, 0, 0});
    if (gameEndPanel) gameEndPanel->setActive(false);
    SetBeeAnimtor("isDrink", false);
    jsonDataClass = {};
    // Kept as a template rather than as a hidden copy: `CreatBottomBeatNote` instantiates it
    // afresh for a sign, and `putFruitBack` destroys that sign again.
    bottomBeatNote = LittleGameAssets::Load(path("BeatNote"));
    fruitNodeTemplate = LittleGameAssets::Load(path("RhythmFruitGameBeatNote"));
    if (fruitNodeTemplate) {
        Node& copy = fruitNodeTemplate->instantiate(&node());
        // The copy is the model the pool is made from and hangs on the game's own node, so it is
        // hidden. `OnCustomBeatNodeCreate` switches a piece on after taking it from the pool.
        copy.setActive(false);
        beatNoteObj = Ref<Node>(&copy);
        ObjectPool::getInstance().createPool(kBeatPool, kPoolSize, copy);
    }
    if (const Template* falling = LittleGameAssets::Load(path("FruitPre"))) {
        Node& copy = falling->instantiate(&node());
        copy.setActive(false);
        curDropFruitObj = Ref<Node>(&copy);
    }
    if (const Template* belt = LittleGameAssets::Load(path("Conveyor"))) {
        Node& copy = belt->instantiate(&node());
        copy.setActive(false);
        conveyorObj = Ref<Node>(&copy);
    }
    if (touchEffect)
        if (Image* ring = touchEffect->get<Image>()) tween::fade(*ring, 0, 0.1f);
    if (againButton) ClickListener::Get(*againButton, 1).onClick = bind(this, [this](Node&) { onAgain(); });
    if (nextStudy) ClickListener::Get(*nextStudy, 1).onClick = bind(this, [this](Node&) { onContinue(); });
    // Hands the film `resultObj` and the preview player as they are now, so both must have been
    // found already. `StartPlayGame` is passed along as the film's callback into the game.
    film.attach(*this, {rawImage, recordObj, resultObj, _playPreviewVideo},
                bind(this, &GRhythm_RhythmFruitGame::StartPlayGame));
    film.onReplay = bind(this, &GRhythm_RhythmFruitGame::onAgain);
    UploadingProgress(node(), kUploadingTemplate);
    if (rawImage) rawImage->node().setActive(false);
}

void GRhythm_RhythmFruitGame::findParts() {
    Node& root = node();
    // Paths count from the game's own node and must match the scene's node names exactly. A path
    // that finds nothing gives an empty reference.
    auto part = [&root](const char* at) { return Ref<Node>(root.find(at)); };
    mnLayerObj = part("mnPractice/mnLayer");
    water = part("BottlePos/Bottle/Water");
    dropDownTrans_1 = part("DropDownPos_1");
    dropDownTrans_2 = part("DropDownPos_2");
    dropUpTrans = part("DropUpPos");
    strawFullTrans = part("BottlePos/StrawEmpty/StrawFull");
    beeFlyTrans = part("BottlePos/StrawEmpty/FlyPos");
    beeDrinkTrans = part("BottlePos/StrawEmpty/DrinkPos");
    beeTrans = part("BottlePos/StrawEmpty/FlyPos/BeeAnim");
    gameEndPanel = part("GameEnd");
    againButton = part("GameEnd/btns/again");
    nextStudy = part("GameEnd/btns/continue");
    bottle = part("BottlePos");
    basket = part("lanzi");
    scoreText = root.find<Text>("ScorePanel/Text");
    resultObj = part("Result");
    touchEffect = part("TouchImg/TouchEffect");
    bgImage = Ref<Image>(root.get<Image>());
    if (beeTrans) {
        beeImage = Ref<Image>(beeTrans->get<Image>());
        audioSourceBee = Ref<AudioSource>(beeTrans->get<AudioSource>());
    }
    // The preview player is made in its holder the first time the game is set up.
    if (Node* holder = root.find("Result/PlayPreviewVideo")) {
        PlayPreviewVideo* player = holder->getInChildren<PlayPreviewVideo>(true);
        if (!player) player = PlayPreviewVideo::Create(*holder);
        _playPreviewVideo = Ref<PlayPreviewVideo>(player);
        // Hidden until a take is there to play: its buttons act on that take.
        if (player) player->node().setActive(false);
    }
}

void GRhythm_RhythmFruitGame::onEnabled() {
    LittleGameBase::onEnabled();
    if (isReplayKitAll) ScreenRecordingKit::Instance().initialise();
}

void GRhythm_RhythmFruitGame::onFirstFrame() {
    LittleGameBase::onFirstFrame();
    // `instance` points at the game whose first frame ran last, so a newer game takes it over from
    // an older one.
    instance = Ref<GRhythm_RhythmFruitGame>(this);
}

// Brings the game back to its starting state while it is hidden, so that the next show does not
// begin with old counts, an old end panel or a half-counted group of sixteenths. The base class
// comes last, after the game has let go of its score and film.
void GRhythm_RhythmFruitGame::onDisabled() {
    if (gameEndPanel) gameEndPanel->setActive(false);
    InitGameData();
    correctRate = 0;
    SetBaseGameCtrlObj(false);
    grapeCount = 0;
    // The score is laid out again for the next show; a closing app has none.
    if (MusicalNotationGamePractice* p = mnPractice.get(); p && !engine().quitting()) p->Reset();
    gameIndex = 0;
    film.leave();
    LittleGameBase::onDisabled();
}

void GRhythm_RhythmFruitGame::onDestroyed() {
    film.stopCamera();
    // A newer game may have put itself into `instance` by now, and clearing it without this test
    // would wipe out that game's entry.
    if (instance.get() == this) instance = Ref<GRhythm_RhythmFruitGame>();
    LittleGameBase::onDestroyed();
}

// ---- The material.

void GRhythm_RhythmFruitGame::InitData(const JsonNode& data) {
    // The order of the set-up matters. The look and the material come first, since `makeRestPool`
    // needs `emptyIsDog` and `InitGameData` needs the look and the show flags.
    // `InitMusicalNatation` then hooks up the node callbacks before `OnDrawStaveUI` draws the
    // stave, as a beat drawn without them would get no fruit.
    state = 0;
    const JsonNode& games = data["game_data"];
    // A lesson hands the pass rate with the game; a level list keeps it in its game's entry.
    passRate = (data.has("passRate") ? data["passRate"] : games[0]["passRate"]).asInt();
    log("passRate:" + std::to_string(passRate));
    gameType = games[0]["game_type"].asInt();
    // A material without a game type, or with type 0, falls back to the number already held in
    // `game_Type`.
    if (gameType == 0) gameType = game_Type;
    // Keeps the address of the look and not a copy, so `fruitLook` has to return something that
    // outlives this call.
    look_ = &fruitLook(gameType);
    const JsonNode& materials = games[0]["material_data"];
    if (games.size() > 0 && materials.size() > 0) {
        DownLoadImage(materials);
    } else {
        // Nothing asks for a recording, and no consent answer could reach the game: it plays without one.
        log("没有素材：不录像");
        film.setWanted(false);
        qvtPath.clear();
        mp3Path.clear();
        if (recordObj) recordObj->setActive(false);
    }
    makeRestPool();
    gameIndex += 1;
    InitGameData();
    InitMusicalNatation();
    OnDrawStaveUI();
    if (IsEnterStageShow()) film.isRecordCmera = false;
    if (rawImage) rawImage->node().setActive(false);
}

// Reads the first material and ignores others in the list. It stores paths and flags and fetches
// no fruit pictures: those are asked for in `loadFruitPicture`, when a beat gets its node.
void GRhythm_RhythmFruitGame::DownLoadImage(const JsonNode& materials) {
    const JsonNode& m = materials[0];
    score_id = std::to_string(material_id);
    lessonId = std::to_string(lesson_id);
    film.share.score_id = score_id;
    film.share.lessonId = lessonId;
    const std::string qvt = m["qvt"].asString(), music = m["bgMusic"].asString();
    // An empty name stays an empty path instead of being joined to the lesson's folder.
    // `OnDrawStaveUI` relies on this, since it adds a backing track whenever `mp3Path` is not
    // empty.
    qvtPath = qvt.empty() ? std::string() : lessonPath(qvt);
    mp3Path = music.empty() ? std::string() : lessonPath(music);
    endMusic = m["endMusic"].asString();
    isBeatNote = m["isBeatNote"].asString();
    emptyIsDog = m["emptyIsDog"].asBool();
    StartMp3 = m["startMusic"].asString();
    localMp3 = StartMp3.empty() ? std::string() : MaterialMedia::source(StartMp3);
    jsonDataClass.showLyric = m["showLyric"].asString();
    jsonDataClass.showNote = m["showNote"].asString();
    jsonDataClass.peachUrl = m["peach"].asString();
    jsonDataClass.pearUrl = m["pear"].asString();
    jsonDataClass.cherry_1Url = m["cherry1"].asString();
    jsonDataClass.cherry_2Url = m["cherry2"].asString();
    jsonDataClass.grapeUrl = m["grape"].asString();
    // A 0 asks for no recording, whatever the lenient flag would make of it.
    const bool wanted = fruit::recordWanted(m["is_have_record"]);
    film.setWanted(wanted);
}

// Makes the pool of rest figures anew for each material, because `emptyIsDog` may have changed and
// a kept pool would go on handing out the other figure. If the template cannot be loaded, a pool
// from before stays in place.
void GRhythm_RhythmFruitGame::makeRestPool() {
    const Template* figure = LittleGameAssets::Load(path(emptyIsDog ? "RhythmFruitGameMonster" : "RhythmFruitGameMonster2"));
    if (!figure) return;
    ObjectPool& pools = ObjectPool::getInstance();
    if (pools.hasPool(kMonsterPool)) pools.removePool(kMonsterPool);
    Node& copy = figure->instantiate(&node());
    copy.setActive(false);
    pools.createPool(kMonsterPool, kPoolSize, copy);
}

void GRhythm_RhythmFruitGame::InitGameData() {
    // The three moods are separate flags, so all of them have to be cleared before the bee is back
    // to its idle face.
    for (const char* p : {"isDrink", "isFail", "isWin"}) SetBeeAnimtor(p, false);
    if (strawFullTrans) strawFullTrans->transform().setLocalScale({0, 0, 0});
    curBeatIndex = 0;
    if (scoreText) scoreText->setText("0");
    // Just the text "1" switches lyrics or notes on; "true", "0" or an empty value leaves them
    // hidden.
    isShowLycris = jsonDataClass.showLyric == "1";
    isShowNode = jsonDataClass.showNote == "1";
    applyLook();
    rightCount = 0;
    isGaming = isGameEnd = isWin = strayTap = false;
    ResetData();
}

void GRhythm_RhythmFruitGame::applyLook() {
    const FruitLook& l = look();
    // A negative background marks a look that changes nothing, so the bottle, basket and picture
    // stay as the scene has them.
    if (l.background < 0) return;
    if (bottle) bottle->setActive(l.bottle);
    if (basket) basket->setActive(l.basket);
    if (l.basket) {
        if (light) light->setActive(false);
        for (Ref<Node>& f : fruitArr)
            if (f) f->setActive(false);
    }
    const auto at = static_cast<std::size_t>(l.background);
    // The list is filled by the scene and may be shorter than the look's index. With two pictures
    // and background 3 it grows to four entries, the new ones empty. A backdrop loaded below is
    // kept in its entry, so the next set-up need not load it again.
    if (bgSpeiteArr.size() <= at) bgSpeiteArr.resize(at + 1);
    if (!bgSpeiteArr[at] && l.backdrop) bgSpeiteArr[at] = kitIcon(l.backdrop);
    if (Image* bg = bgImage.get(); bg && bgSpeiteArr[at]) {
        bg->setSprite(bgSpeiteArr[at]);
        bg->setColor(Color{1, 1, 1, 1});
    }
}

void GRhythm_RhythmFruitGame::ResetData() {
    film.reset();
}

void GRhythm_RhythmFruitGame::InitMusicalNatation() {
    MusicalNotationGamePractice* p = mnPractice.get();
    MusicalNotationGameLayer* l = layer();
    if (!p || !l) return;
    // The handlers hold a reference to the game and test it on each call, so an event that arrives
    // after the game is gone does nothing. Assigning them again at the next set-up replaces the
    // earlier ones rather than adding a second call.
    p->OnCombineBeatCollisionEvent = [alive = Ref<GRhythm_RhythmFruitGame>(this)](
                                         float x, const std::map<int, BeatRender>& beats) {
        if (alive) alive->OnBeatCollisionEvent(x, beats);
    };
    p->onGameOverEvent = [alive = Ref<GRhythm_RhythmFruitGame>(this)](const GameScore&) {
        if (alive) alive->OnGameOver();
    };
    l->onBeatSelectedEvent = bind(this, &GRhythm_RhythmFruitGame::OnBeatSelectedEvent);
    l->OnCustomBeatNodeCreateEvent = bind(this, &GRhythm_RhythmFruitGame::OnCustomBeatNodeCreate);
    l->OnCustomBeatNodeRemoveEvent = bind(this, &GRhythm_RhythmFruitGame::OnCustomBeatNodeRemoveEvent);
    p->setEnableAudioProcess(false);
}

void GRhythm_RhythmFruitGame::OnDrawStaveUI() {
    MusicalNotationGamePractice* p = mnPractice.get();
    MusicalNotationGameLayer* l = layer();
    if (!p || !l) return;
    // The old nodes belong to the score that is replaced.
    for (auto& [beat, piece] : customObjDic) putFruitBack(beat, false);
    // The loop told `putFruitBack` not to erase, because removing the entry it stands on would
    // break the iteration, so the map is emptied here in one go. `customPoolOf` may keep old
    // entries: they are read just for beats in this map and overwritten when a beat gets its next
    // node.
    customObjDic.clear();
    p->initUI(kBaseNoteWidth, kLineSpace, kTrackSpace, 0, false, cursorOffset, false, true, false);
    // The view cuts the ends the fruits ride through, not the fruits' tops.
    if (auto* clip = l->node().get<RectMask2D>()) clip->padding.w = -kFruitReach;
    // A score that cannot be read is logged and does not stop the set-up, which goes on with the
    // tracks the layer holds.
    if (!p->initData(qvtPath)) log("乐谱读不出，演示乐谱：" + qvtPath);
    if (!mp3Path.empty()) p->AddAudioTrackPath(mp3Path, true);
    p->setBackAudioEnable(true);
    p->setEnableMidiPlay(false);
    // Copies the beats of the played track before the stave is drawn, because `MusicTempo` and
    // `beamOn` look up a beat's neighbours here. If `trackNum` is past the last track, the list
    // stays empty and the note count 0.
    beatRendersArr.clear();
    allBeatCount = 0;
    const auto& tracks = l->render().trackRenderArr;
    if (trackNum < tracks.count())
        for (const BeatRender& b : tracks[static_cast<std::size_t>(trackNum)].beatRenderArr) {
            beatRendersArr.push_back(b);
            // Rests, marked by `isEmpty` 1, stay in the list so that its indexes match the beat
            // indexes, but they are no notes to catch and do not count.
            if (b.isEmpty != 1) ++allBeatCount;
        }
    // The juice's rise for one note. With 16 notes it is 0.8 / 16 = 0.05, so 16 catches add the
    // 0.8 that the start level leaves free. A score without notes gets 0 instead of a division by
    // zero.
    scaleY = allBeatCount > 0 ? kFullTrack / static_cast<float>(allBeatCount) : 0;
    l->setEnableScroll(false);
    l->hiddenStringNode(true);
    // A second set-up finds the belt of the first one still on the cursor, so the children are
    // cleared before a new belt is cloned. They are destroyed at once and not at the end of the
    // frame, as the loop waits for the child count to reach 0.
    if (Node* cursor = l->GetCursorNode()) {
        while (cursor->childCount() > 0) destroyNow(cursor->child(cursor->childCount() - 1));
        if (Node* belt = conveyorObj.get()) {
            Node& copy = pellomar::clone(*belt, cursor);
            copy.setActive(true);
            if (RectTransform* rt = RectTransform::of(copy)) rt->setAnchoredPosition(kConveyorAt);
        }
        // The belt takes the place of the cursor's own picture. The node itself has to stay
        // active, since the belt is its child.
        if (Image* own = cursor->get<Image>()) own->setEnabled(false);
    }
    // The positions are set and not added to, so setting the game up again does not push the
    // contents further down.
    if (Node* part = l->GetPart1ContentNode())
        for (const char* name : {"beatContentNode", "lyricsContentNode", "customContentNode"})
            if (Node* n = part->find(name))
                if (RectTransform* rt = RectTransform::of(*n)) rt->setAnchoredPosition(kContentAt);
    if (!isShowLycris) l->hiddenLyricsNode(true);
    if (!isShowNode) {
        l->hiddenBeatNode(true);
        l->hiddenMeasureNode(true);
    }
    // Comes after the beat list, the callbacks and the hidden parts are settled, since drawing the
    // stave is what asks for the fruit nodes.
    l->ReloadStave();
    // Drawing the stave gives the clip's left edge back to its head, which this score hides.
    if (auto* clip = l->node().get<RectMask2D>(); clip && look_)
        clip->padding.x = look_->bottle ? kGlassEdge : cursorOffset - kBeltBehindCursor;
}

// ---- The fruit stave.

Node* GRhythm_RhythmFruitGame::OnCustomBeatNodeCreate(int trackIndex, int beatIndex) {
    // Answers the layer's request for a beat's node: takes a piece from the pool for rests or for
    // fruits, dresses it and records it by beat index. The track index serves to read the beat but
    // is not part of that record, so the maps hold the nodes of one track.
    MusicalNotationGameLayer* l = layer();
    if (!l) return nullptr;
    const BeatRender beat = l->GetBeatRender(trackIndex, beatIndex);
    ObjectPool& pools = ObjectPool::getInstance();
    // A beat has one node: one drawn again gives the one it had back first.
    putFruitBack(beatIndex, true);
    const bool rest = beat.isEmpty == 1;
    const char* pool = rest ? kMonsterPool : kBeatPool;
    Node* piece = pools.take(pool);
    // An empty or missing pool leaves the beat without a node, and nothing is recorded for it.
    if (!piece) return nullptr;
    piece->setName(std::string(rest ? "Rest_" : "Fruit_") + std::to_string(beatIndex));
    piece->setActive(true);
    if (!rest) MusicTempo(beat, *piece, beatIndex);
    if (RectTransform* rt = RectTransform::of(*piece)) {
        // Read before the size is set, because the width is replaced while the height stays the
        // piece's own. The pivot at the lower left makes the position below count from that
        // corner.
        const float height = rt->sizeDelta().y;
        rt->setPivot({0, 0});
        rt->setSizeDelta({fruit::fruitNodeWidth(rest, beat.duration, beat.beatWidth), height});
        rt->setAnchoredPosition(fruit::fruitNodePosition(rest, beat.duration, emptyIsDog));
    }
    customObjDic[beatIndex] = Ref<Node>(piece);
    // Remembers where the piece came from. `putFruitBack` knows just the beat index, and a rest's
    // figure put into the fruit pool would later turn up as a fruit.
    customPoolOf[beatIndex] = pool;
    return piece;
}

// The fruit in `curBeatObj` is still in use by the game, so it stays out of the pool and keeps its
// entry even when its beat leaves the view. The `count` test comes before the lookup because `[]`
// would add an empty entry for an unknown beat.
Node* GRhythm_RhythmFruitGame::OnCustomBeatNodeRemoveEvent(int, int index) {
    // A fruit that scrolled out of view goes back, so that its holder does not carry it to another beat.
    if (curBeatObj && customObjDic.count(index) && customObjDic[index].get() == curBeatObj.get()) return nullptr;
    putFruitBack(index, true);
    return nullptr;
}

// Returns a beat's piece to its pool in a state fit for any other beat; an unknown beat is
// ignored. With `erase` false both map entries stay, for a caller that is walking through
// `customObjDic`.
void GRhythm_RhythmFruitGame::putFruitBack(int beatIndex, bool erase) {
    auto it = customObjDic.find(beatIndex);
    if (it == customObjDic.end()) return;
    if (Node* had = it->second.get()) {
        // A tween still running would go on changing the piece after another beat has taken it.
        // The signs are then removed from the last child to the first, so that a removal does not
        // shift the children still to be looked at.
        tween::kill(*had);
        // Its signs were made for the beat it stood for.
        for (std::size_t i = had->childCount(); i-- > 0;)
            if (had->child(i).name().rfind("BeatNote", 0) == 0) destroyNow(had->child(i));
        // Undoes a fade, since the piece would otherwise come out of the pool as an invisible
        // fruit.
        if (Image* img = had->get<Image>()) img->setColor(img->color().withAlpha(1));
        ObjectPool::getInstance().put(customPoolOf[beatIndex], *had);
    }
    if (erase) {
        customObjDic.erase(it);
        customPoolOf.erase(beatIndex);
    }
}

// Chooses the fruit and sign for a note from its duration and its place in the group. That place
// comes from the beat before it and, for sixteenths, from `grapeCount`, which is carried from one
// call to the next, so the steps come out right when beats are drawn in score order.
void GRhythm_RhythmFruitGame::MusicTempo(const BeatRender& beat, Node& piece, int btIndex) {
    const BeatRender* before =
        btIndex > 0 && btIndex - 1 < static_cast<int>(beatRendersArr.size()) ? &beatRendersArr[btIndex - 1] : nullptr;
    const bool sameGroup = before && before->groupNum == beat.groupNum;
    int grapeStep = 1;
    if (beat.duration == 16) {
        // Five sixteenths in one group take the steps 1, 2, 3, 4 and 1, as the count is back at 0
        // after the fourth. A new group, or the first beat of the score, starts at 1 whatever
        // count was left.
        const fruit::GrapeCount next = fruit::nextGrapeCount(grapeCount, btIndex < 1 || !sameGroup);
        grapeStep = next.step;
        grapeCount = next.stored;
    }
    // An eighth is a second one as soon as the beat before it shares its group, so in a group of
    // three eighths both the second and the third count as such.
    const fruit::FruitSign sign = fruit::fruitSign(beat.duration, beat.duration == 8 && sameGroup, grapeStep);
    if (sign.picture == fruit::FruitPicture::None) {
        log("没有音符对应图片");
        return;
    }
    const std::string* url = nullptr;
    switch (sign.picture) {
    case fruit::FruitPicture::Whole: url = &jsonDataClass.wholeUrl; break;
    case fruit::FruitPicture::Peach: url = &jsonDataClass.peachUrl; break;
    case fruit::FruitPicture::Pear: url = &jsonDataClass.pearUrl; break;
    case fruit::FruitPicture::Cherry1: url = &jsonDataClass.cherry_1Url; break;
    case fruit::FruitPicture::Cherry2: url = &jsonDataClass.cherry_2Url; break;
    case fruit::FruitPicture::Grape: url = &jsonDataClass.grapeUrl; break;
    case fruit::FruitPicture::None: break;
    }
    if (Image* img = piece.get<Image>(); img && url) loadFruitPicture(*img, *url, sign.picture);
    // No sign comes back when the material turns signs off or the template is missing, and then
    // there is nothing to place or to beam.
    if (Node* mark = CreatBottomBeatNote(sign.signDuration, piece, sign.groupStep)) {
        if (RectTransform* rt = RectTransform::of(*mark)) rt->setAnchoredPosition({sign.signX, kSignY});
        beamOn(beat, sign, *mark, btIndex, sameGroup);
    }
}

// A beamed note's sign carries the beams on to the next note's stem, however far the score spaces the two; a note
// beamed to nothing has its flags instead.
void GRhythm_RhythmFruitGame::beamOn(const BeatRender& beat, const fruit::FruitSign& sign, Node& mark, int btIndex,
                                     bool joinedBefore) {
    // Runs after `MusicTempo` has stored this beat's step, and draws from this note forward. A
    // pair of eighths therefore gets its beam from the first one, and the second adds nothing.
    const int beams = fruit::beamsOf(beat.duration);
    if (beams == 0) return;
    const BeatRender* next = btIndex + 1 < static_cast<int>(beatRendersArr.size())
                                 ? &beatRendersArr[static_cast<std::size_t>(btIndex + 1)]
                                 : nullptr;
    // Beams join notes of one duration: an eighth followed by a sixteenth in the same group gets
    // no beam across, and neither does a note followed by a rest.
    const bool joinedAfter = next && next->isEmpty != 1 && next->groupNum == beat.groupNum &&
                             next->duration == beat.duration;
    Image* img = mark.get<Image>();
    if (!joinedAfter) {
        // The last note of a beamed group keeps its plain stem, because the beams of the note
        // before it already reach there. A note with no partner on either side changes to the
        // flagged sprite, if there is one, and takes that sprite's size.
        if (!joinedBefore && img) {
            constexpr std::size_t kFlaggedSixteenth = 4;
            const std::shared_ptr<Sprite> flagged =
                beat.duration == 8 ? loneEighthSprite
                : kFlaggedSixteenth < beatNoteSpriteArr.size() ? beatNoteSpriteArr[kFlaggedSixteenth]
                                                                : nullptr;
            if (flagged) {
                img->setSprite(flagged);
                img->setNativeSize();
            }
        }
        return;
    }
    // Works out the next note's sign before that note is drawn, since the beam's end depends on
    // where its stem will stand. `grapeCount` already includes this beat, so after the first
    // sixteenth of a group this yields step 2. The result is not stored, as the next beat does its
    // own counting.
    const fruit::FruitSign nextSign = beat.duration == 8
                                          ? fruit::fruitSign(8, true, 1)
                                          : fruit::fruitSign(16, false, fruit::nextGrapeCount(grapeCount, false).step);
    const float from = fruit::signStemX(sign, false, beat.duration, beat.beatWidth, emptyIsDog);
    // The next stem measured from this beat's holder. With beats at 160 and 300 and both stems at
    // 60 on their holders, `from` is 60 and `to` is 300 - 160 + 60 = 200, and the beam below
    // becomes 200 - 60 + 4 = 144 wide, covering both stems fully.
    const float to = next->beatOffsetWidth - beat.beatOffsetWidth +
                     fruit::signStemX(nextSign, false, next->duration, next->beatWidth, emptyIsDog);
    const float stem = fruit::signStemInPicture(sign);
    for (int i = 0; i < beams; ++i) {
        // The beams are children of the sign, so they go away with it when `putFruitBack` destroys
        // the sign.
        Node& beam = mark.addChild("Beam" + std::to_string(i + 1));
        auto& rt = beam.add<RectTransform>();
        // Anchor and pivot at the top left make the offsets count from the sign's upper left
        // corner. The first beam starts 4 units down and the second 16, and with a thickness of 7
        // that leaves a gap of 5 between them.
        rt.setAnchors({0, 1}, {0, 1});
        rt.setPivot({0, 1});
        rt.setAnchoredPosition({stem - kStemHalf, -kBeamTop - static_cast<float>(i) * kBeamStep});
        rt.setSizeDelta({to - from + 2 * kStemHalf, kBeamThickness});
        auto& image = beam.add<Image>();
        image.setColor(palette::ink);
        // Keeps the beams from catching touches meant for what lies behind them.
        image.raycastTarget = false;
    }
}

void GRhythm_RhythmFruitGame::loadFruitPicture(Image& image, const std::string& url, ::pellomar::fruit::FruitPicture kind) {
    // The drawn fruit stands until the material's own picture has come.
    const int slot = spriteSlot(kind);
    if (slot >= 0 && static_cast<std::size_t>(slot) < fruitSprites.size()) image.setSprite(fruitSprites[slot]);
    if (url.empty()) return;
    // The picture may come much later or not at all. The callback therefore tests both the image,
    // which may be gone by then, and the sprite, so that a failed load leaves the drawn fruit in
    // place.
    MaterialMedia::picture(MaterialMedia::source(url), bind(this, [image = Ref<Image>(&image)](std::shared_ptr<Sprite> p) {
        if (image && p) image->setSprite(std::move(p));
    }));
}

Node* GRhythm_RhythmFruitGame::CreatBottomBeatNote(int duration, Node& parent, int curEight) {
    // Just the exact text "false" turns the signs off; an empty or missing setting keeps them.
    if (isBeatNote == "false" || !bottomBeatNote) return nullptr;
    Node& mark = bottomBeatNote->instantiate(&parent);
    // `putFruitBack` finds the signs by this name's beginning. Under another name a sign would
    // stay on the pooled piece and show up beneath the next beat's own.
    mark.setName("BeatNote");
    mark.transform().setLocalScale({1, 1, 1});
    Image* img = mark.get<Image>();
    if (!img) return &mark;
    img->setColor(palette::ink);
    // A sixteenth's `signX` means its left edge, so the pivot moves there before `MusicTempo` sets
    // the position.
    if (duration == 16)
        if (RectTransform* rt = RectTransform::of(mark)) rt->setPivot({0, 0.5f});
    const int at = fruit::beatSignSprite(duration, curEight);
    if (at >= 0 && static_cast<std::size_t>(at) < beatNoteSpriteArr.size()) img->setSprite(beatNoteSpriteArr[at]);
    // Has to follow the sprite change, as the signs' pictures differ in size; it also serves the
    // template's own sprite when the index is -1.
    img->setNativeSize();
    return &mark;
}

// Pays no heed to which beat was picked: it switches selecting off and straight on again, so
// selecting is enabled when it returns.
void GRhythm_RhythmFruitGame::OnBeatSelectedEvent(int, int) {
    if (MusicalNotationGameLayer* l = layer()) {
        l->setEnableSelectBeat(false);
        l->setEnableSelectBeat(true);
    }
}

// Gives a default beat when there is no layer, so a caller cannot tell that case from a real beat
// with default values.
BeatRender GRhythm_RhythmFruitGame::GetBeatRendeByIndex(int trackIndex, int beatIndex) const {
    const MusicalNotationGameLayer* l = layer();
    return l ? l->GetBeatRender(trackIndex, beatIndex) : BeatRender{};
}

// Tells whether the beat before `btIndex` is something other than an eighth; dots are not looked
// at. Index 0 has no beat before it and gives false. An index equal to the number of beats is
// allowed, since the one below it is read: with three beats, 3 looks at beat 2.
bool GRhythm_RhythmFruitGame::IsFirstDottedNode(int btIndex) const {
    if (btIndex < 1 || btIndex > static_cast<int>(beatRendersArr.size())) return false;
    return beatRendersArr[static_cast<std::size_t>(btIndex - 1)].duration != 8;
}

// Stores one mood and then picks the face from all three, drinking before failing before glad. A
// bee that is glad and starts to drink shows the drinking face, and the glad one returns when
// "isDrink" goes false. An unknown name changes no flag, and the flags are kept even while there
// is no bee image.
void GRhythm_RhythmFruitGame::SetBeeAnimtor(const std::string& name, bool value) {
    if (name == "isDrink") beeDrinking_ = value;
    else if (name == "isFail") beeFailing_ = value;
    else if (name == "isWin") beeGlad_ = value;
    Image* bee = beeImage.get();
    if (!bee) return;
    const std::shared_ptr<Sprite>& face = beeDrinking_ ? beeDrinkSpr
                                          : beeFailing_ ? beeFailSpr
                                          : beeGlad_    ? beeWinSpr
                                                        : beeIdleSpr;
    // A face without a sprite leaves the last one showing rather than blanking the bee.
    if (face) bee->setSprite(face);
}

void GRhythm_RhythmFruitGame::OnBackClick() { backToHost(); }

} // namespace pellomar
