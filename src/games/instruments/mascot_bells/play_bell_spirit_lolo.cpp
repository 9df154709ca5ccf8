/*
 * Prepares a run of the game and answers the host's calls to play, pause and go back. InitData
 * resets the run's state, finds the template's nodes, turns the score into a list of measures and
 * lays out the bells or the keyboard with the progress row; nothing sounds until BranchPlay. The
 * count-down then ends in countDownEnded, which starts a new game or takes up the paused measure,
 * depending on IsGameInit. Set-up may run again on the same node, so home positions and tool-box
 * tracks are kept between runs. The rounds work on the measure list, NodeCount and home positions
 * left here.
 */
#include "games/instruments/mascot_bells/play_bell_spirit_lolo.h"

#include "core/audio/audio_manager.h"
#include "core/timing/timer.h"
#include "core/tools/util_tools.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/base/little_game_mode.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/rules/bell_notes.h"
#include "games/instruments/mascot_bells/mascot_parts.h"
#include "games/instruments/mascot_bells/my_key_board_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "ui/anim/frame_animations.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

#include <random>

namespace pellomar::instruments {

namespace {
// The packaged scores stand in when the lesson names none.
constexpr const char* kBuiltInPiano = "qvt/piano.qvt";
constexpr const char* kBuiltInBells = "qvt/按钟测试.qvt";
constexpr const char* kProgressColour = "E2A306";
const Color kGreen = palette::grass;

// Ignores a null node, so the result of a lookup can be passed straight in.
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}
void showChild(Node& parent, const char* name, bool on) { show(parent.find(name), on); }

// A rect the template lacks has its home at (0, 0).
glm::vec2 anchored(const Ref<RectTransform>& r) { return r ? r->anchoredPosition() : glm::vec2(0); }
} // namespace

void PlayBellSpiritLolo::describe(Type<PlayBellSpiritLolo>& type) {
    type.method("OnPianoKeyClick", &PlayBellSpiritLolo::OnPianoKeyClick);
}

// ---- Set-up

void PlayBellSpiritLolo::onCreated() {
    LittleGameBase::onCreated();
    toolbox = MidiToolboxLease::acquire();
    CountDownPanel::Parameter p;
    p._allTime = 3;
    p.countDownType = 1;
    // The same callback serves the first start and each resume, so it has to tell the two apart
    // itself.
    p._endCallBack = bind(this, &PlayBellSpiritLolo::countDownEnded);
    countDownPanel = Ref<CountDownPanel>(CountDownPanel::Create(node(), std::move(p)));
}

// The order matters: gameType is settled before InitParams, which restores the row of that type,
// and before ParseQVT, which picks score and instrument by it. The progress row comes last because
// it needs the number of measures.
void PlayBellSpiritLolo::InitData(const JsonNode& data) {
    List_Tweener.clear();
    CancleTimeInvoke();
    // A short wait of an earlier run cannot be taken back, but with a new generation it ends
    // without doing anything.
    ++waitGeneration;
    IsGameInit = false;
    IsUserSelect = false;
    IsCanCheck = false;
    RightNode = 0;
    missedMeasures.clear();
    // -1 matches no measure, so the first right bell opens a fresh furthestMeasure and no measure
    // starts out as slipped.
    furthestMeasure = -1, furthestBeat = 0;
    wrongBells = 0, slipMeasure = -1, cleanMeasures = 0;
    Score = 0;
    LastNodeIndex = -1;

    const JsonNode& level = data["game_data"][0];
    const JsonNode& material = level["material_data"][0];
    const std::string qvtUrl = material["qvt"].asString();
    log("qvtUrl:" + qvtUrl);
    // Any value other than the piano's 1 gives the bell game.
    gameType = material["gameType"].asInt() == static_cast<int>(GameType::Game_Piano) ? GameType::Game_Piano
                                                                                      : GameType::Game_Clock;
    materialId = material_id;

    InitParams();
    InitAniData();
    if (!ParseQVT(qvtUrl)) {
        // With no measures the progress row hides its bells and PlayMusicByMeasure turns every
        // index away.
        list_MeasureTime.clear();
        NodeCount = NodeAllCount = 0;
    }
    if (gameType == GameType::Game_Piano) {
        // Emptied first, so that the entries come from this run's material alone.
        Dic_MixPiano.clear();
        mascot_bells::AddMixRenderIndex(Dic_MixPiano, material);
        InitPiano();
    } else {
        Dic_MixClock.clear();
        mascot_bells::AddMixRenderIndex(Dic_MixClock, material);
        InitMidi();
        InitClock();
    }
    InitProgressUI();
}

void PlayBellSpiritLolo::InitParams() {
    list_Clocks.clear();
    list_Progress.clear();
    Node& root = node();
    ani_Lolo = root.find<ImageAnimation>("BG/Image_Lolo");
    aniLoloRect = root.find<RectTransform>("BG/Image_Lolo");
    image_Score = root.find<Image>("BG/Image_Score");
    text_Score = root.find<Text>("BG/Title_Score/Text_Score");
    keyboardManager = root.find<MyKeyBoardManager>("BG/Piano");
    Rect_KeyBoard = root.find<RectTransform>("BG/Piano");
    obj_Mask = root.find<RectTransform>("BG/Image_Mask");
    countDownImage = Ref<Node>(root.find("BG/Image_CountDown/Image"));
    Content_Progress = Ref<Node>(root.find("BG/Image_Progress"));
    Item_Clocks = Ref<Node>(root.find("BG/Item_Clocks"));
    Rect_Item_Clocks = root.find<RectTransform>("BG/Item_Clocks");
    Btn_RePlay = Ref<Node>(root.find("BG/Title_Score/Btn_RePlay"));
    animationController = Ref<AnimationController>(root.get<AnimationController>());
    spriteGetter = Ref<SpriteGetter>(root.get<SpriteGetter>());

    // ImageLoloJump puts the mascot back here before each jump.
    PosAniLolo = anchored(aniLoloRect);
    if (image_Score) image_Score->node().setActive(false);
    if (text_Score) text_Score->setText("0");
    if (obj_Mask) obj_Mask->node().setActive(true);
    if (Node* n = countDownImage.get(); n && n->parent()) n->parent()->setActive(false);
    Item_Progress = {};
    // The row's first bell doubles as the template that InitProgressUI copies.
    if (Node* bar = Content_Progress.get(); bar && bar->childCount() > 0)
        Item_Progress = Ref<Node>(bar->children()[0].get());

    Image_Playing = {};
    if (Node* replay = Btn_RePlay.get(); replay && replay->childCount() > 0)
        Image_Playing = Ref<Image>(replay->children()[0]->get<Image>());
    // White also means ready: onReplay ignores a tap while the picture is grey.
    if (Image_Playing) Image_Playing->setColor(palette::white);

    // A row's home is read only until a game of its type has started. After that a slide may have
    // left the row elsewhere, and reading it then would move its home for good.
    if (!IsGamePlayed_Clock) OrigonPos_Clock = anchored(Rect_Item_Clocks);
    if (!IsGamePlayed_Piano) OrigonPOs_Piano = anchored(Rect_KeyBoard);
    if (!IsGoGame) {
        OrigonPos_Mask = anchored(obj_Mask);
    } else {
        if (obj_Mask) {
            // The slide is killed before the curtain is put back, else it would go on moving it
            // from there.
            tween::kill(*obj_Mask);
            obj_Mask->setAnchoredPosition(OrigonPos_Mask);
        }
        if (gameType == GameType::Game_Clock && Rect_Item_Clocks) {
            tween::kill(*Rect_Item_Clocks);
            Rect_Item_Clocks->setAnchoredPosition(OrigonPos_Clock);
        }
        if (gameType == GameType::Game_Piano && Rect_KeyBoard) {
            tween::kill(*Rect_KeyBoard);
            Rect_KeyBoard->setAnchoredPosition(OrigonPOs_Piano);
        }
    }
    if (Image_Playing) ClickListener::Get(Image_Playing->node()).onClick = bind(this, [this](Node&) { onReplay(); });

    List_Parper.clear();
    if (Node* petals = root.find("BG/EffectList"))
        for (const auto& petal : petals->children())
            if (RectTransform* r = RectTransform::of(*petal)) List_Parper.push_back(Ref<RectTransform>(r));
    ColectHua();
    // Set last, so that the first set-up records the curtain's home and later ones restore it.
    IsGoGame = true;
}

void PlayBellSpiritLolo::InitAniData() {
    AnimationController* controller = animationController.get();
    SpriteGetter* sprites = spriteGetter.get();
    // Without either component the clips are left out, and the rest of the set-up goes on.
    if (!controller || !sprites) {
        logError("模板缺少AnimationController或SpriteGetter");
        return;
    }
    controller->SetAnimationPlayer(ani_Lolo.get());
    const struct {
        const char* clip;
        const char* prefix;
        int frames;
    } clips[] = {{"Play", "Play_", 4}, {"Right", "Right_", 3}, {"Wrong", "Wrong_", 3}};
    for (const auto& c : clips) {
        std::vector<std::shared_ptr<Sprite>> frames;
        // Frames are numbered from 0: "Play" takes Play_0 to Play_3, "Right" takes Right_0 to
        // Right_2.
        for (int i = 0; i < c.frames; ++i) frames.push_back(sprites->GetSprite(c.prefix + std::to_string(i)));
        controller->SetAnimationClip(c.clip, frames);
    }
}

// Returns true once the player holds the score and list_MeasureTime is filled. On false neither
// has been renewed, and InitData empties the measures itself.
bool PlayBellSpiritLolo::ParseQVT(const std::string& url) {
    std::string file;
    if (url.empty()) file = packagedFile(gameType == GameType::Game_Piano ? kBuiltInPiano : kBuiltInBells);
    else file = lessonPath(url);
    if (!fileExists(file)) {
        // The lesson's copy may be missing when the game was opened before its files were fetched.
        logError("乐谱不存在: " + file);
        return false;
    }
    QVTParse::newQvtRender();
    QVTParse::parse(file);
    RenderInfor layout;
    layout.viewHeight = 750;
    layout.viewWidth = 1334;
    layout.spaceHeight = 30;
    layout.baseNoteWidth = 60.09f;
    layout.type = 0;
    msRender = QVTParse::render(layout, Array<int>({0}), Array<int>(), -1, 1);
    // Has to come before the first track is read below.
    if (msRender.trackRenderArr.count() == 0) {
        logError("乐谱没有声部: " + file);
        return false;
    }
    currentTrackRender = msRender.trackRenderArr[0];
    // The player is built from the render that the parse above left as the current one.
    MidiPlayer::createWithMSRender(QVTParse::currentMSRenderPtr(), MidiPlayerManager::defaultSoundFont());
    MidiPlayer::midi_changeTrackInstrument(0, 1, gameType == GameType::Game_Clock ? 1 : 0);
    MidiPlayer::turnOffTrack(msRender.trackNum, -1);
    MidiPlayer::midi_changeTrackVolume(0, 127);
    // Silent until PlayMusicByMeasure starts it at a measure's time.
    MidiPlayer::stop();
    CalculateMeasureTime();
    return true;
}

void PlayBellSpiritLolo::CalculateMeasureTime() {
    // A "node" in these counters is a measure: NodeCount is the index of the current one and
    // NodeAllCount their number, so eight measures run from 0 to 7, and 8 means the run is over.
    list_MeasureTime = mascot_bells::CalculateMeasureTime(currentTrackRender);
    NodeCount = 0;
    NodeAllCount = static_cast<int>(list_MeasureTime.size());
}

void PlayBellSpiritLolo::InitMidi() {
    // Once a bell game has started its track is kept, else each new run would add another.
    if (IsGamePlayed_Clock) return;
    if (MidiToolbox::isCreated()) {
        // Read before the track is added, so it is the index of the new one: with two tracks
        // present, the new one is 2.
        CurrentClockTrackIndex = MidiToolbox::midiToolbox_getTrackCount();
        MidiToolbox::addTrack(1, 1);
    } else {
        MidiToolbox::create(MidiPlayerManager::defaultSoundFont(), 1, 1);
        CurrentClockTrackIndex = 0;
    }
}

void PlayBellSpiritLolo::InitClock() {
    show(Rect_KeyBoard ? &Rect_KeyBoard->node() : nullptr, false);
    show(Item_Clocks.get(), true);
    list_Clocks.clear();
    if (Node* row = Item_Clocks.get())
        for (const auto& bell : row->children()) list_Clocks.push_back(Ref<Node>(bell.get()));
    // All bells begin switched on; SetClockStateByMeasure narrows them to a measure's own when it
    // is played.
    for (const Ref<Node>& bell : list_Clocks)
        if (Node* b = bell.get()) SetClockState(true, *b);
}

void PlayBellSpiritLolo::InitPiano() {
    show(Item_Clocks.get(), false);
    MyKeyBoardManager* keyboard = keyboardManager.get();
    if (!keyboard) {
        logError("模板缺少键盘");
        return;
    }
    keyboard->node().setActive(true);
    keyboard->Init(60, 8);
    // Only runs before the first started piano game add a track; later ones hand the kept index
    // back to the keyboard.
    if (!IsGamePlayed_Piano) CurrentPianoTrackIndex = keyboard->AddMidiTrack();
    keyboard->SetMidiToolBoxTrack(CurrentPianoTrackIndex);
    keyboard->HideHighlight();
}

void PlayBellSpiritLolo::InitProgressUI() {
    list_Progress.clear();
    Node* bar = Content_Progress.get();
    Node* item = Item_Progress.get();
    if (!bar || !item) return;
    const int measures = NodeAllCount;
    // Counted before any copy is added, so the loops below tell the row's earlier bells from the
    // new ones. With five measures and three bells two are copied; with three measures and five
    // bells two are hidden.
    const int children = static_cast<int>(bar->childCount());
    std::vector<Node*> items;
    for (int i = 0; i < measures; ++i) {
        if (i < children) items.push_back(bar->children()[static_cast<std::size_t>(i)].get());
        else {
            Node& copy = clone(*item, bar);
            copy.transform().setLocalScale(glm::vec3(1));
            items.push_back(&copy);
        }
    }
    for (int i = measures; i < children; ++i) bar->children()[static_cast<std::size_t>(i)]->setActive(false);
    // Goes in measure order, because list_Progress is filled on the way and is later indexed by
    // NodeCount.
    for (int i = 0; i < measures; ++i) UpdateProgressItemUI(*items[static_cast<std::size_t>(i)], i == measures - 1);
    if (measures > mascot_bells::kProgressFixedUpTo)
        if (RectTransform* r = RectTransform::of(*bar)) {
            const HorizontalLayoutGroup* row = bar->get<HorizontalLayoutGroup>();
            const float margins = row ? row->padding.x + row->padding.y : 0;
            // Only the width grows; the height stays as the template has it.
            r->setSizeDelta({mascot_bells::progressWidth(margins, measures), r->sizeDelta().y});
        }
}

void PlayBellSpiritLolo::UpdateProgressItemUI(Node& item, bool last) {
    list_Progress.push_back(Ref<Node>(&item));
    item.setActive(true);
    showChild(item, "Image_Idel", true);
    showChild(item, "Image_Correct", false);
    showChild(item, "Image_Ready", false);
    if (Image* bar = item.find<Image>("Image_prgoress")) {
        bar->setColor(UtilTools::hexToColor(kProgressColour));
        // The bar leads on to the next bell, so the last one shows none.
        bar->node().setActive(!last);
    }
}

void PlayBellSpiritLolo::SetProgressState(int type) {
    // Covers a template without a progress row as well as a NodeCount past the last measure.
    if (NodeCount < 0 || NodeCount >= static_cast<int>(list_Progress.size())) return;
    Node* item = list_Progress[static_cast<std::size_t>(NodeCount)].get();
    if (!item) return;
    if (type == 0) {
        showChild(*item, "Image_Ready", true);
        showChild(*item, "Image_Idel", false);
        showChild(*item, "Image_Correct", false);
    } else if (type == 1) {
        // A measure let go by is over, but not right: it keeps its waiting bell, and its bar turns coral.
        const bool missed = NodeCount < static_cast<int>(missedMeasures.size()) && missedMeasures[NodeCount];
        // missedMeasures grows only when a measure is let go by, so an index beyond its end means
        // not missed.
        showChild(*item, "Image_Correct", !missed);
        showChild(*item, "Image_Idel", missed);
        showChild(*item, "Image_Ready", false);
        if (Image* bar = item->find<Image>("Image_prgoress")) bar->setColor(missed ? palette::coral : kGreen);
    }
}

void PlayBellSpiritLolo::ColectHua() {
    // Gathered petals wait out of sight for the next burst.
    for (const Ref<RectTransform>& petal : List_Parper)
        if (RectTransform* p = petal.get()) {
            // Killed first, else a petal still in flight would leave the origin again.
            tween::kill(*p);
            p->node().transform().setLocalPosition(glm::vec3(0));
            p->node().setActive(false);
        }
}

// ---- The host's calls

void PlayBellSpiritLolo::BranchPlay() {
    // Without a panel the game starts or resumes at once.
    if (CountDownPanel* c = countDownPanel.get()) c->Play(0);
    else countDownEnded();
}

void PlayBellSpiritLolo::countDownEnded() {
    // True from GameStart to GameEnd, so a count-down that ends in between follows a pause.
    if (IsGameInit) ResumeTimeInvoke();
    else GameStart();
}

void PlayBellSpiritLolo::BranchPause() {
    if (CountDownPanel* c = countDownPanel.get()) c->Stop();
    PauseTimeInvoke();
}

void PlayBellSpiritLolo::BranchBack() {
    AudioManager::Instance()->StopMp3();
    MidiPlayer::stop();
    CancleTimeInvoke();
    // Cancelling the named timers does not reach the short waits; this makes them end idle.
    ++waitGeneration;
}

void PlayBellSpiritLolo::onDisabled() { CancleTimeInvoke(); }

void PlayBellSpiritLolo::onDestroyed() {
    // The timers are held by name in Timer, not by this node, so they have to be taken out by
    // hand.
    CancleTimeInvoke();
    QVTParse::qvt_free();
    EndAudioTune();
    LittleGameBase::onDestroyed();
}

void PlayBellSpiritLolo::onFrame() {
    if (Input::keyDown("space")) {
        ShowScoreImage();
        ShowSaHua();
    }
}

void PlayBellSpiritLolo::EndAudioTune() {
    AudioProcess::enableRecordVolumeCal(false);
    AudioProcess::enableTuneCal(false);
    AudioProcess::enableChordCal(false);
}

} // namespace pellomar::instruments
