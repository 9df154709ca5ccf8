#include "practice/tuner/guitar_tuner.h"

#include "bridge/ble/ble_helper.h"
#include "engines/audio/audio_process.h"
#include "lesson/overlay/item_operate.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/rect_transform.h"
#include "practice/tuner/tuner_assets.h"
#include "practice/widgets/string_button.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"
#include "platform/scene/node_active.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pellomar {

namespace {
constexpr const char* kTag = "GuitarTuner";
constexpr float kFadeSeconds = 1.601f;
constexpr float kMatchPop = 0.5f, kMatchHold = 1.0f, kMatchFade = 0.5f;
constexpr glm::vec2 kSmallSize{360, 440};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kFlat{1, 0.784f, 0.271f, 1};
constexpr Color kSharp{1, 0.478f, 0.42f, 1};
constexpr Color kInTune{0.216f, 0.804f, 0.361f, 1};

void paint(Node* n, Color c) {
    if (!n) return;
    if (Graphic* g = n->get<Graphic>()) g->setColor(c.withAlpha(g->color().a));
}
void alpha(Node* n, float a) {
    if (!n) return;
    if (Graphic* g = n->get<Graphic>()) g->setColor(g->color().withAlpha(a));
    for (auto& child : n->children())
        if (Graphic* g = child->get<Graphic>()) g->setColor(g->color().withAlpha(a));
}
void setX(Node* n, float x) {
    if (!n) return;
    if (auto* rect = n->get<RectTransform>()) rect->setAnchoredPosition({x, rect->anchoredPosition().y});
}
void setPivotX(Node* n, float px) {
    if (!n) return;
    if (auto* rect = n->get<RectTransform>()) rect->setPivot({px, 0.5f});
}
} // namespace

Ref<GuitarTuner> GuitarTuner::instance;

void GuitarTuner::describe(Type<GuitarTuner>& type) {
    type.field("inLiveMode", &GuitarTuner::inLiveMode)
        .method("startTune", &GuitarTuner::startTune)
        .method("stopTune", &GuitarTuner::stopTune)
        .method("test", &GuitarTuner::test)
        .method("testChange", &GuitarTuner::testChange)
        .method("setRecognizeEnable", &GuitarTuner::setRecognizeEnable)
        .method("onClose", &GuitarTuner::onClose);
}

GuitarTuner::GuitarTuner() : ruleArr(guitarRules()) {}

GuitarTuner* GuitarTuner::Create(Node* parent) {
    try {
        Node& copy = TemplateLibrary::global().instantiate(kTemplate, parent);
        copy.setActive(false);
        return copy.get<GuitarTuner>();
    } catch (const std::exception& e) {
        Log::E(kTag, std::string("调音器模板加载失败......") + e.what(), false);
        return nullptr;
    }
}

void GuitarTuner::onCreated() {
    if (CCStaveSpriteSet* glyphs = CCStaveSpriteSet::Instance()) glyphs->setOnParent(&node());
    coverObj = Ref<Node>(node().find("CoverImage"));
}

void GuitarTuner::onFirstFrame() {
    instance = Ref<GuitarTuner>(this);
    cursorTextObj = Ref<Node>(node().find("offsetObj"));
    matchFlgObj = Ref<Node>(node().find("match_flag"));
    cursorObj = Ref<Node>(node().find("cursor"));
    AudioSource* source = node().get<AudioSource>();
    audioSource = Ref<AudioSource>(source);
    ImageTextObjs.clear();
    for (int i = 0; i < 3; ++i)
        ImageTextObjs.emplace_back(cursorTextObj ? cursorTextObj->find("text" + std::to_string(i)) : nullptr);
    resetCursor(0);
    if (size == glm::vec2(0, 0))
        if (auto* rect = node().get<RectTransform>()) size = rect->rect().size();
    if (stringNameBtns.empty()) setTunerRule(instrumentIndex, ruleArr, stringNum);
}

void GuitarTuner::onFrame() {
    if (!playback_.playing()) return;
    for (float fre : playback_.advance(Time::delta())) updateCursor(fre, true, false);
}

// --- Readings ---------------------------------------------------------------------------------------------------

void GuitarTuner::tuneCallBack(float fre, float amp) {
    if (fre > 0)
        Log::i(kTag, "tuneCallBack fre:_______________________" + std::to_string(fre) + " ,amp:" + std::to_string(amp),
               false);
    // Readings go only to a tuner that is still there.
    if (GuitarTuner* tuner = instance.get()) {
        ToneData data;
        data.fre = fre;
        data.freAmp = amp;
        tuner->dealWithFreData(data);
    }
}

void GuitarTuner::dealWithFreData(const ToneData& data) {
    const ToneData steady = filter_.filter(data);
    if (isShowMatch) {
        filter_.clear();
        return;
    }
    // The filter decides whether a reading is shown; the needle shows the reading itself.
    if (steady.fre > 0) {
        isShowCursor = true;
        updateCursor(data.fre, true, true);
    }
}

float GuitarTuner::getCursorOffset(int matchIndex, float fre) const {
    return pellomar::getCursorOffset(traitsFor(Instrument::Guitar), ruleArr, matchIndex, fre);
}

void GuitarTuner::updateCursor(float fre, bool needAnim, bool needCallback) {
    if (!(fre > 0) || isShowMatch) return;
    if (isAutoMode) {
        const int i = pellomar::getMatchPos(ruleArr, fre, practiceRuleArr);
        if (i >= 0 && i < ruleLength) {
            currentIndex = i;
            checkString(i, true);
        }
    }
    const float off = getOffset(currentIndex, fre);
    if (needCallback && tunerDataCallback) {
        const bool known = currentIndex >= 0 && currentIndex < static_cast<int>(stringNameBtns.size()) &&
                           stringNameBtns[static_cast<std::size_t>(currentIndex)];
        const std::string name = known ? stringNameBtns[static_cast<std::size_t>(currentIndex)]->getStringName()
                                       : std::to_string(currentIndex);
        tunerDataCallback(*this, fre, isAutoMode ? -1 : currentIndex, static_cast<int>(std::trunc(off)), currentIndex,
                          name, 0);
    }
    if (std::fabs(off) < 1) {
        setActive(cursorTextObj, false);
        setActive(cursorObj, false);
        setActive(matchFlgObj, true);
        isShowMatch = true;
        stopFade();
        matchOne(currentIndex, needAnim);
        return;
    }
    setActive(cursorTextObj, true);
    setActive(cursorObj, true);
    setActive(matchFlgObj, false);
    showCursorTextByImg(off, false);
    stopFade();
    moveCursor(getCursorOffset(currentIndex, fre), needAnim);
}

void GuitarTuner::matchOne(int index, bool needAnim) {
    if (needAnim && matchFlgObj) {
        setActive(cursorObj, true);
        setX(cursorObj.get(), 0);
        paint(cursorObj.get(), kInTune);
        Node& flag = *matchFlgObj;
        tween::kill(flag);
        flag.transform().setLocalScale({0.5f, 0.5f, 1});
        tween::scale(flag, 1.2f, kMatchPop).ease(Ease::OutBounce).onComplete(bind(this, [this, index] {
            after(kMatchHold + kMatchFade, bind(this, [this, index] {
                setActive(matchFlgObj, false);
                isShowMatch = false;
                resetCursor();
                if (isAutoMode) checkString(index, false);
            }));
        }));
    } else {
        isShowMatch = false;
    }
    if (std::find(matchStrings.begin(), matchStrings.end(), index) == matchStrings.end()) matchStrings.push_back(index);
    selectString(index, true);
    if (checkTunerSuccess())
        if (GuitarTuner* now = instance.get(); now && now->successCallback) now->successCallback();
}

bool GuitarTuner::checkTunerSuccess() const {
    std::vector<bool> done;
    for (const auto& b : stringNameBtns) done.push_back(b && b->getIsSelected());
    const GuitarTuner* now = instance.get();
    return pellomar::checkTunerSuccess(now ? now->practiceRuleArr : practiceRuleArr, done);
}

void GuitarTuner::setTunerData(int index, float fre) {
    if (index < 0) {
        isAutoMode = true;
    } else {
        isAutoMode = false;
        currentIndex = index;
        checkString(index, true);
    }
    updateCursor(fre, true, false);
}

void GuitarTuner::updateUIForDragPos(float fre) {
    if (fre > 0) updateCursor(fre, true, false);
}

// --- Display ----------------------------------------------------------------------------------------------------

void GuitarTuner::moveCursor(float curOff, bool needAnim) {
    const float limit = size.x * 0.5f - 36;
    const float x = std::clamp(curOff, -limit, limit);
    setX(cursorObj.get(), x);
    setPivotX(cursorTextObj.get(), curOff >= 0 ? 0.0f : 1.0f);
    setX(cursorTextObj.get(), x > 0 ? x + cursorPadding : x - cursorPadding);
    const Color c = curOff < 0 ? kFlat : kSharp;
    paint(cursorObj.get(), c);
    for (auto& digit : ImageTextObjs) paint(digit.get(), c);
    isShowCursor = false;
    resetCursor(needAnim ? 1601 : 0);
}

void GuitarTuner::showCursorTextByImg(float off, bool adjust) {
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
        const char d = fromEnd ? digits[digits.size() - 1 - i] : digits[i];
        if (Image* picture = image->get<Image>(); picture && glyphs)
            picture->setSprite(glyphs->getChordNameSprite(std::string(1, d)));
    }
}

void GuitarTuner::resetCursor(int minisecond) {
    if (minisecond < 1) {
        resetCursor();
        return;
    }
    stopFade();
    if (GuitarTuner* now = instance.get()) now->startRoutine(now->fadeRoutine(), "resetCursorAnmi");
}

void GuitarTuner::stopFade() {
    if (GuitarTuner* now = instance.get()) now->stopRoutine("resetCursorAnmi");
}

void GuitarTuner::restDigits() {
    if (!cursorTextObj) return;
    if (auto* rect = cursorTextObj->get<RectTransform>()) {
        rect->setPivot({0.5f, 0.5f});
        rect->setAnchoredPosition({cursorPadding + 7, rect->anchoredPosition().y});
    }
    alpha(cursorTextObj.get(), 1);
    for (auto& digit : ImageTextObjs) paint(digit.get(), kWhite);
    showCursorTextByImg(0, false);
    cursorTextObj->setActive(false);
}

void GuitarTuner::resetCursor() {
    if (!matchFlgObj) return;
    matchFlgObj->setActive(false);
    if (cursorObj) {
        cursorObj->setActive(true);
        paint(cursorObj.get(), kWhite);
        alpha(cursorObj.get(), 1);
        setX(cursorObj.get(), 0);
    }
    restDigits();
    if (isAutoMode) clearCheckStatus();
}

Routine GuitarTuner::fadeRoutine() {
    setActive(matchFlgObj, false);
    setActive(cursorObj, true);
    float elapsed = 0;
    while (elapsed < kFadeSeconds && !isShowMatch && !isShowCursor) {
        // Opaque for the first half, then fading.
        const float a = std::min(1.0f, 2 * (1 - elapsed / kFadeSeconds));
        alpha(cursorTextObj.get(), a);
        alpha(cursorObj.get(), a);
        co_await wait::frame();
        elapsed += Time::delta();
    }
    if (cursorObj) {
        setX(cursorObj.get(), 0);
        alpha(cursorObj.get(), 1);
        paint(cursorObj.get(), kWhite);
    }
    restDigits();
    if (isAutoMode) clearCheckStatus();
}

void GuitarTuner::SetBlockClick(bool b) { setActive(coverObj, b); }

// --- Instrument and strings -------------------------------------------------------------------------------------

void GuitarTuner::setTunerRule(int instrument, const std::vector<TunerRule>& data, int num) {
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

void GuitarTuner::setInstument(int index) {
    if (index == 1) setTunerRule(1, ukuleleRules(), 4);
    else setTunerRule(0, guitarRules(), 6);
}

void GuitarTuner::initDeflautModel() { setTunerRule(1, ukuleleRules(), 4); }

void GuitarTuner::updateInstrument(int instrument) {
    if (instrument < 0 || instrument > 1) return;
    Node* model = nullptr;
    try {
        model = &TemplateLibrary::global().instantiate(prefabTemplate(std::string("Prefabs/Tuner/") + kInstruments[instrument]),
                                                       &node());
    } catch (const std::exception& e) {
        Log::E(kTag, std::string("乐器模型加载失败......") + e.what(), false);
        return;
    }
    if (Node* old = node().find("instrumentModel")) destroyNow(*old);
    if (auto* rect = model->get<RectTransform>()) {
        rect->setAnchors({0.5f, 0}, {0.5f, 0});
        rect->setPivot({0.5f, 0});
        rect->setAnchoredPosition({0, 0});
    }
    model->setName("instrumentModel");
    model->setActive(true);
    instrumentModelObj = Ref<Node>(model);
    // The cover stays over everything.
    if (coverObj) coverObj->setSiblingIndex(static_cast<int>(node().childCount()) - 1);
}

void GuitarTuner::initInstumentModel() {
    Node* model = instrumentModelObj ? instrumentModelObj.get() : node().find("instrumentModel");
    if (!model) return;
    stringNameObjs.clear();
    stringNameBtns.clear();
    for (int i = 0; i < stringNum; ++i) {
        Node* button = model->find("StringName" + std::to_string(i + 1));
        StringButton* sb = button ? button->get<StringButton>() : nullptr;
        stringNameObjs.emplace_back(button);
        stringNameBtns.emplace_back(sb);
        if (!sb) continue;
        if (inLiveMode >= 1) sb->inLiveMode = inLiveMode;
        else sb->rightCheck = {};
        std::string res = i < static_cast<int>(ruleArr.size()) ? ruleArr[static_cast<std::size_t>(i)].resName : "";
        for (char& c : res) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        sb->setStringName(res);
        sb->index(i);
        sb->clickImpl(bind(this, &GuitarTuner::onStringClick));
    }
}

void GuitarTuner::setTunerInfo(const TunerInfo& info) {
    if (auto rules = PitchUtil::initSpecialTuner(info, 20); rules && !rules->empty()) {
        ruleArr = *rules;
        updateStringName();
    }
}

void GuitarTuner::updateStringName() {
    for (std::size_t i = 0; i < stringNameBtns.size() && i < ruleArr.size(); ++i) {
        StringButton* sb = stringNameBtns[i].get();
        if (!sb) continue;
        std::string res = ruleArr[i].resName;
        for (char& c : res) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        sb->setStringName(res);
        sb->check(false);
        sb->setSelect(false);
    }
}

void GuitarTuner::checkString(int index, bool bCheck) {
    if (index < 0 || index >= static_cast<int>(stringNameBtns.size())) return;
    if (StringButton* sb = stringNameBtns[static_cast<std::size_t>(index)].get()) sb->check(bCheck);
    if (!bCheck) return;
    for (std::size_t i = 0; i < stringNameBtns.size(); ++i)
        if (static_cast<int>(i) != index && stringNameBtns[i] && stringNameBtns[i]->isCheck()) stringNameBtns[i]->check(false);
    BLEHelper::instance().TurnOnLight(stringNum, index);
}

void GuitarTuner::clearCheckStatus() {
    for (auto& sb : stringNameBtns)
        if (sb) sb->check(false);
}

void GuitarTuner::onStringClick(int index, bool check) {
    if (index < 0) return;
    if (!check) {
        isAutoMode = true;
        checkString(index, false);
        if (setIndexCallback) setIndexCallback(*this, -1, -1);
        BLEHelper::instance().TurnAllLight(false);
        return;
    }
    isAutoMode = false;
    currentIndex = index;
    checkString(index, true);
    if (setIndexCallback) setIndexCallback(*this, index, -1);
}

void GuitarTuner::selectString(int index, bool bSelected) {
    if (index >= 0 && index < static_cast<int>(stringNameBtns.size()) && stringNameBtns[static_cast<std::size_t>(index)])
        stringNameBtns[static_cast<std::size_t>(index)]->setSelect(bSelected);
}

void GuitarTuner::clearButtonsStatus() {
    for (auto& sb : stringNameBtns)
        if (sb) {
            sb->setSelect(false);
            sb->check(false);
        }
}

void GuitarTuner::setPracticeRuleArr(std::vector<int> rule) {
    practiceRuleArr = std::move(rule);
    if (practiceRuleArr.empty() || practiceRuleArr.size() != stringNameObjs.size()) return;
    for (std::size_t i = 0; i < stringNameBtns.size(); ++i)
        if (stringNameBtns[i]) stringNameBtns[i]->setEnable(practiceRuleArr[i] != 0);
}

void GuitarTuner::removePracticeRule() {
    practiceRuleArr.clear();
    for (auto& sb : stringNameBtns)
        if (sb) sb->setEnable(true);
}

// --- Listening --------------------------------------------------------------------------------------------------

void GuitarTuner::startTune() {
    AudioProcess::audioCallBackWith(&GuitarTuner::tuneCallBack, 2);
    AudioProcess::enableChordCal(0);
    AudioProcess::enableTuneCal(1);
    AudioProcess::enableES(0);
    AudioProcess::setTuneType(0);
    isRecording = true;
}

void GuitarTuner::stopTune() {
    AudioProcess::enableTuneCal(0);
    resetCursor(0);
    isRecording = false;
}

void GuitarTuner::setRecognizeEnable(bool enable) {
    Log::i(kTag, std::string("_____GuitarTuner setRecognizeEnable=") + (enable ? "True" : "False"), false);
    if (enable) startTune();
    else stopTune();
    resetUI();
}

void GuitarTuner::resetUI() {
    isAutoMode = true;
    if (!node().activeInHierarchy()) return;
    clearButtonsStatus();
    resetCursor(0);
}

// --- Lesson resource --------------------------------------------------------------------------------------------

void GuitarTuner::resetShowMode(ZIR::BITShowMode mode, Node& parent) {
    auto* rect = node().get<RectTransform>();
    if (mode == ZIR::BITShowMode_Record || mode == ZIR::BITShowMode_Master) {
        if (rect) rect->setSizeDelta(kSmallSize);
        size = kSmallSize;
        setRecognizeEnable(false);
    } else if (mode == ZIR::BITShowMode_Branch) {
        if (auto* area = parent.get<RectTransform>(); rect && area) {
            const glm::vec2 p = area->rect().size();
            rect->setSizeDelta({p.x * 3 / 5, p.y});
            size = {p.x * 3 / 5, p.y};
        }
        setRecognizeEnable(true);
    }
}

void GuitarTuner::Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) {
    node().setParent(&parent, false);
    node().setActive(true);
    setActive(coverObj, false);
    resetShowMode(mode, parent);
    if (bitResource && _curBITResource && bitResource->id == _curBITResource->id) {
        clearButtonsStatus();
        resetCursor(0);
        return;
    }
    _curBITResource = bitResource;
    const ZIR::TunerData* data = bitResource ? bitResource->dataAs<ZIR::TunerData>() : nullptr;
    tunerData = data ? *data : ZIR::TunerData{};
    if (tunerData.type == 0) setTunerRule(0, guitarRules(), 6);
    else setTunerRule(1, ukuleleRules(), 4);
    setTunerInfo(tunerData.tunerInfo);
    if (coverObj) coverObj->setSiblingIndex(static_cast<int>(node().childCount()) - 1);
}

void GuitarTuner::Hidden() {
    recongnizeMode = 2;
    isAutoMode = true;
    if (!node().activeInHierarchy()) return;
    setRecognizeEnable(false);
    clearButtonsStatus();
    removePracticeRule();
    node().setActive(false);
    BLEHelper::instance().TurnAllLight(false);
}

bool GuitarTuner::isShowing() { return node().activeInHierarchy(); }

void GuitarTuner::onClose() {
    if (removeCallback) removeCallback(*this);
    Hidden();
}

void GuitarTuner::registerRemoveCallback(Node* closeObj, ZIR::onResRemoveCallBack callback) {
    if (closeObj) {
        if (auto* rect = closeObj->get<RectTransform>()) rect->setAnchors({0, 1}, {0, 1});
        closeObj->setParent(&node(), false);
        ClickListener::Get(*closeObj).onClickAction = bind(this, &GuitarTuner::onClose);
    }
    removeCallback = std::move(callback);
}

void GuitarTuner::registerOpreateCallback(Node*, ItemOperate* overlay, ZIR::onResRemoveCallBack remove,
                                          ZIR::onRecognizeClickCallback recognize) {
    if (overlay) {
        overlay->addToItem(node(), ZIR::ResourceType_Tuner, ItemOperate::kBelowAnchors, ItemOperate::kBelowPivot, {0, 0});
        if (overlay->removeObj) ClickListener::Get(*overlay->removeObj).onClickAction = bind(this, &GuitarTuner::onClose);
        if (overlay->recognizeObj)
            ClickListener::Get(*overlay->recognizeObj).onClickAction = bind(this, [this] {
                if (recognizeClickCallback) recognizeClickCallback(*this, ZIR::ResourceType_Tuner, recongnizeMode);
            });
    }
    removeCallback = std::move(remove);
    recognizeClickCallback = std::move(recognize);
}

void GuitarTuner::PlaybackData(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) {
    if (!node().activeInHierarchy()) return;
    const auto* payload = bitEvent.payload<ZIR::BITEvent_TunerData>();
    if (!payload) return;
    std::vector<RecordedReading> readings;
    for (const auto& child : payload->children) readings.push_back({child.time, child.fre});
    if (isPlay) {
        recorded_ = readings;
        playback_.start(recorded_, bitEvent.absoluteTime, curTime);
        return;
    }
    for (float fre : TunerPlayback::readingsUpTo(readings, bitEvent.absoluteTime, curTime < 0 ? 1 << 30 : curTime))
        if (fre > 0) updateCursor(fre, true, false);
}

void GuitarTuner::DoEvent(const ZIR::BITEvent& bitEvent, int) {
    if (const auto* recognize = bitEvent.payload<ZIR::BITEvent_SetRecognize>()) {
        setRecognizeEnable(recognize->isTurn == 1);
        return;
    }
    const auto* setIndex = bitEvent.payload<ZIR::BITEvent_SetIndex>();
    if (!setIndex || !node().activeInHierarchy()) return;
    currentIndex = setIndex->index;
    if (setIndex->index < 0) {
        isAutoMode = true;
        clearCheckStatus();
    } else {
        isAutoMode = false;
        checkString(setIndex->index, true);
    }
}

// --- Test hooks -------------------------------------------------------------------------------------------------

void GuitarTuner::test() {
    Node* input = node().find("TestInput/InputField");
    InputField* field = input ? input->get<InputField>() : nullptr;
    testChange(field ? std::strtof(field->text().c_str(), nullptr) : 0);
}

void GuitarTuner::testChange(float fre) {
    if (isShowMatch) {
        filter_.clear();
        return;
    }
    if (fre >= 0) {
        isShowCursor = true;
        updateCursor(fre, true, true);
    }
}

void GuitarTuner::testCallBack() { Log::i(kTag, "CallBack______________________________Suceess!", false); }

void GuitarTuner::nouserInit() {
    audioClips.clear();
    for (const char* path : {"Audios/string_e1", "Audios/string_b", "Audios/string_g", "Audios/string_d", "Audios/string_a",
                             "Audios/string_e2", "Audios/ok"})
        audioClips.emplace_back(loadTunerClip(path));
}

} // namespace pellomar
