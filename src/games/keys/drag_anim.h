// Animals onto the piano's registers (type 75): a short sound plays, and the child drags the animal of its register
// onto that part of the piano: the hippo for the bass, the sheep for the alto, the bird for the high keys. A right
// drop earns 10 points and the animal dances there while the sound plays once more, then the next sound comes; a
// wrong drop sends the animal home with an uh-oh. After the last sound the game reports once.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "games/keys/keys_rules.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class Button;
class Image;
class PlayBtnVoice;
class Sprite;
class SpriteAnimation;
class Text;

class DragAnim : public LittleGameBase {
public:
    static void describe(Type<DragAnim>& type);

    // ---- Set by the template.
    Ref<SpriteAnimation> _spriteAnimationSheep, _spriteAnimationHippo, _spriteAnimationBird;
    std::vector<std::shared_ptr<Sprite>> animaSheep, animaHippo, animaBird;

    void InitData(const JsonNode& node) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    int CurScore() const { return resultCall.score; }
    void setCurScore(int score);
    void setCurCountDown(int seconds);
    void ShowMessage(const std::string& message, float duration);
    void PushBuffer(Node& trans);
    Node* GetInBufferByName(const std::string& objName) const;
    void ClearBuffer(const std::string& flag = {});
    /// Whether a register whose name holds `pitchType` lies under `point` (a screen point) moved a little below the
    /// finger; `obj` is that register, or else the last thing of the game's hit there that is no animal (null when
    /// nothing is).
    bool JudgePos(const std::string& pitchType, glm::vec2 point, Node*& obj) const;

    // ---- Read by tests.
    const RegisterResult& result() const { return resultCall; }
    int currentGroup() const { return _curLessonGroup; }
    bool dancing() const { return _isDanceing; }

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void InitViewData();
    void SetAnimLessGroup(int lessonGroup);
    void Reset();
    void PlayLocalAudio(const std::string& path, bool autoPlay, Callback<void()> playEnd);
    void startClip(const std::shared_ptr<AudioClip>& clip, bool autoPlay, Callback<void()> playEnd);
    void onReplay();
    void nextGroup();
    void GameOver();
    int animalOf(const DropDrag& piece) const;
    Node* areaOf(int animal) const;
    SpriteAnimation* danceOf(int animal) const;
    bool canDrag(DropDrag& piece);
    void onLifted(DropDrag& piece);
    void onMoved(DropDrag& piece, glm::vec2 point, Node* over);
    DropVerdict onDrop(DropDrag& piece, Node* over, glm::vec2 point);
    void paintArea(int animal, bool over);

    RegisterResult resultCall;
    /// Sounds whose animal was found at the first drop; the sound now had a wrong drop on the piano.
    int firstTry_ = 0;
    bool missedThisGroup_ = false;
    std::vector<RegisterSound> sounds;
    std::array<Ref<Node>, 3> animals, areas;
    Ref<Image> _bgImage;
    Ref<Node> _transScore, _transMessage;
    Ref<Text> _textCountDown;
    Ref<Button> _rePlayButton;
    Ref<PlayBtnVoice> _rePlayBtnAni;
    Ref<AudioSource> _audioSource;
    std::map<std::string, std::shared_ptr<AudioClip>> _audioClipCache;
    std::vector<Ref<Node>> _listBuffer;
    std::string _curAudioUrl;
    int _curAudioLevel = 0;
    int _curLessonGroup = 0;
    int _curCountDown = 0;
    bool _isDanceing = false;
    bool isPlaying = false;
    bool ended = false;
    float playedSeconds = 0;
    /// Bumped by every sound started, so that the end of an earlier one is dropped.
    int soundSerial = 0;
    Routine soundEnd;
};

} // namespace pellomar
