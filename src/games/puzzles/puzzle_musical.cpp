/*
 * Runs one assembly from data to result. InitData clears the earlier start, loads the score, sets
 * up the instrument and adds a count-down that stays paused until BranchPlay is called and the
 * game is seen. Completing the instrument only records the time, slides in the panel and starts
 * the song; the count-down runs on, and its end reports the result. The names in listTimers tell
 * which timers this start owns, and gameStatus is 1 until the instrument is built, then 0.
 */
#include "games/puzzles/puzzle_musical.h"

#include "core/timing/timer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/helpers/seen_by_child.h"
#include "game_kit/score/game_midi_managers.h"
#include "platform/anim/tween.h"
#include "platform/data/json.h"
#include "utils/log/log.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

namespace {
constexpr float kSlideSeconds = 1, kPulseSeconds = 0.2f, kCellPulse = 1.1f, kSlotPulse = 1.2f;
constexpr float kStringSeconds = 0.3f, kStringFrom = 0.5f;
constexpr int kPreset = 24, kBank = 1;
const Color kInk{0.23f, 0.2f, 0.33f, 1};

// The sprite's name, from which makeCells derives a cell's colour; empty when the node, its Image
// or its sprite is missing.
std::string textOf(Node* node) {
    if (!node) return {};
    if (Image* picture = node->get<Image>(); picture && picture->sprite()) return picture->sprite()->name();
    return {};
}

// Reads the pitch back from a cell's name: "60" gives 60. A name with no leading number, or one
// too large for an int, makes stoi throw and gives -1.
int pitchOfName(const std::string& name) {
    try {
        return std::stoi(name);
    } catch (...) {
        return -1;
    }
}
} // namespace

void PuzzleMusical::describe(Type<PuzzleMusical>& type) {
    type.field("transTopBar", &PuzzleMusical::transTopBar)
        .field("transGameArea", &PuzzleMusical::transGameArea)
        .field("transPanelData", &PuzzleMusical::transPanelData)
        .method("SetInLiveMode", &PuzzleMusical::SetInLiveMode);
}

PuzzleMusical* PuzzleMusical::Create() {
    PuzzleMusical* game = LittleGameAssets::instantiateGame<PuzzleMusical>(28);
    if (game) game->node().setActive(false);
    return game;
}

void PuzzleMusical::onCreated() { LittleGameBase::onCreated(); }

void PuzzleMusical::onDestroyed() {
    VDMiDiManager::Instance().DestroyMiDiBox();
    VDMiDiManager::Instance().DestroyMidiPlayer();
    if (curPuzzleMusical) curPuzzleMusical->UnBundleMusicalPiecesEvent();
    // The count-down is registered with Timer under a name, so it has to be deleted here while
    // listTimers still lists it.
    BranchStop();
    LittleGameBase::onDestroyed();
}

void PuzzleMusical::InitData(const JsonNode&) { _InitData(JsonNode::parse(jsonDataStr)); }

void PuzzleMusical::_InitData(const JsonNode& root) {
    // Comes first, because it needs the earlier start's listTimers and cells to delete its timer
    // and destroy its notes.
    BranchStop();
    // A new start begins afresh: not built, no time taken.
    gameStatus = 1;
    time_consumed = 0;
    remainingTime = 0;
    soundFont = VDMiDiManager::defaultSoundFont();
    const JsonNode& material = root["game_group"]["game_data"][0]["material_data"][0];
    countDown = material["countdown"].asInt();
    const std::string instrucment = material["instrucment"].asString();
    const std::string qvt = material["qvt"].asString();
    curInstrumentPresentID = assembly::instrumentNamed(instrucment);
    // An unknown instrument, a count-down of zero or less, or a missing material leaves the game
    // idle: BranchPlay refuses to start while this is false.
    usable = material.isObject() && curInstrumentPresentID && countDown > 0;
    if (!usable) {
        logError("乐器拼装数据不能用：instrucment \"" + instrucment + "\" countdown " + std::to_string(countDown));
        if (transGameArea)
            for (std::size_t i = 0; i < transGameArea->childCount(); ++i) transGameArea->child(i).setActive(false);
        return;
    }
    curMusicScore = VDMiDiManager::Instance().GetMusicScoreRenderData(lessonPath(qvt), 0, 60, 30, 1334, 750, 0, {});
    VDMiDiManager::Instance().InitMiDiPlayer(soundFont);
    VDMiDiManager::Instance().InitMiDiToolBox(InstrumentType::Ukulele, kPreset, kBank);
    InitWidgets();
    InitSetting();
    // Added after InitSetting, which empties listTimers: a flag listed earlier would be lost, and
    // BranchPause and BranchStop would no longer find the timer.
    if (!listed(timerFlagCountDown)) {
        listTimers.push_back(timerFlagCountDown);
        Timer::AddTimer(static_cast<float>(countDown), timerFlagCountDown, false, false, 0)
            ->OnUpdated(bind(this, &PuzzleMusical::onCountDown))
            ->OnCompleted(bind(this, &PuzzleMusical::timeUp));
    }
    // Holds the new count-down at its start and blocks input until BranchPlay; this works only
    // because the flag is already listed.
    BranchPause();
}

void PuzzleMusical::InitWidgets() {
    Node& root = node();
    countDownNode.reset(root.find("MainPanel/CountDown"));
    textCountDown.reset(root.find<Text>("MainPanel/CountDown/Text"));
    if (transPanelData) {
        transPanelPitchItem.reset(transPanelData->find("PanelPitchItem"));
        textTiteInfo.reset(transPanelData->find<Text>("TextInfo"));
        transPanelPitchParent.reset(transPanelData->find("Scroll/Content"));
    }
    // The item is just the pattern that makeCells clones, so it stays hidden and the clones are
    // switched on one by one.
    if (transPanelPitchItem) transPanelPitchItem->setActive(false);
}

void PuzzleMusical::InitSetting() {
    // The mode is read here, so SetInLiveMode takes effect at the next InitData. Other modes hide
    // the clock, but it still runs and still ends the game.
    if (countDownNode) countDownNode->setActive(inLiveMode == 0);
    stopRoutine("PlayQVT");
    // The old instrument must be tidied before it is replaced below, since it holds the list of
    // placed pieces. For "Guitar" the tray is "GuitarPieces/Other"; for another name it is that
    // name followed by "Pieces".
    if (curPuzzleMusical) {
        // Pieces placed in an earlier start go back to the tray.
        const std::string name = curPuzzleMusical->curMusicalName;
        Node* area = curPuzzleMusical->curRectTrans.get();
        Node* tray = area ? area->find(name + (name == "Guitar" ? "Pieces/Other" : "Pieces")) : nullptr;
        for (auto& piece : curPuzzleMusical->bufferRightKey)
            if (piece && tray) piece->setParent(tray, false);
        curPuzzleMusical->UnBundleMusicalPiecesEvent();
        curPuzzleMusical->onPuzzleMusicalComplete.remove(bind(this, &PuzzleMusical::PuzzleMusicalComplete));
    }
    // This instance serves only to call GetInstance, which yields the instrument actually played,
    // or null when there is none to play.
    PuzzleMusicalBaseClass fresh;
    curPuzzleMusical = transGameArea ? fresh.GetInstance(*curInstrumentPresentID, *transGameArea) : nullptr;
    if (transTopBar) {
        transTopBar->setActive(true);
        // The top bar shows the picture of the instrument in play.
        for (InstrumentPresentID id :
             {InstrumentPresentID::Piano_ID, InstrumentPresentID::Xylophone_ID, InstrumentPresentID::Guitar_ID})
            if (Node* picture = transTopBar->find("Instrument/" + assembly::nameOf(id)))
                picture->setActive(id == *curInstrumentPresentID);
    }
    if (transGameArea) {
        transGameArea->setActive(true);
        transGameArea->transform().setLocalPosition({0, 0, 0});
        if (transGameArea->parent()) transGameArea->parent()->setActive(true);
    }
    if (transPanelData) {
        transPanelData->setActive(false);
        transPanelData->transform().setLocalPosition({0, 0, 0});
    }
    if (!curPuzzleMusical) {
        logError("乐器拼装模板没有这件乐器");
        usable = false;
        return;
    }
    curPuzzleMusical->onPuzzleMusicalComplete.add(bind(this, &PuzzleMusical::PuzzleMusicalComplete));
    curPuzzleMusical->InitTransMusicalOperation();
    curPuzzleMusical->InitTransMusicalPieces();
    curPuzzleMusical->BundleMusicalPiecesEvent();
    bufferPitchCell.clear();
    cellWaits.clear();
    listTimers.clear();
}

void PuzzleMusical::onCountDown(float progress) {
    remainingTime = assembly::remainingTime(progress, countDown);
    if (textCountDown) textCountDown->setText(assembly::countDownText(remainingTime));
}

// Runs when the instrument reports itself whole. It does not stop the clock: timeUp later reads
// the status and time stored here.
void PuzzleMusical::PuzzleMusicalComplete() {
    log("拼装完成");
    gameStatus = 0;
    // With a count-down of 120 and 75 seconds left, 45 are recorded. Later ticks change
    // remainingTime but not this value.
    time_consumed = countDown - remainingTime;
    if (transPanelData) {
        CanvasGroup* fade = transPanelData->get<CanvasGroup>();
        // Made transparent before it is switched on, so the panel does not show at full strength
        // before the fade begins.
        if (fade) fade->alpha = 0;
        transPanelData->setActive(true);
        const RectTransform* panel = RectTransform::of(*transPanelData);
        const float height = panel ? panel->sizeDelta().y : 0;
        // The area moves down by the panel's height while the panel moves to half the screen
        // height: on a screen 750 high, to y 375.
        if (transGameArea) tween::localMoveAxis(*transGameArea, 1, -height, kSlideSeconds);
        tween::localMoveAxis(*transPanelData, 1, static_cast<float>(Screen::height()) / 2, kSlideSeconds);
        if (fade) {
            Ref<CanvasGroup> group(fade);
            // The song starts when the fade ends. The two lists are read at that moment, so they
            // already hold the cells that makeCells adds further down.
            tween::number(*this, 0, 1, kSlideSeconds, bind(this, [group](float a) {
                if (group) group->alpha = a;
            })).onComplete(bind(this, [this] { startRoutine(PlayQVT(bufferPitchCell, cellWaits), "PlayQVT"); }));
        }
    }
    const bool guitar = curPuzzleMusical && curPuzzleMusical->id == InstrumentPresentID::Guitar_ID;
    // The guitar shows the strum hint in place of the cells. Its cells are still made, because
    // PlayQVT takes the notes from them.
    if (guitar && transPanelPitchParent) transPanelPitchParent->setActive(false);
    if (Node* hint = transPanelData ? transPanelData->find("StrumHint") : nullptr) hint->setActive(guitar);
    if (textTiteInfo) textTiteInfo->setText(curMusicScore.title);
    makeCells();
    // With no fade there is no end of fade to start the song, so it starts here, after the cells
    // exist.
    if (!transPanelData || !transPanelData->get<CanvasGroup>())
        startRoutine(PlayQVT(bufferPitchCell, cellWaits), "PlayQVT");
}

// Builds one cell per playable note of track 0 and fills bufferPitchCell and cellWaits in step, so
// that an index means the same note in both. Without that track no cells are made and the song
// ends at once.
void PuzzleMusical::makeCells() {
    if (!curPuzzleMusical || !transPanelPitchItem || !transPanelPitchParent) return;
    const auto beats = curMusicScore.trackBeatDic();
    if (!beats.contains(0)) return;
    std::vector<assembly::SongNote> notes;
    for (const ZqMusicNoteData& note : curMusicScore.GetNoteDataList(beats.at(0), true))
        notes.push_back({note.pitch, note.beatTime});
    for (const auto& piece : curPuzzleMusical->listTransMusicalPieces)
        if (piece) Log::E("PuzzleMusical", piece->name());
    // Pieces are named by their pitch, so pitch 60 looks for "60"; when several share the name,
    // the last one is returned.
    const auto pieceOf = [this](int pitch) -> Node* {
        Node* found = nullptr;
        for (const auto& piece : curPuzzleMusical->listTransMusicalPieces)
            if (piece && piece->name() == std::to_string(pitch)) found = piece.get();
        return found;
    };
    const assembly::SongCells song = assembly::songCells(notes, [&](int pitch) { return pieceOf(pitch) != nullptr; });
    // A note with no piece would have no colour and no part to light: it is skipped, and the song goes on.
    for (std::size_t i = 0; i < song.skipped.size(); ++i) logError("请检查曲谱是否有误");
    for (const assembly::SongNote& note : song.cells) {
        Node* found = pieceOf(note.pitch);
        Node& cell = pellomar::clone(*transPanelPitchItem, transPanelPitchParent.get());
        cell.setActive(true);
        cell.setName(std::to_string(note.pitch));
        Image* picture = cell.get<Image>();
        const Color colour = PuzzleMusicalBaseClass::GetMusicalPitchItemColor(
            *curInstrumentPresentID, PuzzleMusicalBaseClass::colourOfPicture(textOf(found)));
        if (picture) picture->setColor(colour);
        if (Text* label = cell.find<Text>("Text")) {
            label->setText(PuzzleMusicalBaseClass::GetMusicalSymbol(*curInstrumentPresentID, note.pitch).value_or(""));
            label->setColor(IsLightColor(colour) ? kInk : Color{1, 1, 1, 1});
        }
        // Added even when the clone has no Image, which keeps the index in line with cellWaits;
        // PlayQVT passes over the empty entry.
        bufferPitchCell.emplace_back(picture);
        cellWaits.push_back(note.beatTime);
    }
}

// Takes both lists by value, so clearing the members does not disturb a running song. The listed
// flag turns away a second call within the same start; BranchStop removes it.
Routine PuzzleMusical::PlayQVT(std::vector<Ref<Image>> cells, std::vector<float> waits) {
    if (listed(timerFlagPlayQVTInterval)) co_return;
    listTimers.push_back(timerFlagPlayQVTInterval);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // An empty entry is passed over without sounding or waiting.
        if (!cells[i]) continue;
        Node& cell = cells[i]->node();
        const int pitch = pitchOfName(cell.name());
        PuzzleMusicalBaseClass::playPitch(pitch);
        // Two yoyo loops go up to 1.1 and back, 0.2 seconds each way, so a cell is at rest again
        // after 0.4 seconds.
        tween::scale(cell, kCellPulse, kPulseSeconds).loops(2, LoopType::Yoyo);
        Node* slot = nullptr;
        if (curPuzzleMusical)
            for (const auto& each : curPuzzleMusical->listTransMusicalOperation)
                if (each && each->name() == cell.name()) slot = each.get();
        // On the guitar the slot itself keeps its size and its first child lights up: from half
        // size to full and back in 0.6 seconds, then scaled to 0 so that it vanishes. On other
        // instruments the slot itself pulses.
        if (slot && curPuzzleMusical->id == InstrumentPresentID::Guitar_ID) {
            if (slot->childCount() > 0) {
                Node& light = slot->child(0);
                light.transform().setLocalScale(glm::vec3(kStringFrom));
                Ref<Node> lit(&light);
                tween::scale(light, 1.f, kStringSeconds).loops(2, LoopType::Yoyo).onComplete(bind(this, [lit] {
                    if (lit) lit->transform().setLocalScale(glm::vec3(0));
                }));
            }
        } else if (slot) {
            tween::scale(*slot, kSlotPulse, kPulseSeconds).loops(2, LoopType::Yoyo);
        }
        co_await wait::seconds(i < waits.size() ? waits[i] : 0.5f);
    }
}

void PuzzleMusical::setInput(bool on) {
    if (CanvasGroup* group = node().get<CanvasGroup>()) group->blocksRaycasts = on;
}

bool PuzzleMusical::listed(const std::string& flag) const {
    return std::find(listTimers.begin(), listTimers.end(), flag) != listTimers.end();
}

void PuzzleMusical::unlist(const std::string& flag) {
    listTimers.erase(std::remove(listTimers.begin(), listTimers.end(), flag), listTimers.end());
}

void PuzzleMusical::BranchPlay() {
    if (isPlaying || !usable) return;
    isPlaying = true;
    setInput(true);
    // The clock is not resumed here but in onFrame, once the child sees the game, so time spent
    // hidden is not counted.
    clockWaiting = listed(timerFlagCountDown);
}

void PuzzleMusical::onFrame() {
    if (!clockWaiting || !isPlaying || !seenByChild(node())) return;
    // Cleared first, so the timer is resumed once for each BranchPlay and not on each frame.
    clockWaiting = false;
    Timer::ResumTimer(timerFlagCountDown);
}

void PuzzleMusical::BranchPause() {
    isPlaying = false;
    clockWaiting = false;
    setInput(false);
    if (listed(timerFlagCountDown)) Timer::PauseTimer(timerFlagCountDown);
    if (listed(timerFlagPlayQVTInterval)) Timer::PauseTimer(timerFlagPlayQVTInterval);
    stopRoutine("PlayQVT");
}

// Ends a start and can be called repeatedly: unlisted timers and emptied lists are passed over.
// The routine is stopped before the cells it plays are destroyed. The instrument, status and
// recorded time are kept, and timeUp reads them afterwards.
void PuzzleMusical::BranchStop() {
    isPlaying = false;
    clockWaiting = false;
    setInput(false);
    if (node().childCount() > 0) node().child(0).setActive(false);
    for (const char* flag : {timerFlagCountDown, timerFlagPlayQVTInterval})
        if (listed(flag)) {
            Timer::DelTimer(flag);
            unlist(flag);
        }
    stopRoutine("PlayQVT");
    for (auto& cell : bufferPitchCell)
        if (cell) destroyNow(cell->node());
    bufferPitchCell.clear();
    cellWaits.clear();
}

void PuzzleMusical::timeUp() {
    log("时间到");
    const std::string json = assembly::resultJson(curMusicScore.title, curMusicScore.trackNum, curMusicScore.totalTime,
                                                  time_consumed);
    // The time is up: the timer is spent, and stopping must not delete it again.
    unlist(timerFlagCountDown);
    BranchStop();
    const bool built = gameStatus == 0;
    const std::string words = built ? "拼好了！用了" + std::to_string(time_consumed) + "秒" : "时间用完了，乐器还没拼好";
    const int placed = curPuzzleMusical ? static_cast<int>(curPuzzleMusical->bufferRightKey.size()) : 0;
    // With 5 of 8 pieces placed, an unfinished instrument is reported as 5 of 8; a built one
    // counts as 8 of 8 whatever the list of placed pieces holds.
    const int all = curPuzzleMusical ? static_cast<int>(curPuzzleMusical->listTransMusicalPieces.size()) : 0;
    OnResultCallback(gameStatus, 0, 0, 0, 0, 0, json, "", -1, 3,
                     GameVerdict::of(built, built ? all : placed, all, std::nullopt, words));
}

} // namespace pellomar
