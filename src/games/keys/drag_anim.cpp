#include "games/keys/drag_anim.h"

#include "game_kit/base/judged_answer.h"
#include "core/audio/audio_manager.h"
#include "game_kit/helpers/clock_text.h"
#include "game_kit/helpers/play_feedback.h"
#include "game_kit/media/material_media.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/json.h"
#include "platform/input/event_system.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/anim/frame_animations.h"
#include "utils/engine/platform_util.h"

#include <cmath>

namespace pellomar {

namespace {

constexpr int kPointsPerDrop = 10;
// How far below the finger a carried animal is judged, in screen pixels.
constexpr float kJudgeBelowFinger = 50;
constexpr int kDanceFrameRate = 50;
constexpr float kGameOverDelay = 1;
/// How long a sound that could not be had holds its step, so that the game still goes on.
constexpr float kMissingSoundSeconds = 1;
constexpr float kHomeGlide = 0.3f;
const Color kAreaIdle{1, 1, 1, 0.35f};
const Color kAreaOver{1, 0.92f, 0.016f, 0.6f};
constexpr const char* kUhOh = "mp3/Game/PianoGame/uhOh.mp3";

} // namespace

void DragAnim::describe(Type<DragAnim>& type) {
    type.field("_spriteAnimationSheep", &DragAnim::_spriteAnimationSheep)
        .field("_spriteAnimationHippo", &DragAnim::_spriteAnimationHippo)
        .field("_spriteAnimationBird", &DragAnim::_spriteAnimationBird)
        .field("animaSheep", &DragAnim::animaSheep)
        .field("animaHippo", &DragAnim::animaHippo)
        .field("animaBird", &DragAnim::animaBird)
        .method("ShowMessage", &DragAnim::ShowMessage)
        .method("ClearBuffer", &DragAnim::ClearBuffer);
}

void DragAnim::onCreated() {
    LittleGameBase::onCreated();
    if (Node* bg = node().find("Background")) _bgImage.reset(bg->get<Image>());
    const std::array<std::vector<std::shared_ptr<Sprite>>*, 3> frames{&animaSheep, &animaHippo, &animaBird};
    for (std::size_t i = 0; i < kRegisterAnimals.size(); ++i) {
        const RegisterAnimal& a = kRegisterAnimals[i];
        animals[i].reset(node().find(std::string("Background/GameArea/Anims/") + a.node));
        areas[i].reset(node().find(std::string("Background/GameArea/Piano/") + a.area));
        if (SpriteAnimation* dance = danceOf(static_cast<int>(i))) {
            dance->isLoop = true;
            dance->frameRate = kDanceFrameRate;
            dance->Init(*frames[i]);
        }
        if (!animals[i]) continue;
        auto* drag = animals[i]->get<DropDrag>();
        if (!drag) drag = &animals[i]->add<DropDrag>();
        drag->carryLayer.reset(node().find("Background/GameArea/Carry"));
        drag->glideSeconds = kHomeGlide;
        drag->rules = {.canDrag = bind(this, &DragAnim::canDrag),
                       .lifted = bind(this, &DragAnim::onLifted),
                       .moved = bind(this, &DragAnim::onMoved),
                       .judge = bind(this, &DragAnim::onDrop)};
        drag->takeHome();
    }
    if (Node* widget = node().find("Background/PanelWidget")) {
        _transScore.reset(widget->find("PanelScore"));
        _transMessage.reset(widget->find("PanelMessage"));
        if (Node* t = widget->find("PanelCountDown/TextCountDown")) _textCountDown.reset(t->get<Text>());
        if (Node* b = widget->find("ButtonReplay")) {
            _rePlayButton.reset(b->get<Button>());
            _rePlayBtnAni.reset(b->get<PlayBtnVoice>());
        }
    }
    if (_rePlayButton) _rePlayButton->onClick.add(bind(this, &DragAnim::onReplay));
    _audioSource.reset(node().get<AudioSource>());
    if (!_audioSource) _audioSource.reset(&node().add<AudioSource>());
}

// ---- Data.

void DragAnim::InitData(const JsonNode& data) {
    log("InitData " + std::to_string(data.dump().size()) + " characters");
    ended = false;
    const JsonNode& first = data["game_data"][0];
    sounds = readRegisterSounds(first);
    InitViewData();
    const std::string bg = first["bgImg"].asString();
    if (!bg.empty() && _bgImage) {
        Ref<Image> target = _bgImage;
        MaterialMedia::picture(MaterialMedia::source(bg), bind(this, [target](std::shared_ptr<Sprite> p) {
                                   if (target && p) target->setSprite(std::move(p));
                               }));
    }
    if (sounds.empty()) {
        // Nothing to hear: the game stays idle, and the back button leaves.
        logError("no sound groups in the data");
        ended = true;
    }
    BranchPause();
}

void DragAnim::InitViewData() {
    stopRoutines();
    _isDanceing = false;
    // A new run counts its own drops only.
    resultCall = {};
    firstTry_ = 0;
    missedThisGroup_ = false;
    setCurScore(0);
    _curLessonGroup = 0;
    playedSeconds = 0;
    ++soundSerial;
    if (_audioSource) {
        _audioSource->stop();
        _audioSource->setClip(nullptr);
    }
    Reset();
    if (!sounds.empty()) SetAnimLessGroup(0);
    ClearBuffer();
}

void DragAnim::Reset() {
    for (std::size_t i = 0; i < animals.size(); ++i) {
        if (!animals[i]) continue;
        if (auto* drag = animals[i]->get<DropDrag>()) drag->sendHome();
        if (SpriteAnimation* dance = danceOf(static_cast<int>(i))) {
            dance->Stop();
            dance->node().setActive(false);
        }
        if (auto* image = animals[i]->get<Image>()) image->setEnabled(true);
        paintArea(static_cast<int>(i), false);
    }
    _audioClipCache.clear();
}

void DragAnim::SetAnimLessGroup(int lessonGroup) {
    Reset();
    if (lessonGroup < 0 || lessonGroup >= static_cast<int>(sounds.size())) return;
    _curAudioUrl = MaterialMedia::source(sounds[static_cast<std::size_t>(lessonGroup)].audio);
    _curAudioLevel = sounds[static_cast<std::size_t>(lessonGroup)].level;
}

// ---- Sounds.

void DragAnim::PlayLocalAudio(const std::string& path, bool autoPlay, Callback<void()> playEnd) {
    const int serial = ++soundSerial;
    if (auto it = _audioClipCache.find(path); it != _audioClipCache.end() && it->second) {
        startClip(it->second, autoPlay, std::move(playEnd));
        if (autoPlay && _rePlayBtnAni) _rePlayBtnAni->Play();
        return;
    }
    MaterialMedia::sound(path, bind(this, [this, path, autoPlay, playEnd, serial](std::shared_ptr<AudioClip> clip) {
                             if (serial != soundSerial) return;
                             if (!clip) {
                                 logError("playLocalAudio________playLocalAudio failed " + path);
                                 // A sound that cannot be had still ends its step.
                                 startClip(nullptr, autoPlay, playEnd);
                                 return;
                             }
                             _audioClipCache[path] = clip;
                             log("playLocalAudio Play");
                             startClip(clip, autoPlay, playEnd);
                         }));
}

void DragAnim::startClip(const std::shared_ptr<AudioClip>& clip, bool autoPlay, Callback<void()> playEnd) {
    if (soundEnd.valid()) stopRoutine(soundEnd);
    if (_audioSource) {
        _audioSource->setClip(clip.get());
        if (clip && autoPlay) _audioSource->play();
        else _audioSource->stop();
    }
    if (!playEnd) return;
    const float seconds = clip ? clip->length() : kMissingSoundSeconds;
    soundEnd = startRoutine([](DragAnim* self, float s, Callback<void()> end) -> Routine {
        co_await wait::until([self] { return self->isPlaying; });
        float left = s;
        while (left > 0) {
            co_await wait::frame();
            if (self->isPlaying) left -= Time::delta();
        }
        end();
    }(this, seconds, std::move(playEnd)));
}

void DragAnim::onReplay() {
    if (!isPlaying || _isDanceing || ended) return;
    PlayLocalAudio(_curAudioUrl, true, bind(this, [this] {
                       if (_rePlayBtnAni) _rePlayBtnAni->Stop();
                   }));
}

// ---- The animals.

int DragAnim::animalOf(const DropDrag& piece) const {
    for (std::size_t i = 0; i < animals.size(); ++i)
        if (animals[i].get() == &piece.node()) return static_cast<int>(i);
    return -1;
}

Node* DragAnim::areaOf(int animal) const {
    return animal >= 0 && animal < static_cast<int>(areas.size()) ? areas[static_cast<std::size_t>(animal)].get() : nullptr;
}

SpriteAnimation* DragAnim::danceOf(int animal) const {
    switch (animal) {
    case 0: return _spriteAnimationSheep.get();
    case 1: return _spriteAnimationHippo.get();
    case 2: return _spriteAnimationBird.get();
    default: return nullptr;
    }
}

void DragAnim::paintArea(int animal, bool over) {
    if (Node* area = areaOf(animal))
        if (auto* g = area->get<Graphic>()) g->setColor(over ? kAreaOver : kAreaIdle);
}

bool DragAnim::canDrag(DropDrag& piece) {
    const int a = animalOf(piece);
    // A dancing animal stays where it dances.
    return isPlaying && !ended && a >= 0 && !(_isDanceing && kRegisterAnimals[static_cast<std::size_t>(a)].level == _curAudioLevel);
}

void DragAnim::onLifted(DropDrag& piece) { piece.node().setSiblingIndex(piece.node().parent()->childCount() - 1); }

bool DragAnim::JudgePos(const std::string& pitchType, glm::vec2 point, Node*& obj) const {
    obj = nullptr;
    if (pitchType.empty()) return false;
    // The test point lies below the finger, under the animal's feet, which the child sees on the keys.
    for (Node* hit : EventSystem::raycastAll(point - glm::vec2(0, kJudgeBelowFinger))) {
        const std::string& name = hit->name();
        if (name.find(pitchType) != std::string::npos) {
            obj = hit;
            return true;
        }
        if (name != "sheep" && name != "hippo" && name != "bird") obj = hit;
    }
    return false;
}

void DragAnim::onMoved(DropDrag& piece, glm::vec2 point, Node*) {
    const int a = animalOf(piece);
    Node* obj = nullptr;
    if (a >= 0) paintArea(a, JudgePos(kRegisterAnimals[static_cast<std::size_t>(a)].keyword, point, obj));
}

DropVerdict DragAnim::onDrop(DropDrag& piece, Node*, glm::vec2 point) {
    const int a = animalOf(piece);
    Node* area = areaOf(a);
    paintArea(a, false);
    if (a < 0 || !area) return DropVerdict::home();
    const RegisterAnimal& animal = kRegisterAnimals[static_cast<std::size_t>(a)];
    resultCall.dragNum += 1;
    Node* obj = nullptr;
    const bool onOwnArea = JudgePos(animal.keyword, point, obj);
    if (!onOwnArea || _isDanceing || _curAudioLevel != animal.level) {
        resultCall.wrongNum += 1;
        // Let go over nothing of the game's (off the piano), it goes home without a sound and is no answer.
        if (obj) {
            missedThisGroup_ = true;
            judgedAnswer(false, std::string("animal ") + animal.keyword);
            AudioManager::Instance()->PlayOneShot(packagedFile(kUhOh));
        }
        return DropVerdict::home();
    }
    judgedAnswer(true, std::string("animal ") + animal.keyword);
    setCurScore(resultCall.score + kPointsPerDrop);
    if (!missedThisGroup_) ++firstTry_;
    missedThisGroup_ = false;
    if (auto* image = piece.node().get<Image>()) image->setEnabled(false);
    if (_rePlayButton) _rePlayButton->setInteractable(false);
    if (SpriteAnimation* dance = danceOf(a)) {
        dance->node().setActive(true);
        dance->Play();
    }
    _isDanceing = true;
    PlayLocalAudio(_curAudioUrl, true, bind(this, &DragAnim::nextGroup));
    const float lift = PlatformUtil::isIpad() ? animal.liftPad : animal.lift;
    return DropVerdict::place(*area, {0, lift}, {0, 0}, 0.2f);
}

void DragAnim::nextGroup() {
    if (_rePlayBtnAni) _rePlayBtnAni->Stop();
    _isDanceing = false;
    if (_rePlayButton) _rePlayButton->setInteractable(true);
    _curLessonGroup += 1;
    if (_curLessonGroup >= static_cast<int>(sounds.size())) {
        ended = true;
        Reset();
        startRoutine([](DragAnim* self) -> Routine {
            co_await wait::seconds(kGameOverDelay);
            self->GameOver();
        }(this));
        return;
    }
    SetAnimLessGroup(_curLessonGroup);
    PlayLocalAudio(_curAudioUrl, true, bind(this, [this] {
                       if (_rePlayBtnAni) _rePlayBtnAni->Stop();
                   }));
}

void DragAnim::setCurScore(int score) {
    resultCall.score = score;
    if (!_transScore) return;
    if (Text* text = _transScore->getInChildren<Text>(true)) {
        text->setText(std::to_string(score));
        tween::kill(text->node(), true);
        text->node().transform().setLocalScale({1, 1, 1});
        if (score > 0) tween::scale(text->node(), 2.0f, 0.2f).loops(2, LoopType::Yoyo);
    }
}

void DragAnim::setCurCountDown(int seconds) {
    _curCountDown = seconds;
    if (_textCountDown) _textCountDown->setText(clockText(seconds));
}

// ---- The end.

void DragAnim::GameOver() {
    resultCall.totalTime = static_cast<int>(std::lround(playedSeconds));
    const std::string json = registerResultJson(resultCall);
    const int groups = static_cast<int>(sounds.size());
    const std::string words = resultCall.wrongNum == 0 ? "每只小动物都找对了家"
                                                       : std::to_string(groups) + "个声音都找到了家，放错了" +
                                                             std::to_string(resultCall.wrongNum) + "次";
    // The card counts the points of the sounds whose animal was found at the first drop.
    const TriedEnd end = triedEnd({groups, firstTry_, resultCall.wrongNum}, firstTry_ * kPointsPerDrop, words,
                                  droppedThroughWords(resultCall.wrongNum));
    OnResultCallback(end.status, resultCall.score, 0, 0, 0, 0, json, json, -1, 0, end.verdict);
    BranchBack();
}

void DragAnim::onFrame() { playedSeconds += Time::delta(); }

// ---- The host's slots.

void DragAnim::BranchPlay() {
    if (ended) return;
    isPlaying = true;
    if (_audioSource && _audioSource->isPlaying()) return;
    for (std::size_t i = 0; i < animals.size(); ++i)
        if (_isDanceing && kRegisterAnimals[i].level == _curAudioLevel)
            if (SpriteAnimation* dance = danceOf(static_cast<int>(i))) dance->Resume();
    if (_curLessonGroup == 0 && !_isDanceing && !soundEnd.valid())
        PlayLocalAudio(_curAudioUrl, true, bind(this, [this] {
                           if (_rePlayBtnAni) _rePlayBtnAni->Stop();
                       }));
    else if (_audioSource) _audioSource->unPause();
}

void DragAnim::BranchPause() {
    isPlaying = false;
    if (_audioSource) _audioSource->pause();
    for (int i = 0; i < 3; ++i)
        if (SpriteAnimation* dance = danceOf(i)) dance->Pause();
    // An animal in the finger goes home.
    for (const Ref<Node>& a : animals)
        if (a)
            if (auto* drag = a->get<DropDrag>(); drag && drag->carried()) drag->sendHome();
}

void DragAnim::BranchBack() {
    isPlaying = false;
    ++soundSerial;
    if (soundEnd.valid()) stopRoutine(soundEnd);
    Reset();
    if (_audioSource) {
        _audioSource->stop();
        _audioSource->setClip(nullptr);
    }
    ClearBuffer();
    log("释放完毕");
}

// ---- Kept for messages and transient nodes.

void DragAnim::ShowMessage(const std::string& message, float duration) {
    if (!_transMessage) return;
    _transMessage->setActive(true);
    if (Text* text = _transMessage->getInChildren<Text>(true)) {
        text->setText(message);
        text->setColor(text->color().withAlpha(1));
        Ref<Node> panel = _transMessage;
        tween::fade(*text, 0, duration).onComplete(bind(this, [panel] {
            if (panel) panel->setActive(false);
        }));
    }
}

void DragAnim::PushBuffer(Node& trans) {
    for (const Ref<Node>& n : _listBuffer)
        if (n.get() == &trans) return;
    _listBuffer.emplace_back(&trans);
}

Node* DragAnim::GetInBufferByName(const std::string& objName) const {
    for (const Ref<Node>& n : _listBuffer)
        if (n && n->name() == objName) return n.get();
    return nullptr;
}

void DragAnim::ClearBuffer(const std::string& flag) {
    std::vector<Ref<Node>> kept;
    for (Ref<Node>& n : _listBuffer) {
        if (!n) continue;
        if (flag.empty() || n->name().find(flag) != std::string::npos) pellomar::destroy(*n);
        else kept.push_back(n);
    }
    _listBuffer = std::move(kept);
}

} // namespace pellomar
