/*
 * Turns pitch readings into what a tuner panel shows: a needle, a deviation text, a match flag and
 * marked string keys. Readings come from the live listener through a filter, or unfiltered from a
 * lesson's recording or a test, and meet in updateCursor, where session_ decides between nothing,
 * a miss and a match. A miss moves the needle and starts a fade, while a match marks the string
 * done, plays the flag animation and may raise success. Fade and match display share isShowMatch
 * and isShowCursor, so the old fade must be stopped before a new state is drawn. The panel
 * returned by current() runs the fade, supplies the practice flags and receives success.
 */
#include "practice/tuner/tuner_panel.h"

#include "bridge/ble/ble_helper.h"
#include "content/archives/main_assets_manager.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "engines/audio/audio_process.h"
#include "lesson/overlay/item_operate.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/text.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node_active.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/rect_transform.h"
#include "practice/tuner/tuner_assets.h"
#include "practice/widgets/toggle_switch.h"
#include "practice/widgets/tuner_key.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

namespace pellomar {

namespace {
constexpr const char* kTag = "Tuner";
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kFlatColour{1, 0.784f, 0.271f, 1}; // sun: too low
constexpr Color kSharpColour{1, 0.478f, 0.42f, 1}; // coral: too high
constexpr Color kInTuneColour{0.216f, 0.804f, 0.361f, 1};

// Reaches the node and its direct children but nothing deeper. The colour itself is kept.
void setAlpha(Node* n, float alpha) {
    if (!n) return;
    if (Graphic* g = n->get<Graphic>()) g->setColor(g->color().withAlpha(alpha));
    for (auto& child : n->children())
        if (Graphic* g = child->get<Graphic>()) g->setColor(g->color().withAlpha(alpha));
}

// Replaces alpha along with the colour, since c carries its own. A caller that wants a different
// alpha must call setAlpha afterwards.
void setColour(Node* n, Color c) {
    if (!n) return;
    if (Graphic* g = n->get<Graphic>()) g->setColor(c);
    for (auto& child : n->children())
        if (Graphic* g = child->get<Graphic>()) g->setColor(c);
}

// Axis 0 is x and 1 is y. The other coordinate keeps its value, so one function serves needles
// that move sideways and needles that rise and sink.
void setAxis(Node* n, int axis, float value) {
    if (!n) return;
    if (auto* rect = n->get<RectTransform>()) {
        glm::vec2 p = rect->anchoredPosition();
        p[axis] = value;
        rect->setAnchoredPosition(p);
    }
}

// A missing node or rect reads as 0, which is also the needle's place at rest.
float axisOf(const Node* n, int axis) {
    if (!n) return 0;
    if (auto* rect = n->get<RectTransform>()) return rect->anchoredPosition()[axis];
    return 0;
}

void setWidth(Node* n, float width) {
    if (!n) return;
    if (auto* rect = n->get<RectTransform>()) rect->setSizeWithCurrentAnchors(0, width);
}

/// A key shows its rule's picture name in lower case ("e", "bb"); a kalimba tine also its note name.
void labelKey(TunerKey& key, const InstrumentTraits& traits, const TunerRule& rule) {
    const std::string res = lowerAscii(rule.resName);
    key.setStringName(traits.instrument == Instrument::Kalimba ? rule.name : res, res);
}

} // namespace

namespace {
// Position and scale that place gives the panel in a practice branch.
constexpr glm::vec2 kBranchPlace{155, -4};
constexpr float kBranchScale = 0.76f;
} // namespace

// The hex digits come without the leading #, which is added here: "FF8800" is parsed as "#FF8800".
Color tunerColour(const char* hex) {
    Color c;
    Color::parse(std::string("#") + hex, c);
    return c;
}

// The strings are the names the members are registered under, so renaming a C++ member does not
// rename its entry. The cast picks the one-argument setAutoMode, because a bare
// &TunerPanel::setAutoMode would be ambiguous between the overloads.
void TunerPanel::describe(Type<TunerPanel>& type) {
    type.field("coverObj", &TunerPanel::coverObj)
        .field("instrumentModelContainerObj", &TunerPanel::instrumentModelContainerObj)
        .field("testBtn", &TunerPanel::testBtn)
        .field("freInput", &TunerPanel::freInput)
        .field("cursorBgWidth", &TunerPanel::cursorBgWidth)
        .field("instrumentIndex", &TunerPanel::instrumentIndex)
        .field("bTestFilter", &TunerPanel::bTestFilter)
        .field("bTestShake", &TunerPanel::bTestShake)
        .method("setAutoMode", static_cast<void (TunerPanel::*)(bool)>(&TunerPanel::setAutoMode))
        .method("setRecognizeEnable", &TunerPanel::setRecognizeEnable)
        .method("startTune", &TunerPanel::startTune)
        .method("stopTune", &TunerPanel::stopTune)
        .method("testChange", &TunerPanel::testChange)
        .method("onTestClick", &TunerPanel::onTestClick)
        .method("onCoverClick", &TunerPanel::onCoverClick)
        .method("onClose", &TunerPanel::onClose)
        .method("isShowing", &TunerPanel::isShowing);
}

// Both counts start from the rules ruleArr already holds. setTunerRule may later set stringNum
// apart from the number of rules, which is why bindKeys checks both limits.
TunerPanel::TunerPanel(const PanelLook& look, Instrument instrument)
    : session_(instrument, look.drawsLatestReading), look_(look) {
    ruleLength = stringNum = static_cast<int>(ruleArr.size());
}

TunerPanel::~TunerPanel() = default;

// The node under which onCreated searches for the parts. It falls back to the panel's own node
// when areaPath is empty or leads nowhere, so the result can be dereferenced without a check.
Node* TunerPanel::area() const {
    if (!*look_.areaPath) return &node();
    Node* a = node().find(look_.areaPath);
    return a ? a : &node();
}

void TunerPanel::onCreated() {
    Node& a = *area();
    leftTailObj = Ref<Node>(a.find("cursor_bg/left"));
    rightTailObj = Ref<Node>(a.find("cursor_bg/right"));
    cursorTextObj = Ref<Node>(a.find("offsetObj"));
    titleObj = Ref<Node>(a.find("TextTitle"));
    matchFlgObj = Ref<Node>(a.find("match_flag"));
    cursorObj = Ref<Node>(a.find("cursor"));
    toggleObj = Ref<Node>(a.find("ToggleSwitch"));
    freTextObj = Ref<Node>(a.find("FreText"));
    if (cursorTextObj) cursorText = Ref<Text>(cursorTextObj->get<Text>());
    // Must be read before any reading colours the text, because resetCursor puts this colour back
    // each time the needle comes to rest.
    if (cursorText) restTextColour_ = cursorText->color();
    if (titleObj) titleText = Ref<Text>(titleObj->get<Text>());
    if (toggleObj) toggle = Ref<ToggleSwitch>(toggleObj->get<ToggleSwitch>());
    // A switch by hand also rests the needle, so the deviation of the last sound does not linger
    // under the new mode. During a match display restNeedle leaves the picture alone.
    if (toggle) toggle->setCallBack(bind(this, [this](bool on) {
        setAutoMode(on);
        restNeedle();
    }));
    // Reuses a source from the template when there is one. playClip does nothing without a source.
    AudioSource* source = a.get<AudioSource>();
    if (!source) source = &a.add<AudioSource>();
    audioSource = Ref<AudioSource>(source);
}

// The panel enabled last becomes the current one; TunerLand, for example, stores itself in its
// static instance.
void TunerPanel::onEnabled() { makeCurrent(); }

// The cover starts hidden. Once setRecognizeEnable(false) or holdUpClick shows it, a click on it
// leads to a tip asking the child to wait.
void TunerPanel::onFirstFrame() {
    resetCursor(0);
    if (coverObj) {
        coverObj->setActive(false);
        ClickListener::Get(*coverObj).onClickAction = bind(this, &TunerPanel::onCoverClick);
    }
    if (testBtn) ClickListener::Get(*testBtn).onClickAction = bind(this, &TunerPanel::onTestClick);
}

// One frame can release several recorded readings. They are drawn in order, so the last one
// decides what stays on screen.
void TunerPanel::onFrame() {
    if (!playback_.playing()) return;
    for (float fre : playback_.advance(Time::delta())) updateCursor(fre, true, look_.reportsLessonReadings);
}

// --- Instrument and rules --------------------------------------------------------------------------------------

void TunerPanel::setTunerRule(int instrument, const std::vector<TunerRule>& data, int num) {
    // Rules and counts are set before updateInstrument and initInstumentModel, because bindKeys
    // labels the keys from them. Empty data keeps the current rules but still takes the new string
    // count.
    instrumentIndex = instrument;
    stringNum = num;
    if (!data.empty()) {
        ruleArr = data;
        ruleLength = static_cast<int>(data.size());
    }
    currentIndex = 0;
    isAutoMode = true;
    matchStrings.clear();
    updateInstrument(instrumentIndex);
    initInstumentModel();
}

void TunerPanel::setTunerInfo(const TunerInfo& info) {
    matchStrings.clear();
    // Rules beyond the current string count are dropped: eight rules over six strings replace
    // indexes 0 to 5. If the result is null or empty, rules and key labels stay, though a
    // non-empty name still reaches the title.
    if (auto rules = PitchUtil::initSpecialTuner(info, 20); rules && !rules->empty()) {
        // A tuning with fewer strings than the instrument keeps the rest of the current strings.
        for (std::size_t i = 0; i < rules->size() && i < ruleArr.size(); ++i) ruleArr[i] = (*rules)[i];
        if (ruleArr.empty()) ruleArr = *rules;
        updateStringName();
    }
    if (!info.name.empty() && titleText) titleText->setText(info.name);
}

// Results earned under the old labels no longer count, so check marks, selections and the
// session's done marks are all cleared.
void TunerPanel::updateStringName() {
    for (int i = 0; i < keyCount() && i < static_cast<int>(ruleArr.size()); ++i)
        if (TunerKey* k = key(i)) {
            labelKey(*k, traits(), ruleArr[static_cast<std::size_t>(i)]);
            k->check(false);
            k->setSelect(false);
        }
    session_.clearDone();
}

// The new model is made before the old one is removed, so a failed load returns null and leaves
// the old instrument in place.
Node* TunerPanel::loadModel(const std::string& name, Node& container, bool bottomCentre) {
    Node* model = nullptr;
    try {
        model = &TemplateLibrary::global().instantiate(prefabTemplate("Prefabs/Tuner/" + name), &container);
    } catch (const std::exception& e) {
        Log::E(kTag, std::string("乐器模型加载失败......") + e.what(), false);
        return nullptr;
    }
    // Must come before the new model receives the same name; otherwise the search could return the
    // new model and destroy it.
    if (Node* old = container.find("instrumentModel")) destroyNow(*old);
    if (auto* rect = model->get<RectTransform>()) {
        // With anchors and pivot both at the bottom middle, position {0, 0} stands the model on
        // the container's lower edge. Without the flag the template's own anchors apply.
        if (bottomCentre) {
            rect->setAnchors({0.5f, 0}, {0.5f, 0});
            rect->setPivot({0.5f, 0});
        }
        rect->setAnchoredPosition({0, 0});
    }
    model->setName("instrumentModel");
    model->setActive(true);
    instrumentModelObj = Ref<Node>(model);
    return model;
}

void TunerPanel::bindKeys(Node& holder) {
    stringNameObjs.clear();
    stringNameBtns.clear();
    session_.clearDone();
    // Buttons are numbered from 1 and strings from 0, so StringName1 belongs to index 0.
    for (int i = 0; i < stringNum && i < static_cast<int>(ruleArr.size()); ++i) {
        Node* button = holder.find("StringName" + std::to_string(i + 1));
        TunerKey* k = button ? button->get<TunerKey>() : nullptr;
        // An entry is added even when the button or its key is missing. This keeps list positions
        // equal to string indexes; key() then returns null for the gap.
        stringNameObjs.emplace_back(button);
        stringNameBtns.emplace_back(k);
        if (!k) continue;
        labelKey(*k, traits(), ruleArr[static_cast<std::size_t>(i)]);
        k->index(i);
        k->clickImpl(bind(this, &TunerPanel::onStringClick));
    }
}

// Returns null for an index out of range, including the -1 that stands for no string, and for a
// string without a button. Callers must check.
TunerKey* TunerPanel::key(int index) const {
    if (index < 0 || index >= keyCount()) return nullptr;
    return stringNameBtns[static_cast<std::size_t>(index)].get();
}

// --- Strings and automatic mode --------------------------------------------------------------------------------

void TunerPanel::checkString(int index, bool bCheck) {
    // Checking one key unchecks the others, so one string at most is highlighted. Unchecking
    // leaves the others alone. Without a key at this index nothing happens, not even the light.
    TunerKey* k = key(index);
    if (!k) return;
    if (bCheck) endMatchForOtherString(index);
    k->check(bCheck);
    if (bCheck)
        for (int i = 0; i < keyCount(); ++i)
            if (i != index)
                if (TunerKey* other = key(i); other && other->isCheck()) other->check(false);
    onStringChecked(index, bCheck);
    if (bCheck) BLEHelper::instance().TurnOnLight(stringNum, index);
}

// Automatic mode unchecks the given key and manual mode checks it: (false, 2) checks key 2 and
// (true, 2) releases it, while -1 touches no key. The guide mode is reset too, so code that wants
// GUIDE_VEDIO must set it after this call.
void TunerPanel::setAutoMode(bool bAuto, int index) {
    isAutoMode = bAuto;
    currentIndex = index;
    guideMode = GUIDE_DEFLAUT;
    if (toggle) toggle->setTurnOn(bAuto);
    checkString(index, !bAuto);
}

void TunerPanel::onStringClick(int index, bool check) {
    if (index < 0) return;
    // A checked key means manual mode on that string; unchecking it returns to automatic mode. In
    // that case the callback receives -1, the lights go out and the spoken guide hook is skipped.
    setAutoMode(!check, index);
    restNeedle();
    if (!check) {
        if (setIndexCallback) setIndexCallback(*this, -1, -1);
        BLEHelper::instance().TurnAllLight(false);
        return;
    }
    onKeyChosenByHand(index);
    if (setIndexCallback) setIndexCallback(*this, index, -1);
}

// The session's mark and the key's look change together. The mark is set even when no key is
// bound.
void TunerPanel::selectString(int index, bool bSelected) {
    session_.setDone(index, bSelected);
    if (TunerKey* k = key(index)) k->setSelect(bSelected);
}

// Clears marks and highlights but keeps matchStrings, currentIndex and the mode.
void TunerPanel::clearButtonsStatus() {
    session_.clearDone();
    for (int i = 0; i < keyCount(); ++i)
        if (TunerKey* k = key(i)) {
            k->setSelect(false);
            k->check(false);
        }
}

// --- Listening -------------------------------------------------------------------------------------------------

void TunerPanel::startTune() {
    // listening_ holds the subscription until stopTune cancels it. A reading that arrives before
    // isDoTunering is set is dropped by onPitch.
    listening_ = PitchListener::shared().subscribe(TuneCallBackDelegate(bind(this, &TunerPanel::onPitch)),
                                                   {.tuneType = look_.tuneType,
                                                    .freshSession = look_.resetAudioSession,
                                                    .generalCalculation = look_.switchesCalculation});
    isDoTunering = true;
}

void TunerPanel::stopTune() {
    listening_.cancel();
    resetCursor(0);
    isDoTunering = false;
}

// A second gate beside the subscription: updateCursor and matchOne clear isDoTunering to ignore
// sound while the subscription stays open.
void TunerPanel::onPitch(float fre, float amp) {
    if (isDoTunering) dealWithFre(fre, amp);
}

void TunerPanel::setRecognizeEnable(bool enable) {
    Log::i(kTag, std::string("_____") + look_.logName + " setRecognizeEnable=" + (enable ? "True" : "False"), false);
    // The cover is shown exactly when recognition is turned off, so the keys are blocked while the
    // panel is silent.
    setActive(coverObj, !enable);
    if (!enable) {
        stopTune();
        return;
    }
    startTune();
    afterListeningOn();
}

// Blocks clicks with the cover but leaves listening as it is, unlike setRecognizeEnable.
void TunerPanel::holdUpClick(bool needHold) { setActive(coverObj, needHold); }

void TunerPanel::onCoverClick() { Tipsmanager::Instance().ShowTips(TipType::none, &node(), "请等待老师讲完..."); }

// --- Readings --------------------------------------------------------------------------------------------------

void TunerPanel::dealWithFre(float fre, float amp) {
    const float steady = session_.steadyFrequency(fre, amp);
    // Written as a negated comparison so that NaN is dropped together with zero and negative
    // results; steady <= 0 would let NaN through.
    if (!(steady > 0)) return;
    // Makes a running fade leave its loop. moveCursor clears the flag again before it starts the
    // next fade.
    isShowCursor = true;
    afterReading(steady, true);
}

// The panel that filtered the sound need not be the one that draws it: the current panel is
// preferred and this one is the fallback.
void TunerPanel::afterReading(float fre, bool needAnim) {
    if (TunerPanel* now = current()) now->updateCursor(fre, needAnim);
    else updateCursor(fre, needAnim);
}

// The namespace qualifier is needed here and in the next functions, because the members hide the
// free functions of the same name.
int TunerPanel::getMatchPos(float fre) const { return pellomar::getMatchPos(ruleArr, fre); }

int TunerPanel::getMatchPos(float fre, const std::vector<int>& practice) const {
    return pellomar::getMatchPos(ruleArr, fre, practice);
}

float TunerPanel::getOffset(int matchIndex, float fre) const { return pellomar::getOffset(ruleArr, matchIndex, fre); }

float TunerPanel::getCursorOffset(int matchIndex, float fre) const {
    return pellomar::getCursorOffset(traits(), ruleArr, matchIndex, fre);
}

void TunerPanel::updateCursor(float fre, bool needAnim, bool needCallback) {
    // Works in a fixed order: the session judges the reading, the string is checked, the reading
    // is reported, and then the match or the miss is drawn. A Nothing outcome leaves before
    // anything is shown or reported.
    const ReadingOutcome outcome = session_.onSteadyReading(fre, practiceFlags());
    if (outcome.kind == ReadingOutcome::Kind::Nothing) return;
    const ReadingDecision& d = outcome.decision;
    // Comes before any drawing, because checkString may end another string's match display, and
    // that resets the needle. Done later, it would wipe out this reading.
    if (d.stringChosen) checkString(d.index, true);
    const float off = d.off;
    const InstrumentTraits& instrument = traits();
    // The callback's string argument is -1 in automatic mode, while the string in use still
    // follows as a separate argument. A string without a key is named by its index, such as "3".
    if (instrument.reportsReadings && needCallback && tunerDataCallback) {
        const TunerKey* k = key(currentIndex);
        const std::string name = k ? k->getStringName() : std::to_string(currentIndex);
        tunerDataCallback(*this, fre, isAutoMode ? -1 : currentIndex, d.reportedOff, currentIndex, name,
                          look_.reportMode);
    }
    // Rounded to the nearest whole hertz: 329.6 is shown as "330 Hz".
    if (freTextObj)
        if (Text* t = freTextObj->get<Text>()) t->setText(std::to_string(static_cast<int>(std::lround(fre))) + " Hz");
    // In the video guide the present reading is still drawn, but onPitch drops later live ones
    // until isDoTunering is set again.
    if (guideMode == GUIDE_VEDIO) isDoTunering = false;
    if (instrument.tolerance == ToleranceRule::ByTarget && currentIndex >= 0 &&
        currentIndex < static_cast<int>(ruleArr.size()))
        Log::i(
            kTag,
            "MatchIndex______" + std::to_string(currentIndex) + "___off____" + std::to_string(off) +
                "______interval__" +
                std::to_string(toleranceFor(instrument.tolerance, ruleArr[static_cast<std::size_t>(currentIndex)].fre)),
            false);
    if (outcome.kind == ReadingOutcome::Kind::Matched) {
        Log::i(kTag, "updateCursor___________Match____________" + std::to_string(currentIndex), false);
        // Set before matchOne, which holds success back in this mode.
        if (look_.guides && tunerData.guideType == 1 && instrument.reportsReadings) {
            guideMode = GUIDE_VEDIO;
            isDoTunering = false;
        }
        // The flag first takes the needle's place. With needAnim, matchAnim then brings the needle
        // back at its centre.
        setActive(cursorTextObj, false);
        setActive(cursorObj, false);
        setActive(matchFlgObj, true);
        onMatchShown(currentIndex);
        // A fade left running would end in resetCursor and hide the match flag just shown.
        stopFade();
        matchOne(currentIndex, needAnim);
        playMatchVoice(currentIndex);
        return;
    }
    setActive(cursorTextObj, true);
    setActive(cursorObj, true);
    setActive(matchFlgObj, false);
    const float curOff = d.cursorOffset;
    showCursorText(off);
    // A fade still running would go on dimming the needle and finally return it to the centre,
    // over this reading. moveCursor starts a fresh one.
    stopFade();
    moveCursor(curOff, needAnim);
    Log::E(kTag,
           "updateCursor________________" + std::to_string(currentIndex) + "_______fre______" + std::to_string(fre) +
               "_____curOff_________" + std::to_string(curOff),
           false);
    calNeedPlayVoice(currentIndex, fre, curOff);
}

// A negative index means automatic mode: -1 lets the session choose the string, while 2 switches
// to manual mode on string 2.
void TunerPanel::setTunerData(int index, float fre) {
    setAutoMode(index < 0, index);
    updateCursor(fre, true, look_.reportsLessonReadings);
}

void TunerPanel::testChange(float fre) {
    // The cases are tried in order: a shaking kalimba reading, the live filter, an ongoing match
    // display, then a direct reading. A negative value on a kalimba plays through its keys
    // instead.
    if (!isDoTunering) Log::E(kTag, "testChange_________________NotTunering!", false);
    if (bTestShake && traits().instrument == Instrument::Kalimba) {
        startRoutine(testShakeRoutine(fre));
        return;
    }
    if (bTestFilter) {
        dealWithFre(fre, 0);
        return;
    }
    // While a match is shown the test value is discarded and the filter emptied, so earlier
    // samples do not count towards the next reading.
    if (isShowMatch) {
        session_.clearFilter();
        return;
    }
    if (fre >= 0) {
        isShowCursor = true;
        updateCursor(fre, true);
    } else if (traits().instrument == Instrument::Kalimba) {
        startRoutine(testEveryKeyRoutine());
    }
}

Routine TunerPanel::testShakeRoutine(float fre) {
    // A reading that wanders by a hertz at a time.
    for (int i = 0; i <= 5; ++i) {
        // A start of 440 gives six readings, 440 to 445, half a second apart.
        co_await wait::seconds(0.5f);
        updateCursor(fre + static_cast<float>(i), true);
    }
}

Routine TunerPanel::testEveryKeyRoutine() {
    // A copy held by the routine itself, so the loop does not depend on ruleArr staying unchanged
    // across the waits. It walks the default tuning, not a lesson's.
    const std::vector<TunerRule> keys = defaultRulesFor(traits().instrument);
    for (const TunerRule& rule : keys) {
        co_await wait::seconds(2.1f);
        Log::i(kTag, "testFre______________________" + std::to_string(rule.fre), false);
        updateCursor(rule.fre, true);
    }
}

void TunerPanel::onTestClick() {
    // Without an input field, or with text that does not start with a number, the value is 0 and
    // is tested as such.
    float fre = 0;
    if (freInput)
        if (auto* input = freInput->get<InputField>()) fre = std::strtof(input->text().c_str(), nullptr);
    testChange(fre);
}

// --- Display ---------------------------------------------------------------------------------------------------

void TunerPanel::moveCursor(float curOff, bool needAnim) {
    // The plan receives the needle's present place along with the target. When it says not to
    // move, position and colours stay, but the fade is still started afresh.
    const int axis = look_.cursorAxis;
    const CursorMove m = planCursorMove(curOff, axisOf(cursorObj.get(), axis), needleTrack(), look_.deadBand);
    if (m.moves) {
        setAxis(cursorObj.get(), axis, m.x);
        setAxis(cursorTextObj.get(), axis, m.x);
        const Color c = m.flat ? kFlatColour : kSharpColour;
        // A needle drawn as a picture changes its picture (`onCursorMoved`); a plain one its colour.
        if (look_.paintsNeedle) setColour(cursorObj.get(), c);
        if (cursorText) cursorText->setColor(look_.paintsNeedle ? c : kSharpColour);
        if (look_.tails) {
            setWidth(leftTailObj.get(), m.leftTail);
            setWidth(rightTailObj.get(), m.rightTail);
        }
        onCursorMoved(m.x, curOff);
    }
    // Must be cleared before the fade starts, because fadeRoutine leaves its loop at once while it
    // is true.
    isShowCursor = false;
    // 1601 only has to be at least 1: it selects the fade, whose length comes from kFadeSeconds.
    // Without animation the needle returns to rest immediately.
    resetCursor(needAnim ? 1601 : 0);
}

void TunerPanel::showCursorText(float off) {
    if (cursorText) cursorText->setText(deviationText(off));
}

void TunerPanel::resetCursor(int minisecond) {
    // Below 1 resets now, anything else fades; the number is not used as a duration.
    if (minisecond < 1) {
        resetCursor();
        return;
    }
    startFade();
}

void TunerPanel::resetCursor() {
    // Also hides the match flag, so it must not run while a match should stay visible; restNeedle
    // makes that check for its callers.
    setActive(matchFlgObj, false);
    if (cursorObj) {
        cursorObj->setActive(true);
        setColour(cursorObj.get(), kWhite);
        setAlpha(cursorObj.get(), 1);
    }
    setAxis(cursorObj.get(), look_.cursorAxis, 0);
    setAxis(cursorTextObj.get(), look_.cursorAxis, 0);
    if (look_.tails) {
        setWidth(leftTailObj.get(), 0);
        setWidth(rightTailObj.get(), 0);
        setAlpha(leftTailObj.get(), 1);
        setAlpha(rightTailObj.get(), 1);
    }
    // The difference belongs to the sound just heard: once it has faded, the needle says nothing is out of tune.
    if (cursorText) {
        cursorText->setText("0");
        cursorText->setColor(restTextColour_);
    }
    setAlpha(cursorTextObj.get(), 1);
    onCursorReset();
}

void TunerPanel::restNeedle() {
    // A match display resets the needle itself when it finishes. Otherwise the fade is stopped
    // first, or it would go on dimming the needle just put back.
    if (isShowMatch) return;
    stopFade();
    resetCursor();
}

void TunerPanel::endMatchForOtherString(int index) {
    // A repeated check of the matched string lets its display run on; a display for a different
    // string is cut short. shownMatch_ is -1 when none is running.
    if (!isShowMatch || shownMatch_ < 0 || shownMatch_ == index) return;
    shownMatch_ = -1;
    if (matchFlgObj) {
        // The pop runs on the node and the fade on its graphic, so both are killed. The fade may
        // have stopped halfway, hence the alpha of 1 for the next match.
        tween::kill(*matchFlgObj);
        if (Graphic* g = matchFlgObj->get<Graphic>()) tween::kill(*g);
        setAlpha(matchFlgObj.get(), 1);
        matchFlgObj->setActive(false);
    }
    session_.endMatchDisplay();
    resetCursor();
}

void TunerPanel::stopFade() {
    // The fade is registered with the current panel, so it has to be stopped there, under the same
    // name that startFade uses.
    TunerPanel* now = current();
    (now ? now : this)->stopRoutine("resetCursorAnmi");
}

void TunerPanel::startFade() {
    TunerPanel* now = current();
    TunerPanel* owner = now ? now : this;
    // Stopping the earlier routine first keeps two fades from setting the alpha in turn. The owner
    // runs the routine, but the nodes it dims are this panel's.
    owner->stopRoutine("resetCursorAnmi");
    owner->startRoutine(fadeRoutine(), "resetCursorAnmi");
}

Routine TunerPanel::fadeRoutine() {
    setActive(matchFlgObj, false);
    setActive(cursorObj, true);
    float elapsed = 0;
    while (elapsed < kFadeSeconds && !isShowMatch && !isShowCursor) {
        // Stays at full strength for the fadeHold share of the time, then falls evenly to 0. With
        // a fadeHold of 0.5, halfway gives 0.5 / 0.5 = 1 and three quarters gives 0.25 / 0.5 =
        // 0.5. fadeHold must be below 1, or the divisor reaches 0.
        setAlphaOnNeedle(std::min(1.0f, (1 - elapsed / kFadeSeconds) / (1 - look_.fadeHold)));
        co_await wait::frame();
        elapsed += Time::delta();
    }
    // Run out, or ended by a match or a new reading: the needle comes back at rest. A fade that is stopped outright
    // (a new reading about to be drawn) leaves the needle to that reading.
    resetCursor();
}

void TunerPanel::setAlphaOnNeedle(float alpha) {
    setAlpha(cursorTextObj.get(), alpha);
    setAlpha(cursorObj.get(), alpha);
    setAlpha(leftTailObj.get(), alpha);
    setAlpha(rightTailObj.get(), alpha);
}

void TunerPanel::matchAnim(int index) {
    setActive(matchFlgObj, true);
    setActive(cursorObj, true);
    setAxis(cursorObj.get(), look_.cursorAxis, 0);
    setAxis(cursorTextObj.get(), look_.cursorAxis, 0);
    if (look_.paintsNeedle) setColour(cursorObj.get(), kInTuneColour);
    onMatchAnimated();
    // Without a flag no animation will run to end the match display, so it is ended here; left
    // set, isShowMatch would keep restNeedle and later fades from working.
    if (!matchFlgObj) {
        isShowMatch = false;
        return;
    }
    // Tells endMatchForOtherString which string the running display belongs to.
    shownMatch_ = index;
    Node& flag = *matchFlgObj;
    tween::kill(flag);
    // The pop grows from half size to 1.2. Scale and alpha are set anew because the last display
    // left the flag enlarged and may have left it faded.
    flag.transform().setLocalScale({0.5f, 0.5f, 1});
    Graphic* flagImage = flag.get<Graphic>();
    if (flagImage) flagImage->setColor(flagImage->color().withAlpha(1));
    tween::scale(flag, 1.2f, kMatchPopSeconds).ease(Ease::OutBounce).onComplete(bind(this, [this, index] {
        Graphic* g = matchFlgObj ? matchFlgObj->get<Graphic>() : nullptr;
        // Ends the display in one place: flag hidden and opaque again, session released, needle at
        // rest. In automatic mode the key is unchecked so that another string can be picked; in
        // manual mode the child's choice stays.
        auto finish = [this, index] {
            shownMatch_ = -1;
            if (matchFlgObj) {
                setAlpha(matchFlgObj.get(), 1);
                matchFlgObj->setActive(false);
            }
            session_.endMatchDisplay();
            resetCursor();
            if (isAutoMode) checkString(index, false);
        };
        // A flag without a graphic cannot fade, so a timer of the same total length ends the
        // display instead.
        if (!g) {
            after(kMatchHoldSeconds + kMatchFadeSeconds, bind(this, finish));
            return;
        }
        tween::fade(*g, 0, kMatchFadeSeconds).delay(kMatchHoldSeconds).onComplete(bind(this, finish));
    }));
}

// --- Practice rules and success --------------------------------------------------------------------------------

void TunerPanel::setPracticeRuleArr(const std::vector<int>& rule) {
    // An empty list means no restriction and removes the present rule.
    if (rule.empty()) {
        removePracticeRule();
        return;
    }
    practiceRuleArr = rule;
    hasPracticeRule = true;
    updateStringByPracticeRule();
}

void TunerPanel::updateStringByPracticeRule() {
    if (practiceRuleArr.empty()) return;
    // The list needs one flag per key. Four flags on six keys, for example, are not applied to the
    // keys, and the automatic switch is shown.
    if (static_cast<int>(practiceRuleArr.size()) != keyCount()) {
        setActive(toggleObj, true);
        return;
    }
    const PracticeKeys keys = applyPracticeRule(practiceRuleArr, keyCount());
    for (int i = 0; i < keyCount(); ++i)
        if (TunerKey* k = key(i)) k->setEnable(keys.enabled[static_cast<std::size_t>(i)]);
    setActive(toggleObj, keys.showAutoSwitch);
    // A negative target means the rule singles out no string, so nothing is checked in advance.
    if (keys.target >= 0) {
        currentIndex = keys.target;
        checkString(keys.target, true);
    }
}

void TunerPanel::removePracticeRule() {
    practiceRuleArr.clear();
    hasPracticeRule = false;
    setActive(toggleObj, true);
    for (int i = 0; i < keyCount(); ++i)
        if (TunerKey* k = key(i)) k->setEnable(true);
}

int TunerPanel::getMaxStringIndex() const { return pellomar::getMaxStringIndex(practiceRuleArr, instrumentIndex); }

void TunerPanel::matchOne(int index, bool needAnim) {
    // Called without animation when a recording is dragged, where strings are marked but no flag
    // pops up.
    if (needAnim) matchAnim(index);
    // Each string is listed once, however often it is matched.
    if (std::find(matchStrings.begin(), matchStrings.end(), index) == matchStrings.end()) matchStrings.push_back(index);
    selectString(index, true);
    afterMatched(index);
    // Must follow selectString, since the session has to know this string is done before it can
    // report success.
    if (checkTunerSuccess() && successAllowed()) {
        // Outside the tuner scene, panels with successEndsListening ignore further sound from here
        // on. In the video guide success is not raised at this point.
        if (!isInTunerScene && look_.successEndsListening) isDoTunering = false;
        if (guideMode != GUIDE_VEDIO) raiseSuccess();
    }
}

bool TunerPanel::checkTunerSuccess() const { return !isOnLive && session_.succeeded(practiceFlags()); }

// The flags come from the current panel, so a reading is judged by the rules of the panel in use
// even when another one handles it.
const std::vector<int>& TunerPanel::practiceFlags() const {
    const TunerPanel* now = current();
    return now ? now->practiceRuleArr : practiceRuleArr;
}

void TunerPanel::raiseSuccess() {
    TunerPanel* now = current();
    TunerPanel& owner = now ? *now : *this;
    if (owner.successCallback) owner.successCallback();
}

void TunerPanel::playClip(AudioClip* clip) {
    // A null clip leaves a playing sound alone; a real one cuts it off.
    AudioSource* source = audioSource.get();
    if (!source || !clip) return;
    source->stop();
    source->setClip(clip);
    source->play();
}

AudioClip* TunerPanel::voice(Voice which) {
    struct Word {
        Voice voice;
        Ref<AudioClip> TunerPanel::*clip;
        const char* path;
    };
    static const Word kWords[] = {{Voice::Ok, &TunerPanel::okClip, "Audios/ok"},
                                  {Voice::Correct, &TunerPanel::voiceCorrectAc, "Audios/Tuner/correct"},
                                  {Voice::TooHigh, &TunerPanel::voiceHightAc, "Audios/Tuner/hight"},
                                  {Voice::TooLow, &TunerPanel::voiceLowAc, "Audios/Tuner/low"},
                                  {Voice::Confirm, &TunerPanel::voiceConfirmAc, "Audios/Tuner/confirm"}};
    for (const Word& word : kWords) {
        if (word.voice != which) continue;
        // Loaded on first use and then kept in its own field. A clip already assigned there is
        // used as it is, and a failed load is tried again on the next request.
        Ref<AudioClip>& clip = this->*word.clip;
        if (!clip) clip = Ref<AudioClip>(loadTunerClip(word.path));
        return clip.get();
    }
    return nullptr;
}

void TunerPanel::audioGuideHint(float curOffset) {
    // Runs before the check for a playing hint, so wrong readings are still passed to
    // curWrongTimes while a hint is being spoken.
    const HintVoice hint = curWrongTimes.onWrongReading(GuideMode::Audio, false, 0, curOffset);
    // Readings come many times a second: a hint still being spoken is not cut off by the next one.
    if (hint == HintVoice::None || (audioSource && audioSource->isPlaying())) return;
    playClip(voice(hint == HintVoice::TooHigh ? Voice::TooHigh : Voice::TooLow));
}

void TunerPanel::lessonVoiceHint(const TunerLessonData& data, int guideType, float curOffset) {
    const HintVoice hint =
        curWrongTimes.onWrongReading(GuideMode::Default, hasLessonVoices(data.voiceArr), guideType, curOffset);
    // A lesson's hint still being spoken is not cut off by the next one.
    if (hint == HintVoice::None || AudioManager::Instance()->isPlaying()) return;
    // Element 0 of voiceArr is the voice for too high and element 1 the one for too low, so a
    // lesson has to list them in that order.
    AudioManager::Instance()->PlayUrl(data.voiceArr[hint == HintVoice::TooHigh ? 0 : 1]);
}

// --- Lesson resource operations --------------------------------------------------------------------------------

void TunerPanel::registerRemoveCallback(Node* closeObj, RemoveCallback callback) {
    // Pins the close button to the panel's top left corner. Without a button the callback is still
    // stored, and onClose uses it however it is reached.
    if (closeObj) {
        if (auto* rect = closeObj->get<RectTransform>()) rect->setAnchors({0, 1}, {0, 1});
        closeObj->setParent(&node(), false);
        ClickListener::Get(*closeObj).onClickAction = bind(this, &TunerPanel::onClose);
    }
    removeCallback = std::move(callback);
}

void TunerPanel::place(Node&, int showMode) {
    if (showMode != ZIR::BITShowMode_Branch) return;
    // A practice branch keeps its left side for the teacher's card and its edges for its bars.
    if (auto* rect = node().get<RectTransform>()) rect->setAnchoredPosition(kBranchPlace);
    node().transform().setLocalScale({kBranchScale, kBranchScale, 1});
}

// Values other than 0, 1 and 2 leave listening as it is.
void TunerPanel::applyShowMode(Node&, int showMode) {
    // Recording and mastering a lesson show the tuner silent; a branch listens.
    if (showMode == 0 || showMode == 1) setRecognizeEnable(false);
    else if (showMode == 2) setRecognizeEnable(true);
}

void TunerPanel::showTuner(Node& parent, int resourceId, const TunerLessonData& data, int showMode) {
    node().setParent(&parent, false);
    place(parent, showMode);
    node().setActive(true);
    isInTunerScene = false;
    tunerData = data;
    guideMode = look_.guides && data.guideType == 1 ? GUIDE_VEDIO : GUIDE_DEFLAUT;
    // The same resource shown again needs just its marks and needle cleared. An id of -1 never
    // counts as a repeat, so a tuner without a resource is set up in full each time.
    const bool again = curResourceId == resourceId && resourceId >= 0;
    // With showModeFirst a repeat also applies the show mode, and so may start or stop listening;
    // without it a repeat keeps the present state.
    if (look_.showModeFirst || !again) applyShowMode(parent, showMode);
    if (again) {
        clearButtonsStatus();
        resetCursor(0);
        return;
    }
    curResourceId = resourceId;
    // The instrument comes first because choosing one can replace the rules, which would discard
    // the lesson's tuning written over them by setTunerInfo.
    applyLessonInstrument(data);
    setTunerInfo(data.tunerInfo);
}

void TunerPanel::Hidden() {
    // Does nothing when already hidden. curResourceId is kept, so showing the same resource again
    // takes the short way through showTuner.
    if (!isActiveAndEnabled()) return;
    setRecognizeEnable(false);
    clearButtonsStatus();
    removePracticeRule();
    tunrOkStringDic.clear();
    node().setActive(false);
    guideMode = GUIDE_DEFLAUT;
    tips.lastTuneState = TuneState::None;
    tips.lastTuneTipsState = TuneTipsState::None;
    BLEHelper::instance().TurnAllLight(false);
}

// Stops both sources of readings, the recording and the live sound, so neither moves the needle
// after the pause.
void TunerPanel::BITPause() {
    playback_.stop();
    stopTune();
}

void TunerPanel::onClose() {
    // Called before hiding, while the panel is still active and its marks are still set.
    if (removeCallback) removeCallback(*this);
    Hidden();
}

bool TunerPanel::isShowing() { return node().activeInHierarchy(); }

void TunerPanel::Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) {
    // A missing resource, or one with another kind of data, falls back to empty lesson data. A
    // missing resource also gets id -1.
    const ZIR::TunerData* data = bitResource ? bitResource->dataAs<ZIR::TunerData>() : nullptr;
    const TunerLessonData empty;
    showTuner(parent, bitResource ? bitResource->id : -1, data ? *data : empty, mode);
    curBITResource = bitResource;
}

void TunerPanel::registerOpreateCallback(Node*, ItemOperate* overlay, RemoveCallback remove,
                                         RecognizeClickCallback recognize) {
    if (overlay) {
        const ZIR::ResourceType type =
            traits().instrument == Instrument::Kalimba ? ZIR::ResourceType_KalimbaTuner : ZIR::ResourceType_Tuner;
        overlay->addToItem(node(), type, ItemOperate::kBelowAnchors, ItemOperate::kBelowPivot, {0, 0});
        if (overlay->removeObj)
            ClickListener::Get(*overlay->removeObj).onClickAction = bind(this, &TunerPanel::onClose);
        if (overlay->recognizeObj)
            ClickListener::Get(*overlay->recognizeObj).onClickAction = bind(this, [this, type] {
                // recongnizeMode is read when the button is clicked, so a change made after
                // registering still counts.
                if (recognizeClickCallback) recognizeClickCallback(*this, type, recongnizeMode);
            });
    }
    removeCallback = std::move(remove);
    recognizeClickCallback = std::move(recognize);
}

void TunerPanel::PlaybackData(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) {
    const auto* payload = bitEvent.payload<ZIR::BITEvent_TunerData>();
    // An event carrying another kind of payload is ignored.
    if (!payload) return;
    std::vector<RecordedReading> readings;
    for (const auto& child : payload->children) readings.push_back({child.time, child.fre});
    PlaybackData(readings, bitEvent.absoluteTime, curTime, isPlay);
}

void TunerPanel::DoEvent(const ZIR::BITEvent& bitEvent, int) {
    if (const auto* setIndex = bitEvent.payload<ZIR::BITEvent_SetIndex>()) doSetIndex(setIndex->index);
    else if (const auto* recognize = bitEvent.payload<ZIR::BITEvent_SetRecognize>()) doRecognize(recognize->isTurn);
}

void TunerPanel::doSetIndex(int index) {
    if (!isActiveAndEnabled()) return;
    checkString(index, true);
}

void TunerPanel::PlaybackData(std::span<const RecordedReading> readings, int eventTime, int curTime, bool isPlay) {
    if (!isActiveAndEnabled()) return;
    if (isPlay) {
        // Copied because the span may point at the caller's local list, as in the overload above,
        // while playback goes on over many later frames.
        recorded_.assign(readings.begin(), readings.end());
        playback_.start(recorded_, eventTime, curTime);
        return;
    }
    // Dragging the time bar applies the readings up to that time in one go, so the marks match the
    // chosen moment without replaying the needle.
    for (float fre : TunerPlayback::readingsUpTo(readings, eventTime, curTime)) updateUIForDragPos(fre);
}

void TunerPanel::updateUIForDragPos(float fre) {
    // Neither moves the needle nor speaks a hint; a match marks its string without animation,
    // though it can still complete the set and raise success.
    const ReadingOutcome outcome = session_.onPassedReading(fre);
    if (outcome.decision.stringChosen) checkString(outcome.decision.index, true);
    if (outcome.kind == ReadingOutcome::Kind::Matched) matchOne(currentIndex, false);
}

} // namespace pellomar
