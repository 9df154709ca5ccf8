/*
 * Runs the band game from lesson data to the final report. InitData reads the material, and
 * InitGame clears the old band, builds a figure for each instrument and the stage slots, then
 * loads the sound loops one after another. Play begins once the loops are loaded and BranchPlay
 * has been called, in either order. All loops run together and silently, and a figure on a slot is
 * heard because its volume is raised. When the count-down passes zero, the drag counts are summed
 * up and reported. The press-clock controller reuses this course with its own data reading,
 * scripts and clock.
 */
#include "games/instruments/synthesis/music_synthesis.h"

#include "content/images/image_loader.h"
#include "core/scenes/zq_scene_manager.h"
#include "game_kit/base/little_game_assets.h"
#include "games/instruments/synthesis/band_moves.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/io/settings.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "ui/anim/frame_animations.h"

namespace pellomar::instruments {

const SynthesisLook kStageSynthesis{"MusicSynthesis",
                                    "games/instruments/synthesis/stage.lua",
                                    "games/instruments/synthesis/figures/",
                                    "games/instruments/synthesis/default.lua",
                                    true,
                                    true,
                                    false,
                                    true};
// This look names no frame figure template, so readMaterial leaves isNew false for it and its
// figures come from separate files.
const SynthesisLook kPressClockSynthesis{"MusicSynthesis_PressClock",
                                         "games/instruments/synthesis/press_clock/stage.lua",
                                         "games/instruments/synthesis/press_clock/",
                                         nullptr,
                                         false,
                                         false,
                                         true,
                                         false};

namespace {
constexpr const char* kFirstEnterKey = "isFirstEnterMusicSynthesis";
// ShowEndPanel compares this with the name of the current scene to tell whether the game runs
// inside the question bank.
constexpr const char* kQuestionBank = "TestLibraryScene";
/// A figure on a slot stands a little above its middle, a little larger than in the list.
constexpr glm::vec3 kOnStagePlace{0, 10, 0};
// Must match the scale and place that a drop animates to, or preset figures would differ from
// dropped ones.
constexpr glm::vec3 kOnStageScale{1.2f, 1.2f, 1};
constexpr float kScaleSeconds = 0.1f;
constexpr float kFlySeconds = 0.5f;
/// The seconds a live-mode run lasts: a day, unseen.
constexpr float kLiveSeconds = 86400;
/// The report's mode for a medal in the question bank.
constexpr int kMedalMode = 6;

void show(Node* n, bool on) {
    if (n) n->setActive(on);
}

/// A member that says nothing: absent, null or an empty text.
bool blank(const JsonNode& member) { return !member.exists() || (member.isText() && member.asString().empty()); }
} // namespace

void MusicSynthesisController::describe(Type<MusicSynthesisController>& type) {
    type.method("StageTurnOnLight", &MusicSynthesisController::StageTurnOnLight)
        .method("OnBackHomeClick", &MusicSynthesisController::OnBackHomeClick)
        .method("OnTipVoiceClick", &MusicSynthesisController::OnTipVoiceClick);
}

// The number has to be one that registerTypes puts in the catalogue for this panel.
MusicSynthesisController* MusicSynthesisController::Create() {
    return LittleGameAssets::instantiateGame<MusicSynthesisController>(23);
}

// ---- Creation

void MusicSynthesisController::onCreated() {
    LittleGameBase::onCreated();
    Node& root = node();
    _homeBtn = Ref<Button>(root.find<Button>("HomeBtn"));
    _tipBtn = Ref<Button>(root.find<Button>("TipBtn"));
    _aniViewportGo = Ref<Node>(root.find("ScrollPos/AniViewport"));
    _aniContentGo = Ref<Node>(root.find("ScrollPos/AniViewport/Content"));
    _scrollRect = Ref<ScrollRect>(root.find<ScrollRect>("ScrollPos"));
    _stageTran = Ref<Node>(root.find("StagePos"));
    storagePosTran = Ref<Node>(root.find("StoragePos"));
    progressSliderObj = Ref<Node>(root.find("Progressbar"));
    musicProgressSlider = Ref<Slider>(root.find<Slider>("Progressbar"));
    timeCountDownObj = Ref<Node>(root.find("TimeImg"));
    timeText = Ref<Text>(root.find<Text>("TimeImg/Text"));
    // Loaded once and reused for each slot. If it is null, CreateStage adds no slots.
    _stagePrbGo = LittleGameAssets::LoadFile(look_.stageTemplate);
    ownSlot() = Ref<Node>(&root);
    // The bar's full length is the first run's time; a longer count-down shows it full until it is shorter.
    if (musicProgressSlider) musicProgressSlider->maxValue = time;
    // Only logs. The steps that use these nodes test them again, so an incomplete template gives
    // an incomplete game.
    if (!_aniContentGo || !_stageTran || !storagePosTran) logError("------模板缺少列表或舞台------");
}

void MusicSynthesisController::onFirstFrame() {
    if (_homeBtn) _homeBtn->onClick.add(bind(this, &MusicSynthesisController::OnBackHomeClick));
    if (_tipBtn) _tipBtn->onClick.add(bind(this, &MusicSynthesisController::OnTipVoiceClick));
    // Written only when the key is absent, so a value already stored is kept.
    if (look_.writesFirstEnter && !Settings::shared().has(kFirstEnterKey)) Settings::shared().setInt(kFirstEnterKey, 1);
}

void MusicSynthesisController::OnBackHomeClick() { log("返回主界面"); }
void MusicSynthesisController::OnTipVoiceClick() { log("播放提示音"); }

// ---- Hand-over

void MusicSynthesisController::InitData(const JsonNode& data) {
    jsNode = data;
    // Both flags start anew, so an earlier BranchPlay does not start the new band. The host has to
    // call BranchPlay again after handing over data.
    _isPlay = false;
    _isLoadMp3Over = false;
    GetJsonData();
    InitGame();
}

// In a mini game the data may be the entry array itself; otherwise the entries are under
// "game_data". Only the first entry and its first material are used.
void MusicSynthesisController::GetJsonData() {
    const JsonNode& entries = inMiniGame && jsNode.isArray() ? jsNode : jsNode["game_data"];
    const JsonNode& first = entries[0];
    medalUrl = first["medal_url"].asString();
    isState = first["medal_stat"].asBool();
    mode = inMiniGame ? 1 : 0;
    gameId = inMiniGame ? std::string() : game_id;
    readMaterial(first["material_data"][0]);
}

// Fills _classJsonData and dragCountDic, and logs each skipped line. A material that is not an
// object leaves isNew and speed as they were.
void MusicSynthesisController::readMaterial(const JsonNode& material) {
    const MaterialRead read = readSynthesisMaterial(
        material, _classJsonData, dragCountDic, [](const std::string& url) { return lessonPath(url); });
    for (const std::string& line : read.skipped) logError(line);
    if (material.isObject()) {
        // Frame figures need both the material's wish and a template in the look.
        isNew = material["isNew"].asBool() && look_.frameFigureTemplate;
        // There are three cases: an accepted speed is taken, a missing one gives the default, and
        // one that is present but not accepted leaves the earlier speed in force.
        if (read.speed) speed = *read.speed;
        else if (!material["speed"].exists()) speed = kDefaultFrameSeconds;
    }
}

// The order matters. Figures must exist before the stage places the starting ones and before
// pictures or sound can be given to them.
void MusicSynthesisController::InitGame() {
    reset();
    CreateBlowAnim();
    InitCreateStage();
    if (look_.defaultPictures) InitDefaultImg();
    // The raised generation lets a loader begun for older data notice that it is out of date.
    startRoutine(LoadAudio(++loadGeneration_), "LoadAudio");
}

// Takes down the previous band and leaves the game paused with the new time showing. It relies on
// the new material having been read already.
void MusicSynthesisController::reset() {
    log("------InitData----");
    stopRoutine("LoadAudio");
    // Allows play again after a finished run; until then BranchPlay starts nothing.
    ended_ = false;
    // Carried figures sit in the storage node, so it is emptied along with the stage and the list.
    for (Node* parent : {_stageTran.get(), _aniContentGo.get(), storagePosTran.get()}) {
        if (!parent) continue;
        while (parent->childCount() > 0) destroyNow(parent->child(parent->childCount() - 1));
    }
    // Without an image address the background stays as it is.
    if (!_classJsonData.imageUrl.empty())
        if (Image* background = node().get<Image>()) ImageLoader::Instance().LoadImage(_classJsonData.imageUrl, *background);
    // Must come before showTime below, or the label and the bar would show the previous run's
    // time.
    resetClock();
    // These collections refer to the nodes just destroyed. They are emptied before the builders
    // fill them again.
    _stageBtnGoList.clear();
    _stageLightImgGoList.clear();
    _instrNameGoDic.clear();
    _instrumentAdoSouDic.clear();
    _instrumentAnimtorDic.clear();
    _instrumentAnimatorDic_new.clear();
    _playMusicDic.clear();
    _playAnimDic.clear();
    _playAniDic_new.clear();
    showTime();
    // Holds the clock while the loops load. StartPlayGame releases it.
    _isPause = true;
}

// This and addSlotScript are the points where the press-clock controller puts in its own scripts.
MusicSynthesisAnimDrag& MusicSynthesisController::addFigureScript(Node& figure) {
    return figure.add<MusicSynthesisAnimDrag>();
}
void MusicSynthesisController::addSlotScript(Node& slot) { slot.add<MusicSynthesisStageBtn>(); }

void MusicSynthesisController::resetClock() { time = countDownSeconds(_classJsonData.countDownTimes); }

// Makes one figure per instrument type and files its player and animators under that type. A type
// without a template is skipped and gets no figure, though its loop is still loaded.
void MusicSynthesisController::CreateBlowAnim() {
    if (!_aniContentGo) return;
    for (const auto& [type, path] : _classJsonData.musicTypeUrlDic) {
        // In the frame look all types share one template and differ by their frames; in the
        // classic look each type has its own file.
        const std::string file =
            frameLook() ? std::string(look_.frameFigureTemplate) : figureFile(look_.figureFolder, type);
        const Template* figureTemplate = file.empty() ? nullptr : LittleGameAssets::LoadFile(file);
        if (!figureTemplate) continue;
        Node& figure = figureTemplate->instantiate(_aniContentGo.get());
        figure.setName(type);
        figure.transform().setLocalPosition({0, 0, 0});
        figure.transform().setLocalScale({1, 1, 1});
        auto& player = figure.add<AudioSource>();
        // Each loop runs from the start of play at volume 0. Putting a figure on stage then only
        // has to raise the volume, and the loop comes in on the beat.
        player.setLoop(true);
        player.playOnAwake = false;
        player.setVolume(0);
        _instrumentAdoSouDic[type] = Ref<AudioSource>(&player);
        _instrNameGoDic[type] = Ref<Node>(&figure);
        if (figure.childCount() > 0) {
            Node& body = figure.child(0);
            if (Animator* animator = body.get<Animator>()) {
                if (!frameLook()) giveBandMoves(*animator);
                _instrumentAnimtorDic[type] = Ref<Animator>(animator);
            }
            if (auto* frames = body.get<AnimatorImage>()) _instrumentAnimatorDic_new[type] = Ref<AnimatorImage>(frames);
        }
        MusicSynthesisAnimDrag& drag = addFigureScript(figure);
        // This key links the figure to its player, its animator and its drag count, so it must
        // equal the map key used above.
        drag.type = type;
        if (frameLook()) drag.imgList = _classJsonData.framesOf(type);
    }
}

void MusicSynthesisController::InitCreateStage() {
    // Worked out first, because it reads the two default lists that are emptied right after.
    const std::vector<std::string> starting = startingInstruments(
        _classJsonData.StagesPosList, _classJsonData.defultStagePosList, _classJsonData.defultInstrList);
    _classJsonData.defultInstrList.clear();
    _classJsonData.defultStagePosList.clear();
    for (std::size_t i = 0; i < _classJsonData.StagesPosList.size(); ++i) {
        const std::optional<StageSlot> slot = parseSlot(_classJsonData.StagesPosList[i]);
        if (!slot) {
            logError("------舞台位置写错了，跳过------" + _classJsonData.StagesPosList[i]);
            // Skipping a bad entry does not shift the others, since the starting instrument is
            // looked up by the same index i.
            continue;
        }
        CreateStage(slot->row, slot->column, starting[i]);
    }
}

// Adds one slot and, if a known instrument is named, stands its figure there. A place that
// slotPlace refuses is logged and gives no slot.
void MusicSynthesisController::CreateStage(int row, int column, const std::string& insrtuName) {
    const SlotPlace place = slotPlace({row, column});
    if (!place.at) {
        log(place.refusal);
        return;
    }
    if (!_stagePrbGo || !_stageTran) return;
    Node& slot = _stagePrbGo->instantiate(_stageTran.get());
    slot.transform().setLocalPosition({place.at->x, place.at->y, 0});
    slot.transform().setLocalScale({1, 1, 1});
    addSlotScript(slot);
    // SetSpriteLayer reads this name, so it must be set before figureOnStage below. Row 2 gives
    // "Stage2", shared by all the slots in that row.
    slot.setName("Stage" + std::to_string(row));
    Node* light = slot.childCount() > 0 && slot.child(0).childCount() > 0 ? &slot.child(0).child(0) : nullptr;
    show(light, false);
    // A slot without a light still adds an empty entry, which StageTurnOnLight passes over.
    _stageLightImgGoList.emplace_back(light);
    _stageBtnGoList.emplace_back(&slot);

    auto figure = _instrNameGoDic.find(insrtuName);
    // The slot stays empty when no instrument is named, when the name has no figure, or when the
    // figure is gone.
    if (insrtuName.empty() || figure == _instrNameGoDic.end() || !figure->second) return;
    Node& f = *figure->second;
    f.setParent(&slot, false);
    f.transform().setLocalPosition(kOnStagePlace);
    f.transform().setLocalScale(kOnStageScale);
    // Passing false keeps preset figures out of the drag counts. The game is paused at this point,
    // so the figure is only noted as playing and starts to move with StartPlayGame.
    if (auto* drag = f.get<MusicSynthesisAnimDrag>()) figureOnStage(*drag, slot, false);
}

// Shows each figure's first frame as a still picture, so that it is visible before any frame
// animation runs.
void MusicSynthesisController::InitDefaultImg() {
    for (const auto& [type, figure] : _instrNameGoDic) {
        const std::vector<std::string>& frames = _classJsonData.framesOf(type);
        if (!figure || frames.empty() || figure->childCount() == 0) continue;
        if (Image* picture = figure->child(0).get<Image>()) ImageLoader::Instance().LoadImage(frames.front(), *picture);
    }
}

// Calls done on success, on failure and for an empty path alike, so a waiting loader is never left
// hanging by a bad loop. The result is false only for the empty path.
bool MusicSynthesisController::PlayLocalAudio(const std::string& mp3Name, const std::string& mp3Path,
                                              Callback<void()> done) {
    auto player = _instrumentAdoSouDic.find(mp3Name);
    const Ref<AudioSource> onto = player == _instrumentAdoSouDic.end() ? Ref<AudioSource>() : player->second;
    if (!onto) log("AudioSource is null");
    if (mp3Path.empty()) {
        logError("playLocalAudio________playLocalAudio failed 没有音频地址 " + mp3Name);
        if (done) done();
        return false;
    }
    audioClipCache.PlayLocalAudio(mp3Path, onto, false, bind(this, [this, done, mp3Name](bool ok, float) {
                                      if (ok) log("playLocalAudio Play " + mp3Name);
                                      else logError("playLocalAudio________playLocalAudio failed " + mp3Name);
                                      if (done) done();
                                  }));
    return true;
}

Routine MusicSynthesisController::LoadAudio(unsigned generation) {
    // A copy, because InitData can replace the material while this routine is waiting between
    // loops.
    const auto loops = _classJsonData.musicTypeUrlDic;
    for (const auto& [type, path] : loops) {
        // The flag is shared with the callback, which may still fire after this routine has been
        // stopped and its locals are gone.
        auto done = std::make_shared<bool>(false);
        // One loop decoded a frame, so that opening the band does not hold one long frame.
        if (PlayLocalAudio(type, path, detached([done] { *done = true; })))
            co_await wait::until([done] { return *done; });
        // Newer data arrived during the wait, so this run must not mark the loops as loaded.
        if (generation != loadGeneration_) co_return;
    }
    // Reached even if some loops failed; their players have no clip and are passed over at the
    // start. If BranchPlay came during loading, play starts here.
    _isLoadMp3Over = true;
    if (_isPlay) StartPlayGame();
}

// ---- Play

void MusicSynthesisController::BranchPlay() {
    // Noted even when the loops are not ready, because LoadAudio reads it at its end.
    _isPlay = true;
    // A run that has ended stays ended until new data come.
    if (ended_) return;
    if (_isLoadMp3Over) StartPlayGame();
}

void MusicSynthesisController::BranchPause() {
    _isPlay = false;
    PausePlayGame();
}

void MusicSynthesisController::BranchBack() { PausePlayGame(); }

// Starts or resumes all loops together, but moves only the figures recorded as being on stage.
void MusicSynthesisController::StartPlayGame() {
    _isPause = false;
    for (auto& [type, player] : _instrumentAdoSouDic) {
        if (!player || !player->clip()) continue;
        // The position is read before play and set again after it, so a resumed loop goes on from
        // where it was paused and stays in step with the others.
        const float at = player->time();
        player->play();
        player->setTime(at);
    }
    for (auto& [type, frames] : _playAniDic_new)
        if (frames) frames->SetData(_classJsonData.framesOf(type), speed);
    for (auto& [type, animator] : _playAnimDic)
        if (animator) animator->setBool("isPlay", true);
}

// Stops sound and movement but leaves the on-stage maps untouched, so StartPlayGame can bring back
// the same band.
void MusicSynthesisController::PausePlayGame() {
    _isPause = true;
    for (auto& [type, player] : _instrumentAdoSouDic)
        if (player) player->pause();
    for (auto& [type, frames] : _instrumentAnimatorDic_new)
        if (frames && frameLook()) frames->Stop();
    for (auto& [type, animator] : _instrumentAnimtorDic)
        if (animator && !frameLook()) animator->setBool("isPlay", false);
    if (!storagePosTran) return;
    // Gathered first, because returnNow moves figures out of the storage node and would change the
    // child list during the loop.
    std::vector<MusicSynthesisAnimDrag*> held;
    for (const auto& child : storagePosTran->children())
        if (auto* drag = child->get<MusicSynthesisAnimDrag>()) held.push_back(drag);
    for (MusicSynthesisAnimDrag* drag : held) drag->returnNow();
    // A drag cut short by the pause would otherwise leave the slots lit.
    StageTurnOnLight(false);
}

// Counts down by the frame time. The end comes only below zero, and ended_ then keeps ShowEndPanel
// from running on each later frame.
void MusicSynthesisController::onFrame() {
    if (_isPause || ended_) return;
    time -= Time::delta();
    showTime();
    if (time < 0) ShowEndPanel();
}

void MusicSynthesisController::showTime() {
    if (timeText) timeText->setText(timeLabel(time));
    // Set without notifying, so the clock moving the bar does not look like a change made by the
    // player.
    if (musicProgressSlider) musicProgressSlider->setValueWithoutNotify(time);
}

void MusicSynthesisController::StageTurnOnLight(bool on) {
    for (const Ref<Node>& light : _stageLightImgGoList) show(light.get(), on);
}

// ---- The band

void MusicSynthesisController::setPlaying(const std::string& type, bool playing) {
    if (frameLook()) {
        auto frames = _instrumentAnimatorDic_new.find(type);
        if (frames == _instrumentAnimatorDic_new.end() || !frames->second) return;
        if (playing) {
            _playAniDic_new[type] = frames->second;
            // While paused the figure is only recorded; StartPlayGame sets it moving later.
            if (!_isPause) frames->second->SetData(_classJsonData.framesOf(type), speed);
        } else {
            frames->second->Stop();
            _playAniDic_new.erase(type);
        }
        return;
    }
    auto animator = _instrumentAnimtorDic.find(type);
    if (animator == _instrumentAnimtorDic.end() || !animator->second) return;
    if (playing) {
        _playAnimDic[type] = animator->second;
        if (!_isPause) animator->second->setBool("isPlay", true);
    } else {
        animator->second->setBool("isPlay", false);
        _playAnimDic.erase(type);
    }
}

// Brings a figure into the band: heard, moving and no longer draggable. Used for drops and for the
// starting figures.
void MusicSynthesisController::figureOnStage(MusicSynthesisAnimDrag& figure, Node& slot, bool counted) {
    const std::string& type = figure.type;
    if (auto player = _instrumentAdoSouDic.find(type); player != _instrumentAdoSouDic.end() && player->second) {
        // Only the volume changes. The loop is not started here, since during play it is already
        // running in time with the rest.
        player->second->setVolume(1);
        _playMusicDic[type] = player->second;
    }
    setPlaying(type, true);
    if (!frameLook()) figure.SetSpriteLayer(slot);
    // Adds to types already listed in dragCountDic; a type that is not in it is not added.
    if (counted)
        for (auto& [t, count] : dragCountDic)
            if (t == type) ++count;
    // With the script off and rays passing through, a tap on the standing figure reaches the slot,
    // whose OnClick sends it home.
    figure.setEnabled(false);
    figure.catchPointers(false);
}

// Undoes figureOnStage for sound and movement. The loop is muted, not stopped, so it is still in
// time if the figure returns. The drag count stays.
void MusicSynthesisController::figureOffStage(const std::string& type) {
    if (auto player = _instrumentAdoSouDic.find(type); player != _instrumentAdoSouDic.end() && player->second)
        player->second->setVolume(0);
    _playMusicDic.erase(type);
    setPlaying(type, false);
}

Node* MusicSynthesisController::backPosition() const {
    return _aniViewportGo ? _aniViewportGo->find("BackPosition") : nullptr;
}

// Shrinks the figure to list size and moves it to the return point in half a second. Without a
// point the target is its present position, so landed still runs after the same delay and the
// caller can finish its work.
void MusicSynthesisController::flyBack(Node& figure, const Node* backPoint, Callback<void()> landed) {
    tween::kill(figure);
    tween::scale(figure, glm::vec3(1, 1, 1), kScaleSeconds).ease(Ease::Linear);
    const glm::vec3 to = backPoint ? backPoint->transform().position() : figure.transform().position();
    tween::move(figure, to, kFlySeconds).ease(Ease::Linear).onComplete(std::move(landed));
}

// ---- The end

void MusicSynthesisController::ShowEndPanel() {
    // Stops the band first, so figures still being carried are returned before the result goes
    // out.
    PausePlayGame();
    _isPause = true;
    // Blocks the clock and BranchPlay until reset clears it.
    ended_ = true;
    if (look_.questionBank) {
        Scene* top = ZqSceneManager::Instance()->GetCurrentScene();
        if (top && top->name() == kQuestionBank) {
            if (!hasResultListener()) return;
            // The medal mode needs both the medal state and a medal address; with either missing
            // the report uses mode 0, as it does outside the question bank.
            reportBand(isState && !medalUrl.empty() ? kMedalMode : 0);
            return;
        }
    }
    if (hasResultListener()) reportBand(0);
}

// Sums up the drag counts and passes the verdict on them to the result callback, together with the
// lesson JSON.
void MusicSynthesisController::reportBand(int reportMode) {
    const BandSummary band = summarise(dragCountDic);
    OnResultCallback(0, 0, 0, 0, 0, reportMode, GetJson(), "", -1, 0,
                     bandVerdict(band));
}

// ---- The press-the-bell variant

void MusicSynthesisController_PressClock::describe(Type<MusicSynthesisController_PressClock>& type) {
    type.method("setInLiveMode", &MusicSynthesisController_PressClock::setInLiveMode);
}

MusicSynthesisController_PressClock* MusicSynthesisController_PressClock::Create() {
    return LittleGameAssets::instantiateGame<MusicSynthesisController_PressClock>(72);
}

// Ignores its argument and reads jsonDataStr, which must therefore be filled before this is
// called.
void MusicSynthesisController_PressClock::InitData(const JsonNode&) { SetData(jsonDataStr); }

// Follows the same steps as the base InitData, but starts from JSON text.
void MusicSynthesisController_PressClock::SetData(const std::string& json) {
    jsNode = JsonNode::parse(json);
    _isPlay = false;
    _isLoadMp3Over = false;
    GetJsonData();
    InitGame();
}

// Looks for "game_data" at the top first, then inside "game_group". Blank text counts as missing.
// With neither present it logs the problem and passes on an empty node, so SetData still goes on
// to InitGame.
void MusicSynthesisController_PressClock::GetJsonData() {
    const JsonNode* root = &jsNode;
    if (blank(jsNode["game_data"])) {
        if (blank(jsNode["game_group"])) {
            logError("数据问题");
            readMaterial(JsonNode());
            return;
        }
        mode = 0;
        gameId = jsNode["game_id"].asString();
        root = &jsNode["game_group"];
    } else {
        mode = 1;
        gameId.clear();
    }
    // Both forms share this path from root on: root is the whole document in the first case and
    // the group in the second.
    readMaterial((*root)["game_data"][0]["material_data"][0]);
}

MusicSynthesisAnimDrag& MusicSynthesisController_PressClock::addFigureScript(Node& figure) {
    return figure.add<MusicSynthesisAnimDrag_PressClock>();
}
void MusicSynthesisController_PressClock::addSlotScript(Node& slot) { slot.add<MusicSynthesisStageBtn_PressClock>(); }

void MusicSynthesisController_PressClock::resetClock() {
    // Runs first, since it sets time from the material and would otherwise overwrite the live-mode
    // value below.
    MusicSynthesisController::resetClock();
    if (inLiveMode != 1) {
        // Shown explicitly, because an earlier run in live mode may have hidden them.
        show(progressSliderObj.get(), true);
        show(timeCountDownObj.get(), true);
        return;
    }
    show(progressSliderObj.get(), false);
    show(timeCountDownObj.get(), false);
    time = kLiveSeconds;
}

} // namespace pellomar::instruments
