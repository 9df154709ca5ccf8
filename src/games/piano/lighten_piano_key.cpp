/*
 * Judges piano presses against six markers and runs a hint check that also decides when the game
 * ends. onKeys turns each pitch into a group and marker, answered strikes the marker off _keys,
 * and the next LoloWarn check is then scheduled. LoloWarn goes by how many markers _keys still
 * holds: it plays an opening hint, sends the mascot to a target or calls finish. _keysArr keeps
 * the full list in index order, while _keys is a copy that InitData renews and right answers
 * shorten.
 */
#include "games/piano/lighten_piano_key.h"

#include "core/audio/audio_manager.h"
#include "game_kit/piano/keyboard_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

namespace {
// A key pressed anywhere lies in the part of the octave a phase asks for (C to E, then F to B) about one time in two.
const QuizLook kLook{"Background/PanelWidget", 1.0f, 2.0f, 0, 0.5f};
// invoke and cancelInvoke get just this text, so it has to equal the name under which describe
// registers LoloWarn.
constexpr const char* kWarn = "LoloWarn";

float screenWidth(const Node& root) {
    const RectTransform* rect = RectTransform::of(root);
    return rect && rect->size().x > 0 ? rect->size().x : 1334;
}
} // namespace

// Two markers stand for each octave, hence the factor 2, and the -7 brings C4 to marker 0. C4 (60)
// has group 1 and (60 - 24) / 12 = 3, so 1 + 6 - 7 = 0; B6 (95) has group 2 and 5, so 2 + 10 - 7 =
// 5.
LightenTarget lightenTargetOf(int pitch) {
    LightenTarget target;
    target.group = KeyboardManager::CheckClickGroup(pitch - 21);
    target.marker = target.group + 2 * ((pitch - 24) / 12) - 7;
    return target;
}

LightenPianoKey::LightenPianoKey() : PianoQuizGame(kLook) {}

void LightenPianoKey::describe(Type<LightenPianoKey>& type) {
    type.field("waitTimeWarn", &LightenPianoKey::waitTimeWarn)
        .field("_clipTwoKeysWarnAll", &LightenPianoKey::_clipTwoKeysWarnAll)
        .field("_clipTwoKeysWarn", &LightenPianoKey::_clipTwoKeysWarn)
        .field("_clipThreeKeysWarnAll", &LightenPianoKey::_clipThreeKeysWarnAll)
        .field("_clipThreeKeysWarn", &LightenPianoKey::_clipThreeKeysWarn)
        .field("_clipDoKeysWarnAll", &LightenPianoKey::_clipDoKeysWarnAll)
        .field("_clipDoKeysWarn", &LightenPianoKey::_clipDoKeysWarn)
        .method("LoloWarn", &LightenPianoKey::LoloWarn);
}

void LightenPianoKey::onCreated() {
    LittleGameBase::onCreated();
    findSkeleton();
    Node& own = node();
    // The child order under Piano is the marker index that lightenTargetOf computes, so reordering
    // those nodes would change which key answers which marker.
    _keysArr.clear();
    if (Node* piano = own.find("Background/GameArea/Piano"))
        for (const auto& marker : piano->children()) _keysArr.emplace_back(marker.get());
    if (Node* lolo = own.find("Background/GameArea/Lolo")) {
        _lolo = RectTransform::of(*lolo);
        if (_lolo) loloRest = _lolo->anchoredPosition();
    }
    _imageLight = own.find<Image>("Background/GameArea/Light");
    _keyboardManager = own.find<KeyboardManager>("Background/GameArea/Mask/Keyboard");
    if (_keysArr.size() != 6 || !_lolo || !_imageLight || !_keyboardManager) logError("模板缺少琴键标记、洛洛、灯光或键盘");
}

void LightenPianoKey::InitData(const JsonNode& data) {
    log(data.dump());
    const JsonNode& level = data["game_data"][0];
    _keys = _keysArr;
    _curClickKeyCount = 0;
    _curJudgeKey = 0;
    isWarnAll = false;
    finishing = false;
    curVersion = level["material_data"][0]["version"].asInt();
    _keyTweener.kill();
    resetLight();
    setPointing(false);
    if (_lolo) {
        tween::kill(_lolo->node());
        _lolo->setAnchoredPosition(loloRest);
    }
    if (KeyboardManager* keyboard = _keyboardManager.get()) {
        keyboard->InitKeyboard(kStartWhite, kShownWhites);
        keyboard->SetKeyboardGray();
        keyboard->onKeyDownToPitch = bind(this, &LightenPianoKey::onKeys);
    }
    beginQuiz(level);
}

void LightenPianoKey::resetLight() {
    if (Image* light = _imageLight.get())
        if (RectTransform* rect = RectTransform::of(light->node())) {
            tween::kill(*rect);
            rect->setSizeDelta({-screenWidth(node()), 0});
        }
}

// Compares nodes, not positions, because _keys closes up as markers are answered. The range test
// turns away pitches outside the shown octaves.
bool LightenPianoKey::open(int marker) const {
    if (marker < 0 || marker >= static_cast<int>(_keysArr.size())) return false;
    const Node* wanted = _keysArr[marker].get();
    for (const Ref<Node>& key : _keys)
        if (key.get() == wanted) return true;
    return false;
}

// The caller must have checked open(marker) first, as _keysArr is indexed here without a range
// test. The pending hint check is dropped too, and the caller schedules the next one.
void LightenPianoKey::answered(int marker) {
    if (countAnswer(true)) setScore(score() + kPointsPerAnswer);
    setPointing(false);
    if (_lolo) {
        tween::kill(_lolo->node());
        tween::anchorPos(*_lolo, loloRest, kFlySeconds);
    }
    cancelInvoke(kWarn);
    const Node* done = _keysArr[marker].get();
    std::erase_if(_keys, [done](const Ref<Node>& key) { return key.get() == done; });
}

void LightenPianoKey::scheduleWarn(float seconds) { invoke(kWarn, seconds); }

void LightenPianoKey::onKeys(std::vector<int> pitches) {
    KeyboardManager* keyboard = _keyboardManager.get();
    for (int pitch : pitches) {
        AudioManager::Instance()->StopMp3();
        const LightenTarget target = lightenTargetOf(pitch);
        if (curVersion == 0 || curVersion == 1) {
            // The count of right keys picks the phase: at 0 to 2 a C to E key is wanted, at 3 to 5
            // an F to B key. E4 is right as the first press and wrong after three right ones.
            const bool twoGroup = target.group == 1 && _curClickKeyCount < kTargetsPerPhase;
            const bool threeGroup = target.group == 2 && _curClickKeyCount >= kTargetsPerPhase;
            if (twoGroup || threeGroup) {
                // A group already lit is passed over, counted neither right nor wrong.
                if (!open(target.marker)) continue;
                answered(target.marker);
                // Lowering the flag lets LoloWarn give the second phase's opening hint once three
                // markers are left.
                isWarnAll = twoGroup ? false : isWarnAll;
                playRight();
                _curJudgeKey = twoGroup ? 0 : 1;
                ++_curClickKeyCount;
                if (keyboard) keyboard->OnLightBlackKeyGroup(pitch, 0);
                const bool phaseDone = _curClickKeyCount == (twoGroup ? kTargetsPerPhase : 2 * kTargetsPerPhase);
                scheduleWarn(phaseDone ? 0 : waitTimeWarn);
            } else {
                countAnswer(false);
                playWrong();
                scheduleWarn(waitTimeWarn);
            }
        } else if (curVersion == 2) {
            // Only C keys count here: 60, 72 and 84 have markers 0, 2 and 4. LoloWarn therefore
            // ends this version when three markers are left.
            if ((pitch - 60) % 12 == 0 && open(target.marker)) {
                answered(target.marker);
                playRight();
                _curJudgeKey = 0;
                ++_curClickKeyCount;
                if (keyboard) keyboard->OnLightKeyForPitch(pitch);
                scheduleWarn(_curClickKeyCount == kTargetsPerPhase ? 0 : waitTimeWarn);
            } else {
                countAnswer(false);
                playWrong();
                cancelInvoke(kWarn);
                scheduleWarn(waitTimeWarn);
            }
        }
    }
    if (_curClickKeyCount >= 2 * kTargetsPerPhase && keyboard) keyboard->onKeyDownToPitch = {};
}

// isWarnAll tells that the opening hint has been given. point lowers it again in the first phase,
// so if no marker is lit by the following check, the opening hint is repeated. point schedules
// nothing itself: that check comes from a key press or from BranchPlay.
void LightenPianoKey::LoloWarn() {
    if (finishing) return;
    const std::size_t n = _keys.size();
    switch (curVersion) {
    case 0:
        if (n >= 6 && !isWarnAll) return giveOpeningHint(_clipTwoKeysWarnAll, 0);
        if (n == 3 && !isWarnAll) return giveOpeningHint(_clipThreeKeysWarnAll, 1);
        if (n < 1) finish();
        break;
    case 1:
        if (n >= 6 && !isWarnAll) return giveOpeningHint(_clipTwoKeysWarnAll, 0);
        finish();
        break;
    case 2:
        if (n >= 6 && !isWarnAll) return giveOpeningHint(_clipDoKeysWarnAll, 0);
        if (n <= 3) finish();
        break;
    default:
        return;
    }
    if (!finishing) point();
}

// The phase and the next check are set when the clip ends, so the pointing hint comes waitTimeWarn
// seconds after the voice, not during it.
void LightenPianoKey::giveOpeningHint(const Ref<AudioClip>& clip, int phase) {
    isWarnAll = true;
    Callback<void()> then = bind(this, [this, phase] {
        _curJudgeKey = phase;
        scheduleWarn(waitTimeWarn);
    });
    if (AudioClip* c = clip.get())
        AudioManager::Instance()->Play(c, then);
    else
        then(); // a hint that cannot be heard still lets the game go on
}

void LightenPianoKey::setPointing(bool pointing) {
    Node* lolo = _lolo ? &_lolo->node() : nullptr;
    if (!lolo) return;
    if (Image* rest = lolo->get<Image>()) rest->setEnabled(!pointing);
    if (Node* pointer = lolo->find("Image")) pointer->setActive(pointing);
}

void LightenPianoKey::flyTo(Node* marker, float left, const Ref<AudioClip>& then) {
    const RectTransform* at = marker ? RectTransform::of(*marker) : nullptr;
    if (!_lolo || !at) return;
    tween::kill(_lolo->node());
    // The callback holds the clip until the flight ends, so the hint is heard on arrival. In
    // version 2 a marker at (200, 50) brings the mascot to (170, 160).
    Ref<AudioClip> clip = then;
    tween::anchorPos(*_lolo, at->anchoredPosition() + glm::vec2{-left, kHoverUp}, kFlySeconds)
        .onComplete(bind(this, [clip] {
            if (AudioClip* c = clip.get()) AudioManager::Instance()->Play(c);
        }));
}

void LightenPianoKey::point() {
    setPointing(true);
    // Markers are told apart by name, which must contain "two" or "three". _keys keeps the
    // template's order, so the first match is the earliest one still open.
    auto firstOpen = [this](const char* kind) -> Node* {
        for (const Ref<Node>& key : _keys)
            if (key && key->name().find(kind) != std::string::npos) return key.get();
        return nullptr;
    };
    if (curVersion == 0 || curVersion == 1) {
        const bool two = _curJudgeKey == 0;
        Node* target = firstOpen(two ? "two" : "three");
        if (!target) return;
        if (two) isWarnAll = false;
        flyTo(target, 0, two ? _clipTwoKeysWarn : _clipThreeKeysWarn);
    } else if (curVersion == 2 && _curJudgeKey == 0) {
        if (Node* target = firstOpen("two")) flyTo(target, kHoverLeft, _clipDoKeysWarn);
    }
}

void LightenPianoKey::finish() {
    if (finishing) return;
    finishing = true;
    log("游戏结束");
    cancelInvoke(kWarn);
    RectTransform* rect = _imageLight ? RectTransform::of(_imageLight->node()) : nullptr;
    Callback<void()> done = bind(this, [this] {
        // The result text is made before BranchBack, so whatever that call does to the run cannot
        // change the score and time reported.
        const std::string json = quizResultJson(score(), secondsPlayed());
        BranchBack();
        reportQuiz(json);
    });
    if (!rect) return done();
    _keyTweener = tween::size(*rect, {0, 0}, kLightSeconds).ease(Ease::Linear).onComplete(done);
}

void LightenPianoKey::BranchPlay() {
    PianoQuizGame::BranchPlay();
    // A sweep broken off by a pause starts again from its beginning. The check below is called
    // directly, so a hint comes without a wait.
    if (_keyTweener.valid() && _keyTweener.isActive()) _keyTweener.restart();
    isWarnAll = false;
    LoloWarn();
}

void LightenPianoKey::BranchPause() {
    if (_keyTweener.valid() && _keyTweener.isActive()) _keyTweener.pause();
    cancelInvoke(kWarn);
    PianoQuizGame::BranchPause();
}

void LightenPianoKey::stopQuiz() {
    _keyTweener.kill();
    cancelInvoke(kWarn);
    resetLight();
}

} // namespace pellomar
