/*
 * Runs a game in which a bubble brings out each note of a score, the note slides towards a fire,
 * and a right answer pulls it to a monster. InitData builds the staff and notes; a guide sound and
 * a count-down lead to EndCountDown01, which opens listening and sets gameStart. From then on
 * onFrame drives MoveBeat, which works on the front of beatInfoList. Answers arrive between frames
 * as curKeyDownPitch or currentFre, and GetPitchToFre acts on them. Eating or burning a note
 * removes the front entry, and an empty list leads to GameOver. Sound callbacks holding an older
 * runSerial_ do nothing.
 */
#include "games/pitch/study_pitch_game.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "core/tools/device_services.h"
#include "engines/audio/audio_process.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/pictures/key_groups.h"
#include "game_kit/piano/keyboard_manager.h"
#include "game_kit/piano/piano_toggle.h"
#include "game_kit/rules/bell_notes.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/scene/engine.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
using namespace studypitch;

constexpr const char* kDemoScore = "qvt/demo.qvt";
constexpr const char* kTipFolder = "mp3/Game/PictureGame/";
// The distances between things, in the game's own units (its template's layout).
constexpr float kMet = 10, kApart = 20, kEatY = 30, kAtBoat = 100, kAtFlare = 120, kHintDistance = 300;
// The speeds the data's numbers stand for, in units a second: the monster's walk, a right note's pull and a bubble.
constexpr float kWalk = 120, kPull = 15, kBubble = 6, kUnitsPerStep = 100;
// The slide along the staff in units a second: the usual pace, and the rush to the fire after a
// wrong answer.
constexpr float kNoteSpeed = 120, kRushSpeed = 800;
// The slide ends 40 units past the fire, or at x 200 when there is no fire to measure from.
constexpr float kNoteStopX = 200, kNoteStopPast = 40;
constexpr float kShowAt = 0.8f;
constexpr float kOverWait = 1.2f, kRetryWait = 0.8f, kBurnSeconds = 0.5f, kFlareSeconds = 0.3f;
constexpr float kFlareHeight = 200;
constexpr float kScoreFlySeconds = 1.5f;
// Readings at or below this frequency count as silence.
constexpr float kFloorFrequency = 20;
// A staff line is a 4-pixel sprite scaled to its length.
constexpr float kLinePixels = 4.0f / 100;

// The fallback covers both a missing entry and one with empty text; an entry holding 0 is kept as
// 0.
int toInt(const JsonNode& n, int fallback) { return n.exists() && !n.asString().empty() ? n.asInt() : fallback; }

// Works through the node's CanvasGroup; a node without one keeps its look.
float setAlpha(Node* n, float a) {
    if (!n) return a;
    if (CanvasGroup* g = n->get<CanvasGroup>()) g->alpha = a;
    return a;
}
} // namespace

// Each string is the name a member is registered under, separate from the member's own name, so
// spellings such as frie and keyBoradMask belong to the registered names and should not be tidied
// on one side alone.
void GRhythm_StudyPitchGame::describe(Type<GRhythm_StudyPitchGame>& type) {
    type.field("mnPractice", &GRhythm_StudyPitchGame::mnPractice)
        .field("keyboardManager", &GRhythm_StudyPitchGame::keyboardManager)
        .field("PianoToggle", &GRhythm_StudyPitchGame::PianoToggle)
        .field("keyBoradMask", &GRhythm_StudyPitchGame::keyBoradMask)
        .field("ClockParent", &GRhythm_StudyPitchGame::ClockParent)
        .field("monster", &GRhythm_StudyPitchGame::monster)
        .field("monsterStartPosition", &GRhythm_StudyPitchGame::monsterStartPosition)
        .field("frie", &GRhythm_StudyPitchGame::frie)
        .field("fire", &GRhythm_StudyPitchGame::fire)
        .field("chuan", &GRhythm_StudyPitchGame::chuan)
        .field("jiang", &GRhythm_StudyPitchGame::jiang)
        .field("qiPaoPoint", &GRhythm_StudyPitchGame::qiPaoPoint)
        .field("mask", &GRhythm_StudyPitchGame::mask)
        .field("qipaoSprite", &GRhythm_StudyPitchGame::qipaoSprite)
        .field("scoreSprite", &GRhythm_StudyPitchGame::scoreSprite)
        .field("firePitch", &GRhythm_StudyPitchGame::firePitch)
        .field("monsterIdle", &GRhythm_StudyPitchGame::monsterIdle)
        .field("monsterEat", &GRhythm_StudyPitchGame::monsterEat)
        .field("score", &GRhythm_StudyPitchGame::score)
        .field("endScore", &GRhythm_StudyPitchGame::endScore)
        .field("gameEndText", &GRhythm_StudyPitchGame::gameEndText)
        .field("gameOverBg", &GRhythm_StudyPitchGame::gameOverBg)
        .field("starImages", &GRhythm_StudyPitchGame::starImages)
        .field("endStarSprites", &GRhythm_StudyPitchGame::endStarSprites)
        .field("nextButton", &GRhythm_StudyPitchGame::nextButton)
        .field("againButton", &GRhythm_StudyPitchGame::againButton)
        .field("restart", &GRhythm_StudyPitchGame::restart)
        .field("hiddenButton", &GRhythm_StudyPitchGame::hiddenButton)
        .field("clip", &GRhythm_StudyPitchGame::clip)
        .method("OnAgainButton", &GRhythm_StudyPitchGame::OnAgainButton)
        .method("OnNextButton", &GRhythm_StudyPitchGame::OnNextButton)
        .method("OnRestartButton", &GRhythm_StudyPitchGame::OnRestartButton)
        .method("OnHiddenButton", &GRhythm_StudyPitchGame::OnHiddenButton);
}

// ---- Life of the object ----------------------------------------------------------------------------------------

void GRhythm_StudyPitchGame::onCreated() {
    LittleGameBase::onCreated();
    // The recogniser's callback is static and finds the game through this.
    instance.reset(this);
    // playSoundOnce plays its short sounds on this source.
    if (!node().get<AudioSource>()) node().add<AudioSource>();
    CountDownPanel::Parameter p;
    p._allTime = 3;
    p.countDownType = 1;
    p._endCallBack = bind(this, &GRhythm_StudyPitchGame::EndCountDown01);
    countDown.reset(CountDownPanel::Create(node(), std::move(p)));
}

// Only the piano game listens to the switch between microphone and on-screen keys, so gameType
// decides here whether changeMode is hooked up.
void GRhythm_StudyPitchGame::onEnabled() {
    isPause = false;
    if (gameType == GameType::game_Piano)
        PianoToggleNew::addListener.add(bind(this, &GRhythm_StudyPitchGame::changeMode));
}

void GRhythm_StudyPitchGame::onDisabled() {
    // Taken off before SetState below, so that putting the switch back to the piano does not run
    // changeMode on a game that is being put away.
    PianoToggleNew::addListener.remove(bind(this, &GRhythm_StudyPitchGame::changeMode));
    if (gameType == GameType::game_Piano) {
        gameIndex = 0;
        isPlayCutModeAudio = false;
        if (PianoToggle) PianoToggle->SetState(PianoOrKey::isPiano);
        AudioManager::Instance()->StopMp3();
    }
    // Ends both kinds of listening: the pitch subscription, and the recogniser if this game turned
    // it on.
    stopTune();
    // Put away, the game keeps no notes: new ones are made when it is handed its data again.
    ResetGame(false);
}

void GRhythm_StudyPitchGame::onFirstFrame() {
    LittleGameBase::onFirstFrame();
    // InitData asks for the same thing; InitMidi returns early when the toolbox is already held,
    // so the order of the two does not matter.
    if (gameType == GameType::game_Clock) InitMidi();
}

void GRhythm_StudyPitchGame::onDestroyed() {
    stopTune();
    toolbox.release();
    LittleGameBase::onDestroyed();
    // Cleared only if it still points here, since another game created in the meantime will have
    // put itself there.
    if (instance.get() == this) instance.reset();
}

// ---- Data and set-up -----------------------------------------------------------------------------------------

void GRhythm_StudyPitchGame::InitData(const JsonNode& data) {
    // A guide, tip or fail sound still playing for the former run captured the old number, and its
    // end then starts nothing.
    ++runSerial_;
    jsonText_ = data.dump();
    // The first entry and its first material are the ones used. The keys are matched letter for
    // letter, so jiehsuAudio has to stay as the data spells it.
    const JsonNode& entry = data["game_data"][0];
    const JsonNode& material = entry["material_data"][0];
    clearTimes = entry["clear_times"].asInt();
    passRate = entry["passRate"].asInt();
    qvtUrlPath = material["qvt"].asString();
    bgMusicPath = material["bgMusic"].asString();
    startAudioPath = material["yindaoAudio"].asString();
    successAudioPath = material["successAudio"].asString();
    failAudioPath = material["failAudio"].asString();
    endAudioPath = material["jiehsuAudio"].asString();
    guochengAudio = material["guochengAudio"].asString();
    pianoOrKey = material["pianoOrKey"].asInt();
    keyboardStartIndex = 16;
    keyboardShowCount = 14;
    // The keyboard window is taken from the data only when both values are there. A start of 20
    // with no count is ignored, and the defaults 16 and 14 stay, which show keys 16 to 29.
    if (material["keyboardStartIndex"].exists() && material["keyboardShowCount"].exists() &&
        !material["keyboardStartIndex"].asString().empty() && !material["keyboardShowCount"].asString().empty()) {
        keyboardStartIndex = toInt(material["keyboardStartIndex"], 16);
        keyboardShowCount = toInt(material["keyboardShowCount"], 14);
    }
    // Only the value 1 means bells; anything else gives the piano game.
    gameType = material["gameType"].asInt() == 1 ? GameType::game_Clock : GameType::game_Piano;
    localqvtPath = qvtUrlPath.empty() ? std::string() : lessonPath(qvtUrlPath);
    loaclBgMusic = bgMusicPath.empty() ? std::string() : mediaSource(bgMusicPath);
    // A new hand-over is a new run: no earlier failures count.
    gameIndex = 0;
    countDownDone_ = false;
    if (countDown) countDown->Reset();
    if (gameOverBg) gameOverBg->setActive(false);
    gameStart = false;
    // Needs gameType, the paths and the keyboard window set above: InitUI opens the score, resets
    // the game with those values and starts the guide sound.
    InitUI();
    // ResetGame has already made a set of notes inside InitUI. CreatBeatNode destroys the old set
    // first, so this leaves one set and not two.
    CreatBeatNode();
    Node* keyboardArea = keyboardManager ? keyboardManager->node().parent() : nullptr;
    if (gameType == GameType::game_Clock) {
        if (keyboardManager) keyboardManager->node().setActive(false);
        if (ClockParent) ClockParent->setActive(true);
        if (PianoToggle) PianoToggle->node().setActive(false);
        if (keyBoradMask) keyBoradMask->setActive(false);
        // The bell game has no piano switch, and a listener left from an earlier piano game would
        // reset this one.
        PianoToggleNew::addListener.remove(bind(this, &GRhythm_StudyPitchGame::changeMode));
        InitMidi();
        GetClocks();
        SetClockEffectStateByPitch(0);
    } else {
        if (keyboardArea) keyboardArea->setActive(true);
        if (keyboardManager) keyboardManager->node().setActive(true);
        if (ClockParent) ClockParent->setActive(false);
        if (PianoToggle) PianoToggle->node().setActive(true);
        // While this is false changeMode returns at once, so setting the switch to its starting
        // side plays no tip and causes no reset. It goes on again below, for the child's own
        // changes.
        isPlayCutModeAudio = false;
        if (pianoOrKey == 1) {
            if (PianoToggle) PianoToggle->SetState(PianoOrKey::isKeyBorad);
            if (keyBoradMask) keyBoradMask->setActive(false);
        } else {
            if (PianoToggle) PianoToggle->SetState(PianoOrKey::isPiano);
            if (keyBoradMask) keyBoradMask->setActive(true);
        }
        isPlayCutModeAudio = true;
        InitKeyboard(keyboardStartIndex, keyboardShowCount);
        startRoutine(later(0.6f, bind(this, [this] {
            if (!keyboardManager) return;
            // The middle C's key says so.
            for (Node* group : {keyboardManager->node().find("KeyScroll/KeyContent/PianoCom/whiteKeyGroup")})
                if (group)
                    for (const auto& key : group->children())
                        if (key->name().rfind("40-", 0) == 0 && key->childCount() > 0) {
                            // The search takes a name that begins with 40-, so 140-x would not
                            // match. The key's first child is the tag, and the tag's first child
                            // carries the text.
                            Node& tag = *key->children().front();
                            tag.setActive(true);
                            if (Image* img = tag.get<Image>()) img->setColor(palette::clear);
                            if (tag.childCount() > 0)
                                if (Text* t = tag.children().front()->get<Text>()) t->setText("中央C");
                        }
        })));
        // Presses are noted in the microphone mode as well, but GetPitchToFre compares them only
        // while the switch stands on the keys.
        if (keyboardManager) keyboardManager->onKeyDownToPitch = bind(this, &GRhythm_StudyPitchGame::KeyDownPitch);
    }
    if (nextButton) ClickListener::Get(*nextButton).onClickAction = bind(this, &GRhythm_StudyPitchGame::OnNextButton);
    if (againButton) ClickListener::Get(*againButton).onClickAction = bind(this, &GRhythm_StudyPitchGame::OnAgainButton);
    if (hiddenButton)
        ClickListener::Get(*hiddenButton).onClickAction = bind(this, &GRhythm_StudyPitchGame::OnHiddenButton);
}

// Opens the score and quiets the practice view around it: no scrolling, lyrics, cursor or audio
// process of its own, since the game moves the notes and listens itself. Without a practice or its
// layer the staff part is skipped and the rest still runs.
void GRhythm_StudyPitchGame::InitUI() {
    MusicalNotationGamePractice* practice = mnPractice.get();
    MusicalNotationGameLayer* layer = practice ? practice->mnLayer.get() : nullptr;
    if (practice && layer) {
        practice->initUI(42, 24, 180, 0, false, 200, false, true, false);
        std::string path = localqvtPath;
        // A score that is not on the device is logged and replaced by the packaged demo; an empty
        // path goes to the demo without a log line.
        if (path.empty() || !fileExists(path)) {
            if (!path.empty()) logError("乐谱不存在，用示例乐谱：" + path);
            path = packagedFile(kDemoScore);
        }
        practice->initData(path);
        layer->setEnableScroll(false);
        practice->stopAudioProcess();
        layer->hiddenLyricsNode(true);
        if (Node* cursor = layer->GetCursorNode()) cursor->setActive(false);
        practice->Pause();
        SetLine(*layer);
    }
    AudioManager::Instance()->StopMp3();
    ResetGame();
    if (layer)
        for (Node* measures : {layer->GetMeasureNode1(), layer->render().trackRenderArr.count() > 1 ? layer->GetMeasureNode2()
                                                                                                  : nullptr})
            if (measures && measures->childCount() > 0)
                if (Node* image = measures->children().front()->find("imageNode")) image->setActive(false);
    // Comes after ResetGame, because with no guide sound it starts the count-down at once, and
    // that has to happen on a game already reset.
    PlayAudio();
    if (keyBoradMask) keyBoradMask->setActive(gameType == GameType::game_Piano);
}

// Each line keeps its left end and is stretched to the new right end. With left at 0 and right at
// 1000 the scale becomes 1000 / 0.04 = 25000 and the centre 500. As the left end is worked out
// from the present scale and position, a second call gives the same line.
void GRhythm_StudyPitchGame::SetLine(MusicalNotationGameLayer& layer) {
    // The staff's lines reach across the card, 50 units short of its right edge: the notes come in there.
    const RectTransform* view = RectTransform::of(layer.node());
    for (Node* strings : {layer.GetstringContentNode1(), layer.GetstringContentNode2()}) {
        if (!strings || !view) continue;
        const auto corners = view->worldCorners();
        const float right = strings->transform().inverseTransformPoint(corners[3]).x - 50;
        for (const auto& line : strings->children()) {
            if (line->name() != "staffLine") continue;
            Transform& t = line->transform();
            glm::vec3 s = t.localScale(), p = t.localPosition();
            const float left = p.x - s.x * kLinePixels / 2;
            // A line starting at or beyond the new end would get a zero or negative scale, so it
            // is left as it is.
            if (right <= left) continue;
            s.x = (right - left) / kLinePixels;
            p.x = left + (right - left) / 2;
            t.setLocalScale(s);
            t.setLocalPosition(p);
        }
    }
}

// Makes the run's notes in playing order: the first track's, then the second's, hidden until their
// bubbles arrive. Beats without a pitch are left out, and a chord is asked for by its first pitch
// alone. Without a layer or a track the list stays empty.
void GRhythm_StudyPitchGame::CreatBeatNode() {
    for (BeatInfo& info : beatInfoList)
        if (Node* n = info.beatNode.get()) destroyNow(*n);
    // The entries go with their nodes; the loop below adds to an empty list, so names start again
    // at note-0.
    beatInfoList.clear();
    MusicalNotationGameLayer* layer = mnPractice ? mnPractice->mnLayer.get() : nullptr;
    if (!layer) return;
    const MusicScoreRender& render = layer->render();
    if (render.trackRenderArr.count() == 0) return;
    beatLength = render.trackRenderArr[0].beatRenderArr.count();
    beatLength1 = render.trackRenderArr.count() >= 2 ? render.trackRenderArr[1].beatRenderArr.count() : 0;
    for (int part = 0; part < 2; ++part)
        if (Node* content = layer->GetbeatContentNode(part))
            for (const auto& child : content->children()) child->setActive(false);
    // Notes wait at the right end of the staff, at 0.8 of the screen's width, until their bubble brings them.
    // The game's own units are centred on the screen.
    const float startX = (RectTransform::of(node()) ? RectTransform::of(node())->rect().width : 1334) * (kShowAt - 0.5f);
    // With a width of 1334 startX is 1334 * (0.8 - 0.5), about 400 units right of the centre. At
    // most two tracks are read, whatever the score holds.
    for (int track = 0; track < std::min(2, render.trackRenderArr.count()); ++track) {
        const TrackRender& t = render.trackRenderArr[track];
        Node* content = layer->GetbeatContentNode(track);
        if (!content) continue;
        for (int i = 0; i < t.beatRenderArr.count(); ++i) {
            const BeatRender& beat = t.beatRenderArr[i];
            if (beat.pitchArr.count() == 0) continue;
            Node* n = layer->createBeatNode(i, track);
            // A beat the layer cannot draw gets no entry, so the run does not wait for it.
            if (!n) continue;
            n->setParent(content, false);
            // Along the staff only: the note keeps the height it was drawn at.
            const float x = content->transform().inverseTransformPoint(node().transform().transformPoint({startX, 0, 0})).x;
            if (RectTransform* rt = RectTransform::of(*n)) rt->setAnchoredPosition({x, rt->anchoredPosition().y});
            else n->transform().setLocalPosition({x, n->transform().localPosition().y, n->transform().localPosition().z});
            // The note a bubble brings, by its place in the run.
            n->setName("note-" + std::to_string(beatInfoList.size()));
            n->transform().setLocalScale(glm::vec3(1));
            n->setActive(false);
            beatInfoList.push_back({Ref<Node>(n), beat.pitchArr[0], kNoteSpeed, beat});
        }
    }
    // The staff view's own picture is turned off; the notes drawn on it stay.
    layer->SetScrollViewNodeState(false);
}

void GRhythm_StudyPitchGame::InitKeyboard(int start, int count) {
    if (keyboardManager) keyboardManager->InitKeyboard(start, count);
}

void GRhythm_StudyPitchGame::InitMidi() {
    // The lease is taken once; a second pass would add another bell track.
    if (toolbox.held()) return;
    toolbox = MidiToolboxLease::acquire();
    // The bells have a track of their own.
    CurrentClockTrackIndex = MidiToolbox::midiToolbox_getTrackCount();
    // The count read just before is the new track's index: with two tracks there, counted from 0,
    // the bells get track 2.
    MidiToolbox::addTrack(1, 1);
}

void GRhythm_StudyPitchGame::GetClocks() {
    // The bells are gathered once and kept for later runs, so no bell is listed twice.
    if (!list_Clock.empty() || !ClockParent) return;
    for (const auto& bell : ClockParent->children()) {
        int number = 0;
        try {
            // A bell's number is its node name: "3" gives 3, and a name that does not start with a
            // number throws and becomes 0.
            number = std::stoi(bell->name());
        } catch (const std::exception&) {
            number = 0;
        }
        const int pitch = bells::degreePitch(number);
        // The bell's first child is its glow, filed under the pitch that
        // SetClockEffectStateByPitch is later asked for.
        if (bell->childCount() > 0) dic_ClockEffect[pitch] = Ref<Node>(bell->children().front().get());
        list_Clock.push_back(Ref<Node>(bell.get()));
        ClickListener::Get(*bell).onClick = bind(this, &GRhythm_StudyPitchGame::onClockClick);
    }
}

int GRhythm_StudyPitchGame::GetPitchByClockIndex(int bell) { return bells::degreePitch(bell); }

void GRhythm_StudyPitchGame::onClockClick(Node& bell) {
    int number = 0;
    try {
        number = std::stoi(bell.name());
    } catch (const std::exception&) {
        number = 0;
    }
    PlayMidiToolBoxNode(number);
}

// A tap is both an answer and a sound. In a pause the bell still rings, but the tap is not noted
// as an answer.
void GRhythm_StudyPitchGame::PlayMidiToolBoxNode(int bell) {
    const int pitch = GetPitchByClockIndex(bell);
    if (!isPause) takeKey(pitch);
    if (MidiToolbox::isCreated())
        MidiToolbox::midiToolbox_playNode(Array<int>({pitch}), Array<int>({127}), CurrentClockTrackIndex, 0);
}

void GRhythm_StudyPitchGame::SetClockEffectStateByPitch(int pitch) {
    // One pass lights the wanted bell and darkens the others. 0 stands for none, so it darkens all
    // of them, even a bell filed under 0.
    for (auto& [p, effect] : dic_ClockEffect)
        if (Node* n = effect.get()) n->setActive(p == pitch && pitch != 0);
}

// ---- The start, pause and again -----------------------------------------------------------------------------

void GRhythm_StudyPitchGame::PlayAudio() {
    const int serial = runSerial_;
    Callback<void()> go = bind(this, [this, serial] {
        if (serial != runSerial_) return;
        startCountDown();
    });
    // Calls the same callback directly, so the count-down begins within this call.
    if (startAudioPath.empty()) {
        go();
        return;
    }
    // A guide that cannot be had starts the game all the same.
    MaterialMedia::sound(mediaSource(startAudioPath), bind(this, [this, go](std::shared_ptr<AudioClip> c) {
                             if (!c) {
                                 go();
                                 return;
                             }
                             // Play is handed a bare pointer, so the member keeps the clip alive
                             // while it sounds.
                             guide_ = c;
                             AudioManager::Instance()->Play(c.get(), go);
                         }));
}

void GRhythm_StudyPitchGame::startCountDown() {
    countDownDone_ = false;
    if (countDown) {
        // The end callback is set again at every start, so that each count-down ends in
        // EndCountDown01.
        countDown->SetOnEndCallback(bind(this, &GRhythm_StudyPitchGame::EndCountDown01));
        countDown->Play(0);
    }
}

// Opens the run. Until gameStart is set here onFrame moves nothing, so bubble, notes and monster
// wait for the count-down.
void GRhythm_StudyPitchGame::EndCountDown01() {
    countDownDone_ = true;
    PlayBgMusic(true);
    if (gameType == GameType::game_Clock) startTune2();
    else StartAudioTune();
    // A key or bell pressed during the count-down must not answer the first note.
    curKeyDownPitch = 0;
    if (mask) mask->setActive(false);
    gameStart = true;
}

void GRhythm_StudyPitchGame::PlayBgMusic(bool repeat) {
    if (loaclBgMusic.empty()) return;
    MaterialMedia::sound(loaclBgMusic, bind(this, [this, repeat](std::shared_ptr<AudioClip> c) {
                             if (!c) return;
                             bgMusic_ = c;
                             // With `repeat`, the end of the clip calls this method again, for as
                             // long as the run is on and not paused; without it the clip plays
                             // through once.
                             Callback<void()> again = repeat ? bind(this, [this] {
                                 if (gameStart && !isPause) PlayBgMusic(true);
                             })
                                                             : Callback<void()>{};
                             AudioManager::Instance()->Play(c.get(), again);
                         }));
}

void GRhythm_StudyPitchGame::BranchPlay() {
    log("BranchPlay");
    PlayGame();
}

void GRhythm_StudyPitchGame::BranchPause() {
    log("BranchPause");
    PauseGame();
}

void GRhythm_StudyPitchGame::BranchBack() {
    log("BranchBack");
    stopTune();
    ResetGame();
}

// Stops the movers by setting their speeds to 0. Only the front note needs this, as the notes
// behind it do not move yet. PlayGame puts the speeds back.
void GRhythm_StudyPitchGame::PauseGame() {
    monsterSpeed = moveToMonsterSpeed = qiPaoSpeed = 0;
    if (!beatInfoList.empty()) beatInfoList.front().moveSpeed = 0;
    isPause = true;
    AudioManager::Instance()->StopMp3();
    if (countDown && !countDownDone_) countDown->Stop();
    // Remembers that the count-down was cut short, so that PlayGame starts it over and does not go
    // on to a run that never began.
    countDownIsNeedPlay = !countDownDone_ && countDown;
}

void GRhythm_StudyPitchGame::PlayGame() {
    log(std::string("isPause:") + (isPause ? "True" : "False"));
    monsterSpeed = kWalk;
    moveToMonsterSpeed = kPull;
    qiPaoSpeed = kBubble;
    if (!beatInfoList.empty()) {
        BeatInfo& due = beatInfoList.front();
        // A note already missed goes on at its rush of 800, not at 120, so a pause cannot win back
        // time after a wrong answer.
        due.moveSpeed = due.missed ? kRushSpeed : kNoteSpeed;
    }
    if (countDownIsNeedPlay) {
        countDownIsNeedPlay = false;
        startCountDown();
    } else if (isPause && gameStart) {
        PlayBgMusic(false);
    }
    // Set last, because the branch above reads it to tell a return from a pause from a first
    // start.
    isPause = false;
}

// Runs when the piano switch changes side. The run starts over: listening closes, the tip for the
// new side plays, the game is reset, and the count-down begins when the tip ends.
void GRhythm_StudyPitchGame::changeMode() {
    if (!isPlayCutModeAudio) return;
    const bool piano = PianoToggleNew::PianoOrKey == PianoOrKey::isPiano;
    if (keyBoradMask) keyBoradMask->setActive(piano);
    const std::string tip = piano ? "pianoTip" : "keyboardTip";
    stopTune();
    // Makes the guide or an earlier tip stale, so that two quick changes of the switch lead to one
    // count-down, that of the last tip.
    ++runSerial_;
    const int serial = runSerial_;
    AudioManager::Instance()->PlayMp3(packagedFile(kTipFolder + tip + ".mp3"), {}, bind(this, [this, serial] {
                                          if (serial == runSerial_) startCountDown();
                                      }),
                                      1);
    ResetGame();
}

// Brings the stage back to the state before a count-down. With `rebuild` the notes are made anew
// from the score; without it they are only destroyed, for a game being put away. It starts neither
// the count-down nor listening: the callers do that.
void GRhythm_StudyPitchGame::ResetGame(bool rebuild) {
    // Undoes the hiding that showGameOver does for its card.
    hostMarks_.show();
    if (Node* b = qipao_.get()) destroyNow(*b);
    if (Node* s = scoreFly_.get()) destroyNow(*s);
    qipao_.reset();
    scoreFly_.reset();
    if (endStarSprites.size() > 1)
        for (const Ref<Node>& star : starImages)
            if (Image* img = star ? star->get<Image>() : nullptr) img->setSprite(endStarSprites[1]);
    // First and last key, both included: start 16 and count 14 give 16 to 29.
    keyWindow = {keyboardStartIndex, keyboardStartIndex + keyboardShowCount - 1};
    // The run may be reset in the wait between its last note and the end card; left running, the
    // routine would bring the card up over the new run.
    if (overRoutine_.valid()) stopRoutine(overRoutine_);
    gameOverRunning_ = false;
    if (rebuild) {
        CreatBeatNode();
    } else {
        for (BeatInfo& info : beatInfoList)
            if (Node* n = info.beatNode.get()) destroyNow(*n);
        beatInfoList.clear();
    }
    LittleGameBase::SetBaseGameCtrlObj(true);
    if (mask) mask->setActive(true);
    if (monster && monsterStartPosition) place(*monster, at(*monsterStartPosition));
    scoreNum = 0;
    curKeyDownPitch = 0;
    monsterSpeed = kWalk;
    currentFre = 0;
    if (score) score->setText("0");
    if (gameType == GameType::game_Piano) {
        if (keyboardManager) keyboardManager->ResetKeyboeardStatus();
    } else {
        SetClockEffectStateByPitch(0);
    }
    isPitchError = startErrorAudio = isRight = beatStartMove = isGameOver = isMonsterMove = isBeatDestory = false;
    gameStart = isCreateQipao = false;
    iskeyLight = false;
    // The filter, the ringing note and the hold time all remember sound from before, and would
    // otherwise judge the first note of the new run by it.
    filter.clear();
    ringingFre_ = 0;
    dueTone_.reset();
    setMonsterEat(false);
}

// Starts another try of the same score. gameIndex is left alone here, so an automatic retry goes
// on counting failures, while the buttons set it to 0 first.
void GRhythm_StudyPitchGame::OnceAgain() {
    ResetGame();
    AudioManager::Instance()->StopMp3();
    const bool keys = gameType == GameType::game_Piano && PianoToggleNew::PianoOrKey == PianoOrKey::isKeyBorad;
    // Only the piano game standing on the on-screen keys takes the other branch; bells and the
    // microphone count down directly.
    if (!keys) {
        startCountDown();
        isStartTune = true;
    } else {
        // Back to the piano: the switch's own change plays its tip, resets and counts down again.
        if (PianoToggle) PianoToggle->SetState(PianoOrKey::isPiano);
        isStartTune = false;
    }
    if (keyBoradMask) keyBoradMask->setActive(gameType == GameType::game_Piano &&
                                              PianoToggleNew::PianoOrKey == PianoOrKey::isPiano);
    if (gameOverBg) gameOverBg->setActive(false);
}

void GRhythm_StudyPitchGame::OnAgainButton() {
    gameIndex = 0;
    OnceAgain();
}

void GRhythm_StudyPitchGame::OnNextButton() {
    gameIndex = 0;
    // The host's card takes over: the game's own panel goes, so the two are never shown one over the other.
    if (gameOverBg) gameOverBg->setActive(false);
    reportDone();
}

void GRhythm_StudyPitchGame::leaveFinishedRun() {
    // The end card with its way on shows only once the run is over, won or past its tries.
    const bool endCardWaits = isGameOver && nextButton && nextButton->activeSelf() && gameOverBg && gameOverBg->activeSelf();
    // A child who leaves by another way than the next button still has the finished run reported,
    // and the second test keeps it from being reported twice.
    if (endCardWaits && !reportedThisRun()) reportDone();
}

void GRhythm_StudyPitchGame::reportDone() {
    // The game is done: the host hears mode 6, with no score (the share and the stars were shown). A run let through
    // after its tries without passing is not recorded as passed.
    GameResult result(ResultChannel::Numbers);
    result.info.status = lastWon_ ? 0 : 2;
    result.info.mode = 6;
    result.info.showIntegralTime = -1;
    // Notes that were judged: 7 eaten and 2 burnt make 9.
    const int notes = static_cast<int>(eatenCount_ + burntCount_);
    result.verdict = GameVerdict::of(lastWon_, eatenCount_, notes, lastPercentage_);
    report(std::move(result));
}

void GRhythm_StudyPitchGame::OnHiddenButton() {
    isHidden = !isHidden;
    LittleGameBase::SetBaseGameCtrlObj(isHidden);
}

// ---- Listening -----------------------------------------------------------------------------------------------

void GRhythm_StudyPitchGame::StartAudioTune() {
    isDoTunering = true;
    isStartTune = true;
    filter.clear();
    listening = PitchListener::shared().subscribe(
        TuneCallBackDelegate(bind(this, &GRhythm_StudyPitchGame::tuneReading)), {.volume = false});
}

void GRhythm_StudyPitchGame::stopTune() {
    listening.cancel();
    // The recogniser is turned off only if this game turned it on, which it does for the bells.
    if (recognising_) {
        AudioProcess::enableRecognize(0);
        recognising_ = false;
    }
    isDoTunering = false;
}

// Turns microphone readings into currentFre. A right note is only stored here, and GetPitchToFre
// pulls the note while the stored value matches; a wrong one is passed on to OnAudioTune. Three
// things hold a reading back: silence, closed listening, and the last note still ringing.
void GRhythm_StudyPitchGame::tuneReading(float fre, float amp) {
    const ToneData steady = filter.filterToneData(ToneDataFilter::frame(fre, amp));
    // The note just eaten may still ring as the next one lands: that is no wrong note. It stops counting as the
    // ringing one once the microphone hears silence or another pitch.
    if (ringingFre_ > 0 && (steady.fre <= kFloorFrequency || !heardRight(ringingFre_, steady.fre))) ringingFre_ = 0;
    // The note due is taken on its first reading when it was struck, as a piano's note is, and otherwise once it
    // has held a moment, so that a voice gliding through it is not taken; a wrong note waits for the steady window,
    // so that the first reading of an attack, often off, never buzzes.
    const float due = beatInfoList.empty() ? 0 : pitchFrequency(beatInfoList.front().pitch);
    const float taken = due > 0 ? takenFrequency(due, fre, steady.fre) : steady.fre;
    const auto now = static_cast<float>(Time::unscaledNow());
    if (due > 0 && heardRight(due, taken)) {
        // The right pitch, but neither struck nor held long enough yet: a later reading decides,
        // and currentFre stays as it was.
        if (!dueTone_.holds(taken, now) && !dueTone_.struck()) return;
    } else if (taken > kFloorFrequency) {
        // Every other reading is timed too, so that a change of tone starts the hold again.
        dueTone_.follow(taken, now);
    } else {
        dueTone_.waver(fre, now);
    }
    // isStartTune is closed while a note flies to the monster and after a wrong one, and opens
    // again when a bubble reaches the next note or the retry wait ends.
    if (taken <= kFloorFrequency || !isStartTune || ringingFre_ > 0) return;
    // Only a reading taken while listening is open is held.
    currentFre = taken;
    float heard = taken;
    // Gets a copy, as OnAudioTune sets its argument to 0 on a wrong note.
    OnAudioTune(heard);
}

// Handles wrong notes only. The first wrong one sends the note rushing to the fire, closes
// listening and plays the wrong sound. isPitchError and startErrorAudio keep further readings of
// the same slip from doing it again.
void GRhythm_StudyPitchGame::OnAudioTune(float& fre) {
    if (beatInfoList.empty() || PianoToggleNew::PianoOrKey != PianoOrKey::isPiano) return;
    const float expected = pitchFrequency(beatInfoList.front().pitch);
    if (!heardWrong(expected, fre) || isPitchError) return;
    isPitchError = true;
    if (startErrorAudio) return;
    rush(beatInfoList.front());
    fre = 0;
    // The wrong pitch is dropped, so that it is not compared in later frames.
    currentFre = 0;
    startErrorAudio = true;
    isStartTune = false;
    playSoundOnce(1, bind(this, &GRhythm_StudyPitchGame::AudioPlayEndCall));
}

void GRhythm_StudyPitchGame::OnAudioTuneClock(float& fre) {
    if (beatInfoList.empty() || Deal(beatInfoList.front().pitch, fre) || isPitchError) return;
    isPitchError = true;
    if (startErrorAudio) return;
    rush(beatInfoList.front());
    fre = 0;
    startErrorAudio = true;
    isStartTune = false;
    playSoundOnce(1, bind(this, &GRhythm_StudyPitchGame::AudioPlayEndCall));
}

// The speed takes the note to the fire; `missed` keeps a later right answer from saving it, and
// tells PlayGame which speed to restore after a pause.
void GRhythm_StudyPitchGame::rush(BeatInfo& note) {
    note.moveSpeed = kRushSpeed;
    note.missed = true;
}

// Called when the wrong sound is over; answers open again 0.8 seconds after that, so the sound
// itself is not heard as a note.
void GRhythm_StudyPitchGame::AudioPlayEndCall() { startRoutine(delayTuneTime()); }

Routine GRhythm_StudyPitchGame::delayTuneTime() {
    co_await wait::seconds(kRetryWait);
    startErrorAudio = false;
    isStartTune = true;
    isPitchError = false;
}

// After an eaten note only the error flag is cleared. Listening is left to the next bubble, which
// opens it on arrival.
Routine GRhythm_StudyPitchGame::DealyStartTime() {
    co_await wait::seconds(kRetryWait);
    isPitchError = false;
}

Routine GRhythm_StudyPitchGame::GameEndCountDown() {
    for (int tick = 0; tick < 5; ++tick) co_await wait::seconds(1);
    if (isrestart) isrestart = false;
    else OnceAgain();
}

void GRhythm_StudyPitchGame::startTune2() {
    // A static function is handed over here, which is why audioEventCallBack looks the game up
    // through `instance`.
    AudioProcess::audioCallBackWith(CallBackDelegate(&GRhythm_StudyPitchGame::audioEventCallBack), 1);
    AudioProcess::setPlayType(1);
    AudioProcess::setRecognizeType(0);
    AudioProcess::enableRecognize(1);
    AudioProcess::enableCal(1);
    recognising_ = true;
    isDoTunering = true;
}

void GRhythm_StudyPitchGame::audioEventCallBack(int status, int, int, int, int, int) {
    GRhythm_StudyPitchGame* game = instance.get();
    // Events can still come in when the game has gone or has stopped listening; they are dropped.
    if (!game || !game->isDoTunering) return;
    game->log("status：" + std::to_string(status));
    if (status < 1) return;
    game->log("识别正确" + std::to_string(status));
    game->IsChechResult = true;
    // One recognised note closes the gate, and further events are ignored until startTune2 opens
    // it again.
    game->isDoTunering = false;
}

// Builds the recogniser's request for one beat, dispatches it, and returns it. The reference and
// tie frequencies are worked out before the valid ones, which are calculated from both.
AudioEvent GRhythm_StudyPitchGame::UpdateBeatRender(const BeatRender& beat) {
    audioEvent = AudioEvent{};
    audioEvent.timeStamp = AudioProcess::getTimeStamp();
    audioEvent.soundArr = beat.soundArr;
    audioEvent.beatIndex = beat.beatRenderIndex;
    audioEvent.duration = 1;
    MusicalNotationGameLayer* layer = mnPractice ? mnPractice->mnLayer.get() : nullptr;
    Array<uint8_t> tune;
    // The tuning comes from the first track, whichever track the beat belongs to; without a layer
    // or a track it stays empty.
    if (layer && layer->render().trackRenderArr.count() > 0) tune = layer->render().trackRenderArr[0].tuneArr;
    audioEvent._tuneArr = tune;
    audioEvent.sfftFlag = 1;
    audioEvent.sfft_isFirst = beat.beatRenderIndex == 0 ? 1 : 0;
    std::vector<float> refer;
    for (const NoteRender& note : beat.noteRenderArr) refer.push_back(NormalFree(note.numbered, note.octave));
    if (!refer.empty()) audioEvent.sfft_referFreArr = Array<float>(refer);
    audioEvent.sfft_tieFreArr = AudioProcess::convertSoundArrToFreArr(tune, Array<int>(), 0);
    audioEvent.sfft_validFreArr = AudioProcess::validFreArr(tune, beat.soundArr, 4, 0, audioEvent.sfft_referFreArr,
                                                           audioEvent.sfft_tieFreArr);
    AudioProcess::audioDispatch(audioEvent);
    return audioEvent;
}

void GRhythm_StudyPitchGame::KeyDownPitch(std::vector<int> pitches) {
    // Of several keys pressed together only the first counts as the answer.
    if (!pitches.empty()) takeKey(pitches.front());
}

// Keeps one waiting answer, for bells and keys alike, until the next frame compares it. keyTaken
// weighs the waiting pitch, the new one and the seconds between presses to decide which stays.
void GRhythm_StudyPitchGame::takeKey(int pitch) {
    const double now = Time::unscaledNow();
    curKeyDownPitch = studypitch::keyTaken(curKeyDownPitch, pitch, now - lastKeyAt_);
    // The time is noted for each press, whichever pitch was kept.
    lastKeyAt_ = now;
}

// ---- Every frame ---------------------------------------------------------------------------------------------

glm::vec2 GRhythm_StudyPitchGame::at(const Node& n) const {
    // Gives a node's place in the game's own units, so that things under different parents, such
    // as a note on the staff and the monster, can be compared.
    const glm::vec3 p = node().transform().inverseTransformPoint(n.transform().position());
    return {p.x, p.y};
}

void GRhythm_StudyPitchGame::place(Node& n, glm::vec2 p) const {
    const glm::vec3 now = node().transform().inverseTransformPoint(n.transform().position());
    // The node keeps its own depth; only x and y change.
    const glm::vec3 world = node().transform().transformPoint({p.x, p.y, now.z});
    // A rectangle is placed by its anchored position, which the layout keeps; anything else by its position.
    RectTransform* rt = RectTransform::of(n);
    Node* parent = n.parent();
    if (rt && parent) {
        const glm::vec3 from = parent->transform().inverseTransformPoint(n.transform().position());
        const glm::vec3 to = parent->transform().inverseTransformPoint(world);
        // Moves by the difference, so the anchors need not be known: a node at x 100 in its parent
        // that should be at 130 has 30 added to its anchored x.
        rt->setAnchoredPosition(rt->anchoredPosition() + glm::vec2(to.x - from.x, to.y - from.y));
        return;
    }
    n.transform().setPosition(world);
}

void GRhythm_StudyPitchGame::onFrame() {
    const float dt = Time::delta();
    // Before the start and in a pause nothing below runs, so the flying score, too, stands still
    // and goes on where it was.
    if (gameStart && !isPause) {
        // Runs first, so a score picture made by a note eaten in this frame already moves in it.
        MoveBeat(dt);
        if (Node* s = scoreFly_.get()) {
            scoreTimer += dt;
            if (score) {
                const glm::vec2 from = at(*s), to = at(score->node());
                const glm::vec2 d = to - from;
                const float step = 6 * kUnitsPerStep * dt;
                // Within one step of the target the picture is set right on it. That avoids
                // overshooting, and a division by zero when it is already there.
                place(*s, glm::length(d) <= step ? to : from + d / glm::length(d) * step);
            }
            // Full after two thirds of a second: opacity then goes from 0.2 to 1 and scale from
            // 0.2 to 1.3. The picture stays until 1.5 seconds are over.
            const float k = std::clamp(scoreTimer * 1.5f, 0.0f, 1.0f);
            setAlpha(s, 0.2f + 0.8f * k);
            const float scale = 0.2f + 1.1f * k;
            s->transform().setLocalScale({scale, scale, 1});
            if (scoreTimer >= kScoreFlySeconds) {
                destroyNow(*s);
                scoreFly_.reset();
            }
        }
        if (Node* oar = jiang.get()) {
            glm::vec3 e = oar->transform().localEulerAngles();
            // The oar turns with the monster's pace: 120 * 6 / 100 * 10 is 72 degrees a second.
            e.z += dt * monsterSpeed * 6 / kUnitsPerStep * 10;
            oar->transform().setLocalEulerAngles(e);
        }
    }
}

// One frame for the note due: its bubble, its slide, the monster's walk, the fire, then the
// answer. The fire comes before the answer, so a note that reaches it in this frame burns, even
// with a right key waiting.
void GRhythm_StudyPitchGame::MoveBeat(float dt) {
    if (beatInfoList.empty()) {
        if (gameStart && !gameOverRunning_) {
            // The list stays empty in the frames that follow, so this flag keeps the ending from
            // being started again in each of them.
            gameOverRunning_ = true;
            overRoutine_ = startRoutine(GameOver());
        }
        return;
    }
    BeatInfo& cur = beatInfoList.front();
    Node* note = cur.beatNode.get();
    if (!note) {
        // An entry whose node is gone cannot be played; it is dropped, and the next note has its
        // turn in the next frame.
        beatInfoList.erase(beatInfoList.begin());
        return;
    }
    int pitch = cur.pitch;
    CreatQiPao(cur, dt);
    if (beatStartMove) {
        // The note slides along the staff until just past the fire, where it burns.
        Node* parent = note->parent();
        // Worked out anew each frame in the units of the note's parent, because pullNote moves the
        // note from the staff to the game's own node. Stopping beyond the fire makes sure the test
        // for burning further down is met.
        float stopX = kNoteStopX;
        if (parent && frie)
            stopX = parent->transform().inverseTransformPoint(frie->transform().position()).x - kNoteStopPast;
        const float step = cur.moveSpeed * dt;
        if (RectTransform* rt = RectTransform::of(*note)) {
            const glm::vec2 a = rt->anchoredPosition();
            rt->setAnchoredPosition({a.x - stopX <= step ? stopX : a.x - step, a.y});
        } else {
            glm::vec3 p = note->transform().localPosition();
            p.x = p.x - stopX <= step ? stopX : p.x - step;
            note->transform().setLocalPosition(p);
        }
    }
    if (note->activeSelf() && monster) {
        const float dx = std::abs(at(*note).x - at(*monster).x);
        glm::vec3 m = monster->transform().localPosition();
        // isMonsterMove holds back the walk to the left, and isBeatDestory drives the way back at
        // 2.5 times the pace, 300 units a second. The way back ends, and both flags clear, when
        // the monster meets the note or comes near the boat.
        if (dx > kApart && !isMonsterMove) m.x -= monsterSpeed * dt;
        if (isBeatDestory) {
            isMonsterMove = true;
            if (dx < kMet) isMonsterMove = isBeatDestory = false;
            m.x += 2.5f * monsterSpeed * dt;
        }
        monster->transform().setLocalPosition(m);
        // Within 120 units of the fire the walk stops, so the monster does not run into it.
        if (frie && std::abs(at(*monster).x - at(*frie).x) < kAtFlare) isMonsterMove = true;
        if (chuan && std::abs(at(*monster).x - at(*chuan).x) < kAtBoat && isBeatDestory)
            isMonsterMove = isBeatDestory = false;
    } else if (isBeatDestory && monster && chuan) {
        // Between notes the monster goes back to its boat.
        glm::vec3 m = monster->transform().localPosition();
        if (at(*monster).x < at(*chuan).x - kMet) m.x += 2.5f * monsterSpeed * dt;
        else isMonsterMove = isBeatDestory = false;
        monster->transform().setLocalPosition(m);
    }
    // Brings the written pitch to the pitches the bells are filed under. cur.pitch keeps the
    // written one, which the keyboard uses.
    if (gameType == GameType::game_Clock) pitch += kBellOffset;
    if (beatStartMove && frie && at(*note).x <= at(*frie).x) {
        if (gameType == GameType::game_Piano && keyboardManager) {
            keyboardManager->OnClearLightKey(cur.pitch);
            showDefaultKeys();
        }
        if (RectTransform* rt = RectTransform::of(*frie)) rt->setSizeDelta({rt->sizeDelta().x, kFlareHeight});
        FireChange();
        // A key or sound that came too late must not answer the next note.
        curKeyDownPitch = 0;
        currentFre = 0;
        playSoundOnce(2);
        // A note burnt after a wrong key was judged at that key; one nobody answered is missed here.
        if (!isPitchError) judgedAnswer(false, "note " + std::to_string(eatenCount_ + burntCount_ + 1) + " let go by");
        // Removes the front entry, after which `cur` no longer refers to this note; hence the
        // return below.
        CreateFirePitch(*note);
        iskeyLight = false;
        SetClockEffectStateByPitch(0);
        return;
    }
    GetPitchToFre(pitch, *note, dt);
}

// Makes one bubble for the note due and moves it towards the hidden note. On arrival the bubble
// goes, the note shows, and both the slide and listening begin.
void GRhythm_StudyPitchGame::CreatQiPao(BeatInfo& cur, float dt) {
    Node* note = cur.beatNode.get();
    if (!note || !qiPaoPoint) return;
    if (!isCreateQipao) {
        Node& b = qiPaoPoint->addChild("qipao");
        b.add<RectTransform>().setSizeDelta({120, 120});
        Image& img = b.add<Image>();
        img.setSprite(qipaoSprite);
        img.raycastTarget = false;
        Random& random = engine().random();
        img.setColor(Color{random.value(), random.value(), random.value(), 1});
        b.transform().setLocalScale({0.5f, 0.5f, 1});
        qipao_.reset(&b);
        // Stays set after the bubble has burst, until the note is eaten or burnt; otherwise a
        // second bubble would set out for the same note.
        isCreateQipao = true;
    }
    Node* b = qipao_.get();
    if (!b) return;
    const glm::vec2 from = at(*b), to = at(*note);
    const glm::vec2 d = to - from;
    const float step = qiPaoSpeed * kUnitsPerStep * dt;
    // The lower bound of 0.001 keeps the division defined when bubble and note lie on the same
    // spot.
    place(*b, glm::length(d) <= step ? to : from + d / std::max(glm::length(d), 0.001f) * step);
    float s = b->transform().localScale().x;
    // Grows by a share of what is missing: at 0.02 seconds a frame, 0.5 becomes 0.5 + 0.5 * 0.04 =
    // 0.52. The share is capped at 1, so a long frame cannot carry it past full size.
    s += (1 - s) * std::min(1.0f, 2 * dt);
    b->transform().setLocalScale({s, s, 1});
    if (glm::length(at(*note) - at(*b)) < kApart) {
        isStartTune = true;
        destroyNow(*b);
        qipao_.reset();
        note->setActive(true);
        beatStartMove = true;
    }
}

// Puts a burnt picture in the note's place and makes way for the next note. Both nodes are
// destroyed half a second later, but the note is hidden and off the list at once.
void GRhythm_StudyPitchGame::CreateFirePitch(Node& note) {
    Node& burnt = node().addChild("firePitch");
    burnt.add<RectTransform>().setSizeDelta({120, 120});
    Image& img = burnt.add<Image>();
    img.setSprite(firePitch);
    img.raycastTarget = false;
    burnt.transform().setLocalScale({0.8f, 0.8f, 1});
    place(burnt, at(note));
    note.setActive(false);
    pellomar::destroy(note, kBurnSeconds);
    pellomar::destroy(burnt, kBurnSeconds);
    beatInfoList.erase(beatInfoList.begin());
    ++burntCount_;
    beatStartMove = false;
    // Sends the monster back; MoveBeat then walks it towards its boat while the next note is still
    // hidden.
    isBeatDestory = true;
    isCreateQipao = false;
    isRight = false;
    // The next note starts without the error of this one, even if the wrong sound and its wait are
    // not over yet.
    isPitchError = false;
    startErrorAudio = false;
}

// Swaps the two fire pictures for 0.3 seconds by their opacity, so both nodes stay active
// throughout.
void GRhythm_StudyPitchGame::FireChange() {
    setAlpha(frie.get(), 1);
    setAlpha(fire.get(), 0);
    startRoutine(later(kFlareSeconds, bind(this, [this] {
        setAlpha(frie.get(), 0);
        setAlpha(fire.get(), 1);
    })));
}

// Called in each frame from the right answer until the note is eaten. A step is 15 * 100 * dt, so
// 30 units in a frame of 0.02 seconds.
void GRhythm_StudyPitchGame::pullNote(Node& note, float dt) {
    if (!monster) return;
    // The staff's card clips what leaves it: the note flies to the mouth over the card, where it can be seen.
    if (note.parent() != &node()) note.setParent(&node(), true);
    const glm::vec2 from = at(note), to = at(*monster);
    const glm::vec2 d = to - from;
    const float step = moveToMonsterSpeed * kUnitsPerStep * dt;
    place(note, glm::length(d) <= step ? to : from + d / std::max(glm::length(d), 0.001f) * step);
    setMonsterEat(true);
}

bool GRhythm_StudyPitchGame::eaten(Node& note) const {
    // Both distances have to be under 30 units: a note passing above or below the monster is not
    // eaten.
    return monster && std::abs(at(note).y - at(*monster).y) < kEatY && std::abs(at(note).x - at(*monster).x) < kEatY;
}

// Scores the note and removes it. The caller must not touch `note` afterwards and so returns at
// once. keepAnswer is for the microphone, whose answer is in currentFre and is cleared by the
// caller.
void GRhythm_StudyPitchGame::eatNote(Node& note, bool keepAnswer) {
    // Judged before the counter goes up: with 3 eaten and 1 burnt this is note 5.
    judgedAnswer(true, "note " + std::to_string(eatenCount_ + burntCount_ + 1));
    setMonsterEat(false);
    scoreNum += kNotePoints;
    if (score) score->setText(std::to_string(scoreNum));
    destroyNow(note);
    if (!keepAnswer) {
        isRight = false;
        curKeyDownPitch = 0;
    }
    CreateScoreSprite();
    playSoundOnce(0);
    beatInfoList.erase(beatInfoList.begin());
    ++eatenCount_;
    isMonsterMove = isBeatDestory = true;
    // Lets CreatQiPao make a bubble for the next note, while the slide waits until that bubble
    // arrives.
    isCreateQipao = beatStartMove = false;
}

void GRhythm_StudyPitchGame::CreateScoreSprite() {
    if (Node* old = scoreFly_.get()) destroyNow(*old);
    Node& s = node().addChild("Score");
    s.add<RectTransform>().setSizeDelta({120, 80});
    // onFrame fades the picture in through this group.
    s.add<CanvasGroup>().alpha = 0.2f;
    Image& img = s.add<Image>();
    img.setSprite(scoreSprite);
    img.raycastTarget = false;
    s.transform().setLocalScale({0.2f, 0.2f, 1});
    if (monster) place(s, at(*monster));
    scoreFly_.reset(&s);
    scoreTimer = 0;
}

// Decides what the answer so far does to the note due. Bells and keys are compared by pitch, the
// microphone by frequency. A right answer pulls the note a step in each frame; with none, the hint
// may light.
void GRhythm_StudyPitchGame::GetPitchToFre(int pitch, Node& note, float dt) {
    if (!beatInfoList.empty() && gameStart && isDoTunering) curFre = pitchFrequency(beatInfoList.front().pitch);
    // Reads the waiting key or bell for the note due. Right is remembered in isRight, so one press
    // is enough for the whole flight; wrong is judged once, then the key is dropped and the note
    // rushes.
    auto compare = [&](int wanted) {
        const Tap tap =
            compareTap(wanted, curKeyDownPitch, beatStartMove, isPitchError, isRight, beatInfoList.front().missed);
        if (tap == Tap::Right) isRight = true;
        if (tap == Tap::Wrong) {
            judgedAnswer(false, "note " + std::to_string(eatenCount_ + burntCount_ + 1));
            isPitchError = true;
            playSoundOnce(1, bind(this, &GRhythm_StudyPitchGame::AudioPlayEndCall));
            curKeyDownPitch = 0;
            rush(beatInfoList.front());
        }
    };
    const int written = beatInfoList.front().pitch;
    if (gameType == GameType::game_Clock) {
        compare(pitch);
        if (isRight) {
            SetClockEffectStateByPitch(0);
            pullNote(note, dt);
            if (eaten(note)) {
                eatNote(note, false);
                iskeyLight = false;
                if (beatInfoList.empty()) IsChechResult = false;
                return;
            }
        }
        clockHint(pitch, note);
        return;
    }
    if (PianoToggleNew::PianoOrKey == PianoOrKey::isPiano) {
        // currentFre stays stored between readings, so the pull goes on after the sound has ended.
        // A missed note is not pulled, however right the pitch.
        if (heardRight(curFre, currentFre) && beatStartMove && !beatInfoList.front().missed) {
            if (keyboardManager) keyboardManager->OnClearLightKey(written);
            pullNote(note, dt);
            // Closed while the note flies, so that whatever is heard meanwhile does not count as a
            // wrong answer.
            isStartTune = false;
            if (eaten(note)) {
                eatNote(note, true);
                // curFre was read before the note left the list, so it is still the eaten note's.
                // tuneReading ignores the ringing until it hears silence or another pitch.
                ringingFre_ = curFre;
                currentFre = 0;
                iskeyLight = false;
                keyWindow = {keyboardStartIndex, keyboardStartIndex + keyboardShowCount - 1};
                showDefaultKeys();
                startRoutine(DealyStartTime());
                return;
            }
        }
    } else {
        // With the on-screen keys in use the microphone must not judge, although its subscription
        // is open.
        isStartTune = false;
        compare(pitch);
        if (isRight) {
            if (keyboardManager) keyboardManager->OnClearLightKey(written);
            pullNote(note, dt);
            if (eaten(note)) {
                eatNote(note, false);
                keyWindow = {keyboardStartIndex, keyboardStartIndex + keyboardShowCount - 1};
                showDefaultKeys();
                iskeyLight = false;
                return;
            }
        }
    }
    keyHint(written, note);
}

// Lights the wanted key once the note is less than 300 units from the fire. If needed, the
// keyboard window moves so that the key can be seen.
void GRhythm_StudyPitchGame::keyHint(int pitch, Node& note) {
    if (!frie || !keyboardManager || std::abs(at(note).x - at(*frie).x) >= kHintDistance) return;
    const int w = KeyboardManager::CalWhiteIndex(pitch);
    if (w < 1 || w > 87) return;
    keyboardManager->OnLightKeyForPitch(pitch);
    // The window is moved at most once for each note; the flag clears when the note is eaten or
    // burnt.
    if (iskeyLight) return;
    const KeyWindow moved = followHint(keyWindow, w, keyboardStartIndex);
    if (!(moved == keyWindow)) InitKeyboard(moved.minKey, kWindowKeys);
    keyWindow = moved;
    iskeyLight = true;
}

// Here `pitch` is the bell's pitch, with the offset already added, because the glows are filed by
// it.
void GRhythm_StudyPitchGame::clockHint(int pitch, Node& note) {
    if (!frie || std::abs(at(note).x - at(*frie).x) >= kHintDistance) return;
    SetClockEffectStateByPitch(pitch);
    iskeyLight = true;
}

// Takes back a window that keyHint moved, so each note starts from the lesson's own keys.
void GRhythm_StudyPitchGame::showDefaultKeys() {
    keyWindow = {keyboardStartIndex, keyboardStartIndex + keyboardShowCount - 1};
    InitKeyboard(keyboardStartIndex, keyboardShowCount);
}

void GRhythm_StudyPitchGame::setMonsterEat(bool eat) {
    if (Image* img = monster ? monster->get<Image>() : nullptr) {
        const std::shared_ptr<Sprite>& want = eat ? monsterEat : monsterIdle;
        // Called every frame during a pull, so the picture is set only when it changes; a missing
        // one leaves the present picture.
        if (want && img->sharedSprite() != want) img->setSprite(want);
    }
}

// Clip 0 is for an eaten note, 1 for a wrong answer and 2 for a burnt note.
void GRhythm_StudyPitchGame::playSoundOnce(int clipIndex, Callback<void()> ended) {
    AudioClip* c = clipIndex < static_cast<int>(clip.size()) ? clip[static_cast<std::size_t>(clipIndex)].get() : nullptr;
    AudioSource* source = node().get<AudioSource>();
    if (c && source) source->playOneShot(c);
    // `ended` runs even when there is no clip, then with a wait of 0. Without that, a missing
    // wrong sound would leave startErrorAudio set and keep listening closed.
    if (ended) startRoutine(later(c ? c->length() : 0, std::move(ended)));
}

// The callback is taken by value, so it lives in the routine while it waits. It is called without
// a test, so it must not be empty.
Routine GRhythm_StudyPitchGame::later(float seconds, Callback<void()> then) {
    co_await wait::seconds(seconds);
    then();
}

Routine GRhythm_StudyPitchGame::GameOver() {
    // Listening closes at once, while the last score picture still flies in the 1.2 seconds before
    // the card.
    stopTune();
    co_await wait::seconds(kOverWait);
    showGameOver();
}

void GRhythm_StudyPitchGame::showGameOver() {
    // Off before the music is stopped: the music's end callback looks at this flag and then does
    // not start the clip again.
    gameStart = false;
    if (Node* s = scoreFly_.get()) destroyNow(*s);
    scoreFly_.reset();
    isGameOver = true;
    AudioManager::Instance()->StopMp3();
    // The card speaks alone: the keyboard, the staff, the counter and the host's pause wait under it until the child
    // plays again. A host with no way back of its own beside the card (a lesson) keeps the eye, which brings its bars
    // and their way out.
    hostMarks_.hideGame(node());
    if (!backObj && hiddenButton) hiddenButton->setActive(true);
    if (gameOverBg) {
        gameOverBg->setActive(true);
        DeviceServices::ShowOnAlertCanvas(*gameOverBg, 0);
        gameOverBg->transform().setLocalScale({0.2f, 0.2f, 1});
        tween::scale(*gameOverBg, 1, 1 / 0.8f);
    }
    const int x = percentageOf(scoreNum, beatLength);
    lastPercentage_ = x;
    if (endScore) endScore->setText(std::to_string(x));
    const StudyEnding ending = endingOf(x, passRate, gameIndex, clearTimes);
    const int lit = cardStars(x, ending.won);
    for (std::size_t k = 0; k < starImages.size(); ++k)
        if (Image* img = starImages[k] ? starImages[k]->get<Image>() : nullptr; img && endStarSprites.size() > 1)
            img->setSprite(endStarSprites[static_cast<int>(k) < lit ? 0 : 1]);
    const int serial = runSerial_;
    lastWon_ = ending.won;
    if (gameEndText) gameEndText->setText(std::string(ending.words));
    // The child may go on: both buttons show and the game waits for a choice. Otherwise the code
    // below counts a failure and starts the next try by itself.
    if (ending.goesOn) {
        // Only a won run hears the success sound; one let through after its tries hears the fail sound, once.
        const std::string& sound = ending.won ? successAudioPath : failAudioPath;
        if (!sound.empty()) AudioManager::Instance()->PlayUrl(mediaSource(sound));
        if (nextButton) {
            nextButton->setActive(true);
            if (Text* word = nextButton->find<Text>("label")) word->setText(std::string(ending.goOnWord));
        }
        if (againButton) againButton->setActive(true);
        if (restart) restart->setActive(false);
        return;
    }
    // Raised after endingOf has judged this run, so on the first run it sees 0 earlier failures.
    ++gameIndex;
    if (restart) restart->setActive(true);
    if (nextButton) nextButton->setActive(false);
    if (againButton) againButton->setActive(false);
    eatenCount_ = burntCount_ = 0;
    // The retry starts when the fail sound ends, once, also when it cannot be had.
    Callback<void()> retry = bind(this, [this, serial] {
        // Both tests are needed. A new hand-over changes the serial, and a run already started
        // over has cleared isGameOver, so a late end of the sound does not reset it.
        if (serial == runSerial_ && isGameOver) OnceAgain();
    });
    if (failAudioPath.empty()) {
        startRoutine(later(kRetryWait, std::move(retry)));
        return;
    }
    MaterialMedia::sound(mediaSource(failAudioPath), bind(this, [this, retry](std::shared_ptr<AudioClip> c) {
                             if (!c) {
                                 retry();
                                 return;
                             }
                             failClip_ = c;
                             AudioManager::Instance()->Play(c.get(), retry);
                         }));
}

} // namespace pellomar
