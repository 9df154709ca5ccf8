// The bird layer's set-up and controls: the hand-over, the exercises, the template's nodes, the note buttons, play,
// pause and the reset of a turn.
#include "games/birds/bird_game_layer.h"

#include "core/audio/audio_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/screen_resolution.h"
#include "core/lua/panel_manager.h"
#include "engines/audio/audio_process.h"
#include "bridge/api/api_request.h"
#include "engines/midi/midi_toolbox.h"
#include "game_kit/media/material_media.h"
#include "game_kit/score/file_util_piano.h"
#include "ui/input/click_listener.h"
#include "ui/input/listeners.h"
#include "game_kit/media/guide_video.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/score/game_midi_managers.h"
#include "games/birds/bird_touch.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar {

namespace {
constexpr float kDesignWidth = 1334, kDesignHeight = 750;
/// Staff spacing of the modes that stand birds on the lines.
constexpr float kBirdSpace = 40;
// Upper bound on the note buttons. AdaptaBtn stops collecting buttons at this count and cuts a
// longer note list down to it, so a list of nine notes lays out seven buttons.
constexpr int kMostButtons = 7;
constexpr float kButtonY = -66;
/// The gun of a changed skin.
const glm::vec2 kChangedGunSize{213, 155};
/// The score that stands in for every score of the built-in material.
constexpr const char* kTestScore = "qvt/test74.qvt";
/// The built-in material of the singing and shooting modes, and of placing the birds.
constexpr const char* kSingingMaterial = "5c89be5c1f795fb350cf29fa";
constexpr const char* kPutBirdMaterial = "5c89be481f795fb350cf29f9";
/// A bullet while the staff's scroll bar is held.
const Color kPressedBulletColor{229 / 255.0f, 138 / 255.0f, 138 / 255.0f, 1};
} // namespace

void BirdGameLayer::describe(Type<BirdGameLayer>& type) {
    type.field("gameType", &BirdGameLayer::gameType)
        .field("alone", &BirdGameLayer::alone)
        .field("experienceGameSprArr", &BirdGameLayer::experienceGameSprArr)
        .field("newGunSprite", &BirdGameLayer::newGunSprite)
        .field("effectColorArr", &BirdGameLayer::effectColorArr)
        .field("bulletNormal", &BirdGameLayer::bulletNormal)
        .field("bulletRight", &BirdGameLayer::bulletRight)
        .field("bulletWrong", &BirdGameLayer::bulletWrong)
        .field("List_Audio_H", &BirdGameLayer::List_Audio_H)
        .field("List_Audio_L", &BirdGameLayer::List_Audio_L)
        .method("OnPlayButtonClick", &BirdGameLayer::OnPlayButtonClick)
        .method("OnClick", &BirdGameLayer::OnClick)
        .method("VideoRePlay", &BirdGameLayer::VideoRePlay)
        .method("onScrollviewChanged", &BirdGameLayer::onScrollviewChanged)
        .method("PlaySubject", &BirdGameLayer::PlaySubject)
        .method("onScrollBarDown", &BirdGameLayer::onScrollBarDown)
        .method("onScrollBarUp", &BirdGameLayer::onScrollBarUp);
}

// The generation picks the shared statics, the looks and the reading of the time limit, so it has
// to be known at construction. The limit set here is a default that InitData replaces wherever it
// reads a countdown.
BirdGameLayer::BirdGameLayer(BirdGeneration g)
    : generation(g), filter(ToneDataFilter::Settings{.CHECK_MAX_COUNT = 4, .CHECK_MIN_COUNT = 3}) {
    // Five minutes in both: as seconds or as minutes.
    gameTotalTime = looksOf(g).limitInMinutes ? 5 : 300;
}

namespace {
/// The pass mark in percent: the node's own, or its first game's when the host kept only the games.
float passRateOf(const JsonNode& node) {
    // The node's own mark wins over the one of its first game. The value stays in percent, and
    // callers divide it by 100: a passRate of 80 becomes a share of 0.8.
    if (node.has("passRate")) return node["passRate"].asFloat();
    return node["game_data"][0]["passRate"].asFloat();
}
} // namespace

// One slot for each generation, indexed by the enum's value, so an old and a new layer do not
// overwrite each other's counters. A third generation would need a larger array. Layers of the
// same generation share a slot, hence the rule of one live layer at a time.
BirdStatics& BirdGameLayer::statics(BirdGeneration g) {
    static BirdStatics shared[2];
    return shared[static_cast<int>(g)];
}

// Falls back to the constant while the width is 0. Without that, the centring sums in initObjects
// and AdaptaBtn would work from an empty screen and put birds and buttons at negative positions.
float BirdGameLayer::designWidth() {
    return ScreenResolution::width > 0 ? static_cast<float>(ScreenResolution::width) : kDesignWidth;
}
float BirdGameLayer::designHeight() {
    return ScreenResolution::height > 0 ? static_cast<float>(ScreenResolution::height) : kDesignHeight;
}

void BirdGameLayer::onCreated() {
    LittleGameBase::onCreated();
    // The layer created last takes the slot of its generation. Init takes it again for the singing
    // games, and onDestroyed gives it up only if this layer still holds it.
    statics().birdInstance.reset(this);
    statics().levelNum = looks().startLevelNum;
    cursorOffsetWidth = designWidth() * 0.5f;
    // The newer layer plays only the shooting game, so whatever mode the template named is
    // overwritten before any code branches on gameType.
    if (generation == BirdGeneration::New) gameType = "birdGame";
    beatNode.experienceGameSprArr = experienceGameSprArr;
}

// Puts the run's counters and its result record back to the start. Enabling has to come before the
// hand-over: Init leaves qvtPathIndex at 1 and sizes the result array to the exercises, and both
// would be lost if this ran afterwards.
void BirdGameLayer::onEnabled() {
    repeatNum = qvtPathIndex = currentOpernNum = passQvtCount = gameNums = 0;
    singleGameNums = 2;
    gameOverDatas = GameOverData1{};
}

// Both generations stop the tuner, so a hidden layer no longer listens. The old one also drops its
// elapsed time and its started flag, while the new one keeps them.
void BirdGameLayer::onDisabled() {
    if (generation == BirdGeneration::Old) {
        curGameTime = 0;
        gameStart = false;
    }
    stopTune();
}

// Runs from the engine's first frame, and also from BranchPlay when play is asked for before that
// frame. The test for an existing panel keeps the second run from making another count-down.
void BirdGameLayer::onFirstFrame() {
    if (alone) initAudioProcess();
    // The put-bird game has no count-down.
    if (!countDownPanel && gameType != "putBirdGame") {
        CountDownPanel::Parameter p;
        p._allTime = 3;
        p.countDownType = 1;
        // The end of the count-down is what starts play: BranchPlay only sets the panel going. The
        // started flag is raised here for the old generation alone.
        p._endCallBack = bind(this, [this] {
            if (generation == BirdGeneration::Old) gameStart = true;
            Play();
        });
        countDownPanel.reset(CountDownPanel::Create(node(), std::move(p)));
    }
    if (isSinging())
        if (Node* button = node().find("Button")) button->setActive(false);
}

void BirdGameLayer::onDestroyed() {
    // Tuning stops before the engine is freed, so nothing is still listening to it. The engine is
    // paused and freed only if this layer owns it, since another user may still need it otherwise.
    stopTune();
    if (ownsEngine) {
        AudioProcess::pause();
        AudioProcess::free();
        ownsEngine = false;
    }
    // A newer layer may already have taken the slot in its onCreated. Clearing it without this
    // test would wipe that layer's entry.
    if (statics().birdInstance.get() == this) statics().birdInstance = {};
    LittleGameBase::onDestroyed();
}

// ---- Hand-over.

void BirdGameLayer::InitData(const JsonNode& given) {
    // Writing the tree out and parsing it again gives the layer a tree of its own, so the reading
    // below does not depend on the caller's node.
    const JsonNode data = JsonNode::parse(given.dump());
    log("STR:" + data.dump());
    if (generation == BirdGeneration::New) {
        guideVideo = data["guide_video"].asString();
        hasGuideVideo = data.has("guide_video");
        // Has to be known before Init runs, because Init decides by it whether to read the
        // experience keys and which voice type to store. The first exercise of the first game
        // speaks for the whole hand-over.
        isExperienceGame = data["game_data"][0]["material_data"][0]["isExperienceGame"].asBool();
        beatNode.isExperienceGame = isExperienceGame;
        // Read from the top of the data, even when the lesson form below takes passPercentage from
        // its group. The two marks can therefore differ.
        minPassRate = passRateOf(data) / 100;
        const JsonNode* node = &data;
        if (littleGameMode == LittleGameMode::MiniGame) {
            // The lesson form wraps its games in a group; data that comes without one is read as it is.
            if (data["game_group"].exists()) node = &data["game_group"];
            const JsonNode& group = *node;
            // Whether the countdown is present is passed apart from its number, so a group without
            // one can be told from a group that says 0. The result is in minutes, the unit the
            // newer layer keeps.
            gameTotalTime = newTimeLimitMinutes(group["countdown"].exists(), group["countdown"].asFloat(), 5);
            passPercentage = passRateOf(group) / 100;
            sourceType = "courseSource";
        } else {
            log("--------------------" + data["game_data"].dump());
            sourceType = "gmaeSource";
            // Each exercise's pass flag in the record takes the pass mark that the reported status uses; without
            // it every exercise would be recorded as passed.
            passPercentage = minPassRate;
        }
        // Outside the lesson form no countdown is read, yet a limit still applies: gameTotalTime
        // keeps the value it had, which is the constructor's five minutes unless an earlier
        // hand-over changed it.
        hasTimeLimit = true;
        Init((*node)["game_data"]);
    } else {
        guideVideo = guide_video_url;
        hasGuideVideo = !guide_video_url.empty();
        // The older layer reads the countdown from the first game and keeps it in seconds, not in
        // minutes as the newer one does.
        gameTotalTime = oldTimeLimitSeconds(data["game_data"][0]["countdown"].asFloat());
        log("countDown:" + data["countdown"].asString());
        passPercentage = passRateOf(data) / 100;
        hasTimeLimit = true;
        Init(data["game_data"]);
        sourceType = "courseSource";
    }
}

// Init fills these lists by appending, so without this step the exercises of a second hand-over
// would queue up behind those of the first. The subject list is absent here because Init assigns
// it whole.
void BirdGameLayer::ResetList() {
    qvtPattList.clear();
    qvtUrlList.clear();
    gameNumAudioFreList.clear();
    notPassQvtList.clear();
    voiceTypeList.clear();
    musicPathList.clear();
    bgMusicPathList.clear();
    rollCallJsonArrayList.clear();
    showNameList.clear();
}

// Flattens games and their exercises into lists with one running index. Two games with three and
// two exercises give scores 0 to 4 and a count of 5, with the second game's first exercise at
// index 3. Afterwards it lays out the scene, loads score 0 and resets the turn, in that order.
void BirdGameLayer::Init(const JsonNode& games) {
    ResetList();
    beginRun();
    timedOut = false;
    ++turnGeneration;
    // Waiting routines of the previous run, such as a delayed game over or the horn animation, are
    // ended before the lists and nodes they work on are replaced.
    stopRoutines();
    routing = false;
    repeatNum = qvtPathIndex = currentOpernNum = passQvtCount = passCut = gameNums = 0;
    singleGameNums = 2;
    statics().correctNum = 0;
    opernGameDatasArr.assign(games.size(), {});
    liveGameData = LiveGameData{};
    liveGameData.name = games[0]["name"].asString();
    isChangeBg = false;
    noteViewIdArr.clear();
    smallSpriteDict.clear();
    for (std::size_t g = 0; g < games.size(); ++g) {
        const JsonNode& game = games[g];
        const JsonNode& exercises = game["material_data"];
        OpernGameData& record = opernGameDatasArr[g];
        record.gameName = game["name"].asString();
        record.game_type = game["game_type"].asString();
        record.game_id = game["game_id"].asString();
        record.qvtUrlArr.assign(exercises.size(), {});
        record.voiceUrlArr.assign(exercises.size(), {});
        // A changed skin is read from the first exercise of a game. One game with a background is
        // enough to switch the flag on, and if several have one, the last game's address is used.
        if (exercises[0].has("bg")) {
            isChangeBg = true;
            newBgUrl = exercises[0]["bg"].asString();
            if (generation == BirdGeneration::New) cannonBgUrl = exercises[0]["cannonBg"].asString();
        }
        if (generation == BirdGeneration::New && isExperienceGame) readExperience(exercises[0]);
        for (std::size_t j = 0; j < exercises.size(); ++j) {
            const JsonNode& e = exercises[j];
            record.qvtUrlArr[j] = e["qvt"].asString();
            record.voiceUrlArr[j] = e["voice"].asString();
            if (generation == BirdGeneration::New) {
                // Overwritten by each exercise in turn, so the pictures named by the last one are
                // those dressNewPage shows.
                timerImgUrl = e["timerBgUrl"].asString();
                scoreImgUrl = e["scoreBgUrl"].asString();
            }
            // The experience game uses type 3 whatever the exercise says. The member ends up with
            // the last exercise's type, while the list keeps one entry for each.
            voiceType = isExperienceGame ? 3 : e["type"].asInt();
            showNameList.push_back(e["isShowName"].asInt());
            for (const JsonNode& m : e["musicList"].items()) musicPathList.push_back(mediaSource(m.asString()));
            if (e["noteList"].size() > 0) rollCallJsonArrayList.push_back(e["noteList"]);
            qvtPaths = lessonPath(record.qvtUrlArr[j]);
            // A missing sound is stored as an empty string and not skipped, so that the sound list
            // keeps the same length and index as the score list.
            bgMusicPath = record.voiceUrlArr[j].empty() ? "" : lessonPath(record.voiceUrlArr[j]);
            qvtPattList.push_back(qvtPaths);
            bgMusicPathList.push_back(bgMusicPath);
            voiceTypeList.push_back(voiceType);
            // Only a positive number replaces the bird count. An exercise without one, or with 0,
            // leaves the count found so far, which starts at 2.
            if (gameType == "twoBirdGame" && e["birdNum"].asInt() > 0) birdNums = e["birdNum"].asInt();
        }
        qvtUrlList = record.qvtUrlArr;
    }
    qvtPathCount = opernNum = allCut = static_cast<int>(qvtPattList.size());
    route.start(opernNum);
    failedTurns_ = 0;
    if (isSinging()) statics().birdInstance.reset(this);
    // Moves from 0 to 1 because score 0 is loaded just below: the index stands one past the
    // exercise in play.
    qvtPathIndex += 1;
    // Comes before the score is loaded, since it sets the line spacing and content size that
    // initData passes to the parser, and finds the touch components that receive the sound lists.
    // It also runs for an empty hand-over, so the screen is laid out even then.
    initObjects();
    if (qvtPattList.empty()) {
        // Nothing to play: the screen stays as it is and the back button still leaves.
        logError("没有练习......");
        return;
    }
    initData(qvtPattList[0], bgMusicPathList[0]);
    createString();
    if (TouchBird* t = touchBird.get()) t->audioFreList = musicPathList;
    if (BGTouch* t = bGTouch.get()) t->audioBGPathList = musicPathList;
    if (isShooting()) GetGameNumAudio();
    if (gameType == "putBirdGame") {
        // In the placing game the exercises' music is the list of questions, and PlaySubject picks
        // from it by subjectIndex. With no questions the old page hides its horn.
        subjectList = musicPathList;
        if (generation == BirdGeneration::Old)
            if (Node* horn = hornBtn.get()) horn->setActive(!subjectList.empty());
    }
    gameOverDatas.hasResultArr = true;
    // One result slot for each exercise in the flat list, starting at 0.
    gameOverDatas.resultArr.assign(qvtPattList.size(), 0);
    Reset();
}

// Called once for each game, with its first exercise, before that game's music lists are appended.
void BirdGameLayer::readExperience(const JsonNode& exercise) {
    for (const JsonNode& id : exercise["noteViewIdArr"].items()) noteViewIdArr.push_back(id.asInt());
    const JsonNode& notes = exercise["noteList"];
    for (std::size_t k = 0; k < notes.size(); ++k) {
        // Each note's voice is keyed by its number, from 1.
        const std::string voice = notes[k]["voice_url"].asString();
        // A note without a voice still adds an empty entry, so position and number stay in step:
        // the note at k = 0 is number 1 in the picture map and its voice is the first one appended
        // here.
        musicPathList.push_back(voice.empty() ? "" : mediaSource(voice));
        smallSpriteDict[static_cast<int>(k) + 1] = notes[k]["small_url"].asString();
    }
}

void BirdGameLayer::GetGameNumAudio() {
    gameNumAudioFreList.clear();
    for (int i = 1; i <= 2; ++i) gameNumAudioFreList.push_back(packagedFile("mp3/gameNum" + std::to_string(i) + ".mp3"));
}

void BirdGameLayer::initData(const std::string& scorePath, const std::string&) {
    std::string path = scorePath;
    // An empty address or a file that is not on disk is replaced by the packaged demo score, so
    // the turn still has a staff to show instead of failing in the parser. The log names the
    // address that was asked for.
    if (path.empty() || !fileExists(path)) {
        logError("乐谱不存在......" + scorePath + "，用示例乐谱");
        path = packagedFile("qvt/demo.qvt");
    }
    musicScoreRender =
        GameScore::parseAndRender(path, 0, 60, spaceHeight, contentSize.x, contentSize.y, 1, Array<int>());
    // The shooting touch component works with the same line spacing as the score, so it is told
    // the value with each score loaded.
    if (BGTouch* t = bGTouch.get()) t->spaceHeight = spaceHeight;
    if (isSinging()) initStandardFrePosition();
    spreadMusicScore(0);
}

// ---- The template's nodes.

void BirdGameLayer::findTemplateNodes() {
    // Looks nodes up by path from the layer's root. The templates differ by mode, so a ref can
    // stay empty, and code using these refs tests them first. It runs again at each hand-over and
    // also points the touch components back at this layer.
    Node& root = node();
    auto find = [&root](const char* path) { return Ref<Node>(root.find(path)); };
    contentNode = find("Scroll View/contentNode");
    beatContentNode = find("Scroll View/contentNode/beatContentNode");
    measureContentNode = find("Scroll View/contentNode/measureContentNode");
    twoBirdbeatContentNode = find("Scroll View/contentNode/twoBirdbeatContentNode");
    adStringContentNode = find("Scroll View/contentNode/adStringContentNode");
    tipPanelContentNode = find("Scroll View/contentNode/tipPanelContentNode");
    stringContentNode = find("stringContentNode");
    curBeatContentNote = find("cuebeatContentNode");
    gunParent = find("GunParent");
    bulletObj = find("Shot/Bullet");
    // Emptied and not looked up, so no node from an earlier hand-over stays in use. Reset hides
    // the eye only when this ref has been set.
    bulletEye = {};
    countPanelObj = find("CountPanel");
    overPanelObj = find("OverPanel");
    playBtnObj = find("PlayButton");
    PlayBtnIma = root.find<Image>("PlayButton/Image");
    allNumText = root.find<Text>("CountPanel/BirdBG/AllNum");
    gameBirdTimeText = root.find<Text>("CountPanel/TimeBG/TimeText");
    fireEffectIma = root.find<Image>("GunParent/FireEffect");
    effectsObj = find("Shot/Effects");
    effectIma = root.find<Image>("Shot/Effects");
    timeText = root.find<Text>("VoiceGameCount/TimeBG/TimeText");
    resuceText = root.find<Text>("VoiceGameCount/BirdNumBG/ResuceText");
    microphoneIma = root.find<Image>(generation == BirdGeneration::Old ? "MicrophoneIma/MicrophoneIma" : "MicrophoneIma");
    tipPanelObj = find("Scroll View/contentNode/tipPanelContentNode/TipPanel");
    voiceLine = find("Scroll View/contentNode/tipPanelContentNode/TipPanel/VoiceLine");
    voiceLineImg = root.find<Image>("Scroll View/contentNode/tipPanelContentNode/TipPanel/VoiceLine");
    circleImg = root.find<Image>("Scroll View/contentNode/tipPanelContentNode/TipPanel/VoiceLine/Circle");
    pitchTipText = root.find<Text>("Scroll View/contentNode/tipPanelContentNode/TipPanel/VoiceLine/TipText");
    pitchTipArrow = root.find<Image>("Scroll View/contentNode/tipPanelContentNode/TipPanel/VoiceLine/TipArrow");
    birdTipIma1 = root.find<Image>("Scroll View/contentNode/tipPanelContentNode/TipPanel/BirdTip1");
    birdTipIma2 = root.find<Image>("Scroll View/contentNode/tipPanelContentNode/TipPanel/BirdTip2");
    tipBGObj = find("TextTipBG");
    textTip = root.find<Text>("TextTipBG/TextTip");
    bgObj = find("bg");
    if (Node* grid = root.find("GunParent/BulletGrid")) {
        BGTouch* t = grid->get<BGTouch>();
        bGTouch.reset(t);
        if (t) t->birdGameLayer.reset(this);
    }
    if (Node* birds = twoBirdbeatContentNode.get()) {
        TouchBird* t = birds->get<TouchBird>();
        touchBird.reset(t);
        if (t) t->layer.reset(this);
    }
    // Each kind of mode has its own counter panel, and the guide video button sits inside it, so
    // the path follows the mode.
    videoPlayBtn = find(isShooting() ? "CountPanel/videoplay"
                                     : gameType == "putBirdGame" ? "GameCount/videoplay" : "VoiceGameCount/videoplay");
    if (Node* birds = twoBirdbeatContentNode.get()) {
        PutBirdGameTouch* t = birds->get<PutBirdGameTouch>();
        putBirdGameTouch.reset(t);
        if (t) t->layer.reset(this);
    }
    correctText = root.find<Text>("GameCount/CorrectBirdNumBG/CorrectText");
    levelText = root.find<Text>("GameCount/TotalNumBG/LevelText");
    hornBtn = find("HornBtn");
    hornLineImgArr.clear();
    // A missing line is stored as an empty ref, which keeps three entries. PlaySubject and
    // PlayHornAnima skip the empty ones.
    for (int i = 1; i <= 3; ++i) hornLineImgArr.emplace_back(root.find<Image>("HornBtn/Img" + std::to_string(i)));
}

// Prepares the scene for the mode. It must run after Init has read the exercises, since it uses
// the bird count, the skin addresses and the note lists, and before initData, which uses the
// spacing and size set here.
void BirdGameLayer::initObjects() {
    // These modes use a spacing of 40; any other keeps the value it has, 60 by default. This has
    // to happen before the content height is worked out from it.
    if (isShooting() || isSinging() || gameType == "putBirdGame") spaceHeight = kBirdSpace;
    spriteSet = BGSpriteSet::Instance();
    // The pools are made again for every hand-over, so each starts full.
    makeBirdStaffPools();
    findTemplateNodes();
    // A staff of five lines has four gaps, so the height is 4 * 40 = 160 in the bird modes. The
    // width is that of the screen.
    contentSize = {designWidth(), 4 * spaceHeight};
    for (Node* n : {contentNode.get(), beatContentNode.get(), measureContentNode.get(), stringContentNode.get()})
        if (n) GameObjectPanelExtend::setContentSize(*n, contentSize);
    if (Node* b = bulletObj.get()) {
        // A quarter of the screen height below the anchor, cut to a whole number: 750 / 4 gives
        // 187, so y is -187. The bullet stays hidden until a shot needs it.
        GameObjectPanelExtend::setPosition(*b, 18, -static_cast<float>(static_cast<int>(designHeight()) / 4));
        b->setActive(false);
    }
    if (Node* over = overPanelObj.get()) {
        // Parked one screen height down and hidden. OnPlayButtonClick shows the panel and slides
        // it up to 0.
        GameObjectPanelExtend::setPosition(*over, 0, -designHeight());
        over->setActive(false);
    }
    if (Node* guide = videoPlayBtn.get()) guide->setActive(hasGuideVideo);
    if (isSinging()) {
        if (Node* c = countPanelObj.get()) c->setActive(false);
        if (Node* g = gunParent.get()) g->setActive(false);
        if (Node* t = tipBGObj.get()) t->setActive(false);
        tipPanelX = 26;
        if (gameType == "twoBirdGame") {
            // Three birds stand closer together so that they fit. On a width of 1334, two birds
            // span 520 and start at (1334 - 520) / 2 = 407; three span 2 * 420 = 840 and start at
            // 247.
            spaceX = birdNums == 3 ? 420 : 520;
            birdPosX = (designWidth() - spaceX * static_cast<float>(birdNums - 1)) * 0.5f;
            tipPanelX = birdPosX;
        } else {
            birdNums = 5;
            // Five birds span 4 * 180 = 720, so on a width of 1334 the first stands at 307. The
            // tip panel keeps its x of 26 here, whereas in the two-bird game it starts at the
            // first bird.
            spaceX = 180;
            birdPosX = (designWidth() - spaceX * static_cast<float>(birdNums - 1)) * 0.5f;
        }
        if (TouchBird* t = touchBird.get()) t->gameType = gameType;
        birdFlyPos = {1000, 450, 0};
        showTurnTexts();
    } else if (gameType == "putBirdGame") {
        birdPosX = (designWidth() - spaceX * static_cast<float>(birdNums - 1)) * 0.5f;
        if (levelText) levelText->setText(std::to_string(statics().levelNum) + "/" + std::to_string(statics().allBeatNum));
    } else if (isShooting()) {
        birdFlyPos = {400, 450, 0};
        birdNums = 5;
        if (Image* flash = fireEffectIma.get()) flash->setColor(flash->color().withAlpha(0));
        if (effectsObj) effectsObj->setActive(false);
        if (generation == BirdGeneration::New) dressNewPage();
        AdaptaBtn(0);
    }
}

// Applies two separate skins: a changed background with its gun, and the experience game's counter
// fields. An empty address leaves the template's picture, except for the gun, which then takes the
// template's spare sprite.
void BirdGameLayer::dressNewPage() {
    Node& root = node();
    if (isChangeBg) {
        if (!newBgUrl.empty()) showPicture(root.find<Image>("bg"), newBgUrl);
        if (Image* gun = root.find<Image>("GunParent/Gun")) {
            if (cannonBgUrl.empty()) gun->setSprite(newGunSprite);
            else showPicture(gun, cannonBgUrl);
            // The size is set at once and for either picture, so one that arrives later is drawn
            // at the changed gun's size.
            GameObjectPanelExtend::setContentSize(gun->node(), kChangedGunSize);
        }
    }
    if (!isExperienceGame) return;
    if (Node* bird = root.find("CountPanel/BirdBG/Bird")) bird->setActive(false);
    if (!timerImgUrl.empty()) showPicture(root.find<Image>("CountPanel/TimeBG"), timerImgUrl);
    if (!scoreImgUrl.empty()) showPicture(root.find<Image>("CountPanel/BirdBG"), scoreImgUrl);
}

// The picture arrives later, so the image is held through a ref and tested again on arrival. A
// failed fetch leaves the present picture in place.
void BirdGameLayer::showPicture(Image* image, const std::string& url) {
    if (!image || url.empty()) return;
    Ref<Image> into(image);
    MaterialMedia::picture(mediaSource(url), bind(this, [into](std::shared_ptr<Sprite> picture) {
        if (Image* img = into.get(); img && picture) img->setSprite(picture);
    }));
}

void BirdGameLayer::AdaptaBtn(int noteListIndex) {
    Node* grid = gunParent ? gunParent->find("BulletGrid") : nullptr;
    if (!grid) return;
    // Buttons are kept by position: their names change to their notes' numbers once laid out.
    std::vector<Node*> buttons;
    // Collects the buttons by the start of their names. The renaming further down keeps the word
    // Bullet in front, so a later call still finds them.
    for (std::size_t i = 0; i < grid->childCount() && buttons.size() < kMostButtons; ++i)
        if (grid->child(i).name().starts_with("Bullet")) buttons.push_back(&grid->child(i));
    const JsonNode* notes = nullptr;
    if (noteListIndex >= 0 && noteListIndex < static_cast<int>(rollCallJsonArrayList.size()))
        notes = &rollCallJsonArrayList[static_cast<std::size_t>(noteListIndex)];
    // With no note list for this exercise the buttons are numbered by position alone, and their
    // labels and fetched pictures are left as they are.
    if (!notes) {
        keyNumber = kMostButtons;
    } else {
        keyNumber = std::min<int>(static_cast<int>(notes->size()), kMostButtons);
        if (noteListIndex < static_cast<int>(showNameList.size()))
            inShowName = showNameList[static_cast<std::size_t>(noteListIndex)];
    }
    // The count is limited by the buttons the template really has, since the loop below shows one
    // button for each key.
    keyNumber = std::min<int>(keyNumber, static_cast<int>(buttons.size()));
    // Position of the first button when the row is centred. Seven buttons on a width of 1334 span
    // 6 * 140 = 840 and start at 247; five span 560 and start at 387.
    const float left = (designWidth() - static_cast<float>(keyNumber - 1) * static_cast<float>(btnSpace)) * 0.5f;
    for (int k = 0; k < static_cast<int>(buttons.size()); ++k) {
        Node& b = *buttons[static_cast<std::size_t>(k)];
        if (k >= keyNumber) {
            b.setActive(false);
            continue;
        }
        b.setActive(true);
        // The position from 1 is the default number. A readable note name replaces it with the
        // note's own code, so a bullet matches its note even if the list is out of order. The
        // experience game keeps positions, which are also the keys of its small pictures.
        int number = k + 1;
        if (notes) {
            const JsonNode& entry = (*notes)[static_cast<std::size_t>(k)];
            showPicture(b.get<Image>(), entry[isExperienceGame ? "big_url" : "img"].asString());
            const int code = SoundNameConversion(entry["name"].asString());
            // SoundNameConversion leaves the previous letter in sound_name when it cannot read a
            // name, so the code is checked before the letter is used as a label.
            const std::string upper = code > 0 ? sound_name : "";
            if (!isExperienceGame && code > 0) number = code;
            if (Text* label = b.find<Text>("Text")) {
                label->node().setActive(inShowName == 1);
                label->setText(isExperienceGame ? "" : upper);
            }
        }
        b.setName("Bullet" + std::to_string(number));
        showBullet(&b, BulletLook::Normal, number);
        GameObjectPanelExtend::setPosition(b, left + static_cast<float>(k) * static_cast<float>(btnSpace), kButtonY);
    }
    // The experience game shows only the buttons it names (numbers from 1, by position).
    if (generation == BirdGeneration::New && isExperienceGame && !noteViewIdArr.empty())
        for (std::size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->setActive(std::find(noteViewIdArr.begin(), noteViewIdArr.end(), static_cast<int>(i) + 1) !=
                                  noteViewIdArr.end());
}

void BirdGameLayer::showBullet(Node* bullet, BulletLook look, int number) {
    if (!bullet || number < 1) return;
    const auto& pictures = look == BulletLook::Right ? bulletRight : look == BulletLook::Wrong ? bulletWrong : bulletNormal;
    // Numbers start at 1 and list positions at 0, so number 8 needs at least eight pictures. A
    // number past the end leaves the picture as it is.
    if (number > static_cast<int>(pictures.size())) return;
    if (Image* img = bullet->get<Image>()) img->setSprite(pictures[static_cast<std::size_t>(number - 1)]);
}

void BirdGameLayer::PlaySubject() {
    // Covers both an exercise without question sounds and an index that has run past the last
    // question: no sound is played and the horn stays as it is.
    if (subjectIndex < 0 || subjectIndex >= static_cast<int>(subjectList.size())) return;
    for (Ref<Image>& line : hornLineImgArr)
        if (line) line->setColor(line->color().withAlpha(0));
    AudioManager::Instance()->PlayUrl(subjectList[static_cast<std::size_t>(subjectIndex)]);
    // A second press while the horn is still lighting up would otherwise leave two animations
    // working on the same lines.
    stopRoutine("PlayHornAnima");
    startRoutine(PlayHornAnima(), "PlayHornAnima");
}

// Lights the lines one after another, starting at 0, 0.3 and 0.6 seconds. The loop keeps its place
// in the list across the waits, so the list must not change while it runs; Init stops the routines
// before the nodes are looked up again.
Routine BirdGameLayer::PlayHornAnima() {
    for (Ref<Image>& line : hornLineImgArr) {
        if (line) tween::fade(*line, 1, 0.3f);
        co_await wait::seconds(0.3f);
    }
}

void BirdGameLayer::showTurnTexts() {
    const BirdStatics& s = statics();
    if (resuceText) resuceText->setText(std::to_string(resuceNum) + "/" + std::to_string(s.allBeatNum));
    if (timeText) timeText->setText(birdClockText(minute, second));
}

// ---- Controls.

void BirdGameLayer::OnPlayButtonClick() {
    // Play raises isRun only in the shooting branch, and Pause clears it. The button thus switches
    // between the two: while the staff runs it brings up the over panel and pauses, otherwise it
    // plays.
    if (isRun == 1) {
        if (Node* over = overPanelObj.get()) {
            over->setActive(true);
            tween::localMoveAxis(*over, 1, 0, 0.3f);
        }
        if (PlayBtnIma && spriteSet) PlayBtnIma->setSprite(spriteSet->play);
        Pause();
    } else {
        if (PlayBtnIma && spriteSet) PlayBtnIma->setSprite(spriteSet->pause);
        Play();
    }
}

// Handles the over panel's buttons by node name, as handed over by initBtn, so renaming one of
// those nodes in a template cuts it off. An unknown name does nothing.
void BirdGameLayer::OnClick(const std::string& name) {
    if (name == "NextBtn") {
        if (Node* over = overPanelObj.get()) over->setActive(false);
        EnterNextGame(qvtPaths, bgMusicPath);
    } else if (name == "RestartBtn") {
        Reset();
        if (Node* over = overPanelObj.get()) over->setActive(false);
    } else if (name == "BackBtn") {
        log("离开游戏");
    }
}

void BirdGameLayer::VideoRePlay() {
    ++videoClickCount;
    playGuideVideo(*this, guideVideo, "BirdGuideVideoBack");
}

// ---- Play and pause.

void BirdGameLayer::BranchPlay() {
    if (generation == BirdGeneration::New) AudioManager::Instance()->StopMp3();
    else log("Type:" + gameType);
    // A hand-over without exercises has loaded no score, so neither the count-down nor play may
    // start.
    if (qvtPattList.empty()) return;
    // The put-bird game starts with the pair's sound at once; the others count down first.
    if (gameType == "putBirdGame") {
        Play();
        return;
    }
    // Play can be asked for before the first frame has made the count-down panel, so it is made
    // now. If there is still none, play starts directly.
    if (!countDownPanel) onFirstFrame();
    if (CountDownPanel* c = countDownPanel.get()) c->Play(0);
    else Play();
}

void BirdGameLayer::BranchPause() { Pause(); }

// Starts or resumes the turn without resetting any counter. The singing and placing games run on
// the clock flag and their touch component; the shooting game runs on isRun. Pause takes back both
// flags.
void BirdGameLayer::Play() {
    if (PlayBtnIma && spriteSet) PlayBtnIma->setSprite(spriteSet->pause);
    if (isSinging()) {
        startTune();
        isStartTime = 1;
        isTwoVoice = true;
        if (TouchBird* t = touchBird.get()) t->setEnabled(true);
    } else if (gameType == "putBirdGame") {
        isStartTime = 1;
        isTwoVoice = true;
        PlaySubject();
        if (PutBirdGameTouch* t = putBirdGameTouch.get()) t->setEnabled(true);
        if (Button* horn = hornBtn ? hornBtn->get<Button>() : nullptr) horn->setInteractable(true);
    } else {
        isRun = 1;
    }
}

void BirdGameLayer::Pause() {
    if (PlayBtnIma && spriteSet) PlayBtnIma->setSprite(spriteSet->play);
    isStartTime = 0;
    isRun = 0;
    // A pause can fall in the middle of the count-down. If it ran on, its end would call Play in a
    // paused game.
    if (CountDownPanel* c = countDownPanel.get()) c->Stop();
    if (isSinging()) {
        isVoiceCheck = false;
        isTwoVoice = false;
        stopTune();
        if (TouchBird* t = touchBird.get()) t->setEnabled(false);
        AudioProcess::enableRecordVolumeCal(0);
    } else if (gameType == "putBirdGame") {
        isVoiceCheck = false;
        isTwoVoice = false;
        if (PutBirdGameTouch* t = putBirdGameTouch.get()) {
            t->setEnabled(false);
            t->isCreatePutBird = false;
        }
        if (Button* horn = hornBtn ? hornBtn->get<Button>() : nullptr) horn->setInteractable(false);
    }
    // A continuation still waiting would bring the game back to life during the pause.
    stopRoutine("ContinueGame");
}

// Returns the loaded exercise to its first note, for a new hand-over or a restart. The score is
// not read again, and the run's own figures, such as the route, the exercises passed and the
// failed turns, are not touched here.
void BirdGameLayer::Reset() {
    if (isRun == 1) Pause();
    resuceNum = minute = second = milliSecond = 0;
    temporaryTime = 0;
    birdIndex = 0;
    if (isShooting()) {
        if (BGTouch* t = bGTouch.get()) {
            t->correctNum = 0;
            restoreBullets();
            t->attackNum = 0;
        }
        if (allNumText) allNumText->setText("0/" + std::to_string(statics().allBeatNum));
        if (gameBirdTimeText) gameBirdTimeText->setText(birdClockText(0, 0));
    } else if (isSinging()) {
        ResetVoiceGame();
    } else if (gameType == "putBirdGame") {
        if (PutBirdGameTouch* t = putBirdGameTouch.get()) {
            t->score = t->pastScoreNum = 0;
            t->firstTryNum = 0;
            t->wrongDrops = 0;
        }
        statics().levelNum = 0;
        statics().putBirdScore = 0;
        if (levelText) levelText->setText("0/" + std::to_string(statics().allBeatNum));
        if (correctText) correctText->setText("0");
        isEmpty = true;
        if (Button* horn = hornBtn ? hornBtn->get<Button>() : nullptr) horn->setInteractable(false);
        // Play sounds the question at this index, so a restarted turn asks the first one again.
        subjectIndex = 0;
        // A new turn starts with no piece of a note placed.
        BGTwoBirdBeatNode::correctBirdList.clear();
    }
    statics().correctNum = 0;
    offKeyTries_ = birdsAfterWrong_ = 0;
    birdTriedWrong_ = false;
    // Tones held and the note still ringing belong to the old turn. Left in place, a voice carried
    // over could count as a wrong try or free a bird at once in the new one.
    offKeyTone_.reset();
    inTune_.reset();
    ringingHz_ = 0;
    isStartTime = 0;
    curTime = 0;
    isTimeEnd = false;
    if (generation == BirdGeneration::New) {
        if (CountDownPanel* c = countDownPanel.get()) c->Reset();
    }
    isMove = 1;
    isCollision = 0;
    curBeatIndex = 0;
    nextBeatIndex = 1;
    if (Node* eye = bulletEye.get()) eye->setActive(false);
    if (PlayBtnIma && spriteSet) PlayBtnIma->setSprite(spriteSet->play);
    if (Node* c = contentNode.get()) {
        const glm::vec2 at = GameObjectPanelExtend::getPosition(*c);
        // Only the sideways scroll goes back to 0; the height the content stands at is kept.
        GameObjectPanelExtend::setPosition(*c, 0, at.y);
    }
    // Comes last, when the note indexes and the scroll position are already back at the start, so
    // the beats are laid out for the beginning of the staff.
    if (isShooting()) reload({0, 0});
}

// ---- Operations the hosts may call.

void BirdGameLayer::ResetIndex() {
    // Zeroes the same counters as onEnabled but keeps the result record. Unlike Init it leaves
    // passCut and the shared count of right notes alone.
    repeatNum = qvtPathIndex = currentOpernNum = passQvtCount = gameNums = 0;
    singleGameNums = 2;
}

// Goes straight to Init. No pass mark or countdown is read on this way, so both keep the values
// they had before.
void BirdGameLayer::setGameData(const std::string& jsonText) {
    const JsonNode data = JsonNode::parse(jsonText);
    guideVideo = data["guide_video"].asString();
    // Must be set before Init, whose initObjects shows or hides the guide video button by this
    // flag.
    hasGuideVideo = !guideVideo.empty();
    Init(data["game_data"]);
    sourceType = "gmaeSource";
}

std::string BirdGameLayer::GetqvtPath(const std::string&) {
    const std::string path = packagedFile(kTestScore);
    // Besides returning the path, each call adds it to the score list, so calling this twice for
    // one address lists the score twice.
    qvtPattList.push_back(path);
    return path;
}

std::string BirdGameLayer::URLtoLessonPath(const std::string& url, bool isMp4) const { return lessonPath(url, isMp4); }

void BirdGameLayer::Request() {
    // Other modes have no material of their own here and send whatever material_Id already holds.
    if (gameType == "birdGame" || isSinging()) material_Id = kSingingMaterial;
    else if (gameType == "putBirdGame") material_Id = kPutBirdMaterial;
    const ApiParams fields{{"material_id", material_Id}};
    APIRequest::Create()->Send(APIRequest::kHttpMethodPOST, "game_material/", fields,
                               bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                                   if (!ok) {
                                       log("3333");
                                       return;
                                   }
                                   onBuiltInMaterial(JsonNode::parse(text));
                               }));
}

void BirdGameLayer::onBuiltInMaterial(const JsonNode& reply) {
    if (reply["error"].asInt() != 0) log("2222");
    const JsonNode& games = reply["data"]["game_data"];
    birdGameDatasArr.assign(games.size(), {});
    for (std::size_t i = 0; i < games.size(); ++i) {
        OpernGameData& record = birdGameDatasArr[i];
        record.gameName = games[i]["name"].asString();
        record.game_type = games[i]["game_type"].asString();
        record.game_id = games[i]["game_id"].asString();
        for (const JsonNode& e : games[i]["material_data"].items()) {
            record.qvtUrlArr.push_back(e["qvt"].asString());
            record.voiceUrlArr.push_back(e["voice"].asString());
            // Ends up as the address of the last exercise read, and that is the score fetched
            // below.
            qvtPaths = e["qvt"].asString();
        }
        qvtUrlList = record.qvtUrlArr;
    }
    for (const std::string& url : qvtUrlList) GetqvtPath(url);
    if (qvtPaths.empty()) return;
    FileUtil_Piano::downloadQvt(qvtPaths, bind(this, [this](APIRequest&, bool ok, int, const std::string& saved) {
                                    if (!ok) {
                                        log("download failed");
                                        return;
                                    }
                                    log("download ok " + saved);
                                    // Runs when the download has finished, with the local path it
                                    // was saved under. As in Init, the strings are created only
                                    // after the score has been loaded.
                                    initData(saved, "");
                                    createString();
                                }));
}

int BirdGameLayer::SoundNameConversion(const std::string& soundName) {
    std::string upper;
    const int code = birdNoteLetter(soundName, looks().topDigit, &upper);
    // The letter is replaced only when the name was understood, so a caller must look at the
    // returned code before reading sound_name.
    if (code > 0) sound_name = upper;
    return code;
}

void BirdGameLayer::TwoBirdGamePlayMidi() {
    if (gameType == "twoBirdGame" && isFirstVoice) {
        const Array<BeatRender>& beats = curTrackRender.beatRenderArr;
        // The index has already moved two beats past the pair on show, so a value of 2 sounds beat
        // 0. Below 2 nothing is sounded and isFirstVoice stays set, which leaves the one sounding
        // for a later call.
        const int at = curTwoBirdGameBeatIndex - 2;
        if (at < 0 || at >= beats.count()) return;
        log("播放midi");
        const BeatRender& b = beats[static_cast<std::size_t>(at)];
        MidiToolbox::midiToolbox_playNode(b.pitchArr, b.dynamicArr, 0, 0);
        isFirstVoice = false;
    } else if (gameType == "putBirdGame") {
        AudioManager::Instance()->PlayOneShot(packagedFile(looks().shotSound));
    }
}

void BirdGameLayer::playLocalAudio(std::vector<std::string> paths, bool) {
    if (paths.empty()) return;
    const std::string first = "file:///" + (paths.front().rfind('/', 0) == 0 ? paths.front().substr(1) : paths.front());
    paths.erase(paths.begin());
    // The next load starts from the callback of this one, so clips enter the list in the order of
    // the paths. A clip that cannot be loaded is left out and the chain goes on.
    MaterialMedia::sound(first, bind(this, [this, rest = std::move(paths)](std::shared_ptr<AudioClip> clip) {
                             if (TouchBird* birds = touchBird.get(); birds && clip) birds->clipList.push_back(clip);
                             playLocalAudio(rest, false);
                         }));
}

void BirdGameLayer::initBtn() {
    Node* buttons = overPanelObj ? overPanelObj->find("Btn") : nullptr;
    if (!buttons) return;
    for (Node* child : GetChilds(*buttons, 0)) {
        // The name is stored in the handler as it is now; renaming the node later does not change
        // what its click reports.
        const std::string name = child->name();
        ClickListener::Get(*child, 0).onClick = bind(this, [this, name](Node&) { OnClick(name); });
    }
}

// Each event has a single slot on the target's trigger, so a second handler for the same event
// takes the place of the first.
void BirdGameLayer::AddTriggerListener(Node& target, TriggerEvent event, Callback<void(Node&, PointerEvent&)> action) {
    EventTriggerListener& trigger = EventTriggerListener::Get(target);
    switch (event) {
    case TriggerEvent::PointerDown: trigger.onPointerDown = std::move(action); break;
    case TriggerEvent::PointerUp: trigger.onPointerUp = std::move(action); break;
    case TriggerEvent::Click: trigger.onClick = std::move(action); break;
    case TriggerEvent::BeginDrag: trigger.onBeginDrag = std::move(action); break;
    case TriggerEvent::Drag: trigger.onDrag = std::move(action); break;
    case TriggerEvent::EndDrag: trigger.onEndDrag = std::move(action); break;
    }
}

void BirdGameLayer::onScrollBarDown() {
    if (gameType != "birdGame") return;
    if (BGTouch* t = bGTouch.get())
        if (Node* bullet = t->touchObj.get())
            if (Image* img = bullet->get<Image>()) img->setColor(kPressedBulletColor);
}

void BirdGameLayer::onScrollBarUp() { isMove = 1; }

} // namespace pellomar
