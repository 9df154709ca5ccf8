/*
 * Runs a memory game: a melody is demonstrated, then answered on screen keys or a real piano.
 * InitData loads the material and InitUI builds keyList; QVTPlayer, on the same node, plays the
 * melody, steered by the static isStart, CurGameIndex and timeScale. It queues a group of keys per
 * sounding beat in noteInfoList, and PlayGameTwo and heardWrongNote judge against the front group
 * while gameModel is PlayModel. When the queue is empty GameOverTwo moves on to the next melody;
 * after the last, gameOverCall ends the run.
 */
#include "games/piano/melody/snow_monster_game.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/piano/piano_toggle.h"
#include "game_kit/piano/waterfall_flow.h"
#include "games/piano/melody/melody_rules.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cstdlib>

namespace pellomar {

namespace {
constexpr const char* kTag = "SnowMonster";
// The rise takes 0.3 s and the fall starts 0.4 s after the press, so the monster reaches the top
// before it turns back; it is down again after 0.9 s.
constexpr float kJumpUp = 120, kJumpSeconds = 0.3f, kLandAfter = 0.4f, kLandSeconds = 0.5f;
// The hint time counts from the last right note or the start of the turn, not from a wrong press.
constexpr float kStarSeconds = 0.5f, kStarHeight = 1.5f, kHintAfter = 2.5f;
/// Seconds a note waits untouched between calls to its lit key, and how long the call's words sound.
constexpr float kCallAfter = 10, kCallSeconds = 3;
constexpr const char* kCallSound = "mp3/Game/PianoGame/play_the_note.mp3";
constexpr int kPoints = 10;
constexpr const char* kWrongSound = "mp3/Game/PianoGame/uhOh.mp3";
const Color kGreen{0.48f, 0.83f, 0.54f, 1};
const Color kWhite{1, 1, 1, 1};
constexpr const char* kTipFolder = "mp3/Game/PictureGame/";

// An unset or vanished node is skipped, so callers need no test of their own.
void show(const Ref<Node>& n, bool on) {
    if (Node* node = n.get()) node->setActive(on);
}
Button* buttonOf(Node* n) { return n ? n->get<Button>() : nullptr; }
} // namespace

void GWait_PianoGameSnowMonster::describe(Type<GWait_PianoGameSnowMonster>& type) {
    type.field("keyBoard", &GWait_PianoGameSnowMonster::keyBoard)
        .field("melody", &GWait_PianoGameSnowMonster::melody)
        .field("monster", &GWait_PianoGameSnowMonster::monster)
        .field("monsterSprites", &GWait_PianoGameSnowMonster::monsterSprites)
        .field("lockMonsterSprites", &GWait_PianoGameSnowMonster::lockMonsterSprites)
        .field("keyMask", &GWait_PianoGameSnowMonster::keyMask)
        .field("pianoMask", &GWait_PianoGameSnowMonster::pianoMask)
        .field("star", &GWait_PianoGameSnowMonster::star)
        .field("recordButton", &GWait_PianoGameSnowMonster::recordButton)
        .field("recordSprite", &GWait_PianoGameSnowMonster::recordSprite)
        .field("voiceButton", &GWait_PianoGameSnowMonster::voiceButton)
        .field("backButton", &GWait_PianoGameSnowMonster::backButton)
        .field("gameEnd", &GWait_PianoGameSnowMonster::gameEnd)
        .field("result", &GWait_PianoGameSnowMonster::result)
        .field("agin", &GWait_PianoGameSnowMonster::agin)
        .field("startAgin", &GWait_PianoGameSnowMonster::startAgin)
        .field("save", &GWait_PianoGameSnowMonster::save)
        .field("share", &GWait_PianoGameSnowMonster::share)
        .field("gameSure", &GWait_PianoGameSnowMonster::gameSure)
        .field("nextGameButton", &GWait_PianoGameSnowMonster::nextGameButton)
        .field("RecordVideoText", &GWait_PianoGameSnowMonster::RecordVideoText)
        .field("pianoToggle", &GWait_PianoGameSnowMonster::pianoToggle)
        .field("_mediaPlayer", &GWait_PianoGameSnowMonster::_mediaPlayer);
}

bool GWait_PianoGameSnowMonster::pianoMode() const { return PianoToggle::PianoOrKey == PianoOrKey::isPiano; }

// ---- Life.

void GWait_PianoGameSnowMonster::onCreated() {
    LittleGameBase::onCreated();
    Node& n = node();
    score = Ref<Text>(n.find<Text>("ScoreBg/ScoreText"));
    if (Text* t = score.get()) t->setText("0");
    ownImage = Ref<Image>(n.get<Image>());
    _qvtPlayer = Ref<QVTPlayer>(n.get<QVTPlayer>());
    _pianoModel = Ref<PianoModel>(n.get<PianoModel>());
    _recordVideo = Ref<RecordVideo>(n.get<RecordVideo>());
    // A count of 3 that ends in playGame. It is created here and started later by StartCountdown
    // or BranchPlay.
    CountDownPanel::Parameter p;
    p._allTime = 3;
    p.countDownType = 1;
    p._endCallBack = bind(this, &GWait_PianoGameSnowMonster::playGame);
    _countDownPanel = Ref<CountDownPanel>(CountDownPanel::Create(n, std::move(p)));
}

// Reads new material and puts score, tries and mode back to their start. It can run before the
// keys exist, so it touches no key and leaves the start of the melody to InitUI or onEnabled.
void GWait_PianoGameSnowMonster::InitData(const JsonNode& node) {
    beginRun();
    QVTPlayer* player = _qvtPlayer.get();
    if (player) {
        player->inYinDaoMusic = true;
        player->musicPlayed = false;
    }
    if (PianoModel* model = _pianoModel.get()) model->isStartGame = false;
    isStart = false;
    const JsonNode& material = node["game_data"][0]["material_data"][0];
    bgPath = material["bg"].asString();
    yindaoAudio = material["yindaoAudio"].asString();
    qvtpath.clear();
    // Empty entries are dropped so that GameInitNum counts melodies that can be played: "a", "",
    // "b" gives 2.
    for (const JsonNode& q : material["qvt"].items())
        if (!q.asString().empty()) qvtpath.push_back(q.asString());
    GameInitNum = static_cast<int>(qvtpath.size());
    musicList.clear();
    // Empty entries are kept here, because the list is indexed by key: dropping one would shift
    // the sounds of the keys after it. ChangeAnimalStatus falls back to another sound for an empty
    // one.
    for (const JsonNode& m : material["musicList"].items()) musicList.push_back(m.asString());
    mode = material["mode"].asInt();
    endAudioPath = material["jiehsuAudio"].asString();
    wrongNum = material["wrongNum"].asInt();
    nowGameNum = GameInitNum;
    playMarks.show();
    show(backButton, false);
    show(result, false);
    show(save, true);
    show(share, true);
    show(RecordVideoText, true);
    gameModel = GameModel::TestModel;
    PianoToggle::PianoOrKey = PianoOrKey::isPiano;
    scoreNum = 0;
    tries = {};
    wrongSinceRight = false;
    showScore();
    // New material is parsed at once: a pooled game must not keep an earlier material's melodies.
    if (player && uiBuilt) player->parseMelodies();
    if (GameInitNum == 0) logError("没有旋律");
}

// attachHandlers wires the keys it finds in keyList, so it has to come after InitUI has filled
// that list.
void GWait_PianoGameSnowMonster::onFirstFrame() {
    startRoutine(InitUI());
    setMask(true);
    show(star, false);
    attachHandlers();
}

// Builds the row of keys from the children of keyBoard and melody, then starts the first melody
// and the filming. Key i, slot i and monster i belong together by child order, so reordering the
// children changes which monster answers which key.
Routine GWait_PianoGameSnowMonster::InitUI() {
    gameModel = GameModel::TestModel;
    PianoToggle::PianoOrKey = PianoOrKey::isPiano;
    show(gameEnd, false);
    show(result, false);
    if (ownImage && !bgPath.empty())
        MaterialMedia::picture(mediaSource(bgPath), bind(this, [this](std::shared_ptr<Sprite> s) {
                                   // The picture may arrive later or not at all; then the node
                                   // keeps the one it has.
                                   if (s && ownImage) ownImage->setSprite(s);
                               }));
    keyList.clear();
    blackKeyButtonList.clear();
    Node* keys = keyBoard.get();
    Node* slots = melody.get();
    const Node* monsterTemplate = monster.get();
    if (keys && slots && monsterTemplate) {
        // Stops at the shorter of the two rows, so each entry has both a key and a slot.
        for (std::size_t i = 0; i < keys->childCount() && i < slots->childCount(); ++i) {
            buttonAndMelody key;
            Node& white = keys->child(i);
            key.keyBoradButton = Ref<Node>(&white);
            key.melody = Ref<Node>(&slots->child(i));
            if (white.childCount() > 0) blackKeyButtonList.emplace_back(&white.child(0));
            key.pitch = MelodyRules::keyPitch(static_cast<int>(i));
            // The name carries the pitch: the pointer handlers read it back to sound and stop the
            // note, so renaming a key breaks its sound.
            white.setName(std::to_string(key.pitch));
            key.index = static_cast<int>(i);
            Node& m = clone(*monsterTemplate, &slots->child(i));
            m.setActive(true);
            m.setName(std::to_string(i));
            if (Image* image = m.get<Image>(); image && i < monsterSprites.size()) {
                image->setSprite(monsterSprites[i]);
                image->setNativeSize();
            }
            m.transform().setLocalScale({1, 1, 1});
            // The resting place. Jumps are measured from it and landings return to it, so it must
            // be read before the monster first moves.
            if (RectTransform* r = RectTransform::of(m)) key.startPosition = r->anchoredPosition();
            keyList.push_back(std::move(key));
        }
        // A black key hangs under the white key before it, which would draw the next white key over its right half.
        if (Node* over = keys->parent() ? keys->parent()->find("BlackKeys") : nullptr)
            for (const Ref<Node>& black : blackKeyButtonList)
                if (Node* b = black.get()) b->setParent(over, true);
    }
    // From here on onEnabled starts the melody itself. On the first activation it finds this false
    // and leaves the start to the lines below, so the guide is not begun twice.
    uiBuilt = true;
    co_await wait::endOfFrame();
    if (QVTPlayer* player = _qvtPlayer.get()) player->PlayGuideAudio();
    if (!PlatformUtil::isEditor())
        if (RecordVideo* rec = _recordVideo.get()) {
            rec->Init();
            rec->startRecord();
        }
}

// Handlers are added to the buttons, not replaced, so the flag keeps a second call from making one
// press count twice.
void GWait_PianoGameSnowMonster::attachHandlers() {
    if (handlersAttached) return;
    handlersAttached = true;
    auto wire = [](const Ref<Node>& n, Callback<void()> action) {
        if (Button* b = buttonOf(n.get())) b->onClick.add(std::move(action));
    };
    wire(voiceButton, bind(this, &GWait_PianoGameSnowMonster::onVoiceButtonClick));
    wire(recordButton, bind(this, &GWait_PianoGameSnowMonster::onRecordButtonClick));
    wire(agin, bind(this, &GWait_PianoGameSnowMonster::onAgainButtonClick));
    wire(startAgin, bind(this, &GWait_PianoGameSnowMonster::onStartGgainButtonClick));
    // Confirms the film panel: the result of a filmed run is reported here, since
    // showGameEndActive only opens the panel.
    wire(gameSure, bind(this, [this] {
             reportMode(4);
             AudioManager::Instance()->PlayUrl(endAudioPath);
             show(gameEnd, false);
         }));
    wire(nextGameButton, bind(this, [this] { reportMode(6); }));
    wire(save, bind(this, [this] {
             RecordVideo* rec = _recordVideo.get();
             const std::string path = rec ? rec->getPath() : "";
             // The film can be switched off or its file gone, so the file is checked before saving
             // is offered.
             if (isRecord && rec && !path.empty() && fileExists(path)) {
                 rec->OnsaveButtonClick();
             } else {
                 PanelManager::Instance().ShowToast(2, "没有录制视频哦");
                 PanelManager::Instance().HideToast();
             }
         }));
    wire(share, bind(this, [this] {
             if (RecordVideo* rec = _recordVideo.get()) rec->OnShareBtnClick();
         }));
    wire(backButton, bind(this, [this] { node().setActive(false); }));
    for (buttonAndMelody& key : keyList) {
        Node* white = key.keyBoradButton.get();
        Button* b = buttonOf(white);
        if (!b) continue;
        // The index is captured by value; a reference to the loop's key would dangle if keyList
        // were built again.
        const int index = key.index;
        b->onClick.add(bind(this, [this, index] { onKeyButtonClick(index); }));
        // The key sounds while it is held, whether or not the press is judged.
        auto& pointer = WaterfallFlow::EventTriggerListener::Get(*white);
        pointer.onDown = bind(this, [this](Node& go) {
            if (QVTPlayer* p = _qvtPlayer.get()) p->PlayMidiToolBox(std::atoi(go.name().c_str()));
        });
        pointer.onUp = bind(this, [this](Node& go) {
            if (QVTPlayer* p = _qvtPlayer.get()) p->stopMidiToolBox(go.name());
        });
    }
    if (timeScale != 0)
        for (const Ref<Node>& black : blackKeyButtonList)
            if (Button* b = buttonOf(black.get())) b->onClick.add(bind(this, &GWait_PianoGameSnowMonster::onBlackKeyClick));
}

// Prepares a fresh showing of the game. Without material (empty bgPath) it only subscribes to the
// piano switch. The parts that need keys wait for uiBuilt.
void GWait_PianoGameSnowMonster::onEnabled() {
    PianoToggle::addListener.add(bind(this, &GWait_PianoGameSnowMonster::onChangModelCallback));
    if (bgPath.empty()) return;
    if (PianoToggle* t = pianoToggle.get(); t && node().activeInHierarchy()) t->setState(true);
    if (Node* b = recordButton.get())
        if (Image* image = b->get<Image>(); image && !recordSprite.empty()) image->setSprite(recordSprite[0]);
    if (RecordVideo* rec = _recordVideo.get())
        if (Node* panel = rec->RecordVideoPanel.get()) panel->setActive(true);
    isRecord = true;
    isEndRecord = false;
    timeScale = 1;
    PianoToggleGate::frozen = false;
    buttonTime = 0;
    if (uiBuilt)
        if (QVTPlayer* player = _qvtPlayer.get()) player->PlayGuideAudio();
    if (!PlatformUtil::isEditor() && isRecord && uiBuilt)
        if (RecordVideo* rec = _recordVideo.get()) {
            rec->Init();
            rec->startRecord();
        }
    if (pianoMode() && uiBuilt)
        if (PianoModel* model = _pianoModel.get()) model->startTune();
    Log::i(kTag, "..................................enable", false);
}

// Undoes what a showing has set up. The progress is held partly in static members, which outlive
// the showing, so they must be reset here or the next one would begin in the middle.
void GWait_PianoGameSnowMonster::onDisabled() {
    PianoToggle::addListener.remove(bind(this, &GWait_PianoGameSnowMonster::onChangModelCallback));
    if (RecordVideo* rec = _recordVideo.get()) {
        rec->stopVideoCapture();
        rec->stopVideoProcess();
        rec->VideoClear();
    }
    if (bgPath.empty()) return;
    scoreNum = 0;
    tries = {};
    wrongSinceRight = false;
    // Presses, jumps and the player's frame all test for 0, so nothing goes on while the game is
    // hidden.
    timeScale = 0;
    PianoToggleGate::frozen = true;
    gameModel = GameModel::TestModel;
    CurGameIndex = 0;
    buttonTime = 0;
    nowGameNum = GameInitNum;
    if (QVTPlayer* player = _qvtPlayer.get()) player->noteInfoList.clear();
    if (PianoModel* model = _pianoModel.get()) {
        model->isDoTunering = false;
        model->stopTune();
    }
    AudioManager::Instance()->StopMp3();
    for (buttonAndMelody& key : keyList) {
        lightKey(key.index, false);
        if (Node* m = getIsJump(key)) m->setActive(true);
    }
    setMask(true);
}

// ---- Host control.

void GWait_PianoGameSnowMonster::BranchPlay() {
    // Resumes play. During the guide it does nothing, because the guide's end starts the
    // count-down itself; a count-down already running is not started over.
    QVTPlayer* player = _qvtPlayer.get();
    if (player && player->inYinDaoMusic) return;
    timeScale = 1;
    PianoToggleGate::frozen = false;
    CountDownPanel* c = _countDownPanel.get();
    if (c && !c->isRuning()) {
        c->Reset();
        c->Play(0);
    }
}

// Freezes the game. A guide that is playing is broken off and its flag cleared, so that the next
// BranchPlay is not refused and goes on with the count-down instead of the guide.
void GWait_PianoGameSnowMonster::BranchPause() {
    timeScale = 0;
    PianoToggleGate::frozen = true;
    if (QVTPlayer* player = _qvtPlayer.get(); player && player->inYinDaoMusic) {
        player->inYinDaoMusic = false;
        AudioManager::Instance()->StopMp3();
    }
    if (CountDownPanel* c = _countDownPanel.get(); c && c->isRuning()) c->Stop();
    setMask(true);
}

void GWait_PianoGameSnowMonster::leaveFinishedRun() {
    // Filmed, the melody's end waits on the film's panel for "完成": a child who leaves it has still played it all.
    if (gameModel == GameModel::gameover && !reportedThisRun()) reportMode(4);
}

// Leaves the game and drops the material's melodies. With MusicScoreRenderInfoList empty,
// parseMelodies cannot skip its work when the same material comes back.
void GWait_PianoGameSnowMonster::BranchBack() {
    scoreNum = 0;
    tries = {};
    wrongSinceRight = false;
    CurGameIndex = 0;
    buttonTime = 0;
    nowGameNum = GameInitNum;
    if (QVTPlayer* player = _qvtPlayer.get()) {
        player->MusicScoreRenderInfoList.clear();
        player->noteInfoList.clear();
    }
    qvtpath.clear();
    if (PianoModel* model = _pianoModel.get()) model->stopTune();
    // At gameover or after isEndRecord the capture has been dealt with already, so it is stopped
    // here only for a run broken off midway.
    if (!isEndRecord && gameModel != GameModel::gameover && !PlatformUtil::isEditor())
        if (RecordVideo* rec = _recordVideo.get()) {
            rec->stopVideoCapture();
            rec->stopVideoProcess();
        }
    AudioManager::Instance()->StopMp3();
    gameModel = GameModel::TestModel;
    setMask(true);
}

// ---- A melody.

void GWait_PianoGameSnowMonster::setMask(bool active) { show(keyMask, active); }

// Leads to the start of the melody in one of two ways. A normal start masks the keys and counts
// down to playGame; a replay asked for by the voice button raises isStart at once.
void GWait_PianoGameSnowMonster::StartCountdown() {
    Log::i(kTag, "Start Countdown", false);
    if (!PlayAgainVoice) {
        setMask(true);
        // A start is already waiting for the player's next frame; a count-down now would start the
        // melody a second time.
        if (isStart) {
            show(pianoMask, false);
            return;
        }
        if (CountDownPanel* c = _countDownPanel.get()) {
            c->Reset();
            c->Play(0);
        } else {
            // Without a panel the game begins directly instead of waiting for a callback that
            // cannot come.
            playGame();
        }
        return;
    }
    show(pianoMask, false);
    isStart = true;
}

// Raises isStart, which the player's onFrame answers by starting the clock. In piano mode
// listening begins here too, but tuneCallBack drops the readings until the child's turn.
void GWait_PianoGameSnowMonster::playGame() {
    Log::i(kTag, "Play Game", false);
    show(pianoMask, false);
    isStart = true;
    if (pianoMode())
        if (PianoModel* model = _pianoModel.get()) model->startTune();
}

// The monster is the slot's first child, so the template slots must hold nothing before it. Null
// if the slot is gone or empty.
Node* GWait_PianoGameSnowMonster::getIsJump(buttonAndMelody& key) {
    Node* slot = key.melody.get();
    return slot && slot->childCount() > 0 ? &slot->child(0) : nullptr;
}

// The target is measured from the resting place, not from where the monster is now, so quick
// repeated presses do not carry it higher: a rest at y = -20 always aims at 100.
void GWait_PianoGameSnowMonster::jumpUp(Node* m, buttonAndMelody& key) {
    if (timeScale == 0 || !m) return;
    if (RectTransform* r = RectTransform::of(*m)) tween::anchorPos(*r, key.startPosition + glm::vec2{0, kJumpUp}, kJumpSeconds);
}

// Brings the monster down and puts the key's light out. It takes an index instead of a reference
// because keyList may be rebuilt during the wait; the index is therefore tested again afterwards.
// Callers must set isJump first.
Routine GWait_PianoGameSnowMonster::waitJumpDown(Ref<Node> m, int keyIndex) {
    if (timeScale == 0 || keyIndex < 0 || keyIndex >= static_cast<int>(keyList.size()) ||
        !keyList[static_cast<std::size_t>(keyIndex)].isJump)
        co_return;
    co_await wait::seconds(kLandAfter);
    if (keyIndex >= static_cast<int>(keyList.size())) co_return;
    buttonAndMelody& key = keyList[static_cast<std::size_t>(keyIndex)];
    if (Node* n = m.get())
        if (RectTransform* r = RectTransform::of(*n)) tween::anchorPos(*r, key.startPosition, kLandSeconds);
    key.isJump = false;
    lightKey(keyIndex, false);
}

// An index without a key is ignored, so callers may pass what the melody holds. White is the unlit
// state.
void GWait_PianoGameSnowMonster::lightKey(int index, bool green) {
    if (index < 0 || index >= static_cast<int>(keyList.size())) return;
    if (Node* k = keyList[static_cast<std::size_t>(index)].keyBoradButton.get())
        if (Image* image = k->get<Image>()) image->setColor(green ? kGreen : kWhite);
}

void GWait_PianoGameSnowMonster::setKeyUsable(int index, bool usable) {
    if (index < 0 || index >= static_cast<int>(keyList.size())) return;
    if (Button* b = buttonOf(keyList[static_cast<std::size_t>(index)].keyBoradButton.get())) b->setInteractable(usable);
}

// Ends a lock: keys are usable again, monsters get their normal pictures and the count of wrong
// presses starts from zero. The light of the keys is not touched here.
void GWait_PianoGameSnowMonster::unlockAll() {
    for (buttonAndMelody& key : keyList) {
        setKeyUsable(key.index, true);
        if (Node* m = getIsJump(key))
            if (Image* image = m->get<Image>(); image && key.index < static_cast<int>(monsterSprites.size()))
                image->setSprite(monsterSprites[static_cast<std::size_t>(key.index)]);
    }
    Islock = false;
    blcakIndexNum = 0;
    OnClickNum = 0;
}

// A press always makes the monster jump, judged or not; PlayGameTwo decides whether it counts.
void GWait_PianoGameSnowMonster::onKeyButtonClick(int index) {
    if (timeScale == 0 || index < 0 || index >= static_cast<int>(keyList.size())) return;
    buttonAndMelody& key = keyList[static_cast<std::size_t>(index)];
    if (!key.melody) return;
    key.isJump = true;
    // curMelody below tells onFrame where the star goes when the press is right.
    isJumpButton = Ref<Node>(getIsJump(key));
    curMelody = index;
    jumpUp(getIsJump(key), key);
    startRoutine(waitJumpDown(Ref<Node>(getIsJump(key)), index));
    iswhiteButton = true;
    PlayGameTwo(&key);
}

// The last white key goes along only so that the argument is not null: with iswhiteButton false
// PlayGameTwo judges a wrong key without looking at it. If curMelody names no key, the press
// merely counts towards the lock.
void GWait_PianoGameSnowMonster::onBlackKeyClick() {
    blcakIndexNum = -2;
    Log::i(kTag, "黑键按下", false);
    iswhiteButton = false;
    PlayGameTwo(curMelody >= 0 && curMelody < static_cast<int>(keyList.size()) ? &keyList[static_cast<std::size_t>(curMelody)]
                                                                              : nullptr);
}

// Counts a wrong answer. From kLockAfter on, all keys are made unusable first and then those of
// the front group are lit and freed again, so the child can go on only with a right key.
void GWait_PianoGameSnowMonster::LockButtonTwo() {
    ++OnClickNum;
    Log::i(kTag, "ancuo", false);
    wrongNum = MelodyRules::kLockAfter;
    if (OnClickNum < MelodyRules::kLockAfter) return;
    Islock = true;
    for (buttonAndMelody& key : keyList) setKeyUsable(key.index, false);
    QVTPlayer* player = _qvtPlayer.get();
    if (!player || player->noteInfoList.empty()) return;
    for (int k : player->noteInfoList.front().noteNumbered) {
        lightKey(k, true);
        setKeyUsable(k, true);
    }
}

// Judges a press against the front group, for screen keys and for notes matched by the piano
// listener. It does nothing while paused, outside PlayModel or with an empty queue.
void GWait_PianoGameSnowMonster::PlayGameTwo(buttonAndMelody* key) {
    QVTPlayer* player = _qvtPlayer.get();
    if (timeScale == 0 || !player || player->noteInfoList.empty() || gameModel != GameModel::PlayModel) return;
    if (!key) {
        LockButtonTwo();
        return;
    }
    // In piano mode the call's words may have been heard as notes, so matches are ignored until
    // they have sounded.
    if (pianoMode() && Time::unscaledNow() < deafUntil) return;
    std::vector<int>& group = player->noteInfoList.front().noteNumbered;
    if (!iswhiteButton) {
        // A black key is no note of these melodies: a wrong key.
        judgedAnswer(false, "note " + std::to_string(tries.items + 1));
        AudioManager::Instance()->PlayOneShot(packagedFile(kWrongSound));
        ++tries.wrong;
        wrongSinceRight = true;
        // Counts once for each note of the group, so a group of two brings the lock nearer by 2.
        for (std::size_t i = 0; i < group.size(); ++i) {
            LockButtonTwo();
            Log::i(kTag, "*********", false);
        }
        return;
    }
    const bool screenKeys = !pianoMode();
    for (const MelodyRules::PressStep& step : MelodyRules::judgePress(group, key->index, screenKeys)) {
        if (step.right) {
            lightKey(key->index, true);
            buttonTime = 0;
            Log::i(kTag, "***********************游戏中" + std::to_string(step.entry), false);
            isRight = true;
            // The label must be made before tries.items is raised. After three right notes, a
            // wrong try and the right one that follows are both reported as "note 4".
            judgedAnswer(true, "note " + std::to_string(tries.items + 1));
            ++tries.items;
            // A note found only after wrong keys earns no points.
            if (!wrongSinceRight) {
                ++tries.firstTry;
                // Points and firstTry rise together, so scoreNum stays kPoints times firstTry.
                // Right, wrong, right, right gives 20: the second note was found only after a
                // wrong key.
                scoreNum += kPoints;
            }
            wrongSinceRight = false;
            showScore();
            // Any right note wipes the count of wrong presses, even when the lock was not reached.
            if (Islock || OnClickNum != 0) unlockAll();
        } else {
            judgedAnswer(false, "note " + std::to_string(tries.items + 1));
            AudioManager::Instance()->PlayOneShot(packagedFile(kWrongSound));
            ++tries.wrong;
            wrongSinceRight = true;
            LockButtonTwo();
            Log::i(kTag, "*********", false);
            // The wrong key is taken out of play and its monster shown locked, while the expected
            // key is lit below; unlockAll brings it back at the next right note.
            setKeyUsable(key->index, false);
            if (Node* m = getIsJump(*key))
                if (Image* image = m->get<Image>(); image && key->index < static_cast<int>(lockMonsterSprites.size()))
                    image->setSprite(lockMonsterSprites[static_cast<std::size_t>(key->index)]);
            lightKey(step.expected, true);
        }
    }
    // With screen keys a group may take several presses and is finished once it is empty. In piano
    // mode the listener's onFrame removes the group and calls GameOverTwo.
    if (screenKeys && group.empty()) {
        player->noteInfoList.erase(player->noteInfoList.begin());
        GameOverTwo();
    }
}

// The piano's counterpart of a wrong press. The listener calls it after a tone off the group has
// been held; there is no pressed key to disable, so it counts the try and works towards the lock.
void GWait_PianoGameSnowMonster::heardWrongNote() {
    QVTPlayer* player = _qvtPlayer.get();
    if (timeScale == 0 || !player || player->noteInfoList.empty() || gameModel != GameModel::PlayModel) return;
    if (Time::unscaledNow() < deafUntil) return;
    judgedAnswer(false, "note " + std::to_string(tries.items + 1) + " played");
    AudioManager::Instance()->PlayOneShot(packagedFile(kWrongSound));
    ++tries.wrong;
    wrongSinceRight = true;
    LockButtonTwo();
}

// Called after each finished group, it acts when the queue has run empty: the melody is done. With
// 2 melodies nowGameNum goes 2, 1, 0 and CurGameIndex 0, 1, 2.
void GWait_PianoGameSnowMonster::GameOverTwo() {
    QVTPlayer* player = _qvtPlayer.get();
    if (gameModel == GameModel::PlayModel && player && player->noteInfoList.empty()) {
        --nowGameNum;
        if (nowGameNum >= 0) {
            // Raised before the end sound starts, because OneGameEndCall compares it with the
            // number of melodies to choose between the next one and the end.
            ++CurGameIndex;
            player->playOneGameEndVideo();
            setMask(true);
            player->audioPointEnd = false;
            buttonTime = 0;
        }
    }
    Log::i(kTag, "现在剩余游戏次数" + std::to_string(nowGameNum) + "当前游戏序号：" + std::to_string(CurGameIndex), false);
}

void GWait_PianoGameSnowMonster::showScore() {
    if (Text* t = score.get()) t->setText(std::to_string(scoreNum));
}

// ---- Every frame: the star and the hint.

void GWait_PianoGameSnowMonster::onFrame() {
    Node* s = star.get();
    if (isRight && s) {
        starTime += Time::delta();
        s->setActive(true);
        // Opacity and size grow together: 0.25 s gives 0.5, and 1 is reached at 0.5 s, when the
        // star goes out.
        const float t = std::min(1.0f, starTime * 2);
        if (CanvasGroup* g = s->get<CanvasGroup>()) g->alpha = t;
        s->transform().setLocalScale({t, t, 1});
        const PianoModel* model = _pianoModel.get();
        // With screen keys the star stands over the pressed key, with a piano over the matched
        // one. At -1 it is not moved.
        const int over = !pianoMode() ? curMelody : (model && model->isListener ? jumpStarIndex : -1);
        if (over >= 0 && over < static_cast<int>(keyList.size()))
            if (Node* m = getIsJump(keyList[static_cast<std::size_t>(over)]))
                s->transform().setPosition(m->transform().position() + glm::vec3{0, kStarHeight, 0});
        if (starTime > kStarSeconds) {
            isRight = false;
            starTime = 0;
            s->setActive(false);
        }
    }
    KeyLightTwo();
}

// Times how long the child has hesitated during the turn. Past kHintAfter the keys of the front
// group are lit, again in every frame, so a landing monster cannot leave them dark.
void GWait_PianoGameSnowMonster::KeyLightTwo() {
    QVTPlayer* player = _qvtPlayer.get();
    if (!player || !player->audioPointEnd || player->noteInfoList.empty() || gameModel != GameModel::PlayModel) return;
    buttonTime += Time::delta();
    if (buttonTime <= kHintAfter) {
        // A new count starts with the next hesitation; an old value would put off its first call.
        calledAt = 0;
        return;
    }
    for (int k : player->noteInfoList.front().noteNumbered) lightKey(k, true);
    callToWaitingKey();
}

// With calledAt at 0 the first call comes when buttonTime reaches 10 and the next at 20, as long
// as no right note resets the count.
void GWait_PianoGameSnowMonster::callToWaitingKey() {
    if (buttonTime - calledAt < kCallAfter) return;
    calledAt = buttonTime;
    // A piano heard through the microphone would take the words for notes: the game does not listen while they sound.
    deafUntil = Time::unscaledNow() + kCallSeconds;
    AudioManager::Instance()->PlayOneShot(packagedFile(kCallSound));
}

// ---- The end.

void GWait_PianoGameSnowMonster::gameOverCall() {
    PlayAgainVoice = false;
    gameModel = GameModel::gameover;
    if (isRecord) {
        if (!PlatformUtil::isEditor())
            if (RecordVideo* rec = _recordVideo.get()) rec->stopVideoCapture();
        isEndRecord = true;
        PanelManager::Instance().ShowToast(2, "处理中。。。");
        return;
    }
    showGameEndActive();
}

// The test for gameover makes a late call harmless once a new round has begun. A filmed run opens
// its panel and is reported when that is confirmed or left; an unfilmed one is reported now.
void GWait_PianoGameSnowMonster::showGameEndActive() {
    if (gameModel != GameModel::gameover) return;
    if (isRecord) {
        // The filming is over: its picture, its words, the keys and the play's buttons go with it, and the host's
        // pause.
        playMarks.hideGame(node());
        show(gameEnd, true);
    } else {
        reportMode(4);
        AudioManager::Instance()->PlayUrl(endAudioPath);
    }
    setVideo();
}

void GWait_PianoGameSnowMonster::setVideo() {
    if (!isRecord) return;
    PanelManager::Instance().HideToast();
    RecordVideo* rec = _recordVideo.get();
    MediaPlayer* player = _mediaPlayer.get();
    if (!rec || !player) return;
    const std::string path = rec->getPath();
    // Opened only if the film's file is there; the panel stays usable without it.
    if (!path.empty() && fileExists(path)) player->open(path, true);
    Log::i(kTag, "ios*******************", false);
}

// Builds the result from the tries and the score, so it must run before either is reset. The
// special words are used when there were wrong tries but the answers still count as known.
void GWait_PianoGameSnowMonster::reportMode(int m) {
    GameResult r(ResultChannel::Numbers);
    r.info.mode = m;
    // Every melody is played to its end, a wrong key only locks the keys a while: the card goes by the notes found
    // at the first key, with the points the counter showed.
    const bool named = tries.wrong > 0 && knewAnswers(tries);
    r.verdict = triedVerdict(tries, scoreNum, named ? "都弹对了" + wrongTriesWords(tries.wrong) : "");
    // A run the card calls lost (keys found only by trying) is not recorded as passed.
    r.info.status = r.verdict->won ? 0 : 2;
    report(std::move(r));
}

// Keeps a path from being queued twice when filming is switched off again for the same file.
bool GWait_PianoGameSnowMonster::isQueuedForDeletion(const std::string& path) const {
    return std::find(List_DelVideoPath.begin(), List_DelVideoPath.end(), path) != List_DelVideoPath.end();
}

void GWait_PianoGameSnowMonster::DelUnUsedVideoFile() {
    if (List_DelVideoPath.empty()) return;
    for (const std::string& path : List_DelVideoPath)
        if (RecordVideo* rec = _recordVideo.get()) rec->deleteRecordVideoFile(path);
    List_DelVideoPath.clear();
}

// ---- Buttons.

void GWait_PianoGameSnowMonster::resetForNewRound() {
    playMarks.show();
    SetBaseGameCtrlObj(false);
    scoreNum = 0;
    tries = {};
    wrongSinceRight = false;
    showScore();
    CurGameIndex = 0;
    gameModel = GameModel::TestModel;
    nowGameNum = GameInitNum;
    setMask(true);
    show(result, false);
    show(gameEnd, false);
    if (PianoToggle* t = pianoToggle.get()) t->setState(true);
    if (Node* b = recordButton.get())
        if (Image* image = b->get<Image>(); image && !recordSprite.empty()) image->setSprite(recordSprite[0]);
    isRecord = true;
    isEndRecord = false;
    if (RecordVideo* rec = _recordVideo.get()) {
        rec->recorder.upLoadOk = false;
        rec->recorder.saveOk = false;
    }
    unlockAll();
    beginRun();
}

void GWait_PianoGameSnowMonster::onAgainButtonClick() {
    resetForNewRound();
    if (RecordVideo* rec = _recordVideo.get()) {
        // The old film is deleted before a new recording starts, while getPath is still asked for
        // the finished one.
        rec->deleteRecordVideoFile(rec->getPath());
        rec->Init();
        rec->startRecord();
    }
    // Otherwise still true from the last melody, and onFrame would not start the clock after the
    // count-down.
    if (QVTPlayer* player = _qvtPlayer.get()) player->musicPlayed = false;
    StartCountdown();
    if (QVTPlayer* player = _qvtPlayer.get()) player->setQVTMusicData(0);
    Log::i(kTag, "重新开始*************************", false);
}

void GWait_PianoGameSnowMonster::onStartGgainButtonClick() {
    resetForNewRound();
    if (RecordVideo* rec = _recordVideo.get())
        if (Node* panel = rec->RecordVideoPanel.get()) panel->setActive(true);
    startRoutine(RecordAgain());
    if (QVTPlayer* player = _qvtPlayer.get()) player->setQVTMusicData(0);
}

// The player is paused first because setVideo opened this same file in it. The short wait
// separates the deletion from the new recording.
Routine GWait_PianoGameSnowMonster::RecordAgain() {
    if (MediaPlayer* player = _mediaPlayer.get()) player->pause();
    if (RecordVideo* rec = _recordVideo.get()) rec->deleteRecordVideoFile(rec->getPath());
    co_await wait::seconds(0.2f);
    if (RecordVideo* rec = _recordVideo.get()) rec->startRecord();
}

// Plays the current melody again from its start and unlocks the keys; score and tries are kept.
// StartCountdown raises isStart at once because of PlayAgainVoice, and ChangeStopCurMidi then
// clears the queue and musicPlayed, so the next frame starts the clock.
void GWait_PianoGameSnowMonster::onVoiceButtonClick() {
    if (timeScale == 0) return;
    unlockAll();
    buttonTime = 0;
    PlayAgainVoice = true;
    QVTPlayer* player = _qvtPlayer.get();
    if (player) player->audioPointEnd = false;
    StartCountdown();
    if (player) player->ChangeStopCurMidi();
}

// Switches filming on or off during play. The buttons for saving and sharing follow the switch
// everywhere, but the recorder itself is left alone in the editor on Windows.
void GWait_PianoGameSnowMonster::onRecordButtonClick() {
    isRecord = !isRecord;
    hasDelList = true;
    RecordVideo* rec = _recordVideo.get();
    const bool editorOnWindows = PlatformUtil::isEditor() && PlatformUtil::isWin();
    Image* picture = recordButton ? recordButton->get<Image>() : nullptr;
    if (isRecord) {
        if (picture && !recordSprite.empty()) picture->setSprite(recordSprite[0]);
        if (!editorOnWindows && rec) {
            if (Node* panel = rec->RecordVideoPanel.get()) panel->setActive(true);
            rec->startRecord();
            isEndRecord = false;
        }
        show(save, true);
        show(share, true);
        show(RecordVideoText, true);
        return;
    }
    if (picture && recordSprite.size() > 1) picture->setSprite(recordSprite[1]);
    if (!editorOnWindows && rec) {
        rec->stopVideoCapture();
        const std::string path = rec->getPath();
        if (PlatformUtil::isAndroid()) rec->deleteRecordVideoFile(path);
        isEndRecord = true;
        // Queued for DelUnUsedVideoFile; an empty path or one already waiting is left out.
        if (!path.empty() && !isQueuedForDeletion(path)) List_DelVideoPath.push_back(path);
        if (Node* panel = rec->RecordVideoPanel.get()) panel->setActive(false);
    }
    show(save, false);
    show(share, false);
    show(RecordVideoText, false);
}

// A switch between piano and keys starts the whole game over at the first melody. The player
// handles the same event with ChangeStopCurMidi. The mask over the piano stays until the tip has
// been spoken, and the count-down follows it.
void GWait_PianoGameSnowMonster::onChangModelCallback() {
    show(pianoMask, true);
    if (PianoModel* model = _pianoModel.get()) {
        model->isListener = false;
        model->isDoTunering = false;
    }
    scoreNum = 0;
    tries = {};
    wrongSinceRight = false;
    showScore();
    gameModel = GameModel::TestModel;
    CurGameIndex = 0;
    buttonTime = 0;
    Islock = false;
    nowGameNum = GameInitNum;
    // Both this and PlayAgainVoice must be false, or the StartCountdown after the tip would skip
    // the count-down.
    isStart = false;
    PlayAgainVoice = false;
    OnClickNum = 0;
    QVTPlayer* player = _qvtPlayer.get();
    if (player) player->audioPointEnd = false;
    for (buttonAndMelody& key : keyList) lightKey(key.index, false);
    unlockAll();
    if (player) player->setQVTMusicData(0);
    if (pianoMode()) {
        playTip("pianoTip");
        if (PianoModel* model = _pianoModel.get()) model->startTune();
    } else {
        playTip("keyboardTip");
        if (PianoModel* model = _pianoModel.get()) model->stopTune();
    }
}

// The lambda captures nothing: game and name are passed by value and live in the coroutine's own
// frame. Captures would be lost with the temporary lambda at the first wait. The game may be gone
// a frame later, hence the test of self.
void GWait_PianoGameSnowMonster::playTip(const std::string& name) {
    // The melody player stops every sound on the same change: the tip starts a frame later.
    startRoutine([](Ref<GWait_PianoGameSnowMonster> self, std::string tip) -> Routine {
        co_await wait::frame();
        if (self) self->playTipNow(tip);
    }(Ref<GWait_PianoGameSnowMonster>(this), name));
}

// The end of the tip uncovers the piano and starts the count-down, so the melody does not begin
// while the tip is speaking.
void GWait_PianoGameSnowMonster::playTipNow(const std::string& name) {
    AudioManager::Instance()->PlayMp3(packagedFile(std::string(kTipFolder) + name + ".mp3"), {}, bind(this, [this] {
                                          show(pianoMask, false);
                                          StartCountdown();
                                      }),
                                      1);
}

} // namespace pellomar
