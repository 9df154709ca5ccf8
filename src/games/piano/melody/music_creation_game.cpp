/*
 * Lets the child fill the slots of a bar with birds by pressing keys, then plays the bar back.
 * setUpBar builds the slots, the countdown lifts the masks, onKeyDown makes a bird and picks its
 * slot, onFrame flies it there and land settles it. When the bar is full, land starts the playback
 * routine and shows the buttons that lead to a fresh start, the next bar or the result. Lists for
 * one bar are emptied between bars, while those whose names begin with "all" collect the whole
 * tune until isNextGame is false at a clearing.
 */
#include "games/piano/melody/music_creation_game.h"

#include "core/audio/audio_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "engines/midi/midi_toolbox.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/piano/keyboard_manager.h"
#include "games/piano/melody/music_creation_rules.h"
#include "platform/anim/tween.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/tools/ui_manager.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cstdlib>
#include <glm/geometric.hpp>

namespace pellomar {

namespace {
constexpr const char* kTag = "PianoGameMusicCreation";
const Color kGrey{0.4f, 0.4f, 0.4f, 1};
const Color kWhite{1, 1, 1, 1};
constexpr float kLandDistance = 0.1f;
constexpr float kHop = 100, kHopSeconds = 0.5f, kNoteSeconds = 0.2f, kFirstWait = 1.2f;
// In the keyboard's numbering white key 23 is C4, so eight keys reach C5.
constexpr int kFirstKey = 23, kKeyCount = 8;
constexpr float kBeatStep = 170;

void show(const Ref<Node>& n, bool on) {
    if (Node* node = n.get()) node->setActive(on);
}
Image* imageOf(Node* n) { return n ? n->get<Image>() : nullptr; }
// A negative index stands for "no picture" in the note kinds, so an index outside the list yields
// null instead of failing.
std::shared_ptr<Sprite> at(const std::vector<std::shared_ptr<Sprite>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

/// A beat of two notes waits with its note picture once for each, side by side under a beam, so that the box reads
/// as the two notes it places; the picture's children "pair" and "beam" show them. Any other beat, and a beat once
/// filled (its filled picture already shows both), shows the picture alone in the middle: `pending` is the waiting
/// picture of a beat of two notes, null for any other.
void showPair(Node& note, const std::shared_ptr<Sprite>& pending) {
    const bool paired = pending != nullptr;
    Node* pair = note.find("pair");
    Node* beam = note.find("beam");
    RectTransform* own = RectTransform::of(note);
    const RectTransform* pairRect = pair ? RectTransform::of(*pair) : nullptr;
    if (!pair || !beam || !own || !pairRect) return;
    const Image* picture = note.get<Image>();
    // The copy takes over the colour of the first picture, so a greyed beat is grey in both
    // places. The caller has to set that colour before calling.
    if (Image* copy = pair->get<Image>(); copy && picture && paired) {
        copy->setSprite(pending);
        copy->setColor(picture->color());
    }
    pair->setActive(paired);
    beam->setActive(paired);
    // Moving the first picture left by half the pair's offset centres the two: with the pair 60 to
    // its right, it goes to -30 and the pair stands at 30.
    own->setAnchoredPosition({paired ? -pairRect->anchoredPosition().x / 2 : 0, own->anchoredPosition().y});
}
} // namespace

// The quoted names are what the type registry knows. One differs from its member:
// "KeyboardManager" fills keyboardManager.
void PianoGameMusicCreation::describe(Type<PianoGameMusicCreation>& type) {
    type.field("birdNode", &PianoGameMusicCreation::birdNode)
        .field("birdNodeMask", &PianoGameMusicCreation::birdNodeMask)
        .field("KeyboardManager", &PianoGameMusicCreation::keyboardManager)
        .field("keyBoradPanel", &PianoGameMusicCreation::keyBoradPanel)
        .field("gamePanel", &PianoGameMusicCreation::gamePanel)
        .field("gameMask", &PianoGameMusicCreation::gameMask)
        .field("keyBoradmask", &PianoGameMusicCreation::keyBoradmask)
        .field("inputPanel", &PianoGameMusicCreation::inputPanel)
        .field("gameOverPanel", &PianoGameMusicCreation::gameOverPanel)
        .field("onceAgainButton", &PianoGameMusicCreation::onceAgainButton)
        .field("nextButton", &PianoGameMusicCreation::nextButton)
        .field("gameOverButton", &PianoGameMusicCreation::gameOverButton)
        .field("playButton", &PianoGameMusicCreation::playButton)
        .field("hideButton", &PianoGameMusicCreation::hideButton)
        .field("nullBirdSprite", &PianoGameMusicCreation::nullBirdSprite)
        .field("birdSprite", &PianoGameMusicCreation::birdSprite)
        .field("beatNodeSprite", &PianoGameMusicCreation::beatNodeSprite)
        .field("musicNodeSprites", &PianoGameMusicCreation::musicNodeSprites)
        .field("moveSpeed", &PianoGameMusicCreation::moveSpeed)
        .method("backView", &PianoGameMusicCreation::backView)
        .method("ResetGame", &PianoGameMusicCreation::ResetGame);
}

void PianoGameMusicCreation::onCreated() {
    LittleGameBase::onCreated();
    pianoOver = Ref<PianoGameMusicCreationOver>(node().get<PianoGameMusicCreationOver>());
    auto wire = [](const Ref<Node>& n, Callback<void()> action) {
        if (Node* b = n.get())
            if (Button* button = b->get<Button>()) button->onClick.add(std::move(action));
    };
    // isNextGame is lowered before ResetGame because ClearAllList reads it: left true, the old
    // tune's pitches and delays would stay and the new ones would be added to them.
    wire(onceAgainButton, bind(this, [this] {
             isGameOver = false;
             isNextGame = false;
             ResetGame();
             if (curPlayPitch >= 1) {
                 stopNote(curPlayPitch);
                 if (playMidiToolCor.valid()) stopRoutine(playMidiToolCor);
             }
         }));
    // With isNextGame true, NextGame empties the bar's own lists but keeps those of the whole
    // tune. land hides this button on the last bar, which keeps curGameIndex within the bars.
    wire(nextButton, bind(this, [this] {
             isNextGame = true;
             ++curGameIndex;
             NextGame(curGameIndex);
             if (curPlayPitch > 0) {
                 if (playMidiToolCor.valid()) stopRoutine(playMidiToolCor);
                 stopNote(curPlayPitch);
             }
         }));
    wire(gameOverButton, bind(this, [this] {
             isNextGame = false;
             playMarks.hideGame(node());
             show(gameOverPanel, true);
             if (OnGameOverCall) OnGameOverCall(musicName);
             if (playMidiToolCor.valid()) stopRoutine(playMidiToolCor);
         }));
    if (Node* h = hideButton.get())
        if (Button* b = h->get<Button>())
            b->onClick.add(bind(this, [this] {
                isHideBaseCtr = !isHideBaseCtr;
                SetBaseGameCtrlObj(!isHideBaseCtr);
            }));
    show(playButton, false);
}

// ---- Data.

void PianoGameMusicCreation::InitData(const JsonNode& node) {
    beginRun();
    const JsonNode& m = node["game_data"][0]["material_data"][0];
    startMusic = m["yindaoAudio"].asString();
    themeId = m["theme"].asInt();
    bgImagePath = m["bgImage"].asString();
    birdImagePath = m["birdImage"].asString();
    endMusic = m["endMusic"].asString();
    audioTime = m["audioTime"].asInt();
    beatNum1 = m["beatNum1"].asInt();
    beatNum2 = m["beatNum2"].asInt();
    // The data nests bars, beats and note values, and bars are numbered from 0 as they come.
    // [[[1], [0.5, 0.5]]] gives bar 0 with a beat of one slot and a beat of two; a value of 0
    // becomes a slot that takes no bird.
    noteTimeDic.clear();
    int bar = 0;
    for (const JsonNode& beats : m["list"].items()) {
        std::vector<SmallBeat> list;
        for (const JsonNode& beat : beats.items()) {
            SmallBeat b;
            for (const JsonNode& v : beat.items()) b.smallOneList.push_back(v.asFloat());
            if (!b.smallOneList.empty()) list.push_back(std::move(b));
        }
        noteTimeDic[bar++] = std::move(list);
    }
    // One row per bar and one note code per beat, matched to the bars above by position. setUpBar
    // and land take 6 where a code is missing.
    musicNoteTypeList.clear();
    int i = 0;
    for (const JsonNode& codes : m["list2"].items()) {
        SmallBeat b;
        b.curSmallBeat = i++;
        for (const JsonNode& v : codes.items()) b.smallOneList.push_back(v.asFloat());
        musicNoteTypeList.push_back(std::move(b));
    }
    if (noteTimeDic.empty()) logError("没有小节");
    isNextGame = true;
    InitUI();
    SetThemeStyle();
    localMusicPath = endMusic.empty() ? "" : lessonPath(endMusic);
}

void PianoGameMusicCreation::InitUI() {
    playMarks.show();
    lastNum = 0;
    curGameIndex = 0;
    show(gameOverButton, false);
    show(inputPanel, false);
    show(gameOverPanel, false);
    show(gameMask, true);
    // The old slots go before setUpBar adds new ones to the same containers.
    destroySlots();
    ClearAllList();
    setUpBar(0);
    layOut();
    SetButtonActive(false);
    SetBaseGameCtrlObj(true);
    show(hideButton, false);
    // The countdown begins when the opening sound ends, or at once if there is none. gameMask
    // stays up until the countdown's own callback lifts it.
    if (startMusic.empty()) StartCountDwon();
    else AudioManager::Instance()->PlayUrl(mediaSource(startMusic), {}, bind(this, &PianoGameMusicCreation::StartCountDwon));
    // The tool box is shared with the keyboard: this game holds a lease, and the last holder frees it.
    if (!toolbox.held()) toolbox = MidiToolboxLease::acquire();
}

void PianoGameMusicCreation::layOut() {
    // A screen height not known yet counts as 750. The keyboard panel then gets -15 - 500 = -515
    // and the game panel 250 - 15 = 235.
    const float H = UIManager::Instance().screenY > 0 ? UIManager::Instance().screenY : 750;
    UIManager& ui = UIManager::Instance();
    if (keyBoradPanel) ui.SetUIOffset(keyBoradPanel, {0, -15 - H / 1.5f}, {0, 0});
    if (gamePanel) ui.SetUIOffset(gamePanel, {0, 0}, {0, H / 3 - 15});
    if (KeyboardManager* k = keyboardManager.get()) {
        k->InitKeyboard(kFirstKey, kKeyCount);
        k->ShowWholeKeysOnly();
        k->onKeyDownToPitch = bind(this, &PianoGameMusicCreation::onKeyDown);
    }
}

void PianoGameMusicCreation::SetThemeStyle() {
    // A theme outside 1 to 3 keeps the template's pictures. The others arrive through callbacks,
    // so the target nodes are looked up at that moment and a null picture changes nothing.
    if (themeId < 1 || themeId > 3) return;
    if (!bgImagePath.empty())
        MaterialMedia::picture(mediaSource(bgImagePath), bind(this, [this](std::shared_ptr<Sprite> s) {
                                   if (Image* image = node().get<Image>(); image && s) image->setSprite(s);
                               }));
    if (!birdImagePath.empty())
        MaterialMedia::picture(mediaSource(birdImagePath), bind(this, [this](std::shared_ptr<Sprite> s) {
                                   if (!s || !birdNodeMask) return;
                                   for (const auto& box : birdNodeMask->children())
                                       if (Image* image = box->get<Image>()) image->setSprite(s);
                               }));
}

void PianoGameMusicCreation::StartCountDwon() {
    // The panel is made once and replayed for later bars. Its end callback uncovers the keyboard,
    // so the slots have to be built before the countdown starts.
    if (!countDownPanel) {
        CountDownPanel::Parameter p;
        p._allTime = 3;
        p.countDownType = 1;
        p._endCallBack = bind(this, [this] {
            show(hideButton, true);
            show(keyBoradmask, false);
            show(gameMask, false);
        });
        countDownPanel = Ref<CountDownPanel>(CountDownPanel::Create(node(), std::move(p)));
        // The count belongs to the play: leaving the result starts the game over, and the host's end card that
        // follows hides the count under it.
        if (CountDownPanel* c = countDownPanel.get()) c->node().setTag(PlayMarks::kTag);
    }
    if (CountDownPanel* c = countDownPanel.get()) c->Play(0);
}

// ---- Bars.

void PianoGameMusicCreation::setUpBar(int index) {
    // Containers and boxes are all hidden first, and those the bar needs are shown again below, so
    // a short bar shows nothing left over from a longer one. An index without a bar leaves
    // timeList as it was.
    if (auto it = noteTimeDic.find(index); it != noteTimeDic.end()) timeList = it->second;
    const SmallBeat* codes = index >= 0 && index < static_cast<int>(musicNoteTypeList.size())
                                 ? &musicNoteTypeList[static_cast<std::size_t>(index)]
                                 : nullptr;
    allBirdParentNode.clear();
    beatNodeMask.clear();
    if (Node* containers = birdNode.get())
        for (const auto& c : containers->children()) {
            c->setActive(false);
            allBirdParentNode.emplace_back(c.get());
        }
    if (Node* boxes = birdNodeMask.get())
        for (const auto& b : boxes->children()) {
            b->setActive(false);
            beatNodeMask.emplace_back(b.get());
        }
    // The template's nodes cap the bar: of five beats with four containers, four are shown.
    const std::size_t beats = std::min({timeList.size(), allBirdParentNode.size(), beatNodeMask.size()});
    musicBirdPitch.clear();
    lastNum = 0;
    for (std::size_t b = 0; b < beats; ++b) {
        Node* container = allBirdParentNode[b].get();
        Node* box = beatNodeMask[b].get();
        container->setActive(true);
        box->setActive(true);
        // The bar's beats stand centred, however many it has.
        const float x = (static_cast<float>(b) - static_cast<float>(beats - 1) / 2) * kBeatStep;
        // Four beats stand at -255, -85, 85 and 255. The container and its box share the x and
        // keep their own heights.
        for (Node* n : {container, box})
            if (RectTransform* r = RectTransform::of(*n)) r->setAnchoredPosition({x, r->anchoredPosition().y});
        musicBirdPitch.emplace_back(container);
        const int code = codes && b < codes->smallOneList.size() ? static_cast<int>(codes->smallOneList[b]) : 6;
        const MusicCreationRules::NoteKind kind = MusicCreationRules::noteKind(code);
        const std::vector<float>& values = timeList[b].smallOneList;
        const auto places = MusicCreationRules::slotPlaces(static_cast<int>(values.size()));
        for (std::size_t v = 0; v < values.size(); ++v) {
            Node& slot = container->addChild("bird");
            auto& r = slot.add<RectTransform>();
            r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            Image& image = slot.add<Image>();
            image.setSprite(nullBirdSprite);
            image.setNativeSize();
            image.raycastTarget = false;
            r.setAnchoredPosition(places[v]);
            const bool empty = values[v] == 0;
            // A beat of one note closes on its only slot, a beat of two on the second. The names
            // set below steer later steps: onKeyDown passes over "empty", and a landing on
            // "lastBird" turns the beat's picture into its filled form.
            const bool last = values.size() == 1 ? !empty : v == 1;
            slot.setName(empty ? "empty" : last ? "lastBird" : "bird");
            image.setColor(empty ? Color{1, 1, 1, 0} : kWhite);
            // Overwritten beat after beat, so it ends on the bar's last closing slot even when a
            // rest follows: {0.5, 0.5} and then {0} leave it on the second slot of the first beat.
            if (last) lastBirdNest = Ref<Node>(&slot);
            lastBird = Ref<Node>(&slot);
            // lastNum counts the slots still to fill. onKeyDown takes one off for each target it
            // finds, and land ends the bar at 0.
            if (!empty) ++lastNum;
            PitchSprite entry;
            entry.noteType = code;
            entry.beatNoteSprite = kind.pending >= 0 ? at(beatNodeSprite, kind.pending) : nullptr;
            entry.pitch = kind.records == MusicCreationRules::NoteKind::Records::Rest ? -1 : 0;
            pitchSpriteList.push_back(entry);
        }
        if (Image* picture = imageOf(box)) picture->setColor(kind.grey ? kGrey : kWhite);
        if (box->childCount() > 0)
            if (Image* note = imageOf(&box->child(0))) {
                // A kind without a waiting picture gets a transparent note, the node itself
                // staying active. at returns null for it as well, so showPair shows no second
                // picture.
                if (kind.pending >= 0) {
                    note->setSprite(at(beatNodeSprite, kind.pending));
                    note->setColor(kind.grey ? kGrey : kWhite);
                } else {
                    note->setColor(Color{1, 1, 1, 0});
                }
                showPair(box->child(0), values.size() == 2 ? at(beatNodeSprite, kind.pending) : nullptr);
            }
    }
    // An entry without a picture closes the bar's slots. NextGame keeps this list and the next bar
    // is appended to it, so the entry stands between the two bars.
    pitchSpriteList.push_back({nullptr, -2, 6});
}

void PianoGameMusicCreation::destroySlots() {
    // Walks the template's containers, not musicBirdPitch, so slots are removed from containers
    // the present bar does not use as well. Landed birds are children of the slots and go with
    // them.
    if (Node* containers = birdNode.get())
        for (const auto& c : containers->children())
            for (const auto& slot : c->children()) ::pellomar::destroy(*slot);
    musicBirdPitch.clear();
}

void PianoGameMusicCreation::ClearAllList() {
    downPitchList.clear();
    jumpBirdList.clear();
    // The tune's totals grow from bar to bar and are emptied only for a fresh start or a stop.
    if (!isNextGame) {
        allPitchList.clear();
        allDelayTime.clear();
        allNoteType.clear();
        pitchSpriteList.clear();
    }
    allBirdParentNode.clear();
    beatNodeMask.clear();
}

void PianoGameMusicCreation::NextGame(int index) {
    ClearAllList();
    show(hideButton, false);
    lastNum = 0;
    destroySlots();
    setUpBar(index);
    show(gameMask, true);
    SetButtonActive(false);
    StartCountDwon();
}

void PianoGameMusicCreation::ResetGame() {
    playMarks.show();
    clearBars();
    StartCountDwon();
    beginRun();
}

void PianoGameMusicCreation::clearBars() {
    ClearAllList();
    // A bird still in flight hangs on the game's own node, where destroySlots would not reach it.
    if (Node* bird = birdObj.get()) ::pellomar::destroy(*bird);
    SetButtonActive(false);
    lastNum = 0;
    curGameIndex = 0;
    show(gameOverButton, false);
    destroySlots();
    setUpBar(0);
    show(gameMask, true);
    show(hideButton, false);
}

void PianoGameMusicCreation::SetButtonActive(bool isActive) {
    show(onceAgainButton, isActive);
    show(nextButton, isActive);
}

// ---- Keys and birds.

void PianoGameMusicCreation::onKeyDown(std::vector<int> pitch) {
    if (pitch.empty()) return;
    // Of keys pressed together the first one counts. birdObj, targetObj and targetPoint describe a
    // single flight, so a key pressed while a bird is flying is dropped without a bird or a
    // record, as is a pitch that has no slot number.
    const int p = pitch[0];
    const int k = MusicCreationRules::pitchSlot(p);
    if (k < 0 || isMove) return;
    KeyboardManager* keys = keyboardManager.get();
    Button* key = keys ? keys->GetKeyForPitch(p) : nullptr;
    Node& bird = node().addChild("bird");
    bird.add<RectTransform>();
    Image& image = bird.add<Image>();
    image.setSprite(at(birdSprite, k));
    image.setNativeSize();
    image.raycastTarget = false;
    if (key) bird.transform().setPosition(key->node().transform().position());
    bird.transform().setLocalScale({1, 1, 1});
    birdObj = Ref<Node>(&bird);
    jumpBirdList.emplace_back(&bird);
    downPitchList.push_back(p);
    allPitchList.push_back(p);
    isKeyDown = true;
    targetObj.reset();
    targetPoint = glm::vec3{0};
    // Slots fill in beat order: the target is the first one that is not a rest and has no child, a
    // child being a bird that landed earlier.
    for (const Ref<Node>& container : musicBirdPitch) {
        if (!container) continue;
        for (const auto& slot : container->children())
            if (slot->name() != "empty" && slot->childCount() == 0 && !targetObj) {
                targetObj = Ref<Node>(slot.get());
                targetPoint = container->transform().position() +
                              (slot->transform().position() - container->transform().position());
            }
        if (targetObj) break;
    }
    if (targetObj) --lastNum;
    // Zero means that no slot was found, and then nothing flies.
    isMove = targetPoint != glm::vec3{0};
}

void PianoGameMusicCreation::onFrame() {
    if (!isMove) return;
    Node* bird = birdObj.get();
    // The bird can vanish in flight, since clearBars destroys it; the flight then ends without a
    // landing.
    if (!bird) {
        isMove = false;
        return;
    }
    const glm::vec3 from = bird->transform().position();
    const glm::vec3 way = targetPoint - from;
    // The bird lands as soon as one step would reach the target, so it does not overshoot. With a
    // step of 10, a distance of 25 becomes 15, then 5, and the third frame lands it.
    const float left = glm::length(glm::vec2{way.x, way.y});
    const float step = moveSpeed * Time::delta();
    if (left > kLandDistance && left > step) {
        bird->transform().setPosition(from + way / left * step);
        return;
    }
    bird->transform().setPosition(targetPoint);
    land();
}

void PianoGameMusicCreation::land() {
    isMove = false;
    Node* bird = birdObj.get();
    Node* slot = targetObj.get();
    if (!bird || !slot) return;
    // Becoming the slot's child is what marks the slot as filled, both for the search in onKeyDown
    // and for the end-of-bar test below.
    bird->setParent(slot, false);
    bird->transform().setLocalPosition({0, 0, 0});
    if (Image* image = slot->get<Image>()) image->setColor(Color{1, 1, 1, 0});
    if (slot->name() == "lastBird" && slot->parent()) {
        // The container's name is read as the beat number, so the containers must be named 0, 1, 2
        // and so on in child order. atoi gives 0 for a name that does not begin with a number.
        const int beat = std::atoi(slot->parent()->name().c_str());
        const SmallBeat* codes = curGameIndex < static_cast<int>(musicNoteTypeList.size())
                                     ? &musicNoteTypeList[static_cast<std::size_t>(curGameIndex)]
                                     : nullptr;
        const int code = codes && beat >= 0 && beat < static_cast<int>(codes->smallOneList.size())
                             ? static_cast<int>(codes->smallOneList[static_cast<std::size_t>(beat)])
                             : 6;
        const auto kind = MusicCreationRules::noteKind(code);
        if (beat >= 0 && beat < static_cast<int>(beatNodeMask.size()))
            if (Node* box = beatNodeMask[static_cast<std::size_t>(beat)].get(); box && box->childCount() > 0)
                if (Image* note = imageOf(&box->child(0))) {
                    showPair(box->child(0), nullptr);
                    if (kind.filled >= 0) {
                        note->setSprite(at(beatNodeSprite, kind.filled));
                        note->setNativeSize();
                    } else {
                        note->setColor(Color{1, 1, 1, 0});
                    }
                }
    }
    Node* nest = lastBirdNest.get();
    const bool finalSlotFilled = nest && nest->childCount() > 0;
    if (finalSlotFilled && lastNum == 0) {
        Log::i(kTag, "小节结束", false);
        // DelayTime has to run first, because the routine is handed copies of the pitches and
        // delays as they stand at this call.
        DelayTime();
        playMidiToolCor = startRoutine(PlayMidiToolBox(downPitchList, delayTimeList));
        show(keyBoradmask, true);
        SetButtonActive(true);
    }
    if (finalSlotFilled && curGameIndex + 1 >= static_cast<int>(noteTimeDic.size())) {
        Log::i(kTag, "游戏结束", false);
        // Takes back the next button that SetButtonActive has just shown, so this block has to
        // follow the one above.
        show(nextButton, false);
        show(gameOverButton, true);
        isGameOver = true;
    }
}

void PianoGameMusicCreation::DelayTime() {
    // The bar's list is rebuilt, while allDelayTime and allNoteType are appended to: a second call
    // for the same bar would enter it twice in the tune's totals.
    delayTimeList.clear();
    std::vector<std::vector<float>> beats;
    for (const SmallBeat& b : timeList) beats.push_back(b.smallOneList);
    for (float v : MusicCreationRules::barDelays(beats)) {
        delayTimeList.push_back(v);
        allDelayTime.push_back(v);
    }
    for (float t : MusicCreationRules::barNoteTypes(beats)) allNoteType.push_back(t);
}

void PianoGameMusicCreation::playNote(int pitch) {
    // Without the tool box the note is silent, and the timing of the routines goes on unchanged.
    if (MidiToolbox::isCreated()) MidiToolbox::midiToolbox_playNode(Array<int>({pitch}), Array<int>({127}), 0, 0);
}

void PianoGameMusicCreation::stopNote(int pitch) {
    if (MidiToolbox::isCreated()) MidiToolbox::midiToolbox_stopNode(Array<int>({pitch}), Array<int>({0}), 0);
}

// Each note sounds for 0.2 s and its delay follows, so with a delay of 0.3 the next note starts
// 0.5 s after this one. A missing delay counts as 0. The lists are taken by value because the
// routine runs on after land has returned and the members may be cleared.
Routine PianoGameMusicCreation::PlayMidiToolBox(std::vector<int> pitchList, std::vector<float> delayList) {
    if (pitchList.empty()) co_return;
    if (!isGameOver) co_await wait::seconds(kFirstWait);
    for (std::size_t i = 0; i < pitchList.size(); ++i) {
        Node* bird = i < jumpBirdList.size() ? jumpBirdList[i].get() : nullptr;
        RectTransform* r = bird ? RectTransform::of(*bird) : nullptr;
        const glm::vec2 rest = r ? r->anchoredPosition() : glm::vec2{0};
        curPlayPitch = pitchList[i];
        if (r) tween::anchorPos(*r, rest + glm::vec2{0, kHop}, kHopSeconds);
        playNote(curPlayPitch);
        co_await wait::seconds(kNoteSeconds);
        // The bird is looked up again after the wait, as jumpBirdList may have been cleared or the
        // bird destroyed meanwhile; the pointer from before the wait must not be used here.
        if (Node* again = i < jumpBirdList.size() ? jumpBirdList[i].get() : nullptr)
            if (RectTransform* back = RectTransform::of(*again)) tween::anchorPos(*back, rest, kHopSeconds);
        stopNote(curPlayPitch);
        co_await wait::seconds(i < delayList.size() ? delayList[i] : 0);
    }
}

// Unlike PlayMidiToolBox, this holds each note for its whole delay and moves no birds. At the end
// it resets the result view's playing flag and button picture; a routine stopped early does not
// get that far, so whoever stops it has to do this.
Routine PianoGameMusicCreation::GameOverPlayMidiBox(std::vector<int> pitchList, std::vector<float> delayList) {
    for (std::size_t i = 0; i < pitchList.size(); ++i) {
        curPlayPitch = pitchList[i];
        playNote(curPlayPitch);
        co_await wait::seconds(i < delayList.size() ? delayList[i] : 0);
        stopNote(curPlayPitch);
    }
    if (PianoGameMusicCreationOver* over = pianoOver.get()) {
        over->isPlayMidi = false;
        if (Node* b = over->playButon.get())
            if (Image* image = b->get<Image>(); image && over->playSprite.size() > 1) image->setSprite(over->playSprite[1]);
    }
}

// ---- Host control.

void PianoGameMusicCreation::BranchPlay() { show(gameMask, false); }
void PianoGameMusicCreation::BranchPause() { show(gameMask, true); }
// Leaving and being disabled both end in OnStopGame, which may thus run twice and has to cope with
// lists already empty.
void PianoGameMusicCreation::BranchBack() { OnStopGame(); }

void PianoGameMusicCreation::onDisabled() { OnStopGame(); }

void PianoGameMusicCreation::OnStopGame() {
    // Lowered before ClearAllList, which would otherwise keep the tune's totals for the next run.
    isNextGame = false;
    noteTimeDic.clear();
    musicNoteTypeList.clear();
    destroySlots();
    ClearAllList();
    if (playMidiToolCor.valid()) stopRoutine(playMidiToolCor);
    // A routine stopped in the middle of a note does not reach its own stopNote, so the note is
    // ended here.
    if (curPlayPitch > 0) stopNote(curPlayPitch);
    AudioManager::Instance()->StopMp3();
}

void PianoGameMusicCreation::onDestroyed() {
    LittleGameBase::onDestroyed();
    toolbox.release();
}

// Reports the run to the host; gameOverButton only opens the result panel and calls
// OnGameOverCall.
void PianoGameMusicCreation::backView() {
    GameResult r(ResultChannel::Numbers);
    r.info.mode = 6;
    // A tune made up is the child's own: nothing in it is right or wrong.
    r.verdict = GameVerdict::unjudged("你的曲子写好了");
    report(std::move(r));
}

} // namespace pellomar
