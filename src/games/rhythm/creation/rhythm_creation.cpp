/*
 * Runs a composing game in which instruments are dragged from a palette onto a grid and played
 * back by a sweep. InitData tears down the previous round, finds the widgets and builds palette,
 * grid and count-down from the data. A drop names a cell and switches its toggle on; the toggle's
 * handler files that name under its column, and the sweep later reads the names back to choose
 * animals and sounds. Timers are known by flags kept in listTimerFlags, which the pause, resume
 * and delete helpers consult first. When the count-down completes, the round is torn down and its
 * result reported.
 */
#include "games/rhythm/creation/rhythm_creation.h"

#include "core/audio/audio_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/timing/timer.h"
#include "game_kit/base/little_game_assets.h"
#include "games/rhythm/creation/creation_widgets.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/input/event_system.h"
#include "platform/input/input.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/layout.h"
#include "ui/input/listeners.h"
#include "utils/engine/template_copy.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
constexpr int kGameType = 56;
constexpr const char* kCounterpointTemplate = "RhythmCreation/Prefabs/PanelRhythmCreation_Counterpoint";
/// Half the distance between two columns of the template, for a grid with a single column.
constexpr float kHalfColumn = 34;
constexpr int kTargetFrameRate = 60;
const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const Color kBlue{0, 0, 1, 1};

// Null when the cell has no toggle, the toggle has no graphic, or the graphic is not an Image, so
// callers need a single check.
Image* checkPicture(Node& cell) {
    Toggle* toggle = cell.get<Toggle>();
    Graphic* graphic = toggle ? toggle->graphic.get() : nullptr;
    return dynamic_cast<Image*>(graphic);
}
Node* firstChild(Node& node) { return node.childCount() > 0 ? &node.child(0) : nullptr; }
} // namespace

// ---- The base and the multi-voice variant.

void RhythmCreation::describe(Type<RhythmCreation>&) {}

void RhythmCreation_Counterpoint::describe(Type<RhythmCreation_Counterpoint>&) {}

RhythmCreation_Counterpoint* RhythmCreation_Counterpoint::Create() {
    return inactiveCopyOf<RhythmCreation_Counterpoint>(LittleGameAssets::templateFile(kCounterpointTemplate),
                                                       "RhythmCreation_Counterpoint");
}

void RhythmCreation_Counterpoint::InitData(const JsonNode& data) {
    log(data.dump());
    BranchPause();
}

// ---- The single-voice game.

void RhythmCreation_Mono::describe(Type<RhythmCreation_Mono>& type) {
    type.field("animalFox", &RhythmCreation_Mono::animalFox)
        .field("animalRabbit", &RhythmCreation_Mono::animalRabbit)
        .field("animalRaccoon", &RhythmCreation_Mono::animalRaccoon)
        .field("audioClipMetronome", &RhythmCreation_Mono::audioClipMetronome)
        .field("spriteBell", &RhythmCreation_Mono::spriteBell)
        .field("spriteGuiro", &RhythmCreation_Mono::spriteGuiro)
        .field("spriteTriangle", &RhythmCreation_Mono::spriteTriangle)
        .field("spriteCastanet", &RhythmCreation_Mono::spriteCastanet)
        .field("spriteHandDrum", &RhythmCreation_Mono::spriteHandDrum)
        .field("spriteEggShaker", &RhythmCreation_Mono::spriteEggShaker)
        .field("spriteTwinToneBlock", &RhythmCreation_Mono::spriteTwinToneBlock)
        .field("spriteCandy", &RhythmCreation_Mono::spriteCandy)
        .field("spriteMinim", &RhythmCreation_Mono::spriteMinim)
        .field("spriteQuaver", &RhythmCreation_Mono::spriteQuaver)
        .field("spriteDemiquaver", &RhythmCreation_Mono::spriteDemiquaver)
        .field("spriteQuarterRest", &RhythmCreation_Mono::spriteQuarterRest);
}

RhythmCreation_Mono* RhythmCreation_Mono::Create() {
    return LittleGameAssets::instantiateGame<RhythmCreation_Mono>(kGameType);
}

void RhythmCreation_Mono::onFirstFrame() { Engine::current().setTargetFrameRate(kTargetFrameRate); }

creation::RhythmCreation_MonoJson RhythmCreation_Mono::GetRhythmCreation_Mono(const std::string& json) {
    return creation::readMonoData(json);
}

// The teardown comes first, so a second call does not stack columns or timers on those of the last
// round. InitWidgets must precede InitSetting, which works on the references it finds. Both ways
// out leave the game paused with input off, until BranchPlay.
void RhythmCreation_Mono::InitData(const JsonNode& data) {
    BranchBack();
    InitWidgets();
    curRCMData = GetRhythmCreation_Mono(data.dump());
    hasData = false;
    if (const std::string problem = creation::dataProblem(curRCMData); !problem.empty()) {
        // Nothing to compose with: the child can still leave with the back button.
        logError("创意节奏数据异常......" + problem);
        // No count-down timer exists on this path, so endGame is not reached and no result is
        // reported from here.
        setCurCountDown(0);
        BranchPause(false);
        return;
    }
    hasData = true;
    InitSetting(curRCMData);
    BranchPause(false);
}

// Looks the widgets up by path. A part that is not found leaves an empty reference, and its
// children are then skipped too, which is why the code using these references tests them first.
void RhythmCreation_Mono::InitWidgets() {
    Node& root = node();
    if (!canvasGroup) {
        CanvasGroup* group = root.get<CanvasGroup>();
        canvasGroup.reset(group ? group : &root.add<CanvasGroup>());
    }
    transGameArea = Ref<Node>(root.find("Background/GameArea"));
    Node* area = transGameArea.get();
    transNoteAera = Ref<Node>(area ? area->find("PanelNoteAera") : nullptr);
    Node* notes = transNoteAera.get();
    transNoteType = Ref<Node>(notes ? notes->find("PanelNoteType") : nullptr);
    transOperationArea = Ref<Node>(notes ? notes->find("PanelOperationArea") : nullptr);
    transBeatCell = Ref<Node>(notes ? notes->find("PanelsBeat") : nullptr);
    transInstrument = Ref<Node>(notes ? notes->find("PanelInstruments/ImageInstrument") : nullptr);
    scrollbarProcess = Ref<Scrollbar>(transOperationArea ? transOperationArea->find<Scrollbar>("ScrollbarProcess") : nullptr);
    // The sweep's handle is a marker, not a span.
    if (scrollbarProcess) scrollbarProcess->setSize(0);
    transTopBar = Ref<Node>(root.find("Background/PanelWidget/PanelTopBar"));
    Node* bar = transTopBar.get();
    TogglePlay = Ref<Toggle>(bar ? bar->find<Toggle>("TogglePlay") : nullptr);
    buttonClear = Ref<Button>(bar ? bar->find<Button>("ButtonClear") : nullptr);
    sliderSpeed = Ref<ArcSlider>(bar ? bar->find<ArcSlider>("SliderSpeed/ArcSlider") : nullptr);
    // Emptied first, so that a slider without a text does not leave the label of an earlier setup
    // in place.
    speedText = {};
    if (sliderSpeed)
        if (std::vector<Text*> texts = sliderSpeed->node().getAllInChildren<Text>(true); !texts.empty())
            speedText.reset(texts.front());
    buttonSpeed1 = Ref<Button>(bar ? bar->find<Button>("ButtonSpeed") : nullptr);
    Node* sliderParent = sliderSpeed ? sliderSpeed->node().parent() : nullptr;
    buttonSpeed2 = Ref<Button>(sliderParent ? sliderParent->find<Button>("Button") : nullptr);
    toggleRecord = Ref<Toggle>(bar ? bar->find<Toggle>("ToggleRecord") : nullptr);
    transMessage = Ref<Node>(root.find("Background/PanelWidget/PanelMessage"));
    textCountDown = root.find<Text>("Background/PanelWidget/PanelCountDown/TextCountDown");
    // Refilled on each setup; without the clear the same nodes would be listed again.
    listPanelNoteType.clear();
    if (Node* types = transNoteType.get())
        for (Node* type : GetChilds(*types, 0)) listPanelNoteType.emplace_back(type);
}

// Keeps the speed, the slider's value and the label in step. Writing the value field directly does
// not call onValueChanged, so the slider's own handler can call this without looping.
void RhythmCreation_Mono::setCurSpeed(float speed) {
    curSpeed = speed;
    // The slider's value follows without its handle moving: only a drag or a reset moves that.
    if (sliderSpeed) sliderSpeed->value = creation::sliderValue(speed, speedMin, speedMax);
    if (speedText) speedText->setText(creation::speedText(speed));
}

void RhythmCreation_Mono::setCurCountDown(int seconds) {
    curCountDown = seconds;
    if (textCountDown) textCountDown->setText(creation::clockText(seconds));
}

std::shared_ptr<Sprite> RhythmCreation_Mono::instrumentSprite(creation::InstrumentType type) const {
    using creation::InstrumentType;
    switch (type) {
    case InstrumentType::Bell: return spriteBell;
    case InstrumentType::Guiro: return spriteGuiro;
    case InstrumentType::Triangle: return spriteTriangle;
    case InstrumentType::Castanet: return spriteCastanet;
    case InstrumentType::HandDrum: return spriteHandDrum;
    case InstrumentType::EggShaker: return spriteEggShaker;
    case InstrumentType::TwinToneBlock: return spriteTwinToneBlock;
    case InstrumentType::Candy: return spriteCandy;
    }
    return nullptr;
}

// A null result means that the palette entry keeps the mark picture it was cloned with. A note of
// 4, for example, finds no sprite here but still shows its mark, while a note of 0 hides the mark
// in InitSetting.
std::shared_ptr<Sprite> RhythmCreation_Mono::noteSprite(int note) const {
    switch (note) {
    case 2: return spriteMinim;
    case 8: return spriteQuaver;
    case 16: return spriteDemiquaver;
    case -4: return spriteQuarterRest;
    default: return nullptr;
    }
}

// Builds the round from data that InitData has already checked. The palette and column templates
// are hidden and only their clones are shown. It relies on BranchBack having removed the earlier
// clones.
void RhythmCreation_Mono::InitSetting(const creation::RhythmCreation_MonoJson& data) {
    if (TogglePlay) TogglePlay->setInteractable(false);
    if (transBeatCell) transBeatCell->setActive(false);
    if (transInstrument) transInstrument->setActive(false);
    setCurCountDown(static_cast<int>(data.countdown));
    // The range has to be stored before setCurSpeed, which uses it to turn the speed into a slider
    // value.
    speedMin = data.speedMin;
    speedMax = data.speedMax;
    setCurSpeed(data.speedDefault);
    curTimeSign = data.timeSign;
    if (ArcSlider* slider = sliderSpeed.get()) {
        // Init measures the radius from where the handle stands, so it must come before ReSet
        // moves it.
        slider->Init();
        slider->ReSet(creation::sliderValue(data.speedDefault, speedMin, speedMax));
    }
    // The palette.
    if (Node* entryTemplate = transInstrument.get()) {
        for (const creation::InstrumentList& item : data.instrumentList) {
            const auto instrument = creation::instrumentOf(item.instrument);
            // An instrument name that is not recognised gets no palette entry; the rest of the
            // list is still built.
            if (!instrument) continue;
            Node& copy = clone(*entryTemplate, entryTemplate->parent(), false);
            // Registered so that ClearBuffer can destroy the copy at the next teardown.
            PushBuffer(copy);
            // The name carries data: OnUp turns it back into an instrument, so renaming an entry
            // would break its drops.
            copy.setName(creation::instrumentName(*instrument));
            copy.setActive(true);
            if (Image* picture = copy.get<Image>()) picture->setSprite(instrumentSprite(*instrument));
            if (Node* mark = firstChild(copy)) {
                if (Image* markPicture = mark->get<Image>(); markPicture && noteSprite(item.note))
                    markPicture->setSprite(noteSprite(item.note));
                mark->setActive(item.note != 0);
            }
            UIEventListener& listener = UIEventListener::Get(copy, false);
            listener.onDown = bind(this, &RhythmCreation_Mono::OnDown);
            listener.onDrag = bind(this, &RhythmCreation_Mono::OnDrag);
            listener.onUp = bind(this, &RhythmCreation_Mono::OnUp);
        }
    }
    // The controls.
    if (ArcSlider* slider = sliderSpeed.get()) {
        // v is the slider's 0 to 1 position. The metronome is restarted because its timer keeps
        // the period it was created with.
        slider->onValueChanged = bind(this, [this](float v) {
            setCurSpeed(creation::speedAt(v, speedMin, speedMax));
            PlayMeterAudio(curSpeed);
        });
        slider->onReleased = bind(this, [this] {
            if (isPLayingNote) StartMoveScrollbar();
        });
    }
    // Handlers bound to methods are added once, however often the game is set up.
    if (Button* enter = buttonSpeed1.get()) enter->onClick.add(bind(this, &RhythmCreation_Mono::enterSpeedSetting));
    if (Button* leave = buttonSpeed2.get()) leave->onClick.add(bind(this, &RhythmCreation_Mono::leaveSpeedSetting));
    if (Toggle* play = TogglePlay.get()) play->onValueChanged.add(bind(this, &RhythmCreation_Mono::onPlayToggle));
    if (Button* clear = buttonClear.get()) clear->onClick.add(bind(this, &RhythmCreation_Mono::clearGrid));
    SetViewNoteCell(data);
    // The count-down.
    deleteTimer(timerFlagCountDown);
    if (textCountDown && textCountDown->node().parent()) textCountDown->node().parent()->setActive(true);
    const float length = data.countdown;
    // p is the elapsed share of the time, and the cast drops the fraction: with a length of 60, p
    // = 0.255 leaves 44.7 seconds, shown as 44.
    Timer::AddTimer(length, timerFlagCountDown, false, false)
        ->OnUpdated(bind(this, [this, length](float p) { setCurCountDown(static_cast<int>((1 - p) * length)); }))
        ->OnCompleted(bind(this, &RhythmCreation_Mono::endGame));
    listTimerFlags.push_back(timerFlagCountDown);
}

// Clones one column for each step of the time signature and wires its cells. With no columns to
// build, or without the grid or its template, the grid stays empty and sweep returns at once.
void RhythmCreation_Mono::SetViewNoteCell(const creation::RhythmCreation_MonoJson& data) {
    const int per = creation::columnsPerBeat(data.timeSignData);
    const int n = creation::columnCount(data.timeSignData);
    Node* grid = transOperationArea.get();
    Node* columnTemplate = transBeatCell.get();
    if (n < 1 || !grid || !columnTemplate) return;
    for (int i = 0; i < n; ++i) {
        Node& column = clone(*columnTemplate, grid, false);
        // The index is more than a label: it is the column's key in dictCurPitchs and the first
        // part of the path by which lights are found.
        column.setName(std::to_string(i));
        column.setActive(true);
        listBeatGroup.emplace_back(&column);
        const bool plain = creation::plainColumn(i, per);
        const Color colours[] = {kRed, kYellow, kBlue};
        for (std::size_t c = 0; c < column.childCount(); ++c) {
            Node& cell = column.child(c);
            // Only the first three cells of a column that is not plain are coloured, red, yellow
            // and blue from the top of the child order. Testing c >= 3 before indexing also keeps
            // the lookup inside the array.
            if (Graphic* face = cell.get<Graphic>()) face->setColor(plain || c >= 3 ? kWhite : colours[c]);
            Toggle* toggle = cell.get<Toggle>();
            if (!toggle) continue;
            // A toggle that is not interactable marks an empty cell. OnUp fills only such cells,
            // and onCellChanged returns a cell to this state when it is switched off.
            toggle->setInteractable(false);
            if (Image* check = checkPicture(cell)) check->node().setActive(false);
            Ref<Node> cellRef(&cell), columnRef(&column);
            toggle->onValueChanged.add(bind(this, [this, cellRef, columnRef](bool on) {
                // Both references are tested at call time, as the handler keeps references to
                // nodes that BranchBack destroys.
                if (cellRef && columnRef) onCellChanged(*cellRef, *columnRef, on);
            }));
        }
    }
}

void RhythmCreation_Mono::showSpeedSetting(bool shown) {
    if (sliderSpeed && sliderSpeed->node().parent()) sliderSpeed->node().parent()->setActive(shown);
}

// Opens the speed panel and lets the metronome tick at the current speed while the count-down and
// the sweep stand still.
void RhythmCreation_Mono::enterSpeedSetting() {
    showSpeedSetting(true);
    // Must be read before BranchPause, which switches the play toggle off.
    playingBeforeSpeed = TogglePlay && TogglePlay->isOn();
    // Passing true keeps input on, otherwise the slider could not be moved during this pause.
    BranchPause(true);
    PlayMeterAudio(curSpeed);
}

// Closes the panel and puts the play toggle back as it was. If it was on, onPlayToggle starts a
// new sweep, which takes the speed just chosen. BranchPlay then resumes the count-down, and the
// metronome ends with its timer.
void RhythmCreation_Mono::leaveSpeedSetting() {
    showSpeedSetting(false);
    if (TogglePlay) TogglePlay->setIsOn(playingBeforeSpeed);
    BranchPlay();
    deleteTimer(timerFlagMeter);
}

// The toggle goes off before the grid is emptied, so playback has stopped by the time Reset
// removes the sweep's timer.
void RhythmCreation_Mono::clearGrid() {
    if (TogglePlay) TogglePlay->setIsOn(false);
    Reset();
}

// ---- Drag and drop.

int RhythmCreation_Mono::palettePositionOf(const Node& entry) const { return entry.siblingIndex(); }

// Makes the copy that follows the pointer; the palette entry itself stays where it is. A copy left
// from an earlier press is destroyed first, so at most one exists.
void RhythmCreation_Mono::OnDown(Node& entry) {
    if (transCurDragCell) pellomar::destroy(*transCurDragCell);
    Node& copy = clone(entry, entry.parent(), true);
    copy.setName(entry.name());
    // Under the same parent the copy would otherwise take a slot in the palette's layout and push
    // the entries aside.
    LayoutElement* layout = copy.get<LayoutElement>();
    (layout ? *layout : copy.add<LayoutElement>()).ignoreLayout = true;
    // The copy lies under the pointer at release. If it caught rays, it could hide the cell
    // beneath it from OnUp.
    if (Graphic* face = copy.get<Graphic>()) face->raycastTarget = false;
    transCurDragCell.reset(&copy);
}

void RhythmCreation_Mono::OnDrag(Node&) {
    Node* copy = transCurDragCell.get();
    Canvas* canvas = copy ? canvasOf(*copy) : nullptr;
    if (!canvas) return;
    copy->transform().setPosition(canvas->screenToWorld(Input::mousePosition()));
}

// Ends a drag. The cell under the pointer is filled if it is empty, the matching animal plays in
// any case as long as the entry names an instrument, and the copy is removed whether or not it
// landed.
void RhythmCreation_Mono::OnUp(Node& entry) {
    const glm::vec2 at = Input::mousePosition();
    const auto instrument = creation::instrumentOf(entry.name());
    Node* target = nullptr;
    // Cells are told from other hits by the underscore in their names, and the first such hit
    // wins. Columns are named with plain numbers such as 3, so they are passed over.
    for (Node* hit : EventSystem::raycastAll(at))
        if (hit->name().find('_') != std::string::npos) {
            target = hit;
            break;
        }
    Node* copy = transCurDragCell.get();
    if (target && instrument && copy) {
        Toggle* toggle = target->get<Toggle>();
        Image* check = checkPicture(*target);
        // A filled cell has an interactable toggle and refuses the drop; it has to be switched off
        // before it can take another instrument.
        if (toggle && !toggle->interactable() && check) {
            check->node().setActive(true);
            if (const Image* picture = copy->get<Image>()) check->setSprite(picture->sharedSprite());
            // Must happen before the toggle is switched on, because onCellChanged files the cell
            // under the name it has at that moment.
            target->setName(creation::cellName(palettePositionOf(entry), creation::instrumentName(*instrument)));
            // The note mark goes along with the instrument: the cell takes the copy's mark sprite
            // and shows it only if the copy's mark was shown.
            if (Node* mark = firstChild(check->node())) {
                Node* copyMark = firstChild(*copy);
                if (Image* markPicture = mark->get<Image>(); markPicture && copyMark)
                    if (const Image* from = copyMark->get<Image>()) markPicture->setSprite(from->sharedSprite());
                mark->setActive(copyMark && copyMark->activeSelf());
            }
            toggle->setIsOn(true);
            // From here on a tap can switch the cell off again, which is how a single instrument
            // is removed.
            toggle->setInteractable(true);
        }
    }
    if (instrument)
        if (AnimalAnimat* animal = animalOf(palettePositionOf(entry))) animal->PlaySequence(*instrument);
    if (copy) pellomar::destroy(*copy);
    transCurDragCell = {};
}

// Positions other than 1 to 3 have no animal. Both callers test for null, so such an instrument
// makes no sound.
AnimalAnimat* RhythmCreation_Mono::animalOf(int position) const {
    switch (position) {
    case 1: return animalFox.get();
    case 2: return animalRabbit.get();
    case 3: return animalRaccoon.get();
    default: return nullptr;
    }
}

// ---- Cells, playback and the sweep.

void RhythmCreation_Mono::onCellChanged(Node& cell, Node& column, bool on) {
    const std::string name = cell.name();
    // The index operator creates an empty list the first time a column is touched; the reference
    // stays good for the rest of the method.
    std::vector<std::string>& names = dictCurPitchs[column.name()];
    const auto found = std::find_if(listPitchCells.begin(), listPitchCells.end(),
                                    [&](const Ref<Node>& c) { return c.get() == &cell; });
    if (on) {
        if (found == listPitchCells.end()) listPitchCells.emplace_back(&cell);
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
            // Sorting makes the playing order within a column depend on the names, not on the
            // order in which they were dropped.
            std::sort(names.begin(), names.end());
        }
    } else {
        // Makes the cell empty again, so that OnUp accepts it as a target.
        if (Toggle* toggle = cell.get<Toggle>()) toggle->setInteractable(false);
        if (Image* check = checkPicture(cell)) check->node().setActive(false);
        if (found != listPitchCells.end()) {
            listPitchCells.erase(found);
            if (Node* light = firstChild(cell)) light->setActive(false);
        }
        names.erase(std::remove(names.begin(), names.end(), name), names.end());
    }
    refreshPlayToggle();
}

// Playing is allowed only while at least one cell is filled. Removing the last one during playback
// switches the toggle off, which pauses the sweep through onPlayToggle.
void RhythmCreation_Mono::refreshPlayToggle() {
    Toggle* play = TogglePlay.get();
    if (!play) return;
    if (!listPitchCells.empty()) {
        play->setInteractable(true);
        return;
    }
    play->setIsOn(false);
    play->setInteractable(false);
}

// Off only pauses the sweep's timer. On does not resume it but starts again from the first column,
// since StartMoveScrollbar replaces a listed timer.
void RhythmCreation_Mono::onPlayToggle(bool on) {
    isPLayingNote = on;
    if (on) StartMoveScrollbar();
    else pauseTimer(timerFlagProcess);
}

// Starts a sweep at the current speed. The period is worked out when the timer is created, so a
// changed speed takes effect only through another call.
void RhythmCreation_Mono::StartMoveScrollbar() {
    if (listed(timerFlagProcess)) {
        curBeatIndex = 0;
        deleteTimer(timerFlagProcess);
    }
    Timer::AddTimer(creation::sweepPeriod(curRCMData.timeSignData, curSpeed), timerFlagProcess, true, false)
        ->OnUpdated(bind(this, &RhythmCreation_Mono::sweep))
        ->OnCompleted(bind(this, [this] { curBeatIndex = 0; }));
    listTimerFlags.push_back(timerFlagProcess);
}

// Moves the bar and sounds the awaited column once the arrow reaches it. curBeatIndex names that
// column and advances only when it has sounded, so a column is not repeated while the arrow
// remains near it, and one update sounds at most one column.
void RhythmCreation_Mono::sweep(float progress) {
    if (listBeatGroup.empty()) return;
    curBeatIndex = std::clamp(curBeatIndex, 0, static_cast<int>(listBeatGroup.size()) - 1);
    transCurBeat = listBeatGroup[static_cast<std::size_t>(curBeatIndex)];
    Scrollbar* bar = scrollbarProcess.get();
    if (!bar || !transCurBeat) return;
    bar->setValue(progress);
    RectTransform* handle = bar->handleRect.get();
    if (!handle) return;
    // Measured along the grid in its own units, so that the canvas's scale does not matter: a column sounds once
    // the arrow is within half a column of its middle.
    Node* grid = transOperationArea.get();
    if (!grid) return;
    const float arrow = grid->transform().inverseTransformPoint(handle->node().transform().position()).x;
    const float column = grid->transform().inverseTransformPoint(transCurBeat->transform().position()).x;
    // With columns at 0 and 68 the reach is 34: an arrow at 34 is still too far from the second
    // column, one at 35 is 33 away and sounds it.
    if (std::fabs(arrow - column) >= reachDistance()) return;
    // The column sounding before goes dark.
    for (const std::string& name : curPitchArr)
        if (Node* light = grid->find(curKeyName + "/" + name + "/HighLight")) light->setActive(false);
    // The key may change only now: the dimming above finds its lights under the old column, and
    // PlayMIDIToolBoxByKey reads the new one.
    curKeyName = transCurBeat->name();
    PlayMIDIToolBoxByKey();
    // Wraps after the last column: with 8 columns, 7 is followed by 0, which then waits for the
    // arrow to return to the start.
    curBeatIndex = (curBeatIndex + 1) % static_cast<int>(listBeatGroup.size());
}

// Half the spacing of the first two columns, taken as the spacing of the whole grid. The caller
// must have checked transOperationArea, which is dereferenced here without a test.
float RhythmCreation_Mono::reachDistance() const {
    if (listBeatGroup.size() < 2 || !listBeatGroup[0] || !listBeatGroup[1]) return kHalfColumn;
    const Node& grid = *transOperationArea;
    const float a = grid.transform().inverseTransformPoint(listBeatGroup[0]->transform().position()).x;
    const float b = grid.transform().inverseTransformPoint(listBeatGroup[1]->transform().position()).x;
    return std::fabs(b - a) * 0.5f;
}

void RhythmCreation_Mono::PlayMIDIToolBoxByKey() {
    const auto found = dictCurPitchs.find(curKeyName);
    // A column that no cell has ever been switched in has no entry and passes in silence.
    if (found == dictCurPitchs.end()) return;
    // A copy, so that sweep can still darken these names after the player has changed the column's
    // list.
    curPitchArr = found->second;
    Node* grid = transOperationArea.get();
    for (const std::string& name : curPitchArr) {
        if (grid)
            if (Node* light = grid->find(curKeyName + "/" + name + "/HighLight")) light->setActive(true);
        const auto parts = creation::splitCellName(name);
        // A name that cannot be split, or whose instrument is unknown, has its light switched on
        // but plays nothing.
        if (!parts) continue;
        const auto instrument = creation::instrumentOf(parts->instrument);
        if (!instrument) continue;
        if (AnimalAnimat* animal = animalOf(creation::animalOfPosition(parts->position)))
            animal->PlaySequence(*instrument);
    }
}

// Replaces the running metronome, so that two never tick together. Each tick plays the click and
// swaps the colour of the picture on the slider's handle.
void RhythmCreation_Mono::PlayMeterAudio(float speed) {
    deleteTimer(timerFlagMeter);
    Timer::AddTimer(creation::tickPeriod(curRCMData.timeSignData, speed), timerFlagMeter, true, true)
        ->OnCompleted(bind(this, [this] {
            if (audioClipMetronome)
                if (AudioSource* source = AudioManager::Instance()->node().get<AudioSource>())
                    source->playOneShot(audioClipMetronome.get());
            // Without a handle there is nothing to flash, but the click above has already played.
            if (!sliderSpeed || !sliderSpeed->handleButton) return;
            if (Node* flash = firstChild(sliderSpeed->handleButton->node()))
                if (Graphic* picture = flash->get<Graphic>())
                    picture->setColor(picture->color() == kYellow ? kWhite : kYellow);
        }));
    listTimerFlags.push_back(timerFlagMeter);
}

// ---- The host's calls.

void RhythmCreation_Mono::setInput(bool on) {
    if (!canvasGroup) return;
    canvasGroup->interactable = on;
    canvasGroup->blocksRaycasts = on;
}

// Resumes the count-down and input and sets the animals idling. The sweep is not resumed here; it
// follows the play toggle.
void RhythmCreation_Mono::BranchPlay() {
    resumeTimer(timerFlagCountDown);
    setInput(true);
    for (AnimalAnimat* animal : {animalFox.get(), animalRabbit.get(), animalRaccoon.get()})
        if (animal) animal->PlayIdle();
}

// Stops the round without losing the composition. The argument decides whether controls still
// respond: the speed panel passes true, InitData false.
void RhythmCreation_Mono::BranchPause(bool interactable) {
    RhythmCreation::BranchPause(interactable);
    if (TogglePlay) TogglePlay->setIsOn(false);
    for (AnimalAnimat* animal : {animalFox.get(), animalRabbit.get(), animalRaccoon.get()})
        if (animal) animal->StopSequence();
    // Switching the toggle off already pauses the sweep when it was on; this call also covers a
    // game without that toggle.
    pauseTimer(timerFlagProcess);
    pauseTimer(timerFlagCountDown);
    setInput(interactable);
}

// Empties the round: palette copies, dragged copy, timers, columns and the records of what was
// placed. It also runs before the first setup, so each reference is tested and deleteTimer ignores
// flags that are not listed.
void RhythmCreation_Mono::BranchBack() {
    ClearBuffer();
    for (AnimalAnimat* animal : {animalFox.get(), animalRabbit.get(), animalRaccoon.get()})
        if (animal) animal->StopSequence();
    if (transCurDragCell) pellomar::destroy(*transCurDragCell);
    transCurDragCell = {};
    for (const std::string& flag : {timerFlagProcess, timerFlagCountDown, timerFlagMeter}) deleteTimer(flag);
    curBeatIndex = 0;
    setInput(false);
    for (const Ref<Node>& column : listBeatGroup)
        if (column) pellomar::destroy(*column);
    listBeatGroup.clear();
    listPitchCells.clear();
    dictCurPitchs.clear();
    curPitchArr.clear();
    curKeyName.clear();
    isPLayingNote = false;
}

void RhythmCreation_Mono::endGame() {
    const float length = curRCMData.countdown;
    // The timer that called this is deleted by the teardown; it is unlisted first so that it is not deleted twice.
    listTimerFlags.erase(std::remove(listTimerFlags.begin(), listTimerFlags.end(), timerFlagCountDown),
                         listTimerFlags.end());
    setCurCountDown(0);
    // Counted before the teardown, which empties listPitchCells; the verdict would otherwise
    // always be based on zero.
    const int placed = static_cast<int>(listPitchCells.size());
    BranchBack();
    GameResult result(ResultChannel::Numbers);
    result.info.status = 0;
    result.info.jsonData = creation::resultRecord(length);
    result.info.showIntegralTime = -1;
    result.verdict = creation::endVerdict(placed);
    report(std::move(result));
}

// Clears the composition but keeps the columns, so the player can go on in the same round with the
// count-down untouched.
void RhythmCreation_Mono::Reset() {
    deleteTimer(timerFlagProcess);
    if (scrollbarProcess) scrollbarProcess->setValue(0);
    curBeatIndex = 0;
    for (const Ref<Node>& cell : listPitchCells)
        if (cell)
            if (Node* light = firstChild(*cell)) light->setActive(false);
    // Walks the columns and not listPitchCells, because switching a toggle off makes onCellChanged
    // erase from that list, which would break a loop over it.
    for (const Ref<Node>& column : listBeatGroup) {
        if (!column) continue;
        for (std::size_t c = 0; c < column->childCount(); ++c)
            if (Toggle* toggle = column->child(c).get<Toggle>()) toggle->setIsOn(false);
    }
    listPitchCells.clear();
    dictCurPitchs.clear();
}

// ---- Timers and the buffer.

bool RhythmCreation_Mono::listed(const std::string& flag) const {
    return std::find(listTimerFlags.begin(), listTimerFlags.end(), flag) != listTimerFlags.end();
}

// Forgets each entry of the flag, so a flag listed twice leaves nothing behind. An added timer
// must have its flag put in listTimerFlags, or these three helpers pass it by.
void RhythmCreation_Mono::deleteTimer(const std::string& flag) {
    if (!listed(flag)) return;
    Timer::DelTimer(flag);
    listTimerFlags.erase(std::remove(listTimerFlags.begin(), listTimerFlags.end(), flag), listTimerFlags.end());
}

void RhythmCreation_Mono::pauseTimer(const std::string& flag) {
    if (listed(flag)) Timer::PauseTimer(flag);
}

void RhythmCreation_Mono::resumeTimer(const std::string& flag) {
    if (listed(flag)) Timer::ResumTimer(flag);
}

// Keeps a node only once, so ClearBuffer does not meet it twice.
void RhythmCreation_Mono::PushBuffer(Node& node) {
    for (const Ref<Node>& n : listBuffer)
        if (n.get() == &node) return;
    listBuffer.emplace_back(&node);
}

// Wants the exact name and returns the first live match in the order of insertion, whereas
// GetInBuffersByName accepts the text anywhere in a name and returns all matches.
Node* RhythmCreation_Mono::GetInBufferByName(const std::string& name) const {
    for (const Ref<Node>& n : listBuffer)
        if (n && n->name() == name) return n.get();
    return nullptr;
}

std::vector<Node*> RhythmCreation_Mono::GetInBuffersByName(const std::string& name) const {
    std::vector<Node*> out;
    for (const Ref<Node>& n : listBuffer)
        if (n && n->name().find(name) != std::string::npos) out.push_back(n.get());
    return out;
}

// Destroys the nodes whose name contains the text, or all of them when it is empty. References
// that are already empty are dropped on the way, and the nodes kept stay in their order.
void RhythmCreation_Mono::ClearBuffer(const std::string& name) {
    std::vector<Ref<Node>> kept;
    for (const Ref<Node>& n : listBuffer) {
        if (!n) continue;
        if (name.empty() || n->name().find(name) != std::string::npos) pellomar::destroy(*n);
        else kept.push_back(n);
    }
    listBuffer = std::move(kept);
}

void RhythmCreation_Mono::ShowMessage(const std::string& text, float duration) {
    Node* panel = transMessage.get();
    if (!panel) return;
    CanvasGroup* group = panel->get<CanvasGroup>();
    if (!group) group = &panel->add<CanvasGroup>();
    // An earlier fade still running would go on dimming the new message and could hide the panel
    // too soon.
    tween::kill(*group);
    panel->setActive(true);
    // The previous fade ended at 0, so without this a second message would be invisible.
    group->alpha = 1;
    if (Text* words = panel->getInChildren<Text>(true)) words->setText(text);
    // The callback holds a reference and tests it, since the panel may be gone when the fade
    // completes.
    Ref<Node> shown(panel);
    tween::fade(*group, 0, duration).onComplete(bind(this, [shown] {
        if (shown) shown->setActive(false);
    }));
}

} // namespace pellomar
