/*
 * Runs the metronome as a screen of its own and as a card inside a lesson. Settings come from the
 * store or from a lesson's resource, pass through applySettings into the fields, and are then
 * drawn by initViews, setUpView and initSettingUI, in that order, with showMode last for a lesson.
 * While playing, two routines walk the same bar side by side, one for the clicks and one for the
 * lights and flash. They take the bar afresh at its start but read the tempo at each step, so
 * edits to the bar's length or pattern restart them and tempo edits do not. Handlers on the screen
 * change the fields first, then the views, and store the settings with saveCfg.
 */
#include "practice/metronome/metronome.h"

#include "content/archives/main_assets_manager.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/user_helper.h"
#include "core/tools/device_services.h"
#include "lesson/overlay/item_operate.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/io/settings.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node_active.h"
#include "platform/script/type.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "practice/metronome/metronome_store.h"
#include "practice/metronome/tempo_item.h"
#include "practice/tuner/tuner_assets.h"
#include "ui/controls/toggles.h"
#include "ui/input/click_listener.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"

#include <cmath>
#include <string>

namespace pellomar {

namespace {
constexpr const char* kTag = "Metronome";
constexpr float kChosenAlpha = 0.96f;
constexpr float kOtherAlpha = 0.64f;
// Little enough that the rising list never dips below the card.
constexpr float kPresetListRise = 32;
constexpr float kPresetListSeconds = 0.48f;

// Assigns the listener's action instead of adding one, so wiring a node again replaces its
// handler. That is what lets initViews and initSettingUI run more than once. A missing node is
// skipped.
void onTap(Node* n, Callback<void()> action) {
    if (n) ClickListener::Get(*n).onClickAction = std::move(action);
}

void setAlpha(Node* n, float alpha) {
    if (!n) return;
    if (Graphic* g = n->get<Graphic>()) g->setColor(g->color().withAlpha(alpha));
}

void setText(Node* n, const std::string& text) {
    if (!n) return;
    if (Text* t = n->get<Text>()) t->setText(text);
}

// Wraps a sprite without owning it: the aliasing constructor with an empty owner deletes nothing.
// The sprite has to be kept alive by the list it came from.
std::shared_ptr<Sprite> shared(Sprite* sprite) { return std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), sprite); }

std::string ts(int num, int den) { return std::to_string(num) + "/" + std::to_string(den); }

/// The trailing number of a node name such as "ToneItem (3)"; none when there is none.
std::optional<int> indexInName(const std::string& name) {
    const auto open = name.rfind('(');
    const auto close = name.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) return std::nullopt;
    return parseTempo(std::string_view(name).substr(open + 1, close - open - 1));
}
} // namespace

// Registers members and methods under names that repeat their spelling here letter for letter,
// unusual spellings included. Renaming a member means deciding what its registered name should be
// as well.
void Metronome::describe(Type<Metronome>& type) {
    type.field("contentObj", &Metronome::contentObj)
        .field("presetTsContentObj", &Metronome::presetTsContentObj)
        .field("toneContentObj", &Metronome::toneContentObj)
        .field("tsPresetObj", &Metronome::tsPresetObj)
        .field("tsContainerObj", &Metronome::tsContainerObj)
        .field("tpContainerObj", &Metronome::tpContainerObj)
        .field("tempoSubObj", &Metronome::tempoSubObj)
        .field("tempoAddObj", &Metronome::tempoAddObj)
        .field("settingBtnObj", &Metronome::settingBtnObj)
        .field("leftAddObj", &Metronome::leftAddObj)
        .field("leftSubObj", &Metronome::leftSubObj)
        .field("rightAddObj", &Metronome::rightAddObj)
        .field("rightSubObj", &Metronome::rightSubObj)
        .field("settingObj", &Metronome::settingObj)
        .field("metronomeObj", &Metronome::metronomeObj)
        .field("backObj", &Metronome::backObj)
        .field("settingBackObj", &Metronome::settingBackObj)
        .field("playObj", &Metronome::playObj)
        .field("playImgObj", &Metronome::playImgObj)
        .field("pauseImgObj", &Metronome::pauseImgObj)
        .field("settingPlayObj", &Metronome::settingPlayObj)
        .field("settingplayImgObj", &Metronome::settingplayImgObj)
        .field("settingpauseImgObj", &Metronome::settingpauseImgObj)
        .field("eggObj", &Metronome::eggObj)
        .field("coverObj", &Metronome::coverObj)
        .field("titleObj", &Metronome::titleObj)
        .field("syncListObj", &Metronome::syncListObj)
        .field("syncBtnObj", &Metronome::syncBtnObj)
        .field("checkLoginMask", &Metronome::checkLoginMask)
        .field("syncInput", &Metronome::syncInput)
        .field("tempoInput", &Metronome::tempoInput)
        .field("tsInput", &Metronome::tsInput)
        .field("cbQnote", &Metronome::cbQnote)
        .field("dropDown", &Metronome::dropDown)
        .field("backgroudImg", &Metronome::backgroudImg)
        .field("syncIcon", &Metronome::syncIcon)
        .field("syncSpArr0", &Metronome::syncSpArr0)
        .field("syncSpArr1", &Metronome::syncSpArr1)
        .field("syncSpArr2", &Metronome::syncSpArr2)
        .field("syncSpArr3", &Metronome::syncSpArr3)
        .field("syncSpArr4", &Metronome::syncSpArr4)
        .field("bmpObj", &Metronome::bmpObj)
        .field("qNoteObj", &Metronome::qNoteObj)
        .field("bmpFlagObj", &Metronome::bmpFlagObj)
        .field("qNoteFlagObj", &Metronome::qNoteFlagObj)
        .field("defaultBlinkingObj", &Metronome::defaultBlinkingObj)
        .field("mutilBlinkingObj", &Metronome::mutilBlinkingObj)
        .field("defaultBlinkingFlagObj", &Metronome::defaultBlinkingFlagObj)
        .field("mutilBlinkingFlagObj", &Metronome::mutilBlinkingFlagObj)
        .field("flashLigthObj", &Metronome::flashLigthObj)
        .field("tempoModeText", &Metronome::tempoModeText)
        .field("toneModeText", &Metronome::toneModeText)
        .field("flashModeText", &Metronome::flashModeText)
        .field("blinkingModeText", &Metronome::blinkingModeText)
        .field("tempo", &Metronome::tempo)
        .field("numerator", &Metronome::numerator)
        .field("denominator", &Metronome::denominator)
        .field("tone", &Metronome::tone)
        .field("isPlaying", &Metronome::isPlaying)
        .method("switchPlayingStatus", &Metronome::switchPlayingStatus)
        .method("backClick", &Metronome::backClick)
        .method("onSettingClick", &Metronome::onSettingClick)
        .method("onSettingBackClick", &Metronome::onSettingBackClick)
        .method("onBackClick", &Metronome::onBackClick)
        .method("onCoverClick", &Metronome::onCoverClick)
        .method("testBtnClick", &Metronome::testBtnClick)
        .method("onPlay", &Metronome::onPlay)
        .method("onClose", &Metronome::onClose);
}

// The tables come from the beat rules, so `tone`, a preset's position and a syncopation mode index
// the same lists there and here.
Metronome::Metronome()
    : nameArr(metronomeToneNames()), presetTsArr(presetTimeSignatures()), syncopationArr(syncopationPatterns()) {}

Metronome* Metronome::Create(Node* parent) { return inactiveCopyOf<Metronome>(kTemplate, kTag, "节拍器", parent); }

// --- Life ---------------------------------------------------------------------------------------------------------

void Metronome::onCreated() {
    ScreenResolution::SetAppropriateResolution();
    // The lesson modes skip the stored settings: Show has already put the lesson's values in the
    // fields, and loading here would overwrite them.
    if (currentMode == MetronomeMode::Default || currentMode == MetronomeMode::Alone)
        applySettings(loadMetronomeSettings(Settings::shared()));
    // Comes after the settings are loaded, because it reads the clips of the current `tone`.
    initAudioRes();
    // Indexed by the power of two of the denominator: 0 for 1, 1 for 2, up to 4 for 16.
    // setSyncView relies on this order.
    syncSpArr = {&syncSpArr0, &syncSpArr1, &syncSpArr2, &syncSpArr3, &syncSpArr4};
    AudioSource* source = node().get<AudioSource>();
    if (!source) source = &node().add<AudioSource>();
    audiosource = Ref<AudioSource>(source);
    // The mask stays over the metronome until a user is logged in; tapping it either lifts it or
    // asks for the login.
    onTap(checkLoginMask.get(), bind(this, &Metronome::checkLogin));
    if (UserHelper::Instance().isLogin()) setActive(checkLoginMask, false);
}

void Metronome::onFirstFrame() {
    // Must run before setUpView, which walks the beat items and the grid that initViews finds.
    initViews();
    setUpView(tempo, numerator, denominator);
    initSettingUI();
    // Shown by a lesson before its first frame: building the views again must not undo the lesson's look.
    if (currentMode == MetronomeMode::BITEditor || currentMode == MetronomeMode::ZEZErizuz) showMode(currentMode);
}

void Metronome::onDestroyed() {
    // A flash cut short by the end of the screen must not leave the light on.
    DeviceServices::stopFlash();
    DeviceServices::releaseAndroidCamera();
}

// Checks again at each tap, so a user who has logged in since the metronome opened gets the mask
// removed by the next tap.
void Metronome::checkLogin() {
    if (UserHelper::Instance().isLogin()) setActive(checkLoginMask, false);
    else PanelManager::Instance().ShowPanel("LoginPanel", node().parent());
}

// Both stored and lesson values enter here, so the fields start within range whatever the source
// holds. Only the fields change; the caller has to refresh the views and the clips.
void Metronome::applySettings(const MetronomeSettings& values) {
    const MetronomeSettings s = values.sanitised();
    tempo = s.tempo;
    numerator = s.numerator;
    denominator = s.denominator;
    tone = s.tone;
    blinking = s.blinking;
    isQuarterNoteMode = s.quarterNoteMode;
}

// Writes the whole set from the fields, so call it after the change. Accents set by tapping beats
// and the syncopation pattern are not part of it.
void Metronome::saveCfg() {
    MetronomeSettings s;
    s.tempo = tempo;
    s.numerator = numerator;
    s.denominator = denominator;
    s.tone = tone;
    s.blinking = blinking;
    s.quarterNoteMode = isQuarterNoteMode;
    saveMetronomeSettings(Settings::shared(), s);
}

void Metronome::initAudioRes() {
    // Each tone's three clips are read from the archive when the tone is first chosen: a lesson's metronome plays one
    // tone of seventeen, and reading them all held its lesson's first frame back.
    audioListArr.assign(nameArr.size(), {});
    // acArr holds the three clips of the tone in use, and the sound loop reads nothing else.
    acArr = clipsOfTone(tone);
    Log::i(kTag, "节拍器音色数量......" + std::to_string(audioListArr.size()), false);
}

std::array<Ref<AudioClip>, 3> Metronome::clipsOfTone(int n) {
    // An index out of range returns the clips now in use, so the sound does not change. Before
    // initAudioRes has sized the list this holds for any index; initAudioRes then fetches the
    // clips of `tone` itself.
    if (n < 0 || n >= static_cast<int>(audioListArr.size())) return acArr;
    auto& clips = audioListArr[static_cast<std::size_t>(n)];
    // A clip whose archive was let go since is read again.
    for (int k = 1; k <= 3; ++k)
        if (auto& clip = clips[static_cast<std::size_t>(k - 1)]; !clip)
            clip = Ref<AudioClip>(loadTunerClip(toneClipPath(n, static_cast<TempoMode>(k))));
    // Slots run from weak to strong: the clip of accent k is at k - 1, the index playMetronome
    // uses.
    return clips;
}

// --- Lesson resource ----------------------------------------------------------------------------------------------

void Metronome::BITPlay(const ZIR::BITEvent&, int, bool isPlay, float) {
    // Starts but never stops: an event with isPlay false does nothing here, and one that arrives
    // while already playing must not flip the state back. Stopping is left to BITPause and Hidden.
    if (node().activeInHierarchy() && enabled() && isPlay && !isPlaying) switchPlayingStatus();
}

void Metronome::onClose() {
    // The owner is told first, while the metronome is still shown and in its present playing
    // state; hiding then stops it.
    if (removeCallback) removeCallback(*this);
    Hidden();
}

// Takes the close object in as a child, pinned by both anchors to the corner (0, 1). It gets a tap
// handler only if it has a Button, but the callback is kept in either case.
void Metronome::registerRemoveCallback(Node* closeObj, ZIR::onResRemoveCallBack callback) {
    if (closeObj) {
        if (auto* rect = closeObj->get<RectTransform>()) rect->setAnchors({0, 1}, {0, 1});
        closeObj->setParent(&node(), false);
        if (closeObj->get<Button>()) onTap(closeObj, bind(this, &Metronome::onClose));
    }
    removeCallback = std::move(callback);
}

// Connects the operate bar's remove and play objects to onClose and onPlay. The callback replaces
// the one stored by registerRemoveCallback, as both share one field, and it is stored even without
// an operate bar.
void Metronome::registerOpreateCallback(Node* operateObj, ItemOperate* itemOperate, ZIR::onResRemoveCallBack callback,
                                        ZIR::onRecognizeClickCallback) {
    if (itemOperate) {
        itemOperate->addToItem(node(), ZIR::ResourceType_Metronome, {1, 0}, {1, 1}, {0, 0});
        onTap(itemOperate->removeObj.get(), bind(this, &Metronome::onClose));
        onTap(itemOperate->playObj.get(), bind(this, &Metronome::onPlay));
    }
    if (operateObj) operateObj->transform().setLocalScale({2, 2, 1});
    removeCallback = std::move(callback);
}

bool Metronome::isShowing() { return node().activeInHierarchy(); }

void Metronome::Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) {
    _curBITResource = bitResource;
    MetronomeSettings lesson;
    // Without metronome data the defaults stay: tempo 90, 4/4 and tone 5.
    if (const ZIR::MetronomeData* data = bitResource ? bitResource->dataAs<ZIR::MetronomeData>() : nullptr) {
        lesson.tempo = data->tempo;
        lesson.numerator = data->numerator;
        lesson.denominator = data->denominator;
        lesson.tone = data->tone;
    }
    // A lesson's values come from the server: a tempo or metre of 0 would make a step that never ends.
    lesson.blinking = 0;
    // With this off, a lesson's tempo counts beats whatever the denominator: 6/8 at 90 still has
    // beats of 0.667 s.
    lesson.quarterNoteMode = false;
    applySettings(lesson);
    acArr = clipsOfTone(tone);
    // Set before the node is made active, because onCreated reads the mode to decide whether to
    // load the stored settings.
    currentMode = mode == ZIR::BITShowMode_Editor ? MetronomeMode::BITEditor : MetronomeMode::ZEZErizuz;
    node().setParent(&parent, false);
    node().setActive(true);
    initViews();
    setUpView(tempo, numerator, denominator);
    initSettingUI();
    // Has to come last: setSyncView, run by initViews, turns the syncopation button on, and the
    // lesson look turns it off again.
    showMode(currentMode);
}

void Metronome::Hidden() {
    // Going through switchPlayingStatus while the node is still active also resets the play and
    // pause images and the beat highlights, so the next showing starts from rest.
    if (isPlaying) switchPlayingStatus();
    // Hiding ends every routine, a flash half-way through too: its light must not stay on.
    DeviceServices::stopFlash();
    node().setActive(false);
}

void Metronome::BITPause(const ZIR::BITEvent*, bool) {
    if (isPlaying) switchPlayingStatus();
}

// Plays or pauses like the play button, and also reports the new state through the play or pause
// callback. switchPlayingStatus alone reports nothing, which is why the operate bar is wired to
// this method.
void Metronome::onPlay() {
    switchPlayingStatus();
    if (isPlaying) {
        if (playCallback) playCallback(*this, 1.0f, 0, 0.0f, 0);
    } else if (pauseCallback) {
        pauseCallback(*this, 0.0f);
    }
}

// --- Playing ------------------------------------------------------------------------------------------------------

void Metronome::play() {
    // Play and stop may be called repeatedly; they act only when the state differs.
    if (!isPlaying) switchPlayingStatus();
}

void Metronome::stop() {
    if (isPlaying) switchPlayingStatus();
}

// Starts the bar again from its first step without touching isPlaying or the images. Needed after
// a change of metre or pattern, since the routines work on a copy of the bar taken at its start.
void Metronome::restartPlay() {
    stopPlay();
    startPlay();
}

// The one place where isPlaying changes. The flag is flipped first because showFaces reads it and
// the choice between start and stop depends on it.
void Metronome::switchPlayingStatus() {
    isPlaying = !isPlaying;
    showFaces();
    if (isPlaying) startPlay();
    else stopPlay();
}

void Metronome::showFaces() {
    setActive(pauseImgObj, isPlaying);
    setActive(settingpauseImgObj, isPlaying);
    setActive(playImgObj, !isPlaying);
    setActive(settingplayImgObj, !isPlaying);
}

// The two routines are separate, but both wait stepSeconds after each step and so keep to the same
// bar. Their names are how stopPlay finds them.
void Metronome::startPlay() {
    startRoutine(playMetronome(), "playMetronome");
    startRoutine(playMetronomeUI(), "playMetronomeUI");
}

// Ends both loops, cuts the sounding clip and puts every beat item out. A flash already lit is a
// routine without a name; it is not stopped here and turns its light off itself after half a step.
void Metronome::stopPlay() {
    stopRoutine("playMetronome");
    stopRoutine("playMetronomeUI");
    if (audiosource) audiosource->stop();
    for (auto& item : itemList)
        if (item) item->showHighLight(false, 0, 0);
}

std::vector<int> Metronome::getSyncopationRule(const std::vector<int>& ruleArr, int mode, int& size) const {
    // The qualifier is needed: this method hides the free function of the same name, and an
    // unqualified call would call itself.
    return pellomar::getSyncopationRule(ruleArr, mode, size);
}

float Metronome::stepSeconds(int size) const { return stepLength(tempo, denominator, isQuarterNoteMode, size); }

// Sounds one bar after another until stopped. In 4/4 without syncopation the steps are 3 1 2 1,
// and at tempo 90 each waits 0.667 s.
Routine Metronome::playMetronome() {
    while (true) {
        int size = 1;
        // Taken once a bar, so an accent changed by tapping a beat is heard from the next bar on.
        const std::vector<int> pattern = getSyncopationRule(tempoRuleArr, syncopationMode, size);
        // An empty bar has no step to wait on.
        if (pattern.empty()) co_return;
        for (int v : pattern) {
            // A silent step leaves the previous click to ring out, while a sounding one cuts it
            // off. The range test also guards the index into acArr.
            if (v >= 1 && v <= 3 && audiosource) {
                audiosource->stop();
                if (AudioClip* clip = acArr[static_cast<std::size_t>(v - 1)].get()) {
                    audiosource->setClip(clip);
                    audiosource->play();
                }
            }
            // Worked out anew at each step, so a new tempo, denominator or quarter-note setting
            // applies from the next step without a restart.
            co_await wait::seconds(stepSeconds(size));
        }
    }
}

// Follows the same pattern as the sound loop, but lights the items once a beat and flashes once a
// step.
Routine Metronome::playMetronomeUI() {
    while (true) {
        int size = 1;
        const std::vector<int> pattern = getSyncopationRule(tempoRuleArr, syncopationMode, size);
        if (pattern.empty()) co_return;
        const int length = static_cast<int>(pattern.size());
        for (int i = 0; i < length; ++i) {
            // The length of a whole beat, hence size 1: a highlight lasts over all the sub-steps
            // of its beat.
            const float period = stepLength(tempo, denominator, isQuarterNoteMode, 1);
            // Silent steps flash too. The flash is given one step: a beat of 0.667 s with two
            // steps passes 0.333 s.
            if (needOpenFlashLight) startRoutine(flash(period / static_cast<float>(size)));
            // The first step of a beat. With 4 beats of 3 steps, steps 0, 3, 6 and 9 light beats 0
            // to 3.
            if (i % size == 0) {
                const int beat = i / size;
                // All items of the bar are updated, not just the current one, so the previous beat
                // loses its mark at the same moment.
                for (int b = 0; b < length / size && b < static_cast<int>(itemList.size()); ++b)
                    if (TempoItem* item = itemList[static_cast<std::size_t>(b)].get())
                        item->showHighLight(b == beat, period, blinking);
            }
            co_await wait::seconds(stepSeconds(size));
        }
    }
}

Routine Metronome::flash(float period) {
    DeviceServices::startFlash();
    // Lit for half of the given time, which leaves a dark gap before the next step's flash.
    co_await wait::seconds(period * 0.5f);
    DeviceServices::stopFlash();
}

// --- Views --------------------------------------------------------------------------------------------------------

void Metronome::initViews() {
    // Show and onFirstFrame can both run this for the same metronome, so the lists are emptied
    // first; otherwise entries would double and their indexes no longer match beats, presets and
    // patterns.
    itemList.clear();
    presetObjList.clear();
    syncItemList.clear();
    syncIconList.clear();
    listSyncItems();
    // Needs the items and icons that listSyncItems has just gathered.
    setSyncView(denominator, 0);
    listBeatItems();
    listPresets();
    markPresets();
    wireButtons();
    if (contentObj) layoutGroup = Ref<GridLayoutGroup>(contentObj->get<GridLayoutGroup>());
    // Set only after wireButtons, which uses it to tell the first build from later ones.
    viewsBuilt_ = true;
}

void Metronome::listSyncItems() {
    Node* content = syncListObj ? syncListObj->find("Content") : nullptr;
    if (!content) return;
    for (int n = 0; n < kSyncItems; ++n) {
        // Entry n stands for pattern n. A missing entry still takes its place in the list as null,
        // so the later ones keep their numbers.
        Node* entry = content->find("SyncItem" + std::to_string(n));
        syncItemList.emplace_back(entry);
        Node* image = entry ? entry->find("Image") : nullptr;
        syncIconList.emplace_back(image ? image->get<Image>() : nullptr);
        onTap(entry, bind(this, [this, n] { chooseSync(n); }));
    }
}

void Metronome::listBeatItems() {
    if (!contentObj) return;
    for (int n = 0; n < kBeatItems; ++n) {
        Node* item = contentObj->find("TempoItem (" + std::to_string(n) + ")");
        if (!item) {
            // The empty place keeps item n at beat n for playMetronomeUI and onTempoItemClick.
            itemList.emplace_back(nullptr);
            continue;
        }
        // Showing the metronome again reuses the beat items it made the first time.
        TempoItem* beat = item->get<TempoItem>();
        if (!beat) beat = &item->add<TempoItem>();
        beat->init(*item);
        itemList.emplace_back(beat);
        onTap(item, bind(this, [this, n] { onTempoItemClick(n); }));
    }
}

void Metronome::listPresets() {
    if (!presetTsContentObj) return;
    for (int n = 0; n < static_cast<int>(presetTsArr.size()); ++n) {
        Node* entry = presetTsContentObj->find("PresetText (" + std::to_string(n) + ")");
        // Added even when null, so that position n in this list and in presetTsArr stays the same
        // preset.
        presetObjList.emplace_back(entry);
        if (!entry) continue;
        setText(entry->find("Text"), presetTsArr[static_cast<std::size_t>(n)]);
        onTap(entry, bind(this, [this, n] { choosePreset(n); }));
    }
}

// Connects the controls to their handlers. Tap handlers are replaced on each call; the input and
// dropdown events below are not.
void Metronome::wireButtons() {
    onTap(tempoSubObj.get(), bind(this, &Metronome::tempoSub));
    onTap(tempoAddObj.get(), bind(this, &Metronome::tempoAdd));
    onTap(leftSubObj.get(), bind(this, &Metronome::numeratorSub));
    onTap(leftAddObj.get(), bind(this, &Metronome::numeratorAdd));
    onTap(rightSubObj.get(), bind(this, &Metronome::denominatorSub));
    onTap(rightAddObj.get(), bind(this, &Metronome::denominatorAdd));
    onTap(eggObj.get(), bind(this, &Metronome::testBtnClick));
    onTap(coverObj.get(), bind(this, &Metronome::onCoverClick));
    onTap(settingBtnObj.get(), bind(this, &Metronome::onSettingClick));
    onTap(backObj.get(), bind(this, &Metronome::onBackClick));
    onTap(settingBackObj.get(), bind(this, &Metronome::onSettingBackClick));
    if (backgroudImg) onTap(&backgroudImg->node(), bind(this, &Metronome::closePresetList));
    onTap(playObj.get(), bind(this, &Metronome::switchPlayingStatus));
    // Tapping the time signature opens the list of presets, and choosing one there is what leads
    // to onTsInputEnd.
    if (tsInput) onTap(&tsInput->node(), bind(this, &Metronome::openPresetList));
    onTap(syncBtnObj.get(), bind(this, &Metronome::toggleSyncList));
    // Events keep every handler added to them: connect them once, however often the metronome is shown.
    if (!viewsBuilt_) {
        if (tempoInput) tempoInput->onEndEdit.add(bind(this, &Metronome::onTempoInputEnd));
        if (syncInput) syncInput->onEndEdit.add(bind(this, &Metronome::onSyncInputEnd));
        if (dropDown) dropDown->onValueChanged.add(bind(this, &Metronome::onToneChanged));
    }
    if (cbQnote)
        cbQnote->setValueChangedCallback(bind(this, [this](bool on) {
            isQuarterNoteMode = on;
            saveCfg();
        }));
}

// Draws the given tempo and metre and fits the beat items into one row. The controls are filled
// through their WithoutNotify setters, so that showing a value does not count as the user entering
// it.
void Metronome::setUpView(int tempoValue, int num, int den) {
    // The accents are rebuilt from the numerator, which replaces those set by tapping beats.
    tempoRuleArr = getTempoRule(num);
    if (dropDown) dropDown->setValueWithoutNotify(tone);
    if (tempoInput) tempoInput->setTextWithoutNotify(std::to_string(tempoValue));
    if (tsInput) tsInput->setTextWithoutNotify(ts(num, den));
    if (cbQnote) cbQnote->setSelected(isQuarterNoteMode);
    float scale = 1, cell = 180, spacing = 88;
    if (num >= 5) {
        // From five beats on, items shrink so that the row keeps one width. For 8 beats the scale
        // is 0.5, so the cells take 8 x 90 = 720 and the 7 gaps share 264, 984 in all; 16 beats
        // come to the same 984.
        scale = 4.0f / static_cast<float>(num);
        cell = 180 * scale;
        spacing = 264.0f / static_cast<float>(num - 1);
    } else if (num >= 2) {
        // Two to four beats keep their full size of 180 and share what is left of the row as gaps.
        // A single beat has no gap and keeps the starting values.
        spacing = (kRowWidth - 180 * static_cast<float>(num)) / static_cast<float>(num - 1);
    }
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        TempoItem* item = itemList[i].get();
        if (!item) continue;
        // Items past the bar are hidden rather than left showing an earlier, longer bar.
        if (i < tempoRuleArr.size()) item->showInit(scale, static_cast<TempoMode>(tempoRuleArr[i]));
        else item->hidden();
    }
    if (GridLayoutGroup* grid = layoutGroup.get()) {
        grid->cellSize = {cell, kItemHeight};
        grid->cellSpacing = {spacing, 0};
        grid->constraint = GridConstraint::FixedColumnCount;
        // As many columns as beats keeps the bar on one line.
        grid->constraintCount = std::max(1, num);
        grid->arrange();
    }
}

void Metronome::setSyncView(int d, int selected) {
    // Denominator 1 gives 0, 4 gives 2 and 16 gives 4. A denominator of 32 gives 5, which has no
    // sprites, so the button is hidden in the last branch; zero or less goes the same way.
    const int k = d > 0 ? static_cast<int>(std::floor(std::log2(static_cast<double>(d)))) : -1;
    // Item 3 is the pattern of four steps a beat, which is not offered for sixteenths.
    if (syncItemList.size() > 3) setActive(syncItemList[3], k != 4);
    if (k >= 0 && k < 5 && syncSpArr[static_cast<std::size_t>(k)]) {
        setActive(syncBtnObj, true);
        const auto& sprites = *syncSpArr[static_cast<std::size_t>(k)];
        for (std::size_t j = 0; j < sprites.size(); ++j) {
            if (j < syncIconList.size() && syncIconList[j]) syncIconList[j]->setSprite(shared(sprites[j].get()));
            if (j < syncItemList.size())
                setAlpha(syncItemList[j].get(), static_cast<int>(j) == selected ? 1.0f : kOtherAlpha);
            // The button itself shows the icon of the selected pattern.
            if (static_cast<int>(j) == selected && syncIcon) syncIcon->setSprite(shared(sprites[j].get()));
        }
    } else {
        setActive(syncBtnObj, false);
    }
}

// Compares the written form, so 4/4 does not mark 2/4. A metre outside the presets leaves all of
// them dimmed. It reads the fields, so call it after they change.
void Metronome::markPresets() {
    const std::string current = ts(numerator, denominator);
    for (std::size_t n = 0; n < presetObjList.size() && n < presetTsArr.size(); ++n)
        setAlpha(presetObjList[n].get(), current == presetTsArr[n] ? kChosenAlpha : kOtherAlpha);
}

// Brings the settings page in line with the fields and wires its taps. It stores nothing, so it
// can run again on each showing.
void Metronome::initSettingUI() {
    // Tones count from 0 in the code and from 1 on the screen: tone 5 reads "Tone6".
    if (toneModeText) toneModeText->setText("Tone" + std::to_string(tone + 1));
    setActive(bmpFlagObj, !isQuarterNoteMode);
    setActive(qNoteFlagObj, isQuarterNoteMode);
    setActive(defaultBlinkingFlagObj, blinking == 0);
    setActive(mutilBlinkingFlagObj, blinking == 1);
    onTap(bmpObj.get(), bind(this, [this] { setTempoMode(false); }));
    onTap(qNoteObj.get(), bind(this, [this] { setTempoMode(true); }));
    onTap(flashLigthObj.get(), bind(this, &Metronome::switchFlashLight));
    onTap(settingPlayObj.get(), bind(this, &Metronome::switchPlayingStatus));
    onTap(defaultBlinkingObj.get(), bind(this, [this] { setBlinkingMode(0); }));
    onTap(mutilBlinkingObj.get(), bind(this, [this] { setBlinkingMode(1); }));
    if (flashModeText) flashModeText->setText(needOpenFlashLight ? "开启" : "关闭");
    if (blinkingModeText) blinkingModeText->setText(blinking != 0 ? "复合方式" : "默认方式");
    showTempoModeText(true);
    // Rebuilt with one place per tone, null where the entry is missing, because chooseTone takes
    // the position in this list as the tone's number.
    flagList.clear();
    if (!toneContentObj) return;
    for (int n = 0; n < static_cast<int>(nameArr.size()); ++n) {
        Node* entry = toneContentObj->find("ToneItem (" + std::to_string(n) + ")");
        if (!entry) {
            flagList.emplace_back(nullptr);
            continue;
        }
        onTap(entry, bind(this, [this, entry = Ref<Node>(entry)] {
                  if (!entry) return;
                  if (auto n = indexInName(entry->name())) chooseTone(*n);
              }));
        setText(entry->find("Text"), "Tone" + std::to_string(n + 1));
        Node* flag = entry->find("ToneFlag");
        if (flag) flag->setActive(n == tone);
        flagList.emplace_back(flag);
    }
}

// The flag adds the BPM suffix to the per-beat wording; in quarter-note mode it makes no
// difference.
void Metronome::showTempoModeText(bool withBpm) {
    if (!tempoModeText) return;
    tempoModeText->setText(isQuarterNoteMode ? "每分钟四分音符数" : withBpm ? "每分钟节拍数(BPM)" : "每分钟节拍数");
}

// No restart is needed: both loops read the mode whenever they work out a step.
void Metronome::setTempoMode(bool bQnote) {
    isQuarterNoteMode = bQnote;
    saveCfg();
    setActive(bmpFlagObj, !bQnote);
    setActive(qNoteFlagObj, bQnote);
    showTempoModeText(false);
}

// Mode 0 or 1, the two values that sanitised keeps. The light loop passes it to the items at each
// beat, so it shows from the next beat.
void Metronome::setBlinkingMode(int mode) {
    blinking = mode;
    setActive(defaultBlinkingFlagObj, mode == 0);
    setActive(mutilBlinkingFlagObj, mode == 1);
    if (blinkingModeText) blinkingModeText->setText(mode != 0 ? "复合方式" : "默认方式");
    saveCfg();
}

namespace {

/// What each mode shows. In a lesson the metronome is a small card of its beats beside the video's picture: the
/// controls of the screen would be too small to read or touch at that size, and the lesson sets the tempo anyway.
struct MetronomeLook {
    // All but the scale are visibility switches for showMode; `controls` covers the time
    // signature, the tempo and the tone dropdown together.
    bool play, back, title, setting, sync, cover, controls;
    float scale;
};
constexpr MetronomeLook kScreenLook{true, true, false, true, true, false, true, 1};
// Differs from the screen look in showing the title in place of the back button.
constexpr MetronomeLook kAloneLook{true, false, true, true, true, false, true, 1};
constexpr MetronomeLook kLessonLook{false, false, false, false, false, true, false, 0.5f};
/// The lesson card: the box cut down to the row of beats, which moves to its middle, at the right of the screen.
constexpr glm::vec2 kScreenSize{1240, 680}, kLessonSize{1080, 360};
constexpr glm::vec2 kLessonBeats{0, 0};
constexpr glm::vec2 kLessonPlace{330, -40};

// Returns a reference to one of the three constants and not a copy, because showMode recognises
// the lesson look by its address.
const MetronomeLook& lookOf(MetronomeMode mode) {
    switch (mode) {
    case MetronomeMode::Alone: return kAloneLook;
    case MetronomeMode::BITEditor:
    case MetronomeMode::ZEZErizuz: return kLessonLook;
    case MetronomeMode::Default: break;
    }
    return kScreenLook;
}

} // namespace

void Metronome::showMode(MetronomeMode mode) {
    currentMode = mode;
    const MetronomeLook& look = lookOf(mode);
    // Compares addresses, so both lesson modes count as one and a new look needs its own test here
    // if it is to be a card.
    const bool lesson = &look == &kLessonLook;
    setActive(playObj, look.play);
    setActive(backObj, look.back);
    setActive(titleObj, look.title);
    setActive(settingBtnObj, look.setting);
    setActive(syncBtnObj, look.sync);
    setActive(coverObj, look.cover);
    setActive(tsContainerObj, look.controls);
    setActive(tpContainerObj, look.controls);
    if (dropDown) dropDown->node().setActive(look.controls);
    if (auto* box = RectTransform::of(node())) {
        box->setSizeDelta(lesson ? kLessonSize : kScreenSize);
        // Only the lesson card is placed; on the screen the box keeps the position it has.
        if (lesson) box->setAnchoredPosition(kLessonPlace);
    }
    if (RectTransform* beats = contentObj ? RectTransform::of(*contentObj) : nullptr) {
        // The screen's place of the beats is the template's.
        if (!screenBeats_) screenBeats_ = beats->anchoredPosition();
        // The screen's position was noted before the first move, so going from the lesson look
        // back to the screen look restores it.
        beats->setAnchoredPosition(lesson ? kLessonBeats : *screenBeats_);
    }
    node().transform().setLocalScale({look.scale, look.scale, 1});
}

// Leaves the scene. Playback ends first, then the resolution that onCreated set is undone before
// the previous scene comes back. The back button in the view is wired to onBackClick instead.
void Metronome::backClick() {
    stop();
    ScreenResolution::resetRealRatio();
    ZqSceneManager::Instance()->BackScene();
}

// The cover is shown in the lesson look only; a tap on it is logged and changes nothing.
void Metronome::onCoverClick() { Log::i(kTag, "当前模式不可以更改设置............", false); }

// Toggles the syncopation button and the field for typing a pattern number, each from its own
// present state.
void Metronome::testBtnClick() {
    setActive(syncBtnObj, !(syncBtnObj && syncBtnObj->activeSelf()));
    if (syncInput) syncInput->node().setActive(!syncInput->node().activeSelf());
}

void Metronome::onSettingClick() { setActive(settingObj, true); }
void Metronome::onSettingBackClick() { setActive(settingObj, false); }
// Closes the settings page, just as onSettingBackClick does, and does not leave the metronome.
void Metronome::onBackClick() { setActive(settingObj, false); }

// --- Editing ------------------------------------------------------------------------------------------------------

void Metronome::tempoSub() {
    // Stops at the lower limit of 20; the field is still rewritten and the value stored.
    if (tempo > MIN_TEMPO) --tempo;
    if (tempoInput) tempoInput->setTextWithoutNotify(std::to_string(tempo));
    saveCfg();
}

void Metronome::tempoAdd() {
    if (tempo < MAX_TEMPO) ++tempo;
    if (tempoInput) tempoInput->setTextWithoutNotify(std::to_string(tempo));
    saveCfg();
}

// Text that is no number from 20 to 360 leaves the tempo alone, and the field is set back to it.
void Metronome::onTempoInputEnd(const std::string& text) {
    if (auto typed = parseTempo(text)) tempo = *typed;
    if (tempoInput) tempoInput->setTextWithoutNotify(std::to_string(tempo));
    saveCfg();
}

void Metronome::numeratorSub() {
    if (numerator > MIN_NUM) --numerator;
    // Comes before the restart, because it rebuilds the accents that the restarted loops copy.
    // Going from 5 to 4 beats turns 3 1 1 2 1 into 3 1 2 1.
    setUpView(tempo, numerator, denominator);
    markPresets();
    if (isPlaying) restartPlay();
    saveCfg();
}

void Metronome::numeratorAdd() {
    if (numerator < MAX_NUM) ++numerator;
    setUpView(tempo, numerator, denominator);
    markPresets();
    if (isPlaying) restartPlay();
    saveCfg();
}

void Metronome::denominatorSub() {
    // Halving keeps the denominator a power of two, as checkDen asks: 8, 4, 2, 1. The bar keeps
    // its number of beats, so playback is not restarted.
    if (denominator > MIN_DEN) denominator /= 2;
    setSyncView(denominator, 0);
    setUpView(tempo, numerator, denominator);
    markPresets();
    saveCfg();
}

void Metronome::denominatorAdd() {
    // Doubles while below 32, so 16 becomes 32 and 32 stays.
    if (denominator <= MAX_DEN - 1) denominator *= 2;
    // The pattern icons belong to the denominator, so they are chosen again; at 32 the syncopation
    // button goes away.
    setSyncView(denominator, 0);
    setUpView(tempo, numerator, denominator);
    markPresets();
    saveCfg();
}

void Metronome::onTsInputEnd(const std::string& text) {
    if (auto sig = parseTimeSignature(text)) {
        denominator = sig->denominator;
        setSyncView(denominator, 0);
        if (sig->numerator != numerator) {
            numerator = sig->numerator;
            if (isPlaying) restartPlay();
        }
    }
    // Also runs when the text did not parse, which puts the valid signature back in the field.
    setUpView(tempo, numerator, denominator);
    saveCfg();
}

// Shows the preset list in place of the play button and the tempo and metre controls. choosePreset
// and closePresetList bring these back.
void Metronome::openPresetList() {
    setActive(playObj, false);
    setActive(tsContainerObj, false);
    setActive(tpContainerObj, false);
    setActive(tsPresetObj, true);
    if (Node* list = tsPresetObj.get()) {
        // The list rises into the place of the controls it replaces.
        if (!presetHome_) presetHome_ = list->transform().localPosition().y;
        glm::vec3 p = list->transform().localPosition();
        // Starts 32 below the home position noted at the first opening. Measuring from the list's
        // present place instead would let it sink a little whenever it is reopened in mid-rise.
        p.y = *presetHome_ - kPresetListRise;
        list->transform().setLocalPosition(p);
        tween::localMoveAxis(*list, 1, *presetHome_, kPresetListSeconds);
    }
}

void Metronome::choosePreset(int n) {
    setActive(tsContainerObj, true);
    setActive(tpContainerObj, true);
    setActive(playObj, true);
    setActive(tsPresetObj, false);
    setAlpha(&node(), kChosenAlpha);
    // An index out of range only closes the list.
    if (n >= 0 && n < static_cast<int>(presetTsArr.size())) onTsInputEnd(presetTsArr[static_cast<std::size_t>(n)]);
    // Follows onTsInputEnd, which sets the numerator and denominator that the marks are compared
    // with.
    markPresets();
}

// A tap on the background lands here: it closes the syncopation list as well as the presets and
// leaves the metre as it was.
void Metronome::closePresetList() {
    setActive(playObj, true);
    setActive(tsContainerObj, true);
    setActive(tpContainerObj, true);
    setActive(syncListObj, false);
    setActive(tsPresetObj, false);
}

void Metronome::onTempoItemClick(int n) {
    // Tests both lists, since there are items beyond the end of a short bar and their number does
    // not follow the bar's.
    if (n < 0 || n >= static_cast<int>(tempoRuleArr.size()) || n >= static_cast<int>(itemList.size())) return;
    if (TempoItem* item = itemList[static_cast<std::size_t>(n)].get())
        tempoRuleArr[static_cast<std::size_t>(n)] = static_cast<int>(item->switchMode());
}

void Metronome::toggleSyncList() {
    // Denominators above 16 have no pattern icons in setSyncView, so the list stays shut.
    if (denominator > 16 || !syncListObj) return;
    const bool nowShown = !syncListObj->activeSelf();
    syncListObj->setActive(nowShown);
    // The play button gives way while the list is open.
    setActive(playObj, !nowShown);
}

// Takes the number of a list entry as the index into the syncopation patterns, marks it and closes
// the list. A playing bar restarts so that the new pattern is heard at once.
void Metronome::chooseSync(int n) {
    syncopationMode = n;
    for (std::size_t j = 0; j < syncItemList.size(); ++j)
        setAlpha(syncItemList[j].get(), static_cast<int>(j) == n ? 1.0f : kOtherAlpha);
    if (n >= 0 && static_cast<std::size_t>(n) < syncIconList.size() && syncIconList[static_cast<std::size_t>(n)] &&
        syncIcon)
        syncIcon->setSprite(shared(syncIconList[static_cast<std::size_t>(n)]->sprite()));
    setActive(syncListObj, false);
    setActive(playObj, true);
    if (isPlaying) restartPlay();
}

void Metronome::onSyncInputEnd(const std::string& text) {
    if (text.empty()) return;
    const int value = parseTempo(text).value_or(0);
    if (value >= 0) {
        syncopationMode = value;
        if (isPlaying) restartPlay();
    }
    Log::E(kTag, "Sync________________" + std::to_string(value), false);
}

// Moves the mark on the settings page and then shares onToneChanged with the dropdown, which does
// the loading and storing.
void Metronome::chooseTone(int n) {
    if (toneModeText) toneModeText->setText("Tone" + std::to_string(n + 1));
    for (std::size_t j = 0; j < flagList.size(); ++j) setActive(flagList[j], static_cast<int>(j) == n);
    onToneChanged(n);
}

void Metronome::onToneChanged(int n) {
    // Checked before anything changes, so a bad index is neither used nor stored.
    if (n < 0 || n >= static_cast<int>(audioListArr.size())) return;
    tone = n;
    // The sound loop looks in acArr at each step, so the new tone is heard from the next click
    // without a restart.
    acArr = clipsOfTone(n);
    saveCfg();
}

// The camera behind the light is held only while the option is on: set up when switched on,
// released when switched off. The light loop reads the flag at each step, so a running metronome
// follows along.
void Metronome::switchFlashLight() {
    needOpenFlashLight = !needOpenFlashLight;
    if (flashModeText) flashModeText->setText(needOpenFlashLight ? "开启" : "关闭");
    if (needOpenFlashLight) DeviceServices::initFlashLight();
    else DeviceServices::releaseAndroidCamera();
}

} // namespace pellomar
