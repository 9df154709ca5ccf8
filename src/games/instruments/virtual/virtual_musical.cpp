/*
 * Runs the virtual instrument stage: a manager that loads, shows and times instrument models, and
 * the game that feeds it lesson data and reports the outcome. The game picks a kind and its paths
 * from the material, hands them to the manager and arms a count-down, which starts only on play.
 * The manager keeps loaded models under one buffer node, so choosing a kind again reuses its
 * model. When time runs out, the stored callback leads back to the game, which turns the notes or
 * seconds played into a verdict. Both reach each other through one global manager instance.
 */
#include "games/instruments/virtual/virtual_musical.h"

#include "engines/midi/midi_player.h"
#include "game_kit/helpers/clock_text.h"
#include "games/instruments/virtual/instruments.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/render/world_view.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/model_archive.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace pellomar {

// Entries missing from the data leave the struct's defaults in force.
template <>
struct Codec<KBTMusical::EncryptInfo> {
    static Value to(const KBTMusical::EncryptInfo& e) {
        return Value(ValueEntries{{"isEncrypt", Value(e.isEncrypt)}, {"key", Value(static_cast<std::int64_t>(e.key))}});
    }
    static KBTMusical::EncryptInfo from(const Value& v) {
        KBTMusical::EncryptInfo e;
        if (v.isNil()) return e;
        if (!v["isEncrypt"].isNil()) e.isEncrypt = v["isEncrypt"].asBool();
        if (!v["key"].isNil()) e.key = static_cast<int>(v["key"].asInt());
        return e;
    }
};

namespace KBTMusical {

namespace {
// The child node that holds the models; each place that needs it creates it if it is not there
// yet.
constexpr const char* kBuffer = "Buffer";
constexpr const char* kCountDownText = "PanelCountDownTimer/Text";
/// The entrance: a spin about a random axis, then a settling back to the unturned pose.
constexpr float kSpinSeconds = 3, kSettledAt = 4, kSpinDegreesPerSecond = 200, kSettleShare = 0.2f;

// The name an instantiated copy may carry; the searches below accept it as the same model.
std::string clone(const std::string& name) { return name + "(Clone)"; }
} // namespace

void TouchRotateByPoint::describe(Type<TouchRotateByPoint>& type) {
    using T = TouchRotateByPoint;
    // These fields are inherited, so a plain `&TouchTurn::...` has the base class's member type.
    // The casts turn them into members of this class.
    type.field("IgnoreStartedOverGui", static_cast<bool T::*>(&TouchTurn::ignoreStartedOverGui))
        .field("IgnoreIsOverGui", static_cast<bool T::*>(&TouchTurn::ignoreIsOverGui))
        .field("RequiredFingerCount", static_cast<int T::*>(&TouchTurn::requiredFingerCount))
        .field("RequiredSelectable", static_cast<Ref<TouchSelectable> T::*>(&TouchTurn::requiredSelectable));
}

// ---- The manager.

void VirtualMusical::describe(Type<VirtualMusical>& type) {
    type.field("m_curMusical", &VirtualMusical::m_curMusical)
        .field("m_touchInput", &VirtualMusical::m_touchInput)
        .field("curCamera", &VirtualMusical::curCamera)
        .field("isHandle", &VirtualMusical::isHandle)
        .field("canvasTip", &VirtualMusical::canvasTip)
        .field("encryptInfo", &VirtualMusical::encryptInfo)
        .method("Play", &VirtualMusical::Play)
        .method("Pause", &VirtualMusical::Pause)
        .method("Stop", &VirtualMusical::Stop)
        .method("SetIsHandle", &VirtualMusical::SetIsHandle);
}

// Never creates a manager, so callers must handle null. Instance is the call that makes one when
// none is there.
VirtualMusical* VirtualMusical::live() { return instance.get(); }

VirtualMusical& VirtualMusical::Instance() {
    if (VirtualMusical* m = instance.get()) return *m;
    Node& made = TemplateLibrary::global().get(kTemplate).instantiate(nullptr);
    VirtualMusical* manager = made.get<VirtualMusical>();
    if (!manager) throw ScriptError(std::string(kTemplate) + " has no VirtualMusical");
    // Set here as well as in onCreated, so the next call finds this manager whichever of the two
    // comes first.
    instance = manager;
    return *manager;
}

void VirtualMusical::onCreated() {
    // The manager created last takes over as the global one; onDestroyed allows for that.
    instance = this;
    // An instrument set beforehand wins over a search of the scene. If neither gives one, the tip
    // panel is left alone here, and connectView can supply it later.
    if (!m_curMusical) {
        Scene* scene = node().scene();
        Musical* any = scene ? scene->findComponent<Musical>() : nullptr;
        if (!any) return;
        m_curMusical = any;
    }
    if (!canvasTip) canvasTip = node().find("CanvasTip");
    if (canvasTip) canvasTip->setActive(false);
}

// Returns the name unchanged when the file is there; an empty or missing one throws, so a caller
// never gets an unusable path back.
std::string VirtualMusical::GetQVTPath(const std::string& qvtFileName) {
    if (!qvtFileName.empty() && fileExists(qvtFileName)) return qvtFileName;
    throw ScriptError(qvtFileName + "   文件不存在");
}

// Searches twice so that an exact name beats a copy's name wherever each stands: with
// "Guitar(Clone)" listed before "Guitar", the second is returned. Entries whose node is gone are
// skipped.
Node* VirtualMusical::buffered(EMusicalType type) const {
    const std::string name = musicalName(type);
    for (auto& m : listMusicalBuffer)
        if (m && m->name() == name) return m.get();
    for (auto& m : listMusicalBuffer)
        if (m && m->name() == clone(name)) return m.get();
    return nullptr;
}

void VirtualMusical::addToBuffer(Node& model) {
    Node* buffer = node().find(kBuffer);
    if (!buffer) buffer = &node().addChild(kBuffer);
    // loadModel already creates the model under the buffer, so moving it is only needed for one
    // that comes from elsewhere.
    if (model.parent() != buffer) model.setParent(buffer, false);
    listMusicalBuffer.push_back(&model);
}

void VirtualMusical::makeCurrent(Node& model) {
    // Set first, because SetIsHandle works on the current instrument and returns at once if the
    // model has none. The entrance runs on over later frames while the handling is applied right
    // away.
    m_curMusical = model.get<Musical>();
    logInfo("显示乐器......................{}", model.name());
    startRoutine(entrance(&model));
    SetIsHandle(isHandle);
}

void VirtualMusical::SetMusical(EMusicalType type, const std::string& abFilePath, const std::string& qvtPath,
                                const std::string& sound) {
    soundPath = sound;
    // Before the model is enabled: the instrument reads its score file when it is.
    dictMusicalTypeQVTFileName[type] = qvtPath;
    // A buffered model is current when this returns. A new one becomes current only once loadModel
    // has finished some frames later, and until then `m_curMusical` still names the former
    // instrument.
    if (Node* model = buffered(type)) {
        if (!model->activeSelf()) model->setActive(true);
        makeCurrent(*model);
        return;
    }
    startRoutine(loadModel(type, abFilePath, bind(this, [this](Node& model) {
                               addToBuffer(model);
                               makeCurrent(model);
                           })));
}

Musical* VirtualMusical::SetMusical(EMusicalType type) {
    const std::string name = musicalName(type);
    if (m_curMusical) {
        Node& shown = m_curMusical->node();
        // Switched off before the names are compared, so choosing the instrument already shown
        // turns it off and on again and its disabling and enabling steps run anew. That path skips
        // makeCurrent, so it has no entrance spin.
        shown.setActive(false);
        if (shown.name() == name || shown.name() == clone(name)) {
            shown.setActive(true);
            return m_curMusical.get();
        }
    }
    Node* model = buffered(type);
    if (model) {
        model->setActive(true);
    } else {
        Node* buffer = node().find(kBuffer);
        if (!buffer) buffer = &node().addChild(kBuffer);
        model = &TemplateLibrary::global().get(std::string(kModelFolder) + name + ".lua").instantiate(buffer);
        listMusicalBuffer.push_back(model);
    }
    makeCurrent(*model);
    return m_curMusical.get();
}

// The path and the callback are taken by value because the routine outlives the call: a reference
// could dangle after the first wait.
Routine VirtualMusical::loadModel(EMusicalType type, std::string abFilePath, Callback<void(Node&)> done) {
    ++loads_;
    // Lowers the count when the routine ends, whichever exit it takes, so the early returns on a
    // failed load need no code of their own.
    struct Done {
        int& loads;
        ~Done() { --loads; }
    } counted{loads_};
    ModelArchive* archive = nullptr;
    // One archive is kept per kind. Once it is open, later loads of that kind reuse it and do not
    // read `abFilePath`.
    if (auto it = dictABCreateBuffer.find(type); it != dictABCreateBuffer.end()) {
        archive = it->second.get();
    } else {
        std::string why;
        auto opened = ModelArchive::open(abFilePath, encryptInfo.isEncrypt, encryptInfo.key, &why);
        // Together with the wait after the model is read, this spreads a first load over several
        // frames: open, read, then instantiate. A kind already in both maps waits for neither.
        co_await wait::frame();
        if (!opened) {
            // Not kept: the next selection tries the file again, once it may have been fetched.
            logError("AB包加载错误 {}: {}", musicalName(type), why);
            co_return;
        }
        // Taken before the move below empties `opened`; the archive itself stays where it is, now
        // owned by the map.
        archive = opened.get();
        dictABCreateBuffer[type] = std::move(opened);
    }
    const Template* model = nullptr;
    if (auto it = dictABRequestBuffer.find(type); it != dictABRequestBuffer.end()) {
        // A bare pointer obtained from the archive and not owned by this map, so it must not be
        // used once the archive is unloaded.
        model = it->second;
    } else {
        std::string why;
        model = archive->model(&why);
        co_await wait::frame();
        if (!model) {
            logError("AB包加载异常 {}: {}", musicalName(type), why);
            co_return;
        }
        dictABRequestBuffer[type] = model;
    }
    Node* buffer = node().find(kBuffer);
    if (!buffer) buffer = &node().addChild(kBuffer);
    Node& made = model->instantiate(buffer);
    // Activated before `done`, so the instrument is enabled by the time makeCurrent picks it up.
    made.setActive(true);
    done(made);
}

// Holds the model by Ref and tests it on each pass, since it may be destroyed while the routine
// waits.
Routine VirtualMusical::entrance(Ref<Node> model) {
    Random& random = engine().random();
    // A random point inside the unit circle, times 360: the axis lies in the model's own x-y plane.
    glm::vec2 p;
    // Draws from a square and rejects what falls outside the circle: (0.9, 0.9) has a squared
    // length of 1.62 and is drawn again, (0.3, 0.4) has 0.25 and is kept. This avoids favouring
    // the corner directions.
    do p = {random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)};
    while (glm::dot(p, p) > 1);
    const glm::vec3 axis = glm::vec3(p * 360.0f, 0);
    const float since = static_cast<float>(Time::now());
    while (model && Time::now() - since < kSpinSeconds) {
        // A draw of exactly (0, 0) has no direction and cannot be normalized, so that model does
        // not spin.
        if (glm::length(axis) > 0) {
            Transform& t = model->transform();
            // Scaling by the frame time keeps the speed even: a frame of 0.02 s turns 4 degrees,
            // about 600 degrees over the three seconds. Multiplying on the right turns about the
            // model's own axis.
            t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(kSpinDegreesPerSecond * Time::delta()),
                                                                  glm::normalize(axis)));
        }
        co_await wait::frame();
    }
    while (model && Time::now() - since < kSettledAt) {
        Transform& t = model->transform();
        // Each frame removes a fifth of the turn still left: 90 degrees becomes 72, then 57.6. The
        // share is per frame, so a higher frame rate settles faster, and the pose approaches the
        // unturned one without being set to it exactly.
        t.setLocalRotation(glm::slerp(t.localRotation(), glm::quat(1, 0, 0, 0), kSettleShare));
        co_await wait::frame();
    }
}

void VirtualMusical::SetIsHandle(bool on) {
    if (!m_curMusical) return;
    Node& model = m_curMusical->node();
    // Switching off only disables components that are there; switching on finds or adds them, so
    // repeated calls add no second ones.
    if (!on) {
        if (auto* pinch = model.get<PinchScale>()) pinch->setEnabled(false);
        if (auto* turn = model.get<TouchRotateByPoint>()) turn->setEnabled(false);
        return;
    }
    // Remembered because Play and Pause switch this input on and off; until handling has been
    // turned on they leave it alone.
    m_touchInput = &TouchInput::findOrCreate();
    auto* pinch = model.get<PinchScale>();
    if (!pinch) pinch = &model.add<PinchScale>();
    pinch->setEnabled(true);
    auto* turn = model.get<TouchRotateByPoint>();
    if (!turn) turn = &model.add<TouchRotateByPoint>();
    turn->setEnabled(true);
}

// ---- The count-down.

Text* VirtualMusical::countDownLabel() const { return canvasTip ? canvasTip->find<Text>(kCountDownText) : nullptr; }

// Arms the count-down without starting it. Clearing both timers makes the next Play begin with the
// new duration, where an active timer would simply be resumed.
void VirtualMusical::SetCountDownInfo(float duration, GameResultCallback callback) {
    Text* text = countDownLabel();
    if (canvasTip) canvasTip->setActive(true);
    if (text) text->setText(countDownText(duration));
    durationTime = duration;
    gameResultCallback = std::move(callback);
    timeUp_.clear();
    perSecond_.clear();
}

void VirtualMusical::Play() {
    if (m_curMusical) m_curMusical->node().setActive(true);
    startCountDown();
    if (m_touchInput) m_touchInput->setEnabled(true);
}

void VirtualMusical::startCountDown() {
    // Without a positive duration or a callback there is no count-down, and play goes on with no
    // time limit.
    if (durationTime <= 0 || !gameResultCallback) return;
    if (canvasTip) canvasTip->setActive(true);
    // A timer that is still active was only paused, so it resumes: 30 seconds paused after 12 go
    // on with 18 left. The label is rewritten only on a fresh start.
    if (!timeUp_.isActive()) {
        timeUp_.start(durationTime, false);
        if (Text* text = countDownLabel()) text->setText(countDownText(durationTime));
    }
    if (!perSecond_.isActive()) perSecond_.start(1, true);
    timeUp_.resume();
    perSecond_.resume();
}

void VirtualMusical::onFrame() {
    const float dt = Time::delta();
    // The second is counted before the end is checked. onTimeUp clears the per-second timer, so
    // the other order would lose the last tick and its "0s".
    if (perSecond_.advance(dt) > 0) onSecond();
    if (timeUp_.advance(dt) > 0) onTimeUp();
}

float VirtualMusical::secondsLeftNow() const {
    if (!timeUp_.isActive()) return 0;
    return durationTime - timeUp_.elapsed();
}

void VirtualMusical::onSecond() {
    if (Text* text = countDownLabel())
        text->setText(countDownText(secondsLeft(durationTime, perSecond_.completedCycles())));
}

void VirtualMusical::onTimeUp() {
    if (!gameResultCallback) return;
    Pause();
    // Cleared before the callback runs, so a count-down the callback sets up is not wiped
    // afterwards.
    timeUp_.clear();
    perSecond_.clear();
    // Called through a copy, because the callback may store a new one in the member, which would
    // otherwise destroy the function while it runs.
    auto callback = gameResultCallback;
    callback(0, 0, 0, 0, 0, 0, "");
}

void VirtualMusical::Pause() {
    timeUp_.pause();
    perSecond_.pause();
    const auto fingers = TouchInput::fingers();
    // Hands the instrument a release for the last finger in the list before the input is switched
    // off, so a note held at that moment gets its end.
    if (!fingers.empty() && m_curMusical) m_curMusical->OnFingerUp(*fingers.back());
    if (m_touchInput) m_touchInput->setEnabled(false);
}

// Keeps the duration and the callback, so a later Play starts the same count-down from its full
// length.
void VirtualMusical::Stop() {
    if (canvasTip) canvasTip->setActive(false);
    timeUp_.clear();
    perSecond_.clear();
}

// Hiding the model also disables its instrument, which frees the MIDI side and drops its touch
// subscriptions. Play shows it again.
void VirtualMusical::onDisabled() {
    if (m_curMusical) m_curMusical->node().setActive(false);
}

void VirtualMusical::onDestroyed() {
    // A newer manager may have taken the global place already, and destroying this one must not
    // clear that entry.
    if (instance.get() == this) instance = nullptr;
    if (!m_curMusical) return;
    // Goes from user to owner: the models first, then the template pointers, and last the archives
    // they were read from.
    for (auto& m : listMusicalBuffer)
        if (m) pellomar::destroy(*m);
    listMusicalBuffer.clear();
    dictABRequestBuffer.clear();
    for (auto& [type, archive] : dictABCreateBuffer)
        if (archive) archive->unload();
    dictABCreateBuffer.clear();
}

// ---- The game.

void VirtualMusicalGame::describe(Type<VirtualMusicalGame>& type) {
    type.method("SetField", &VirtualMusicalGame::SetField);
}

void VirtualMusicalGame::InitData(const JsonNode& data) { SetData(data); }

// Empty text stays empty so that SetData can recognise a material without a bundle.
std::string VirtualMusicalGame::ConvertLessionUrl(const std::string& url) const {
    return url.empty() ? std::string() : lessonPath(url);
}

// Only stored here; onResult copies both into the result.
void VirtualMusicalGame::SetField(int integral, int showIntegralTime) {
    curIntegral = integral;
    curShowIntegralTime = showIntegralTime;
}

void VirtualMusicalGame::connectView(VirtualMusical& manager) {
    if (auto* view = node().find<WorldView>("InstrumentView")) view->show(manager.curCamera.get());
    if (Node* tip = node().find("CanvasTip")) manager.canvasTip = tip;
}

void VirtualMusicalGame::SetData(const JsonNode& data) {
    // Lowered first, so BranchPlay does nothing if this data turns out to have no usable material,
    // even when an earlier one was playable.
    playable_ = false;
    // Accepts either an object with a "game_data" list or the list itself. Only the first material
    // of the first level is used.
    const JsonNode& levels = data["game_data"].isArray() ? data["game_data"] : data;
    const JsonNode& material = levels[0]["material_data"][0];
    if (Node* empty = node().find("NoMaterial")) empty->setActive(false);
    std::string bundle;
    // Off Android, "assetsBundleIos1" is preferred and "assetsBundleIos" stands in when it is
    // empty.
    if (PlatformUtil::isAndroid()) bundle = material["assetsBundleAndroid"].asString();
    else
        bundle = !material["assetsBundleIos1"].asString().empty() ? material["assetsBundleIos1"].asString()
                                                                  : material["assetsBundleIos"].asString();
    const std::string abPath = ConvertLessionUrl(bundle);
    const std::string qvtPath = ConvertLessionUrl(material["qvtPath"].asString());
    const int duration = material["duration"].asInt();
    musicalType = musicalTypeOf(material["modelType"].asString());
    VirtualMusical& manager = VirtualMusical::Instance();
    manager.node().setActive(true);
    // Done before the material check, because both Stop and SetCountDownInfo act on the tip panel
    // connected here.
    connectView(manager);
    // The text "oboe" names a known kind but has no row, so it ends here. Unknown text becomes the
    // piano, which has a row, and passes if there is a bundle.
    if (!material.isObject() || abPath.empty() || !instrumentRow(musicalType)) {
        // Nothing to play: the child sees an empty stage and leaves by the back button.
        logError("虚拟乐器没有可用的素材");
        manager.Stop();
        if (Node* empty = node().find("NoMaterial")) empty->setActive(true);
        return;
    }
    playable_ = true;
    manager.SetMusical(musicalType, abPath, qvtPath, MidiPlayerManager::defaultSoundFont());
    // Only arms the time; it starts with BranchPlay, whether or not the model has finished
    // loading.
    manager.SetCountDownInfo(static_cast<float>(duration), bind(this, &VirtualMusicalGame::onResult));
}

void VirtualMusicalGame::BranchPlay() {
    if (VirtualMusical* m = VirtualMusical::live(); m && playable_) m->Play();
}

void VirtualMusicalGame::BranchBack() {
    if (VirtualMusical* m = VirtualMusical::live()) m->node().setActive(false);
}

void VirtualMusicalGame::BranchPause() {
    if (VirtualMusical* m = VirtualMusical::live()) m->Pause();
}

// Leaves the new game inactive and hides a manager that is already live, so nothing shows until
// the caller activates it.
VirtualMusicalGame* VirtualMusicalGame::Create() {
    Node& made = TemplateLibrary::global().get(kTemplate).instantiate(nullptr);
    if (VirtualMusical* m = VirtualMusical::live()) m->node().setActive(false);
    made.setActive(false);
    return made.get<VirtualMusicalGame>();
}

// The manager is not a child of this game, so it has to be stopped and hidden explicitly. It is
// not destroyed, which keeps the loaded models for the next run.
void VirtualMusicalGame::onDisabled() {
    if (VirtualMusical* m = VirtualMusical::live()) {
        m->Stop();
        m->node().setActive(false);
    }
}

void VirtualMusicalGame::onResult(int status, int score, int level, int passCut, int allCut, int,
                                  std::string jsonData) {
    VirtualMusical* manager = VirtualMusical::live();
    if (manager) manager->Pause();
    GameResult result(ResultChannel::Record);
    result.info.status = status;
    result.info.score = score;
    result.info.level = level;
    result.info.passCut = passCut;
    result.info.allCut = allCut;
    result.info.jsonData = std::move(jsonData);
    result.info.isShowDefaultPanel = true;
    result.info.isCanNext = false;
    result.info.showIntegralTime = curShowIntegralTime;
    result.info.integral = curIntegral;
    // The record says nothing of the play; the card tells the child what they played.
    auto* played = manager && manager->m_curMusical ? dynamic_cast<Instrument*>(manager->m_curMusical.get()) : nullptr;
    // Held instruments are measured in seconds and the others in notes. If the current instrument
    // is missing or is no Instrument, both counts stay 0 and the run is treated as one that played
    // nothing.
    const bool held = played && played->row().family == MusicalFamily::Hold;
    const int notes = played ? played->notesPlayed : 0;
    const int seconds = played ? wholeSecondsPlayed(played->secondsHeld) : 0;
    // Free play is the child's own: nothing in it is right or wrong, so a run that played something is finished,
    // with no stars or praise, and one that played nothing is told so.
    const bool playedSomething = held ? seconds >= 1 : notes >= 1;
    if (!playedSomething)
        result.verdict = GameVerdict::of(false, 0, 1, std::nullopt, "你还没有演奏哦，下次试试吧！");
    else if (held) result.verdict = GameVerdict::unjudged("你演奏了" + std::to_string(seconds) + "秒！");
    else result.verdict = GameVerdict::unjudged("你弹了" + std::to_string(notes) + "个音！");
    report(std::move(result));
}

void registerVirtualTypes(Registry& r) {
    registerInstrumentTypes(r);
    r.add<TouchRotateByPoint, TouchTurn>("TouchRotateByPoint");
    r.add<VirtualMusical>("VirtualMusical");
    r.add<VirtualMusicalGame, LittleGameBase>("VirtualMusicalGame");
}

} // namespace KBTMusical
} // namespace pellomar
