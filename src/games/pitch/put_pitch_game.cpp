/*
 * Runs a game in which the child drags singing figures onto pillars to put their sounds in the
 * right order. New data goes through resetRun and readRounds; loadRound fetches a round's sounds
 * one by one, StartGame builds the board and StartPlayMusics sings it through before touch opens.
 * Drops change board_, Getarrow judges the row, and then either successWait leads on to Agains or
 * EndPlayMusics demonstrates the order. isPushs, isPalyAni and ended_ together decide whether
 * touch may open. A run starts paused and needs PushGame(false) to get going; postGameResult
 * closes it.
 */
#include "games/pitch/put_pitch_game.h"

#include "game_kit/base/judged_answer.h"
#include "game_kit/media/guide_video.h"
#include "game_kit/media/material_media.h"
#include "game_kit/base/little_game_mode.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/data/json.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar {

namespace {

constexpr const char* kTag = "PutPitchGame";
constexpr const char* kDropZoneTag = "pillar";
constexpr float kOpeningWait = 1.5f;
constexpr float kAfterClassOpeningWait = 0.001f;
constexpr float kNextRoundWait = 2;
constexpr float kDemonstrationStart = 1;
// Longer than the glide of 0.5 s, so a demonstrated figure has landed before the next one sets
// off.
constexpr float kDemonstrationStep = 1.3f;
constexpr float kDemonstrationGlide = 0.5f;
constexpr float kGlideSeconds = 0.25f;
constexpr float kEffectTurn = 10;
constexpr int kPointsPerPillar = 2;
// Shadow looks: [1] wrong, [2] right; pillar looks: [0] normal, [1] wrong, [2] right.
constexpr int kWrongLook = 1, kRightLook = 2;

// Template references may be unset, so an empty one is passed over.
void show(const Ref<Node>& node, bool shown) {
    if (node) node->setActive(shown);
}

// The order of the children is the order of the looks, which are later picked by number. A child
// without an Image adds nothing, which moves the later looks down by one.
std::vector<std::shared_ptr<Sprite>> spritesUnder(Node* holder) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    if (!holder) return sprites;
    for (auto& child : holder->children())
        if (auto* image = child->get<Image>()) sprites.push_back(image->sharedSprite());
    return sprites;
}

// In a figure's root, child 0 is the shadow and child 1 the figure that sings and takes touches.
// An index past the end gives null.
Node* childAt(Node* node, std::size_t index) { return node && node->childCount() > index ? &node->child(index) : nullptr; }

} // namespace

// The strings are the names by which templates and scripts reach the members, so they must stay as
// they are when a member is renamed. Agains has two overloads, and the cast picks the one without
// an argument.
void PutPitchGame::describe(Type<PutPitchGame>& type) {
    type.field("GamePant", &PutPitchGame::GamePant)
        .field("effect", &PutPitchGame::effect)
        .field("Again", &PutPitchGame::Again)
        .field("arrow", &PutPitchGame::arrow)
        .field("ScoreBG", &PutPitchGame::ScoreBG)
        .field("scoreText", &PutPitchGame::scoreText)
        .field("videoplay", &PutPitchGame::videoplay)
        .field("TempParent", &PutPitchGame::TempParent)
        .field("SingsongSptites", &PutPitchGame::SingsongSptites)
        .field("restSource", &PutPitchGame::restSource)
        .field("successClip", &PutPitchGame::successClip)
        .field("failClip", &PutPitchGame::failClip)
        .field("oneChanceClip", &PutPitchGame::oneChanceClip)
        .field("twoChanceClip", &PutPitchGame::twoChanceClip)
        .field("oneChanceClip2", &PutPitchGame::oneChanceClip2)
        .field("twoChanceClip2", &PutPitchGame::twoChanceClip2)
        .field("isNewUIGame", &PutPitchGame::isNewUIGame)
        .field("isMiniGame", &PutPitchGame::isMiniGame)
        .method("Getarrow", &PutPitchGame::Getarrow)
        .method("Agains", static_cast<void (PutPitchGame::*)()>(&PutPitchGame::Agains))
        .method("VideoRePlay", &PutPitchGame::VideoRePlay)
        .method("SetField", &PutPitchGame::SetField)
        .method("PushGame", &PutPitchGame::PushGame)
        .method("ClosefaceClick", &PutPitchGame::ClosefaceClick)
        .method("OpenfaceClick", &PutPitchGame::OpenfaceClick)
        .field("loseClip", &PutPitchGame::loseClip)
        .method("GetResult", &PutPitchGame::GetResult)
        .method("LoadDate", &PutPitchGame::LoadDate)
        .method("SendData", &PutPitchGame::SendData)
        .method("GetAuiod", &PutPitchGame::GetAuiod);
}

// ---- Creation.

void PutPitchGame::onCreated() {
    LittleGameBase::onCreated();
    if (isNewUIGame && lookType == 6) lookType = 107;
    // A template that names no source falls back to the one on the game's own node.
    if (!restSource) restSource = Ref<AudioSource>(node().get<AudioSource>());
    show(Again, false);
    show(arrow, false);
    show(effect, false);
    // Pillars are kept in child order, because the slots of a layout are indexes into this list.
    if (Node* pillars = GamePant ? GamePant->find("pillars") : nullptr)
        for (auto& p : pillars->children()) Prillars.emplace_back(p.get());
    // The cast comes first so that the division is not a whole-number one. Without a screen height
    // the ratio falls back to 1334 / 750, about 1.78, which also avoids dividing by zero.
    const float aspect = Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1334.f / 750;
    shifts_ = putpitch::shiftsFor(aspect);
    const auto pillarLooks = spritesUnder(SingsongSptites ? SingsongSptites->find("AllpillarSpite") : nullptr);
    for (std::size_t k = 0; k < Prillars.size(); ++k) {
        if (PutPitchSuitScance* anchor = anchorAt(static_cast<int>(k))) anchor->Bgcolor = pillarLooks;
        Prillars[k]->setActive(false);
    }
    if (Node* faces = GamePant ? GamePant->find("face") : nullptr) face_ = Ref<Node>(faces);
}

// Instance is set before the shared creation runs, so anything that runs there can already find
// the game through it.
void PutPitchGameCtrl::onCreated() {
    Instance = Ref<PutPitchGame>(this);
    PutPitchGame::onCreated();
}

void NewPutPitchGameCtrl::onCreated() {
    Instance = Ref<PutPitchGame>(this);
    PutPitchGame::onCreated();
}

// ---- Intake.

void PutPitchGame::InitData(const JsonNode& data) {
    if (look().reparsesText) {
        // The new look reads the material text the framework kept, whatever node it was handed.
        const JsonNode root = JsonNode::parse(jsonDataStr);
        Log::E(kTag, "测试测试------------_>>" + jsonDataStr, false);
        if (inMiniGame) return setMiniGameData(root, 1);
        resetRun(0);
        const JsonNode* list = &root["game_data"];
        // The list may sit one level deeper, under game_group; an empty one at the top sends the
        // reading there.
        if (list->size() == 0) list = &root["game_group"]["game_data"];
        guideVideo = root["guide_video"].asString();
        ResetGameData(root);
        readRounds(*list);
        return;
    }
    if (inMiniGame) return setMiniGameData(data, 1);
    setData(data, 0);
}

void PutPitchGame::setData(const JsonNode& node, int label) {
    resetRun(label);
    // Set after resetRun, which goes by the label alone and would overwrite the form.
    form = isAfterClassForm(label) ? putpitch::PlayForm::AfterClass : putpitch::PlayForm::InClass;
    guideVideo = guide_video_url;
    // The data gives a percentage and the judging wants a share: 80 becomes 0.8.
    passPercentage = node["passRate"].asFloat() / 100;
    if (guideVideo.empty()) show(videoplay, false);
    if (look().nestedSounds) LoadMessageNew(node);
    else LoadMessage(node);
}

void PutPitchGame::LoadMessage(const JsonNode& node) { readRounds(node["game_data"]); }

void PutPitchGame::LoadMessageNew(const JsonNode& node) { readRounds(node["game_data"]); }

void PutPitchGame::LoadMiniData(const JsonNode& node) {
    const JsonNode* list = &node["game_data"];
    if (list->size() == 0) list = &node["game_group"]["game_data"];
    readRounds(*list);
}

std::string PutPitchGame::URLtoLocalPath(const std::string& url, const std::string&, int type, bool isMp4) const {
    const std::string path = type != 0 ? std::string() : lessonPath(url, isMp4);
    Log::i(kTag, path + "音频路劲", false);
    return path;
}

void PutPitchGame::Agains(int) { Agains(); }

void PutPitchGame::setMiniGameData(const JsonNode& node, int label) {
    resetRun(label);
    form = putpitch::PlayForm::MiniGame;
    if (look().reparsesText) guideVideo = node["guide_video"].asString();
    LoadMiniData(node);
}

bool PutPitchGame::isAfterClassForm(int label) const {
    // The new look's class data always arrives through its own intake, which is never after class.
    return label > 0 && !look().reparsesText && !isMiniGame;
}

void PutPitchGame::resetRun(int label) {
    // New data starts a new run: nothing of an earlier game is kept, replayed or reported again.
    stopRoutines();
    cancelInvokes();
    progress = {};
    AllScore = 0;
    wrongRows_ = 0;
    firstTryRounds_ = 0;
    judgedRounds_.clear();
    timer = 0;
    overTimer = 0;
    isover = false;
    isSuccess = true;
    isPalyAni = false;
    isPlay = false;
    nextPending_ = false;
    ended_ = false;
    isStopStartPlay = isStartPlayOver = isStopEndPlay = isEndPlayOver = false;
    if (restSource) restSource->stop();
    if (scoreText) scoreText->setText("0");
    // A challenge shows no score in the new look.
    if (look().challengeRules) show(ScoreBG, !challengeRunning);
    show(Again, false);
    show(arrow, false);
    show(effect, false);
    form = label > 0 ? putpitch::PlayForm::AfterClass : putpitch::PlayForm::InClass;
    rounds_.clear();
    // There can be a board to take down only once some data has been read.
    if (isload) clearRound();
    // The run begins paused: StartPlayMusics waits for PushGame(false) before the first song.
    isPushs = true;
}

void PutPitchGame::ResetGameData(const JsonNode& root) {
    std::string course = root["suyang_course_type"].asString();
    // For a blank text find_first_not_of gives npos and everything is erased. In the next line
    // npos + 1 then wraps to 0, and erasing from 0 leaves the string empty.
    course.erase(0, course.find_first_not_of(" \t\r\n"));
    course.erase(course.find_last_not_of(" \t\r\n") + 1);
    // " 2 " is trimmed to "2" and selects the second pair of prompts where the template has them;
    // "0" and blank keep the first pair.
    const bool literacy = !course.empty() && course != "0";
    activeOneChance_ = literacy && oneChanceClip2 ? oneChanceClip2 : oneChanceClip;
    activeTwoChance_ = literacy && twoChanceClip2 ? twoChanceClip2 : twoChanceClip;
}

void PutPitchGame::readRounds(const JsonNode& gameData) {
    if (!activeOneChance_) activeOneChance_ = oneChanceClip;
    if (!activeTwoChance_) activeTwoChance_ = twoChanceClip;
    putpitch::Rounds read = putpitch::readRounds(gameData, look().nestedSounds);
    for (int skipped : read.skipped) logError("round " + std::to_string(skipped) + " has fewer than two sounds; left out");
    rounds_ = std::move(read.rounds);
    progress.Customs = static_cast<int>(rounds_.size());
    Log::i(kTag, std::to_string(progress.Customs) + "   总局数数", false);
    isload = true;
    if (rounds_.empty()) {
        // Nothing to play: the child can still leave with the back button, and nothing is reported.
        ended_ = true;
        Log::E(kTag, "数据问题", false);
        return;
    }
    loadRound();
}

// ---- Loading a round.

void PutPitchGame::loadRound() {
    targeLoadClips.clear();
    // Each load takes a new number. A sound that arrives for an earlier load finds that its serial
    // no longer matches and is dropped, so the clips of two loads do not mix.
    const int serial = ++loadSerial_;
    loadSound(serial, 0);
}

// Fetches the sounds one after another, each callback starting the next, so targeLoadClips keeps
// the order of round.url. That order matters, because ActivePillar hands each figure its clip
// together with the clip's index.
void PutPitchGame::loadSound(int serial, std::size_t index) {
    if (progress.currentCustom < 0 || progress.currentCustom >= static_cast<int>(rounds_.size())) return;
    const putpitch::GameDate& round = rounds_[static_cast<std::size_t>(progress.currentCustom)];
    if (index >= round.url.size()) return;
    const std::string url = round.url[index];
    Log::i(kTag, url + "  地址", false);
    MaterialMedia::sound(MaterialMedia::source(url),
                         bind(this, [this, serial, index, url](std::shared_ptr<AudioClip> clip) {
                             if (serial != loadSerial_) return;
                             // One sound that fails costs the whole round, because the row could
                             // not be put in order without it.
                             if (!clip) return skipRound("a sound could not be had: " + url);
                             targeLoadClips.push_back(std::move(clip));
                             const auto& sounds = rounds_[static_cast<std::size_t>(progress.currentCustom)].url;
                             if (index + 1 < sounds.size()) return loadSound(serial, index + 1);
                             AllClips = targeLoadClips;
                             StartGame();
                         }));
}

void PutPitchGame::skipRound(const std::string& why) {
    logError(why + "; the round is left out");
    // The next round slides into the freed index, so currentCustom stays put: when index 2 of five
    // rounds is dropped, Customs becomes 4 and the round that was at index 3 is now at 2.
    rounds_.erase(rounds_.begin() + progress.currentCustom);
    progress.Customs = static_cast<int>(rounds_.size());
    if (progress.currentCustom < progress.Customs) return loadRound();
    // No round left to play here: a run that played something ends as after its last success.
    ended_ = true;
    clearRound();
    // A report needs both AllGameNum and Customs above 0; otherwise the run closes without one.
    if (progress.AllGameNum > 0 && progress.Customs > 0) {
        progress.isGameOver = true;
        postGameResult(putpitch::reportRow(progress, form, true), true);
    }
}

// ---- The record-loading path.

void PutPitchGame::LoadDate(const std::string& json) {
    // A second way in, which leaves rounds_ alone: the addresses come from a JSON reply and
    // LoadAudios walks through them with Tempi.
    const JsonNode reply = JsonNode::parse(json);
    libraDate.clear();
    const JsonNode& sounds = reply["data"][0]["material_data"];
    for (std::size_t i = 0; i < sounds.size(); ++i) libraDate.push_back(sounds[i]["data"].asString());
    Tempi = 0;
    targeLoadClips.clear();
    if (libraDate.empty()) return logError("the reply names no sound");
    GetAuiod(libraDate.front());
}

void PutPitchGame::SendData(const std::string& url, bool isPost, const std::string&) {
    if (!isPost) GetAuiod(url);
}

void PutPitchGame::GetAuiod(const std::string& url) {
    MaterialMedia::sound(url, bind(this, &PutPitchGame::LoadAudios));
}

void PutPitchGame::LoadAudios(std::shared_ptr<AudioClip> clip) {
    // A sound that did not come ends the path here.
    if (!clip) return;
    targeLoadClips.push_back(std::move(clip));
    // Tempi is the index of the sound just fetched, so with three addresses it goes on at 0 and 1
    // and falls through at 2.
    if (Tempi < static_cast<int>(libraDate.size()) - 1) {
        ++Tempi;
        return GetAuiod(libraDate[static_cast<std::size_t>(Tempi)]);
    }
    AllClips = targeLoadClips;
    if (AllClips.size() < static_cast<std::size_t>(putpitch::kLeastSounds)) {
        // Not enough to order: three of the fallback sound, as the store keeps it.
        AllClips.clear();
        // These entries point at the clip without owning it, as they are built on an empty
        // shared_ptr, so the clip has to be kept alive elsewhere for as long as AllClips uses it.
        if (loseClip)
            for (int i = 0; i < 3; ++i) AllClips.emplace_back(std::shared_ptr<AudioClip>(), loseClip.get());
    } else if (AllClips.size() > static_cast<std::size_t>(putpitch::kMostSounds)) {
        AllClips.resize(putpitch::kMostSounds);
    }
    if (AllClips.empty()) return logError("no fallback sound");
    ended_ = false;
    StartGame();
}

// ---- A round on the board.

void PutPitchGame::clearRound() {
    // The two routines stop first, because both walk Targeface and must not wake among destroyed
    // figures.
    stopRoutine(singThrough_);
    stopRoutine(demonstration_);
    clearHighlights();
    // Each figure is destroyed on its own: one that was placed hangs under a pillar's anchor, so
    // removing face_ alone would leave it on the board.
    for (const Ref<Node>& figure : Targeface)
        if (figure) destroyNow(*figure);
    for (const Ref<Node>& pillar : TargePrillars) {
        if (!pillar) continue;
        if (PutPitchSuitScance* anchor = pillar->find("zone/anchor") ? pillar->find("zone/anchor")->get<PutPitchSuitScance>() : nullptr)
            anchor->Again();
        pillar->setActive(false);
    }
    TargePrillars.clear();
    Targeface.clear();
    board_.reset(0, 0);
    isover = false;
    isSuccess = true;
    show(arrow, false);
}

// The board must stand before the routine starts, since StartPlayMusics runs through the figures
// in Targeface.
void PutPitchGame::StartGame() {
    AgainText();
    showScore();
    ClosefaceClick();
    singThrough_ = startRoutine(StartPlayMusics(), "StartPlayMusics");
}

void PutPitchGame::AgainText() {
    // Every round gets new figures from the figure template, under "GamePant" where the last ones stood, and the
    // pillars start empty: nothing of the round before stays on the board.
    clearRound();
    if (face_) destroyNow(*face_);
    face_ = Ref<Node>();
    if (GamePant) {
        Node& faces = TemplateLibrary::global().instantiate(look().figureTemplate, GamePant.get());
        faces.setName("face");
        face_ = Ref<Node>(&faces);
    }
    show(Again, false);
    show(effect, false);
    ActivePillar(static_cast<int>(AllClips.size()));
}

void PutPitchGame::ActivePillar(int count) {
    if (!look().twoAtLeft) Log::i(kTag, "Number:" + std::to_string(count), false);
    // Positions k count through the round and slots through the template. Targeface, TargePrillars
    // and board_ go by k; Prillars, pillarHome_ and the children of face_ go by the slot.
    const putpitch::Layout layout = putpitch::layoutFor(count, look().twoAtLeft);
    const float pillarShift = layout.shift == putpitch::Shift::TwoOrFour ? shifts_.pillarTwoOrFour
                              : layout.shift == putpitch::Shift::Six     ? shifts_.pillarSix
                                                                         : 0;
    const float faceShift = layout.shift == putpitch::Shift::TwoOrFour ? shifts_.faceTwoOrFour
                            : layout.shift == putpitch::Shift::Six     ? shifts_.faceSix
                                                                       : 0;
    std::vector<int> clips;
    for (int i = 0; i < count; ++i) clips.push_back(i);
    const auto faceLooks = spritesUnder(SingsongSptites ? SingsongSptites->find("AllfaceSprite") : nullptr);
    const auto shadowLooks = spritesUnder(SingsongSptites ? SingsongSptites->find("baseSprite") : nullptr);
    for (std::size_t k = 0; k < layout.slots.size(); ++k) {
        const auto slot = static_cast<std::size_t>(layout.slots[k]);
        if (slot >= Prillars.size() || !face_ || slot >= face_->childCount()) {
            logError("the template has no pillar or figure " + std::to_string(slot));
            continue;
        }
        Node& pillar = *Prillars[slot];
        pillar.setActive(true);
        if (RectTransform* rect = RectTransform::of(pillar)) {
            // The template position is noted once, with NaN standing for not yet noted. Each round
            // shifts from that home, so a pillar at x 100 with a shift of 20 stands at 120 every
            // time instead of creeping on to 140.
            if (pillarHome_.size() < Prillars.size()) pillarHome_.resize(Prillars.size(), glm::vec2(NAN));
            if (std::isnan(pillarHome_[slot].x)) pillarHome_[slot] = rect->anchoredPosition();
            rect->setAnchoredPosition(pillarHome_[slot] + glm::vec2(pillarShift, 0));
        }
        TargePrillars.emplace_back(&pillar);
        if (PutPitchSuitScance* anchor = anchorAt(static_cast<int>(k))) anchor->weight = static_cast<int>(k);

        Node& root = face_->child(slot);
        root.setActive(true);
        // Figures are new in each round, so the shift can be added to where the template puts
        // them.
        if (RectTransform* rect = RectTransform::of(root))
            rect->setAnchoredPosition(rect->anchoredPosition() + glm::vec2(faceShift, 0));
        Targeface.emplace_back(&root);
        // Drawing without putting back gives each figure its own sound. With clips 0, 1, 2 a draw
        // of 1 takes clip 1 and leaves 0 and 2; a second draw of 1 then takes clip 2.
        const int drawn = engine().random().range(0, static_cast<int>(clips.size()));
        const int clip = clips[static_cast<std::size_t>(drawn)];
        clips.erase(clips.begin() + drawn);
        if (PutPitchPlayerCtrl* figure = figureAt(static_cast<int>(k))) {
            if (!faceLooks.empty()) figure->stateBg = faceLooks;
            figure->baseBg.assign(shadowLooks.begin(), shadowLooks.begin() + std::min<std::size_t>(3, shadowLooks.size()));
            figure->setClip(AllClips[static_cast<std::size_t>(clip)], clip);
            figure->showFace(FigureFace::Idle);
            figure->onSongEnd = bind(this, &PutPitchGame::onSongEnd);
        }
        auto* drag = root.get<DropDrag>();
        if (!drag) drag = &root.add<DropDrag>();
        drag->carryLayer = TempParent;
        drag->liftUnits = 40;
        drag->glideSeconds = kGlideSeconds;
        drag->rules = {.canDrag = bind(this, &PutPitchGame::canDrag),
                       .lifted = bind(this, &PutPitchGame::onLifted),
                       .moved = bind(this, &PutPitchGame::onMoved),
                       .hover = bind(this, &PutPitchGame::onHover),
                       .judge = bind(this, &PutPitchGame::onJudge),
                       .settled = bind(this, &PutPitchGame::onSettled)};
        drag->takeHome();
        UIEventListener::Get(root).onClick = bind(this, &PutPitchGame::onFigureTap);
    }
    // Pillars the layout does not use stay hidden.
    for (std::size_t slot = 0; slot < Prillars.size(); ++slot)
        if (std::find(layout.slots.begin(), layout.slots.end(), static_cast<int>(slot)) == layout.slots.end())
            Prillars[slot]->setActive(false);
    // face_ holds its figures in the same slots as the pillars, so the same test hides those left
    // over.
    if (face_)
        for (std::size_t slot = 0; slot < face_->childCount(); ++slot)
            if (std::find(layout.slots.begin(), layout.slots.end(), static_cast<int>(slot)) == layout.slots.end())
                face_->child(slot).setActive(false);
    // Sized by what was really built, so that board indexes fit both lists.
    board_.reset(static_cast<int>(Targeface.size()), static_cast<int>(TargePrillars.size()));
}

Routine PutPitchGame::StartPlayMusics() {
    isPalyAni = true;
    isStopStartPlay = isStartPlayOver = false;
    ClosefaceClick();
    co_await wait::until([this] { return !isPushs; });
    co_await wait::seconds(form == putpitch::PlayForm::AfterClass ? kAfterClassOpeningWait : kOpeningWait);
    for (int k = 0; k < static_cast<int>(Targeface.size()); ++k) {
        PutPitchPlayerCtrl* figure = figureAt(k);
        if (!figure) continue;
        figure->SingSong();
        co_await wait::seconds(figure->clipLength());
        // Should anything have opened touch during the song, it is shut again before the next.
        ClosefaceClick();
        // A pause takes hold between songs: the one under way is waited out by its length first.
        co_await wait::until([this] { return !isStopStartPlay; });
    }
    // With isStartPlayOver set and isPalyAni down, PushGame opens touch on a resume instead of
    // releasing this routine.
    isStopStartPlay = isStartPlayOver = true;
    isPalyAni = false;
    OpenfaceClick();
}

// ---- Touch.

void PutPitchGame::ClosefaceClick() {
    // Touch is shut twice over: the flag stops canDrag and onFigureTap, and the images stop
    // catching the finger.
    faceTouch_ = false;
    for (const Ref<Node>& root : Targeface)
        if (Node* figure = childAt(root.get(), 1))
            if (auto* image = figure->get<Image>()) image->raycastTarget = false;
}

void PutPitchGame::OpenfaceClick() {
    // After the end no late song or settled figure may open the board again.
    if (ended_) return;
    // While a finger carries a figure the others wait, and the carried one must not hide what lies beneath it.
    for (const Ref<Node>& root : Targeface)
        if (auto* drag = root ? root->get<DropDrag>() : nullptr; drag && drag->carried()) return;
    faceTouch_ = true;
    for (const Ref<Node>& root : Targeface)
        if (Node* figure = childAt(root.get(), 1))
            if (auto* image = figure->get<Image>()) image->raycastTarget = true;
}

// onFrame offers the arrow for judging only while this holds, so it is worked out again after each
// figure settles.
void PutPitchGame::GetResult() { isover = board_.allPlaced(); }

// An index out of range gives null, so callers can hand on what the board or pieceOf returned
// without testing it first.
PutPitchPlayerCtrl* PutPitchGame::figureAt(int piece) const {
    if (piece < 0 || piece >= static_cast<int>(Targeface.size())) return nullptr;
    Node* figure = childAt(Targeface[static_cast<std::size_t>(piece)].get(), 1);
    return figure ? figure->get<PutPitchPlayerCtrl>() : nullptr;
}

// The index means two things: before a round has pillars it counts through Prillars, afterwards
// through TargePrillars. Once the board is built, pass a position of the round and not a template
// slot.
PutPitchSuitScance* PutPitchGame::anchorAt(int pillar) const {
    const std::vector<Ref<Node>>& from = TargePrillars.empty() ? Prillars : TargePrillars;
    if (pillar < 0 || pillar >= static_cast<int>(from.size()) || !from[static_cast<std::size_t>(pillar)]) return nullptr;
    Node* anchor = from[static_cast<std::size_t>(pillar)]->find("zone/anchor");
    return anchor ? anchor->get<PutPitchSuitScance>() : nullptr;
}

int PutPitchGame::pieceOf(const DropDrag& figure) const {
    for (std::size_t k = 0; k < Targeface.size(); ++k)
        if (Targeface[k].get() == &figure.node()) return static_cast<int>(k);
    return -1;
}

// Climbs from the node under the finger to the nearest one with the tag, so a hit on something
// inside the drop zone counts too. The tagged node's parent must be a pillar of this round;
// otherwise the answer is -1 without climbing further.
int PutPitchGame::pillarUnder(Node* over) const {
    for (Node* n = over; n; n = n->parent()) {
        if (n->tag() != kDropZoneTag) continue;
        for (std::size_t k = 0; k < TargePrillars.size(); ++k)
            if (TargePrillars[k] && n->parent() == TargePrillars[k].get()) return static_cast<int>(k);
        return -1;
    }
    return -1;
}

bool PutPitchGame::canDrag(DropDrag& figure) {
    return faceTouch_ && !isPushs && !ended_ && pieceOf(figure) >= 0;
}

// onSettled undoes what is done here: it brings the shadow back and, unless a routine or a pause
// forbids it, opens the other figures to touch.
void PutPitchGame::onLifted(DropDrag& figure) {
    if (PutPitchPlayerCtrl* singer = figureAt(pieceOf(figure))) {
        if (look().twoAtLeft) stopOtherSongs(singer);
        singer->OnDragSingSong();
        isPlay = true;
    }
    if (Node* shadow = childAt(&figure.node(), 0)) shadow->setActive(false);
    // The others wait until this one has landed.
    for (std::size_t k = 0; k < Targeface.size(); ++k)
        if (Targeface[k].get() != &figure.node())
            if (Node* other = childAt(Targeface[k].get(), 1))
                if (auto* image = other->get<Image>()) image->raycastTarget = false;
}

void PutPitchGame::onMoved(DropDrag& figure, glm::vec2 point, Node*) {
    // A finger that leaves the screen takes the figure home at once.
    const Rect screen = screenRectOf(node());
    if (point.x < screen.x || point.y < screen.y || point.x > screen.x + screen.width || point.y > screen.y + screen.height)
        figure.sendHome();
}

void PutPitchGame::onHover(DropDrag&, Node* over) {
    const int pillar = pillarUnder(over);
    if (pillar < 0) return clearHighlights();
    Node* zone = TargePrillars[static_cast<std::size_t>(pillar)].get();
    // Hover can come again and again for one pillar; the list keeps PlayAni from starting twice
    // before clearHighlights empties it.
    for (const Ref<Node>& lit : highlighted_)
        if (lit.get() == zone) return;
    highlighted_.emplace_back(zone);
    if (PutPitchSuitScance* anchor = anchorAt(pillar)) anchor->PlayAni();
}

void PutPitchGame::clearHighlights() {
    for (const Ref<Node>& lit : highlighted_)
        if (lit)
            if (Node* anchor = lit->find("zone/anchor"))
                if (auto* a = anchor->get<PutPitchSuitScance>()) a->EndPlayAni();
    highlighted_.clear();
}

// Records the drop on board_ and says where the figure goes. Whether the place is right plays no
// part here; that waits for Getarrow.
DropVerdict PutPitchGame::onJudge(DropDrag& figure, Node* over, glm::vec2) {
    clearHighlights();
    const int piece = pieceOf(figure);
    const int pillar = pillarUnder(over);
    if (piece < 0) return DropVerdict::home();
    if (pillar < 0) {
        glide(board_.sendHome(piece), piece, kGlideSeconds);
        return DropVerdict::home();
    }
    // The carried figure is excepted because the returned verdict moves it. The glide serves the
    // other figures in the board's list of moves.
    glide(board_.place(piece, pillar), piece, kGlideSeconds);
    Node* anchor = TargePrillars[static_cast<std::size_t>(pillar)]->find("zone/anchor");
    if (!anchor) return DropVerdict::home();
    return DropVerdict::place(*anchor, {0, 0});
}

void PutPitchGame::onSettled(DropDrag& figure, DropEnd end) {
    const int piece = pieceOf(figure);
    // A figure that went home without a verdict (a pause, a finger off the screen) leaves its pillar too.
    if (end == DropEnd::Home && piece >= 0 && board_.onPillar(piece)) board_.sendHome(piece);
    if (Node* shadow = childAt(&figure.node(), 0)) shadow->setActive(true);
    clearHighlights();
    if (!isPalyAni && !isPushs) OpenfaceClick();
    // Last, because sending a figure home above can turn a full row into an unfinished one.
    GetResult();
}

// Carries out the board's moves on the screen. except names a piece that something else already
// moves, and -1 leaves none out.
void PutPitchGame::glide(const std::vector<PillarBoard::Move>& moves, int except, float seconds) {
    for (const PillarBoard::Move& move : moves) {
        if (move.piece == except) continue;
        Node* root = Targeface[static_cast<std::size_t>(move.piece)].get();
        auto* drag = root ? root->get<DropDrag>() : nullptr;
        if (!drag) continue;
        if (move.to == PillarBoard::kHome) {
            drag->sendHome();
            continue;
        }
        Node* anchor = TargePrillars[static_cast<std::size_t>(move.to)]->find("zone/anchor");
        RectTransform* rect = RectTransform::of(*root);
        if (!anchor || !rect) continue;
        root->setParent(anchor, true);
        // An older glide is stopped first, so that two do not pull at the same position.
        tween::kill(*rect);
        tween::anchorPos(*rect, {0, 0}, seconds);
    }
}

void PutPitchGame::onFigureTap(Node& root) {
    if (!faceTouch_ || isPushs || ended_) return;
    for (std::size_t k = 0; k < Targeface.size(); ++k)
        if (Targeface[k].get() == &root) {
            PutPitchPlayerCtrl* figure = figureAt(static_cast<int>(k));
            // A tap on a figure that is singing is ignored, so its song does not start over.
            if (!figure || figure->singing()) return;
            if (look().twoAtLeft) stopOtherSongs(figure);
            figure->SingSong();
            isPlay = true;
        }
}

void PutPitchGame::stopOtherSongs(PutPitchPlayerCtrl* singer) {
    for (int k = 0; k < static_cast<int>(Targeface.size()); ++k)
        if (PutPitchPlayerCtrl* other = figureAt(k); other && other != singer && other->singing()) other->StopSong();
}

void PutPitchGame::onSongEnd(PutPitchPlayerCtrl&) {
    // Another figure may still be singing, so the flag is worked out from all of them rather than
    // just cleared.
    isPlay = false;
    for (int k = 0; k < static_cast<int>(Targeface.size()); ++k)
        if (PutPitchPlayerCtrl* figure = figureAt(k); figure && figure->singing()) isPlay = true;
    if (!isPalyAni && !isPushs) OpenfaceClick();
}

// ---- Every frame.

void PutPitchGame::onFrame() {
    timer += Time::delta();
    if (!isover || isPlay || isPushs || isPalyAni || ended_) {
        // Anything that interrupts a full, quiet row starts the wait afresh, so the arrow comes
        // arrowDelay seconds after the last of it.
        overTimer = 0;
        // EndPlayMusics can put the arrow up while isover is false; without this exception it
        // would vanish on the next frame.
        if (!(afterDemonstration_ && !isPushs)) show(arrow, false);
    } else {
        overTimer += Time::delta();
        if (overTimer > look().arrowDelay || look().arrowDelay <= 0) show(arrow, true);
    }
    if (isSuccess && effect && effect->activeInHierarchy()) {
        glm::vec3 turn = effect->transform().localEulerAngles();
        // Scaled by the frame time, so the turn is 10 a second at any frame rate.
        turn.z += kEffectTurn * Time::delta();
        effect->transform().setLocalEulerAngles(turn);
    }
}

// ---- Judging.

float PutPitchGame::threshold() const { return look().fixedPassRate.value_or(passPercentage); }

bool PutPitchGame::challenge() const { return look().challengeRules && challengeRunning; }

// Reads the row off the board, has it judged as a whole and then puts the looks on. It only turns
// isSuccess off, so Getarrow sets it to true beforehand. EndPlayMusics calls it again after the
// demonstration, when a failed row stays failed.
putpitch::Evaluation PutPitchGame::ShowResult() {
    std::vector<int> onPillar;
    for (int k = 0; k < static_cast<int>(TargePrillars.size()); ++k) {
        const PutPitchPlayerCtrl* figure = figureAt(board_.pieceOn(k));
        onPillar.push_back(figure ? figure->weight : -1);
    }
    const putpitch::Evaluation e = putpitch::evaluate(onPillar);
    for (int k = 0; k < static_cast<int>(TargePrillars.size()); ++k) {
        PutPitchPlayerCtrl* figure = figureAt(board_.pieceOn(k));
        PutPitchSuitScance* anchor = anchorAt(k);
        const bool right = e.right[static_cast<std::size_t>(k)];
        if (!right) isSuccess = false;
        if (figure) {
            if (right) figure->showFace(FigureFace::Right);
            else if (look().wrongFace && figure->hasWrongFace()) figure->showFace(FigureFace::Wrong);
            figure->showShadow(right ? kRightLook : kWrongLook);
        }
        if (anchor) anchor->showLook(right ? kRightLook : kWrongLook);
    }
    return e;
}

void PutPitchGame::Getarrow() {
    // Hiding the arrow at once makes a second tap fall through this test, so a row is judged once.
    if (ended_ || !arrow || !arrow->activeSelf()) return;
    show(arrow, false);
    if (afterDemonstration_) {
        // The demonstrated row is the game's, not the child's: the round is played again (or the next one).
        afterDemonstration_ = false;
        return Agains();
    }
    ClosefaceClick();
    isSuccess = true;
    const putpitch::Evaluation e = ShowResult();
    isover = false;
    Log::i(kTag, "当前局游戏的正确率   " + std::to_string(e.passRate), false);
    judgedAnswer(isSuccess, "row " + std::to_string(progress.AllGameNum));
    if (!isSuccess) ++wrongRows_;
    // insert reports true only for the first judging of a round, and it runs whatever the outcome.
    // A round failed first and put right later is therefore not counted. currentCustom must be
    // read before advance changes progress.
    if (judgedRounds_.insert(progress.currentCustom).second && isSuccess) ++firstTryRounds_;
    putpitch::advance(progress, form, e.passRate, threshold(), challenge());
    if (isSuccess) {
        if (!challenge() && restSource && successClip) restSource->playOneShot(successClip.get());
        if (look().hasEffect) show(effect, true);
        // Four pillars give 2 * 4 = 8 points.
        const int points = kPointsPerPillar * static_cast<int>(TargePrillars.size());
        AllScore += points;
        showScore();
        if (!progress.isGameOver) {
            // Agains clears this flag, so a round started by hand during the wait keeps
            // successWait from starting another.
            nextPending_ = true;
            startRoutine(successWait(), "successWait");
            return;
        }
        Log::i(kTag,
               "总共玩了__________" + std::to_string(progress.AllGameNum) + "通过了多少次游戏__________" +
                   std::to_string(progress.passGameNum),
               false);
        return postGameResult(putpitch::reportRow(progress, form, true), true);
    }
    if (challenge()) {
        // In a challenge a wrong row ends the game at once.
        putpitch::ReportRow row{1, 1, progress.Customs, false};
        return postGameResult(row, false);
    }
    if (restSource && failClip) restSource->playOneShot(failClip.get());
    // The handle is kept so that clearRound can stop the demonstration when a round is loaded over
    // it.
    demonstration_ = startRoutine(EndPlayMusics(), "EndPlayMusics");
}

Routine PutPitchGame::successWait() {
    co_await wait::seconds(kNextRoundWait);
    // A pause holds the next round until the resume.
    co_await wait::until([this] { return !isPushs; });
    if (!nextPending_) co_return;
    nextPending_ = false;
    Agains();
}

// Shows the right order after a failed row, in two passes: figures not yet right glide to the
// pillar of their weight, then all sing from weight 0 up. Say weights 0, 2, 1 stand there and 0
// has its right face: step 0 moves nothing, step 1 puts weight 1 on pillar 1, and step 2 puts
// weight 2 on pillar 2. A pause holds it between steps.
Routine PutPitchGame::EndPlayMusics() {
    isStopEndPlay = isEndPlayOver = false;
    isPalyAni = true;
    ClosefaceClick();
    co_await wait::seconds(kDemonstrationStart);
    const int count = static_cast<int>(Targeface.size());
    for (int i = 0; i < count; ++i) {
        int piece = -1;
        for (int k = 0; k < count; ++k)
            if (PutPitchPlayerCtrl* f = figureAt(k); f && f->weight == i && f->face() != FigureFace::Right) piece = k;
        if (piece >= 0) {
            const auto moves = board_.place(piece, i);
            // No finger carries a figure now, so -1 lets the placed piece glide as well.
            glide(moves, -1, kDemonstrationGlide);
            co_await wait::seconds(kDemonstrationStep);
        }
        co_await wait::until([this] { return !isStopEndPlay; });
        ClosefaceClick();
    }
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < count; ++k) {
            PutPitchPlayerCtrl* f = figureAt(k);
            if (!f || f->weight != i) continue;
            f->SingSong();
            ClosefaceClick();
            co_await wait::seconds(f->clipLength());
        }
        co_await wait::until([this] { return !isStopEndPlay; });
    }
    // From here on a pause leaves isStopEndPlay alone.
    isEndPlayOver = isStopEndPlay = true;
    isPalyAni = false;
    ShowResult();
    ClosefaceClick();
    if (look().arrowAfterDemonstration) {
        afterDemonstration_ = true;
        show(arrow, true);
    } else {
        show(Again, true);
    }
    // NumOfGame picks the prompt: 1 gives the two-chance clip, 2 the one-chance clip, any other
    // count none.
    AudioClip* prompt = progress.NumOfGame == 1 ? activeTwoChance_.get()
                        : progress.NumOfGame == 2 ? activeOneChance_.get()
                                                  : nullptr;
    if (prompt && restSource) {
        restSource->playOneShot(prompt);
        // The prompt is heard out before a report can close the run.
        if (!look().arrowAfterDemonstration) co_await wait::seconds(prompt->length());
    }
    if (progress.isGameOver) postGameResult(putpitch::reportRow(progress, form, false), false);
}

void PutPitchGame::showScore() {
    // The counter shows the points of the run so far, which is the score posted at its end.
    if (scoreText) scoreText->setText(std::to_string(AllScore));
}

// ---- The next round.

void PutPitchGame::Agains() {
    // The sound stops even when a pause or the end of the run then keeps the round from loading.
    if (restSource && restSource->isPlaying()) restSource->stop();
    if (isPushs || ended_) return;
    nextPending_ = false;
    afterDemonstration_ = false;
    showScore();
    progress.Customs = static_cast<int>(rounds_.size());
    // Loads whatever round currentCustom names, so the same call repeats a round or goes on to the
    // next, depending on where progress stands.
    loadRound();
}

// ---- Pause and resume.

void PutPitchGame::BranchPlay() {
    if (look().captureCallbacks && startCaptureCallBack.live()) startCaptureCallBack();
    PushGame(false);
}

void PutPitchGame::BranchPause() {
    if (look().captureCallbacks && pasueCaptureCallBack.live()) pasueCaptureCallBack();
    PushGame(true);
}

void PutPitchGame::BranchBack() {
    // Leaving: songs and prompts stop; the next hand-over starts a new run.
    PushGame(true);
    if (restSource) restSource->stop();
    for (int k = 0; k < static_cast<int>(Targeface.size()); ++k)
        if (PutPitchPlayerCtrl* f = figureAt(k)) f->StopSong();
}

// Holds and releases the routines through their two flags. Take a pause during the demonstration:
// isEndPlayOver is false, so isStopEndPlay goes up and EndPlayMusics waits after its current step.
// On the resume isPalyAni is still true, so touch stays shut and only the flags are lowered.
void PutPitchGame::PushGame(bool isPush) {
    if (isPush) {
        isPushs = true;
        isStopStartPlay = true;
        if (isStartPlayOver) ClosefaceClick();
        if (!isEndPlayOver) isStopEndPlay = true;
        // A figure on the finger goes home.
        for (const Ref<Node>& root : Targeface)
            if (auto* drag = root ? root->get<DropDrag>() : nullptr; drag && drag->carried()) drag->sendHome();
        return;
    }
    isPushs = false;
    if (isStartPlayOver && !isPalyAni) OpenfaceClick();
    else isStopStartPlay = false;
    if (!isEndPlayOver) isStopEndPlay = false;
}

void PutPitchGame::VideoRePlay() {
    // Counted before the tests, so taps without a video count too.
    ++videoClickCount;
    if (!look().hasEffect) return Log::E(kTag, "VideoRePlay", false);
    if (guideVideo.empty()) return;
    Log::i(kTag, "PlayProfileVideo_____" + guideVideo, false);
    playGuideVideo(*this, guideVideo, "GuideVideoBack");
}

void PutPitchGame::SetField(int integral, int showIntegralTime) {
    curIntegral = integral;
    curShowIntegralTime = showIntegralTime;
}

// ---- The report.

void PutPitchGame::postGameResult(const putpitch::ReportRow& row, bool withJson) {
    // ended_ alone is not enough to turn a second report away, because skipRound sets it before
    // its own first report.
    if (ended_ && reportedThisRun()) return;
    ended_ = true;
    ClosefaceClick();
    const std::string json = withJson ? putpitch::resultJson(progress.passResultList, timer) : std::string();
    GameResult result(look().channel);
    // What the card says: the rounds the child put right, of all the rounds.
    const int all = progress.Customs;
    // Capped, because skipRound may have lowered Customs since rounds were passed.
    const int passed = row.status == 1 ? 0 : std::min(putpitch::roundsPassed(progress, form), all);
    result.verdict = putpitch::endVerdict(row, passed, all, wrongRows_, firstTryRounds_, putpitch::orderings(rounds_));
    GameResultInfo& info = result.info;
    // postedStatus reads the verdict, so the verdict has to be filled in first.
    info.status = putpitch::postedStatus(row, *result.verdict);
    info.level = 0;
    info.mode = 0;
    info.jsonData = json;
    // Only the Numbers channel gets the score and the row's counts here; otherwise the values
    // SetField kept are sent.
    if (look().channel == ResultChannel::Numbers) {
        info.score = AllScore;
        info.passCut = row.passCut;
        info.allCut = row.allCut;
        info.showIntegralTime = -1;
        info.integral = 0;
    } else {
        info.passCut = 0;
        info.showIntegralTime = curShowIntegralTime;
        info.integral = curIntegral;
        info.isShowDefaultPanel = true;
        info.isCanNext = challengeRunning;
    }
    Log::i(kTag,
           "status=" + std::to_string(info.status) + "...score=" + std::to_string(AllScore) + "...level=0...passCut=" +
               std::to_string(row.passCut) + "...allCut=" + std::to_string(row.allCut) + "...jsonData=" + json +
               "...mode=0.",
           false);
    // info refers into result, so the log line has to come before the move.
    report(std::move(result));
}

} // namespace pellomar
