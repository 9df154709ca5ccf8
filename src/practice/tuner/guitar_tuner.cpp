/*
 * Adapts the shared tuner panel to the older guitar and ukulele layout. Engine readings enter
 * through the static tuneCallBack, go to the current instance and on to the panel's dealWithFre;
 * the cursor overrides then place, colour and fill the digit pictures beside the needle. Choosing
 * an instrument sets a tuning rule, while updateInstrument loads the model and initInstumentModel
 * prepares its string buttons. The field size is shared between placement and needle: place or the
 * first frame sets it, and needleTrack returns its width.
 */
#include "practice/tuner/guitar_tuner.h"

#include "notation/stave/cc_stave_sprite_set.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node_active.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/rect_transform.h"
#include "practice/tuner/tuner_assets.h"
#include "practice/widgets/string_button.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace pellomar {

namespace {
constexpr const char* kTag = "GuitarTuner";
constexpr glm::vec2 kSmallSize{360, 440};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kFlat{1, 0.784f, 0.271f, 1};
constexpr Color kSharp{1, 0.478f, 0.42f, 1};
// Every reading moves the needle; it stays opaque for the first half of its fade. Readings are drawn as heard once
// the filter lets them through, and only the microphone's are reported to the lesson, without a success ending the
// listening. No guides.
constexpr PanelLook kLook{.cursorAxis = 0,
                          .deadBand = 0,
                          .fadeHold = 0.5f,
                          .paintsNeedle = true,
                          .switchesCalculation = false,
                          .drawsLatestReading = true,
                          .guides = false,
                          .reportMode = 0,
                          .reportsLessonReadings = false,
                          .successEndsListening = false,
                          .showModeFirst = true,
                          .logName = "GuitarTuner"};

// Changes the pivot and x but keeps y. The pivot decides which edge x refers to: with the needle
// at 40 and an offset of 0 or more, onCursorMoved passes pivot 0 and x 48, so the digits' left
// edge lies 8 beyond the needle and longer numbers grow away from it.
void placeDigits(Node* n, glm::vec2 pivot, float x) {
    if (!n) return;
    if (auto* rect = n->get<RectTransform>()) {
        rect->setPivot(pivot);
        rect->setAnchoredPosition({x, rect->anchoredPosition().y});
    }
}
} // namespace

// Set by makeCurrent on the first frame, so a tuner that has been created but has not reached that
// point gets no readings from tuneCallBack.
Ref<GuitarTuner> GuitarTuner::instance;

GuitarTuner::GuitarTuner() : TunerPanel(kLook, Instrument::Guitar) {}

void GuitarTuner::describe(Type<GuitarTuner>& type) {
    type.field("inLiveMode", &GuitarTuner::inLiveMode).method("test", &GuitarTuner::test);
}

GuitarTuner* GuitarTuner::Create(Node* parent) {
    return inactiveCopyOf<GuitarTuner>(kTemplate, kTag, "调音器", parent);
}

void GuitarTuner::onCreated() {
    if (CCStaveSpriteSet* glyphs = CCStaveSpriteSet::Instance()) glyphs->setOnParent(&node());
    // Looked up before the panel's own onCreated, so that any updateInstrument call made from
    // there can already raise the cover.
    coverObj = Ref<Node>(node().find("CoverImage"));
    TunerPanel::onCreated();
}

// Prepares what the panel's first frame may need before calling it: the current instance, the
// digit pictures and the size. A missing picture still takes its slot as an empty entry, so the
// list has three entries and positions stay fixed.
void GuitarTuner::onFirstFrame() {
    makeCurrent();
    ImageTextObjs.clear();
    for (int i = 0; i < 3; ++i)
        ImageTextObjs.emplace_back(cursorTextObj ? cursorTextObj->find("text" + std::to_string(i)) : nullptr);
    // Only an unset size is taken from the node; one already chosen by place is kept.
    if (size == glm::vec2(0, 0))
        if (auto* rect = node().get<RectTransform>()) size = rect->rect().size();
    TunerPanel::onFirstFrame();
    // If no string buttons exist by now, the rule is set from the panel's current values, so the
    // tuner does not stay without strings.
    if (stringNameBtns.empty()) setTunerRule(instrumentIndex, ruleArr, stringNum);
}

// --- Readings ---------------------------------------------------------------------------------------------------

void GuitarTuner::tuneCallBack(float fre, float amp) {
    // With no current tuner the reading is dropped.
    if (GuitarTuner* tuner = instance.get()) tuner->onPitch(fre, amp);
}

void GuitarTuner::onPitch(float fre, float amp) {
    // The check limits the log only. Readings of zero or less still go to dealWithFre.
    if (fre > 0)
        Log::i(kTag, "tuneCallBack fre:_______________________" + std::to_string(fre) + " ,amp:" + std::to_string(amp),
               false);
    // The older tuner reads whether or not its listening flag is set.
    dealWithFre(fre, amp);
}

void GuitarTuner::updateUIForDragPos(float fre) {
    // Dragging to a spot without a positive frequency leaves the needle where it is.
    if (fre > 0) updateCursor(fre, true, false);
}

void GuitarTuner::PlaybackData(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) {
    // A seek to before the lesson's clock passes over every recorded reading.
    const bool beforeStart = !isPlay && curTime < 0;
    // Stopped at -200, the time becomes the largest int; playing at -200, it is passed on
    // unchanged.
    TunerPanel::PlaybackData(bitEvent, beforeStart ? std::numeric_limits<int>::max() : curTime, isPlay);
}

// --- Display ----------------------------------------------------------------------------------------------------

void GuitarTuner::onCursorMoved(float x, float curOff) {
    // The digits stand beside the needle, on the side away from the middle.
    placeDigits(cursorTextObj.get(), {curOff >= 0 ? 0.0f : 1.0f, 0.5f}, x > 0 ? x + cursorPadding : x - cursorPadding);
    // An offset of exactly 0 takes the sharp colour, matching the >= 0 test for the pivot above.
    paintDigits(curOff < 0 ? kFlat : kSharp);
}

// Puts the digits back near the middle, at x 15 (padding 8 plus 7), in white and showing 0, and
// then hides them, so no old value remains for the next reading. Check marks are cleared only in
// automatic mode; with a string picked by hand they are left alone.
void GuitarTuner::onCursorReset() {
    placeDigits(cursorTextObj.get(), {0.5f, 0.5f}, cursorPadding + 7);
    paintDigits(kWhite);
    showCursorTextByImg(0, false);
    setActive(cursorTextObj, false);
    if (isAutoMode) clearCheckStatus();
}

// Replaces the colour but keeps each picture's current alpha, so recolouring does not disturb its
// opacity.
void GuitarTuner::paintDigits(Color c) {
    for (auto& digit : ImageTextObjs)
        if (Graphic* g = digit ? digit->get<Graphic>() : nullptr) g->setColor(c.withAlpha(g->color().a));
}

// Shows the whole part of the offset without a sign. With adjust false, -12.7 gives "12" filled
// from the end: "2" in slot 2, "1" in slot 1, slot 0 hidden. For 12.7, "1" is in slot 0, "2" in
// slot 1, and slot 2 is hidden. Both read "12" from left to right.
void GuitarTuner::showCursorTextByImg(float off, bool adjust) {
    // Limits the number to three digits, which is how many pictures onFirstFrame collects.
    const float clamped = std::clamp(off, -999.0f, 999.0f);
    const std::string digits = std::to_string(static_cast<int>(std::trunc(std::fabs(clamped))));
    if (auto* rect = cursorTextObj ? cursorTextObj->get<RectTransform>() : nullptr)
        rect->setSizeDelta({10.0f * static_cast<float>(digits.size()), rect->sizeDelta().y});
    const bool fromEnd = (off < 0) != adjust;
    const std::size_t n = ImageTextObjs.size();
    CCStaveSpriteSet* glyphs = CCStaveSpriteSet::Instance();
    for (std::size_t i = 0; i < n; ++i) {
        // Filled from the last picture backwards, or from the first on.
        const std::size_t slot = fromEnd ? n - 1 - i : i;
        Node* image = ImageTextObjs[slot].get();
        if (!image) continue;
        const bool used = i < digits.size();
        image->setActive(used);
        if (!used) continue;
        // Digits are taken from the same end as the slots; otherwise a number filled from the end
        // would read backwards.
        const char d = fromEnd ? digits[digits.size() - 1 - i] : digits[i];
        if (Image* picture = image->get<Image>(); picture && glyphs)
            picture->setSprite(glyphs->getChordNameSprite(std::string(1, d)));
    }
}

// --- Instrument and strings -------------------------------------------------------------------------------------

void GuitarTuner::setInstument(int index) {
    // Any index other than 1 selects the six-string guitar.
    if (index == 1) setTunerRule(1, ukuleleRules(), 4);
    else setTunerRule(0, guitarRules(), 6);
}

void GuitarTuner::initDeflautModel() { setTunerRule(1, ukuleleRules(), 4); }

// The fallback is the reverse of setInstument's: any lesson type other than 0 becomes the ukulele,
// so a type of 3 gives 1, where setInstument(3) would give the guitar.
void GuitarTuner::applyLessonInstrument(const TunerLessonData& data) { setInstument(data.type == 0 ? 0 : 1); }

void GuitarTuner::updateInstrument(int instrument) {
    // The range test must come before the table lookup, since kInstruments has just two entries.
    // When the model does not load, the order of the children is left alone.
    if (instrument < 0 || instrument > 1 || !loadModel(kInstruments[instrument], node(), true)) return;
    // The cover stays over everything.
    if (coverObj) coverObj->setSiblingIndex(static_cast<int>(node().childCount()) - 1);
}

// bindKeys comes first because the loop reaches the buttons through keyCount and key. Keys that
// are not StringButtons are passed over. inLiveMode is copied into the buttons here, so changing
// the field later does not by itself reach them.
void GuitarTuner::initInstumentModel() {
    Node* model = instrumentModelObj ? instrumentModelObj.get() : node().find("instrumentModel");
    if (!model) return;
    bindKeys(*model);
    for (int i = 0; i < keyCount(); ++i)
        if (auto* button = dynamic_cast<StringButton*>(key(i))) {
            // Outside a live class a tuned string keeps its plain background.
            if (inLiveMode >= 1) button->inLiveMode = inLiveMode;
            else button->rightCheck = {};
        }
}

void GuitarTuner::clearCheckStatus() {
    for (int i = 0; i < keyCount(); ++i)
        if (TunerKey* k = key(i)) k->check(false);
}

// An index of 0 or more picks that string and leaves automatic mode; a negative one returns to
// automatic mode and clears the marks. An inactive tuner ignores both.
void GuitarTuner::doSetIndex(int index) {
    if (!isActiveAndEnabled()) return;
    if (index >= 0) {
        setAutoMode(false, index);
        return;
    }
    currentIndex = index;
    isAutoMode = true;
    clearCheckStatus();
}

// The rule is applied only when it has exactly one entry per key, so four entries on a six-string
// model change nothing. With four keys, {1, 0, 0, 1} leaves the first and last enabled.
void GuitarTuner::updateStringByPracticeRule() {
    // The rule only limits the strings; the child picks one or plays.
    if (practiceRuleArr.empty() || static_cast<int>(practiceRuleArr.size()) != keyCount()) return;
    for (int i = 0; i < keyCount(); ++i)
        if (TunerKey* k = key(i)) k->setEnable(practiceRuleArr[static_cast<std::size_t>(i)] != 0);
}

// --- Listening and the lesson -----------------------------------------------------------------------------------

void GuitarTuner::setRecognizeEnable(bool enable) {
    Log::i(kTag, std::string("_____GuitarTuner setRecognizeEnable=") + (enable ? "True" : "False"), false);
    if (enable) startTune();
    else stopTune();
    // Runs after stopping as well as after starting, so both return to automatic mode with no
    // leftover marks.
    resetUI();
}

void GuitarTuner::resetUI() {
    // Set before the visibility test, so a hidden tuner also returns to automatic mode; just the
    // drawing work is skipped.
    isAutoMode = true;
    if (!node().activeInHierarchy()) return;
    clearButtonsStatus();
    resetCursor(0);
}

// Record and Master use the fixed small size, while Branch takes three fifths of the parent's
// width and its full height: 1000 by 600 becomes 600 by 600. Other modes, or a Branch parent
// without a RectTransform, keep the old size. The size is stored even when this node has no
// RectTransform, because needleTrack reads it.
void GuitarTuner::place(Node& parent, int showMode) {
    setActive(coverObj, false);
    auto* rect = node().get<RectTransform>();
    if (showMode == ZIR::BITShowMode_Record || showMode == ZIR::BITShowMode_Master) {
        size = kSmallSize;
    } else if (showMode == ZIR::BITShowMode_Branch) {
        auto* area = parent.get<RectTransform>();
        if (!area) return;
        const glm::vec2 p = area->rect().size();
        size = {p.x * 3 / 5, p.y};
    } else {
        return;
    }
    if (rect) rect->setSizeDelta(size);
}

// Both fields are set before the panel's Hidden, so code running there already sees the new
// values.
void GuitarTuner::Hidden() {
    recongnizeMode = 2;
    isAutoMode = true;
    TunerPanel::Hidden();
}

// --- Test hooks -------------------------------------------------------------------------------------------------

void GuitarTuner::test() {
    Node* input = node().find("TestInput/InputField");
    InputField* field = input ? input->get<InputField>() : nullptr;
    // A missing field, or text that does not start with a number, gives 0.
    testChange(field ? std::strtof(field->text().c_str(), nullptr) : 0);
}

void GuitarTuner::testCallBack() { Log::i(kTag, "CallBack______________________________Suceess!", false); }

void GuitarTuner::nouserInit() {
    // Emptied first, so a repeated call does not add the list twice. The entries follow the order
    // of the paths, so reordering them changes which index holds which clip.
    audioClips.clear();
    for (const char* path : {"Audios/string_e1", "Audios/string_b", "Audios/string_g", "Audios/string_d",
                             "Audios/string_a", "Audios/string_e2", "Audios/ok"})
        audioClips.emplace_back(loadTunerClip(path));
}

} // namespace pellomar
