/*
 * Runs the chord library screen in two modes: picking a chord by root, quality and alterations, or
 * finding chord names from frets tapped on a drawn neck. Either path ends in chordBase and
 * ruleArr, which runSolver turns into fingerings plus an index of them by difficulty and
 * inversion. The tab methods choose a slice of that index, and showChords turns it into
 * chordsData, from which the wrap list fills its cells on request. An index of -1 means "nothing
 * chosen yet", and makes the first cell or name that is filled select itself.
 */
#include "practice/chords/library/chord_library_scene.h"

#include "bridge/ble/ble_helper.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "core/tools/util_tools.h"
#include "engines/midi/midi_toolbox.h"
#include "engines/score/chord_functions.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "practice/chords/kit/chord_node_item.h"
#include "practice/chords/kit/chord_row.h"
#include "practice/chords/kit/chord_styles.h"
#include "practice/chords/kit/chord_util.h"
#include "practice/chords/library/chord_library_hand_ctr.h"
#include "practice/chords/library/draw_guitar_plate.h"
#include "ui/input/click_listener.h"
#include "ui/lists/warp_content.h"
#include "platform/base/log.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar {

using namespace chordlibrary;

namespace {
constexpr const char* kTag = "ChordLibraryScene";
// Label colours for the column buttons; the pair below serves the difficulty and inversion tabs
// and the names found by reverse lookup.
const Color kChosen = Color::rgb(0xFFFFFF), kOther = Color::rgb(0x666666);
const Color selectColor = Color::rgb(0xFFFFFF), unSelectColor = Color::rgb(0xA7A7A7);
// These are also the node names looked up under scrollContent3. onRuleParamsClick reads the degree
// from the characters before the last one and the direction from the last, so "11+" gives degree
// 11, raised; a new entry has to keep that shape.
const std::array<const char*, 9> kAlterations = {"add", "5-", "5+", "9-", "9+", "11-", "11+", "13-", "13+"};
// A result diagram's slot: the cell and the gap beside it.
constexpr float kCellGap = 10;
// Holds the scene in a function-local static, created on first use. It is empty until onCreated
// stores the scene, so current() gives null before that.
Ref<ChordLibraryScene>& live() {
    static Ref<ChordLibraryScene> scene;
    return scene;
}
// A child named "Text" wins over a Text on the node itself. The result is null when neither is
// there, so callers test it before use.
Text* labelOf(Node* n) {
    if (!n) return nullptr;
    if (Node* t = n->find("Text")) return t->get<Text>();
    return n->get<Text>();
}
// Reads a button's index back from its node name: "12" goes 1, then 1 * 10 + 2 = 12. An empty name
// or one with a non-digit gives -1, which the click handlers reject by their range check.
int numberOf(const std::string& name) {
    int v = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return name.empty() ? -1 : v;
}
} // namespace

ChordLibraryScene* ChordLibraryScene::current() { return live().get(); }

// The strings are the names under which members are registered, separate from the C++ names;
// renaming a member here does not rename it for whoever looks it up by string.
void ChordLibraryScene::describe(Type<ChordLibraryScene>& type) {
    type.field("uiWrapContent", &ChordLibraryScene::uiWrapContent)
        .field("chordEggingWrap", &ChordLibraryScene::chordEggingWrap)
        .field("scrollContent1", &ChordLibraryScene::scrollContent1)
        .field("scrollContent2", &ChordLibraryScene::scrollContent2)
        .field("scrollContent3", &ChordLibraryScene::scrollContent3)
        .field("chordLibraryHandCtr", &ChordLibraryScene::chordLibraryHandCtr)
        .field("chordNameText", &ChordLibraryScene::chordNameText)
        .field("checkLoginMask", &ChordLibraryScene::checkLoginMask)
        .field("loginPanelParent", &ChordLibraryScene::loginPanelParent)
        .field("difficultyBtnObjArr", &ChordLibraryScene::difficultyBtnObjArr)
        .field("difficultyLine", &ChordLibraryScene::difficultyLine)
        .field("inversionBtnObjArr", &ChordLibraryScene::inversionBtnObjArr)
        .field("inversionLine", &ChordLibraryScene::inversionLine)
        .field("leftPanel", &ChordLibraryScene::leftPanel)
        .field("drawTool", &ChordLibraryScene::drawTool)
        .field("show3DToggleObj", &ChordLibraryScene::show3DToggleObj)
        .field("changeEggingBtnText", &ChordLibraryScene::changeEggingBtnText)
        .field("chordeggingPanel", &ChordLibraryScene::chordeggingPanel)
        .field("chordPanelTrans", &ChordLibraryScene::chordPanelTrans)
        .method("ChangeChordLibraryType", &ChordLibraryScene::ChangeChordLibraryType)
        .method("ClearGuitarLine", &ChordLibraryScene::ClearGuitarLine)
        .method("OnBackClick", &ChordLibraryScene::OnBackClick)
        .staticMethod("SetOpenType", &ChordLibraryScene::SetOpenType);
}

// Runs before onFirstFrame, which already depends on the instrument chosen here for the tuning,
// the neck drawing and the MIDI sound.
void ChordLibraryScene::onCreated() {
    live() = Ref<ChordLibraryScene>(this);
    // Its columns, list and hand lie side by side: an upright screen turns while the library is open.
    landscape.turn();
    // An opener may name the instrument, as the app's instrument switch would set it.
    const std::string instrument = ZqSceneManager::GetParams("instrument_type", "");
    // A value other than these two names leaves the app's current instrument as it was.
    if (instrument == "guitar") ApplicationData::Instance().instrumentType(InstrumentType::guitar);
    else if (instrument == "ukulele") ApplicationData::Instance().instrumentType(InstrumentType::ukulele);
}

// Order matters here. The tunings, root names and cell callback must be in place before the first
// root is picked below, because that pick runs the solver and fills the list at once.
void ChordLibraryScene::onFirstFrame() {
    const bool guitar = ApplicationData::isGuitar();
    if (guitar && drawTool) {
        drawTool->RIGHT_DIS = 20;
        drawTool->pointWidth = 30;
    }
    ChordRecognize::create();
    ChordRecognize::setTune(Array<int>(ChordUtil::reversedTuneArr()));
    ScreenResolution::resetRealRatio();
    // Sets columns and cell size before the first pick fills the list.
    SetChordItemSize();
    // A steel-string guitar, or a nylon-string one for the ukulele.
    if (!MidiToolbox::isCreated()) MidiToolbox::create(MidiToolBoxManager::soundFont(), 0, guitar ? 25 : 24);
    // Must be set before openType is handled: ChangeChordLibraryType flips the mode, so it reaches
    // reverse lookup only when starting from ChordLibrary.
    currentType = ChordLibraryType::ChordLibrary;
    baseNameArr = ChordUtil::Instance().getBaseNameArr();
    if (uiWrapContent) uiWrapContent->onInitializeItem = bind(this, &ChordLibraryScene::onInitializeItem);
    ChordFretboard::create();
    ChordFretboard::setTune(Array<int>(ChordUtil::reversedTuneArr()));
    initLeftScrollView();
    // Picks the first root so the screen opens with results. Child 1 is used because the template
    // button sits in the same content, ahead of its copies; with no copies there is nothing to
    // pick and the list stays unfilled.
    if (scrollContent1 && scrollContent1->childCount() > 1) {
        Node& first = scrollContent1->child(1);
        if (auto* t = first.get<Toggle>()) t->setIsOnWithoutNotify(true);
        onBaseRuleClick(first);
    }
    if (checkLoginMask) {
        // The mask stays up while the user is logged out, and a tap on it opens the login panel.
        // After logging in, the next tap takes the mask away.
        ClickListener::Get(*checkLoginMask).onClickAction = bind(this, [this] {
            if (UserHelper::Instance().isLogin()) checkLoginMask->setActive(false);
            else PanelManager::Instance().ShowPanel("LoginPanel", loginPanelParent.get());
        });
        if (UserHelper::Instance().isLogin()) checkLoginMask->setActive(false);
    }
    // A requested opening mode is applied after the normal setup, then set back to None so that it
    // takes effect once and not on the next opening.
    if (openType == ChordLibraryType::ChordEgging) {
        ChangeChordLibraryType();
        openType = ChordLibraryType::None;
    } else if (openType == ChordLibraryType::Virtualfingerboard) {
        if (chordLibraryHandCtr) chordLibraryHandCtr->OnSimulateFingerboardButtonClick(nullptr, true);
        openType = ChordLibraryType::None;
    }
}

// The "a" key clears the drawn neck, the same as calling ClearGuitarLine by its registered name.
void ChordLibraryScene::onFrame() {
    if (Input::keyDown("a")) ClearGuitarLine();
}

// Undoes the screen turn from onCreated and puts out the lights that lightFingering may have left
// on, under the same instrument and connection test.
void ChordLibraryScene::onDestroyed() {
    landscape.back();
    if (ApplicationData::Instance().instrumentTypeInt() == 1 && ChordRow::ukuleleConnected())
        BLEHelper::instance().TurnOnZqLight(false);
}

// ---- The columns.

void ChordLibraryScene::initLeftScrollView() {
    // Fills one column by copying its "Button" template. Copies are named by their position, "0",
    // "1" and so on, and that name is the sole link from a tapped button back to its entry in
    // baseNameArr or the rules array. A column without content or template is skipped.
    auto build = [this](Ref<Node>& content, const std::vector<std::string>& labels, bool roots) {
        if (!content) return;
        Node* templateButton = content->find("Button");
        if (!templateButton) return;
        // The template is hidden before copying, so each copy is switched on explicitly once it is
        // set up.
        templateButton->setActive(false);
        ToggleGroup* group = content->get<ToggleGroup>();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            Node& b = clone(*templateButton, content.get(), false);
            b.setName(std::to_string(i));
            b.transform().setLocalScale({1, 1, 1});
            if (Text* t = labelOf(&b)) t->setText(labels[i]);
            b.setActive(true);
            if (auto* toggle = b.get<Toggle>()) {
                if (group) toggle->setGroup(group);
                // Roots can be tapped from the start; qualities stay disabled until
                // onBaseRuleClick handles the first root.
                toggle->setInteractable(roots);
            }
            ClickListener::Get(b).onClick =
                roots ? bind(this, &ChordLibraryScene::onBaseRuleClick) : bind(this, &ChordLibraryScene::onRuleClick);
        }
    };
    build(scrollContent1, baseNameArr, true);
    std::vector<std::string> rules;
    // The labels keep the order of getRulesArr, because onRuleClick uses the button's number as an
    // index into that same array.
    for (const auto& r : ChordUtil::Instance().getRulesArr()) rules.push_back(r.ruleName);
    build(scrollContent2, rules, false);
    for (const char* name : kAlterations)
        if (Toggle* t = alteration(name)) {
            // Fires on user changes of an alteration toggle. The handlers below use
            // setIsOnWithoutNotify when they change toggles themselves, which keeps one tap from
            // running the solver several times.
            t->onValueChanged.add(bind(this, [this, t](bool on) {
                if (Text* label = labelOf(&t->node())) label->setColor(on ? kChosen : kOther);
                onRuleParamsClick(*t);
            }));
        }
}

// Null when the column, the node or its Toggle is absent; callers treat that as an alteration
// which is not offered.
Toggle* ChordLibraryScene::alteration(const std::string& name) const {
    if (!scrollContent3) return nullptr;
    Node* n = scrollContent3->find(name);
    return n ? n->get<Toggle>() : nullptr;
}

void ChordLibraryScene::colorLabel(Node* button, bool chosen) {
    if (Text* t = labelOf(button)) t->setColor(chosen ? kChosen : kOther);
}

// Handles a root tap, and is also called directly by onFirstFrame. The first root opens up the
// quality column; each accepted tap then recomputes name and fingerings, even if the same root is
// tapped again.
void ChordLibraryScene::onBaseRuleClick(Node& button) {
    const int index = numberOf(button.name());
    if (index < 0 || index >= static_cast<int>(baseNameArr.size())) return;
    Log::i(kTag, baseNameArr[static_cast<std::size_t>(index)], false);
    // On the first root only: enables the qualities and preselects number 0, since OnRuleChanged
    // needs both indexes. reCheckRuleParams then sets which alterations go with that quality.
    if (selectedChordBaseIndex == -1 && scrollContent2) {
        for (std::size_t i = 0; i < scrollContent2->childCount(); ++i)
            if (auto* t = scrollContent2->child(i).get<Toggle>()) t->setInteractable(true);
        if (Node* q0 = scrollContent2->find("0")) {
            if (auto* t = q0->get<Toggle>()) t->setIsOnWithoutNotify(true);
            colorLabel(q0, true);
            lastRuleButton.reset(q0);
        }
        selectedChordRuleIndex = 0;
        reCheckRuleParams();
    }
    if (chordLibraryHandCtr) chordLibraryHandCtr->HideHand(true);
    // The test keeps a repeated tap from losing its highlight: the new button is coloured first
    // and the old one dimmed after, which on the same button would end dimmed.
    if (lastBaseButton.get() != &button) {
        colorLabel(&button, true);
        colorLabel(lastBaseButton.get(), false);
        lastBaseButton.reset(&button);
    }
    // Puts the toggle back on if the tap switched it off, so a second tap cannot leave the column
    // without a chosen root.
    if (auto* t = button.get<Toggle>()) t->setIsOnWithoutNotify(true);
    selectedChordBaseIndex = index;
    OnRuleChanged();
}

// Handles a quality tap: stores the index, moves the highlight, brings the alterations in line
// with the new quality and then recomputes. reCheckRuleParams must come before OnRuleChanged, or
// alterations the new quality forbids would still reach the chord.
void ChordLibraryScene::onRuleClick(Node& button) {
    auto* toggle = button.get<Toggle>();
    // The click listener is separate from the Toggle, so a disabled quality has to be turned away
    // here.
    if (toggle && !toggle->interactable()) return;
    const int index = numberOf(button.name());
    const auto& rules = ChordUtil::Instance().getRulesArr();
    if (index < 0 || index >= static_cast<int>(rules.size())) return;
    std::string intervals;
    for (int v : rules[static_cast<std::size_t>(index)].ruleArr) intervals += std::to_string(v) + ",";
    Log::i(kTag, rules[static_cast<std::size_t>(index)].ruleName + "  = {" + intervals + "}", false);
    selectedChordRuleIndex = index;
    if (chordLibraryHandCtr) chordLibraryHandCtr->HideHand(true);
    if (lastRuleButton.get() != &button) {
        colorLabel(&button, true);
        colorLabel(lastRuleButton.get(), false);
        lastRuleButton.reset(&button);
    }
    if (toggle) toggle->setIsOnWithoutNotify(true);
    reCheckRuleParams();
    OnRuleChanged();
}

// Stores a tapped alteration in isAddOn or paramsDict, settles conflicts with other toggles, then
// recomputes. For example "9-" switched on gives degree 9 and sign -1, so paramsDict[9] becomes
// -1.
void ChordLibraryScene::onRuleParamsClick(Toggle& toggle) {
    if (!toggle.interactable()) return;
    const std::string name = toggle.node().name();
    const bool on = toggle.isOn();
    int degree = 0;
    if (name == "add") {
        isAddOn = on;
    } else {
        degree = numberOf(name.substr(0, name.size() - 1));
        const int sign = name.back() == '+' ? 1 : -1;
        // Switching off clears the degree only if it still holds this toggle's own sign, so a late
        // "off" from "9-" cannot wipe a 9 that has since been raised.
        if (on) paramsDict[degree] = sign;
        else if (paramsDict[degree] == sign) paramsDict[degree] = 0;
        // The last tapped of a pair decides: its partner goes off.
        if (on)
            if (Toggle* other = alteration(std::to_string(degree) + (sign > 0 ? "-" : "+")))
                other->setIsOnWithoutNotify(false);
    }
    // With "add" on, at most one of 9, 11 and 13 is kept altered, and the one just tapped wins. If
    // 9 is lowered and "13+" is tapped, paramsDict[9] goes to 0 and paramsDict[13] stays 1. The
    // fifth is exempt. The pairs switched off here become tappable again in reCheckRuleParams if
    // the quality allows them.
    if (isAddOn && degree != 0 && degree != 5)
        for (int e : {9, 11, 13})
            if (e != degree && paramsDict[e] != 0) turnButtonOn(e, false);
    reCheckRuleParams();
    OnRuleChanged();
}

// Enables or disables both toggles of a degree. Disabling also drops the stored alteration, so a
// greyed-out pair cannot go on affecting the chord; enabling leaves toggles and stored value as
// they are.
void ChordLibraryScene::turnButtonOn(int degree, bool on) {
    for (const char* s : {"-", "+"}) {
        Toggle* t = alteration(std::to_string(degree) + s);
        if (!t) continue;
        t->setInteractable(on);
        if (!on) {
            t->setIsOnWithoutNotify(false);
            colorLabel(&t->node(), false);
        }
    }
    if (!on) paramsDict[degree] = 0;
}

// Brings the toggles in line with the chosen quality and clears what it does not allow. It does
// not run the solver; callers follow it with OnRuleChanged.
void ChordLibraryScene::reCheckRuleParams() {
    const auto& rules = ChordUtil::Instance().getRulesArr();
    if (selectedChordRuleIndex < 0 || selectedChordRuleIndex >= static_cast<int>(rules.size())) return;
    const auto& rule = rules[static_cast<std::size_t>(selectedChordRuleIndex)];
    const QualityFlags q = qualityFlags(rule.ruleName, rule.ruleArr);
    // "add" is settled first because isAddOn is an input to allowedAlterations below; a stale
    // value would open the wrong pairs.
    if (Toggle* add = alteration("add")) {
        add->setInteractable(q.any());
        if (!q.any()) {
            add->setIsOnWithoutNotify(false);
            colorLabel(&add->node(), false);
            isAddOn = false;
        }
    }
    const AllowedAlterations a = allowedAlterations(q, isAddOn);
    for (const auto& [degree, on] : a.pairs) turnButtonOn(degree, on);
}

// Turns the current choice into a name and intervals and solves it. Does nothing until a root and
// a valid quality are chosen. A root "C" with the rule text "7(b5)" shows as "C7(b5)".
void ChordLibraryScene::OnRuleChanged() {
    const auto& rules = ChordUtil::Instance().getRulesArr();
    if (selectedChordBaseIndex < 0 || selectedChordRuleIndex < 0 ||
        selectedChordRuleIndex >= static_cast<int>(rules.size()))
        return;
    const auto& rule = rules[static_cast<std::size_t>(selectedChordRuleIndex)];
    const NamedRule named = nameAndRule({rule.ruleName, rule.ruleArr, isAddOn, paramsDict});
    const std::string root = baseNameArr[static_cast<std::size_t>(selectedChordBaseIndex)];
    if (chordNameText) chordNameText->setText(root + named.text);
    Log::i(kTag, root + "  " + named.text, false);
    // chordBase and ruleArr are shared with reverse lookup, which writes them in onEggingNameTap.
    // Setting them again from the column indexes is what restores the picked chord on return to
    // the library.
    chordBase = selectedChordBaseIndex;
    ruleArr = named.ruleArr;
    runSolver();
}

// Solves chordBase and ruleArr, then replaces fingerings and classification together. The values
// in classIndexArr are positions in chordArrArr and fingerArrArr, so refreshing one without the
// other would point at the wrong fingerings. Callers set chordBase and ruleArr first.
void ChordLibraryScene::runSolver() {
    ChordFretboard::setRule(chordBase, Array<int>(ruleArr));
    ChordFretboard::enableTransform(1);
    ChordFretboard::exec();
    ChordFretboard::debug();
    sLen = ChordFretboard::getStringNum();
    Log::i(kTag, "getMusicalLength=" + std::to_string(ChordFretboard::getMusicalLength()), false);
    Array<Array<int>> frets, fingers;
    Array<Array<std::string>> names;
    Array<int> coef, transform;
    const int count = ChordFretboard::getChordData(sLen, frets, fingers, names, coef, transform);
    logInfo("chord result count={}", count);
    chordArrArr.clear();
    fingerArrArr.clear();
    for (std::size_t i = 0; i < frets.size(); ++i) chordArrArr.push_back(frets[i].vector());
    for (std::size_t i = 0; i < fingers.size(); ++i) fingerArrArr.push_back(fingers[i].vector());
    ChordClassify::create();
    // Classifies the fretboard's own result, so it has to follow ChordFretboard::exec.
    ChordClassify::exec(ChordFretboard::chordFretboardPtr);
    std::array<Array<Array<int>>, 4> index;
    std::array<Array<int>, 4> lens;
    const int inversions =
        ChordClassify::getClassifyData(index[0], lens[0], index[1], lens[1], index[2], lens[2], index[3], lens[3]);
    logInfo("getClassifyData={}", inversions);
    // The first index is the difficulty and the second the inversion: classIndexArr[1][0] lists
    // the fingerings of difficulty 1 in inversion 0, and classLenArr[1][0] holds their count.
    for (int c = 0; c < 4; ++c) {
        classIndexArr[static_cast<std::size_t>(c)].clear();
        for (std::size_t i = 0; i < index[static_cast<std::size_t>(c)].size(); ++i)
            classIndexArr[static_cast<std::size_t>(c)].push_back(index[static_cast<std::size_t>(c)][i].vector());
        classLenArr[static_cast<std::size_t>(c)] = lens[static_cast<std::size_t>(c)].vector();
    }
    // Chooses diffIndex and currentDiffChordNum, both of which SortAndTop reads, so it goes first.
    InitDiffBtnArrIgnoreTrans();
    SortAndTop();
}

// ---- Tabs and the list.

void ChordLibraryScene::SelectText(std::vector<Ref<Node>>& labels, int index, const Ref<Node>& line) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Node* n = labels[i].get();
        if (!n || !n->activeSelf()) continue;
        if (Text* t = labelOf(n)) t->setColor(static_cast<int>(i) == index ? selectColor : unSelectColor);
        if (static_cast<int>(i) == index && line) {
            line->setParent(n, false);
            if (auto* rt = RectTransform::of(*line)) rt->setAnchoredPosition({0, 0});
        }
    }
}

// Shows a tab for each difficulty that has fingerings, counting its inversions together, and picks
// the first. Counts of {2, 3}, {0, 0}, {4} and {} total 5, 0, 4 and 0: tabs 0 and 2 show,
// diffIndex is 0 and currentDiffChordNum is 5. With no fingerings diffIndex is -1 and the list
// comes out empty.
void ChordLibraryScene::InitDiffBtnArrIgnoreTrans() {
    currentDiffChordNum = 0;
    int chosen = -1;
    for (int c = 0; c < 4; ++c) {
        int total = 0;
        for (int v : classLenArr[static_cast<std::size_t>(c)]) total += v;
        Node* tab = static_cast<std::size_t>(c) < difficultyBtnObjArr.size() ? difficultyBtnObjArr[static_cast<std::size_t>(c)].get() : nullptr;
        if (tab) tab->setActive(total > 0);
        if (total == 0) continue;
        if (tab)
            ClickListener::Get(*tab).onClick = bind(this, [this, c](Node&) {
                AudioManager::Instance()->PlayOpenSound();
                diffIndex = c;
                currentDiffChordNum = 0;
                for (int v : classLenArr[static_cast<std::size_t>(c)]) currentDiffChordNum += v;
                SelectText(difficultyBtnObjArr, diffIndex, difficultyLine);
                SortAndTop();
            });
        if (chosen < 0) {
            chosen = c;
            currentDiffChordNum = total;
        }
    }
    if (difficultyLine) difficultyLine->setActive(chosen >= 0);
    if (chosen >= 0) SelectText(difficultyBtnObjArr, chosen, difficultyLine);
    diffIndex = chosen;
}

// The per-inversion counterpart of InitDiffBtnArrIgnoreTrans: tabs show only where the inversion
// in transIndex has fingerings, and taps lead to showChordsNew. With false it hides the tabs and
// sets diffIndex to -1, which leaves no difficulty selected.
void ChordLibraryScene::InitDiffBtnArr(bool withCounts) {
    int chosen = -1;
    if (withCounts)
        for (std::size_t c = 0; c < difficultyBtnObjArr.size(); ++c)
            if (Node* tab = difficultyBtnObjArr[c].get())
                ClickListener::Get(*tab).onClick = bind(this, [this, c](Node&) {
                    AudioManager::Instance()->PlayOpenSound();
                    diffIndex = static_cast<int>(c);
                    SelectText(difficultyBtnObjArr, diffIndex, difficultyLine);
                    showChordsNew();
                });
    for (int c = 0; c < 4; ++c) {
        const auto& lens = classLenArr[static_cast<std::size_t>(c)];
        // The length check matters because difficulties can hold different numbers of inversions.
        // With transIndex 1, counts of {2, 3} show the tab, while {4} hides it as there is no
        // entry 1.
        const bool shown = withCounts && transIndex >= 0 && static_cast<std::size_t>(transIndex) < lens.size() &&
                           lens[static_cast<std::size_t>(transIndex)] > 0;
        if (static_cast<std::size_t>(c) < difficultyBtnObjArr.size() && difficultyBtnObjArr[static_cast<std::size_t>(c)])
            difficultyBtnObjArr[static_cast<std::size_t>(c)]->setActive(shown);
        if (shown && chosen < 0) chosen = c;
    }
    if (chosen >= 0) SelectText(difficultyBtnObjArr, chosen, difficultyLine);
    else if (difficultyLine) difficultyLine->setActive(false);
    diffIndex = chosen;
}

// Sets up one tab per inversion name and selects the first, or hides the tabs and sets transIndex
// to -1 when there are no names. Names {"C", "E"} are labelled "C" and "/E".
void ChordLibraryScene::InitInverBtnArr(const std::vector<std::string>& names) {
    transIndex = names.empty() ? -1 : 0;
    if (inversionLine) inversionLine->setActive(!names.empty());
    for (std::size_t i = 0; i < inversionBtnObjArr.size(); ++i) {
        Node* tab = inversionBtnObjArr[i].get();
        if (!tab) continue;
        tab->setActive(i < names.size());
        if (i >= names.size()) continue;
        if (Text* label = tab->getInChildren<Text>(true)) label->setText((i > 0 ? "/" : "") + names[i]);
        ClickListener::Get(*tab).onClick = bind(this, [this, i](Node&) {
            AudioManager::Instance()->PlayOpenSound();
            transIndex = static_cast<int>(i);
            SelectText(inversionBtnObjArr, transIndex, inversionLine);
            // The difficulty tabs depend on transIndex, so they are rebuilt before the list is
            // drawn; this also moves diffIndex to the first difficulty available in the tapped
            // inversion.
            InitDiffBtnArr(true);
            showChordsNew();
        });
    }
    if (names.empty()) return;
    SelectText(inversionBtnObjArr, 0, inversionLine);
    InitDiffBtnArr(true);
}

// Lists the fingerings of one difficulty and one inversion in the classifier's order, without the
// sorting SortAndTop does. If either index is -1 the list is empty and showChords clears the
// screen.
void ChordLibraryScene::showChordsNew() {
    std::vector<Fingering> list;
    if (diffIndex >= 0 && transIndex >= 0) {
        const auto& inversions = classIndexArr[static_cast<std::size_t>(diffIndex)];
        if (static_cast<std::size_t>(transIndex) < inversions.size())
            for (int i : inversions[static_cast<std::size_t>(transIndex)]) {
                if (i < 0 || static_cast<std::size_t>(i) >= chordArrArr.size()) continue;
                const std::vector<int> fingers =
                    static_cast<std::size_t>(i) < fingerArrArr.size() ? fingerArrArr[static_cast<std::size_t>(i)]
                                                                      : std::vector<int>{};
                // Only fingerings that press a string with a finger are listed.
                if (std::none_of(fingers.begin(), fingers.end(), [](int f) { return f > 0; })) continue;
                list.push_back({chordArrArr[static_cast<std::size_t>(i)], fingers});
            }
    }
    showChords(list);
}

// Lists the chosen difficulty with its inversions pooled together, skipping invalid indexes and
// fingerings that isAllEmptyChordData reports.
void ChordLibraryScene::SortAndTop() {
    std::vector<Fingering> list;
    if (diffIndex >= 0) {
        for (const auto& inversion : classIndexArr[static_cast<std::size_t>(diffIndex)])
            for (int i : inversion) {
                // Leaves only the current inversion, but the later ones stop at their first entry
                // as well, since the list no longer grows.
                if (static_cast<int>(list.size()) >= currentDiffChordNum) break;
                if (i < 0 || static_cast<std::size_t>(i) >= chordArrArr.size()) continue;
                if (isAllEmptyChordData(chordArrArr[static_cast<std::size_t>(i)])) continue;
                list.push_back({chordArrArr[static_cast<std::size_t>(i)],
                                static_cast<std::size_t>(i) < fingerArrArr.size() ? fingerArrArr[static_cast<std::size_t>(i)]
                                                                                  : std::vector<int>{}});
            }
    }
    // Sorting must come first: preferShapes moves familiar shapes to the front, and a later sort
    // by fret would undo that.
    SelectSort(list);
    preferShapes(list, sLen, chordBase, ruleArr);
    showChords(list);
}

// Replaces the data behind the list. Fingerings arrive lowest string first and are stored
// reversed, so {0, 2, 2, 1, 0, 0} becomes {0, 0, 1, 2, 2, 0}; what reads chordsData, such as the
// hand and the lights, gets this reversed order.
void ChordLibraryScene::showChords(const std::vector<Fingering>& list) {
    chordsData.clear();
    const std::string name = chordNameText ? chordNameText->text() : std::string();
    for (std::size_t i = 0; i < list.size(); ++i)
        chordsData.push_back({std::to_string(i) + " - " + name, 1, ChordUtil::ReverseArr(list[i].frets),
                              ChordUtil::ReverseArr(list[i].fingers), {}});
    if (!uiWrapContent) return;
    if (!chordsData.empty()) {
        // Clearing the selection before the refresh lets onInitializeItem select the first
        // fingering of the new list.
        curSelectedItemIndex = -1;
        curSelectedItem.reset();
        uiWrapContent->Init(static_cast<int>(chordsData.size()));
        uiWrapContent->refresh(false);
    } else {
        uiWrapContent->ClearWarpItem();
        if (chordLibraryHandCtr) chordLibraryHandCtr->HideHand(true);
    }
}

// Fills the existing cells again without touching the selection; with an empty list there is
// nothing to do.
void ChordLibraryScene::refreshResults() {
    if (uiWrapContent && !uiWrapContent->GetListItem().empty()) uiWrapContent->refresh(false);
}

// Fits as many cells as the panel takes and stretches them over the full width. The offsets set in
// Init give 800 - 225 = 575 for the library and 800 - 325 = 475 for reverse lookup. If a cell and
// its gap took 110, then 575 would give 5 columns of 115. At least one column is kept, which also
// avoids dividing by zero.
void ChordLibraryScene::SetChordItemSize() {
    if (!uiWrapContent) return;
    RectTransform* area = chordPanelTrans ? RectTransform::of(*chordPanelTrans) : nullptr;
    const float w = 800 - (area ? area->offsetMin().x : 225) + (area ? area->offsetMax().x : 0);
    const int perLine = std::max(1, static_cast<int>(w / (kLibraryCell.size.x + kCellGap)));
    uiWrapContent->maxPerLine = perLine;
    uiWrapContent->cellWidth = w / static_cast<float>(perLine);
    uiWrapContent->cellHeight = kLibraryCell.size.y;
}

// The wrap list calls this to fill a cell for a position in chordsData. Positions outside the data
// are ignored.
void ChordLibraryScene::onInitializeItem(Node& view, int position) {
    ChordNodeItem* item = view.get<ChordNodeItem>();
    if (!item || position < 0 || position >= static_cast<int>(chordsData.size())) return;
    FingerboardEntrance& e = FingerboardEntrance::instance();
    // Whether chords can be added is asked again on each fill, so a refresh is enough to update
    // the cells after that changes.
    const bool canAdd = e.canAddChordInfor && e.canAddChordInfor();
    item->configUI(bind(this, [canAdd](ChordNodeItem& w) { applyListCellStyle(w, kLibraryCell, canAdd); }));
    const ChordNodeInfor record = chordsData[static_cast<std::size_t>(position)];
    item->setChordData(record);
    item->ChordClickCallback = bind(this, [this, position](ChordNodeItem& w, const ChordNodeInfor& r,
                                                           ChordNodeItem::ExtendButtonType) { onChordTap(w, r, position); });
    ClickListener::Get(item->node()).onClick = bind(item, [item](Node& go) { item->OnChordClick(go); });
    // Runs for the first cell after showChords has cleared the selection. It outlines the
    // fingering, lights it and shows it on the hand, but plays no sound, unlike a tap.
    if (curSelectedItemIndex == -1 && position == 0) {
        curSelectedItem.reset(item);
        curSelectedItemIndex = 0;
        item->showOutLine(true);
        lightFingering(record);
        if (chordLibraryHandCtr) chordLibraryHandCtr->SetFinger(record);
    }
    // Both the cell and its position must match, so a view that is filled again for another
    // position does not keep the outline.
    item->showOutLine(curSelectedItem.get() == item && position == curSelectedItemIndex);
}

void ChordLibraryScene::lightFingering(const ChordNodeInfor& record) {
    if (ApplicationData::Instance().instrumentTypeInt() == 1 && ChordRow::ukuleleConnected())
        BLEHelper::instance().TurnOnLight(4, UtilTools::intArrToSByteArr(record.fretArr), false, 0);
}

// A tap either hands the chord to whoever is collecting chords or selects it here. In the first
// case selection, hand and lights stay as they are, and a missing or refusing receiver brings up a
// toast saying that special chords cannot be used. The chord sounds either way.
void ChordLibraryScene::onChordTap(ChordNodeItem& item, const ChordNodeInfor& record, int position) {
    FingerboardEntrance& e = FingerboardEntrance::instance();
    if (e.canAddChordInfor && e.canAddChordInfor()) {
        const std::string name = chordNameText ? chordNameText->text() : std::string();
        if (!e.AddChordNodeInfor || !e.AddChordNodeInfor(record, name))
            PanelManager::Instance().ShowToast(1, "特殊和弦无法使用", &node(), 0);
    } else {
        // The old outline goes off before the new one comes on, so tapping the selected cell again
        // leaves it outlined.
        if (curSelectedItem) curSelectedItem->showOutLine(false);
        curSelectedItemIndex = position;
        curSelectedItem.reset(&item);
        item.showOutLine(true);
        if (chordLibraryHandCtr) chordLibraryHandCtr->SetFinger(record);
        lightFingering(record);
    }
    ChordUtil::PlayChordSound(record);
}

// ---- Modes.

void ChordLibraryScene::ChangeChordLibraryType() {
    if (currentType == ChordLibraryType::ChordLibrary) {
        if (changeEggingBtnText) changeEggingBtnText->setText("和弦库");
        currentType = ChordLibraryType::ChordEgging;
    } else {
        if (changeEggingBtnText) changeEggingBtnText->setText("和弦反查");
        currentType = ChordLibraryType::ChordLibrary;
    }
    Init();
}

// Lays out the panels for currentType, which must already be set. The panel offsets are changed
// before SetChordItemSize because the column count is worked out from them.
void ChordLibraryScene::Init() {
    RectTransform* area = chordPanelTrans ? RectTransform::of(*chordPanelTrans) : nullptr;
    if (currentType == ChordLibraryType::ChordLibrary) {
        if (area) {
            area->setOffsetMin({225, 0});
            area->setOffsetMax({0, -40});
        }
        if (uiWrapContent) uiWrapContent->ClearWarpItem();
        SetChordItemSize();
        if (chordeggingPanel) chordeggingPanel->setActive(false);
        if (leftPanel) leftPanel->setActive(true);
        if (show3DToggleObj) show3DToggleObj->setActive(true);
        // Solves the chord still selected in the columns again, which brings back its name, tabs
        // and list after reverse lookup replaced them.
        OnRuleChanged();
        return;
    }
    if (chordLibraryHandCtr) chordLibraryHandCtr->SetShow3DDrawDownValue(0);
    if (area) {
        area->setOffsetMin({0, 0});
        area->setOffsetMax({-325, -40});
    }
    if (uiWrapContent) uiWrapContent->ClearWarpItem();
    if (chordEggingWrap) chordEggingWrap->ClearWarpItem();
    SetChordItemSize();
    if (drawTool) drawTool->onClickCall = bind(this, &ChordLibraryScene::OnGuitarClickCall);
    if (chordEggingWrap) chordEggingWrap->onInitializeItem = bind(this, &ChordLibraryScene::onEggingInitializeItem);
    if (chordeggingPanel) chordeggingPanel->setActive(true);
    if (drawTool) drawTool->ResetChordInfor();
    if (leftPanel) leftPanel->setActive(false);
    if (show3DToggleObj) show3DToggleObj->setActive(false);
    // Reverse lookup starts blank, with no name and no difficulty tabs, until frets tapped on the
    // neck give a match.
    if (chordNameText) chordNameText->setText("");
    InitDiffBtnArr(false);
}

// Looks up the chord names for the frets now marked on the neck and lists them. With a match,
// filling the first row selects it and so starts the solver; without one, names, tabs, fingerings
// and title are cleared so nothing from the previous lookup stays on screen.
void ChordLibraryScene::OnGuitarClickCall(std::vector<int> fretArr, glm::vec2) {
    AudioManager::Instance()->PlayOpenSound();
    ChordRecognize::search(Array<int>(fretArr), 0);
    Array<std::string> names;
    Array<Array<int>> arrays;
    Array<int> roots, lens;
    const int count = ChordRecognize::getSearchData(ApplicationData::isGuitar() ? 6 : 4, names,
                                                    arrays, roots, lens);
    searchNameArr = names.vector();
    searchArrArr.clear();
    for (std::size_t i = 0; i < arrays.size(); ++i) searchArrArr.push_back(arrays[i].vector());
    searchRootArr = roots.vector();
    // Both are reset before the refresh: the -1 is what makes onEggingInitializeItem select row 0,
    // and the old row must not be treated as the previous choice.
    currentChordEggingObj.reset();
    currentXChordEggingIndex = -1;
    if (count > 0 && chordEggingWrap) {
        // The smaller of the two numbers is used so that no row is made without a name in
        // searchNameArr.
        chordEggingWrap->Init(std::min(count, static_cast<int>(searchNameArr.size())));
        chordEggingWrap->refresh(false);
        return;
    }
    if (chordEggingWrap) chordEggingWrap->ClearWarpItem();
    if (chordLibraryHandCtr) chordLibraryHandCtr->SetShow3DDrawDownValue(0);
    InitDiffBtnArr(false);
    InitInverBtnArr();
    if (uiWrapContent) uiWrapContent->ClearWarpItem();
    if (chordNameText) chordNameText->setText("");
}

// Fills one row of the found names. It first resets the row to unselected, since the view may
// still carry the look of an earlier fill, and marks it again at the end if it is the current one.
void ChordLibraryScene::onEggingInitializeItem(Node& view, int index) {
    if (index < 0 || index >= static_cast<int>(searchNameArr.size())) return;
    view.setActive(true);
    if (Text* t = labelOf(&view)) {
        t->setText(searchNameArr[static_cast<std::size_t>(index)]);
        t->setColor(unSelectColor);
    }
    if (Node* sel = view.find("Selected")) sel->setActive(false);
    ClickListener::Get(view).onClick = bind(this, [this, index](Node& v) { onEggingNameTap(v, index); });
    // Selects the first name of a new search as if it had been tapped, so its fingerings appear at
    // once. This sets currentXChordEggingIndex to 0, which stops it from happening again on later
    // fills.
    if (currentXChordEggingIndex == -1 && index == 0) onEggingNameTap(view, 0);
    if (index == currentXChordEggingIndex) {
        if (Text* t = labelOf(&view)) t->setColor(selectColor);
        if (Node* sel = view.find("Selected")) sel->setActive(true);
    }
}

// Shows the chosen name, moves the highlight and solves that chord through the same path as the
// library. The index must lie within searchNameArr; onEggingInitializeItem checks this before
// binding the tap.
void ChordLibraryScene::onEggingNameTap(Node& view, int index) {
    AudioManager::Instance()->PlayOpenSound();
    if (chordNameText) chordNameText->setText(searchNameArr[static_cast<std::size_t>(index)]);
    // The previous row is unmarked before the new one is marked, so tapping the current row again
    // leaves it highlighted.
    if (Node* previous = currentChordEggingObj.get()) {
        if (Node* sel = previous->find("Selected")) sel->setActive(false);
        if (Text* t = labelOf(previous)) t->setColor(unSelectColor);
    }
    if (Text* t = labelOf(&view)) t->setColor(selectColor);
    if (Node* sel = view.find("Selected")) sel->setActive(true);
    currentXChordEggingIndex = index;
    currentChordEggingObj.reset(&view);
    // Root and intervals come from the search result instead of the columns. The column indexes
    // are left alone, so the library's own choice survives.
    if (static_cast<std::size_t>(index) < searchArrArr.size()) ruleArr = searchArrArr[static_cast<std::size_t>(index)];
    if (static_cast<std::size_t>(index) < searchRootArr.size()) chordBase = searchRootArr[static_cast<std::size_t>(index)];
    runSolver();
}

// Empties the neck, the found names, the tabs, the fingerings and the title, much as Init does on
// entering reverse lookup, but leaves mode and layout unchanged.
void ChordLibraryScene::ClearGuitarLine() {
    AudioManager::Instance()->PlayOpenSound();
    if (drawTool) drawTool->ResetChordInfor();
    if (chordLibraryHandCtr) chordLibraryHandCtr->SetShow3DDrawDownValue(0);
    if (chordEggingWrap) chordEggingWrap->ClearWarpItem();
    InitDiffBtnArr(false);
    if (uiWrapContent) uiWrapContent->ClearWarpItem();
    if (chordNameText) chordNameText->setText("");
}

// Puts back the design ratio, the counterpart of resetRealRatio in onFirstFrame, before returning
// to the previous scene.
void ChordLibraryScene::OnBackClick() {
    ScreenResolution::resetDesignRatio();
    ZqSceneManager::Instance()->BackScene();
}

} // namespace pellomar
