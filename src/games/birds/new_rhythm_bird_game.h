// The new rhythm bird game: a one-line score scrolls under the cursor while its backing track plays; a picture hangs
// under every pulse of the score, and the child taps the field in time with the pulses. A tap on time makes the
// picture vanish with a star; a late, early or missing tap turns it red and makes it bounce. The score view and its
// practice engine draw and time the score; this game only hangs its pictures on the view's tempo marks.
#pragma once

#include "game_kit/base/little_game_base.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class CountDownPanel;
class Image;
class MusicalNotationGameLayer;
class MusicalNotationGamePractice;
class RhythmTouch;
class Sprite;
class Text;
template <class T>
class Type;

class NewRhythmBirdGameLayer final : public LittleGameBase {
public:
    static void describe(Type<NewRhythmBirdGameLayer>& type);
    static constexpr const char* kBeatPool = "RhythmGameBeat";
    static constexpr const char* kEmptyBeatPool = "RhythmGameEmptyBeat";

    // Template values.
    float lineSpaceHeight = 20;
    float cursorOffset = 390;
    float customTopOffset = 80;
    int restNumber = 4;
    int pictureType = 3;
    /// Pictures of the kinds 1 "Monster", 2 "Banner", 3 "Diamond" and 8 "Eight".
    std::shared_ptr<Sprite> monsterSprite, bannerSprite, diamondSprite, eightSprite;

    std::shared_ptr<Sprite> curSprite;
    int allBeatNumber = 0;
    int correctBeatNumber = 0;
    float passPercentage = 0;
    std::map<int, Ref<Node>> customObjDic;
    std::vector<int> clickBeatIndexList;
    /// Gems lost to a tap where none was due: a later tap on one of them costs nothing more.
    std::vector<int> forfeitedBeats;
    /// The metronome position the cursor reached last.
    int reachedBeat = -1;
    std::string qvtUrlPath, mp3UrlPath, bgUrl;
    std::string _qvtPath, _mp3Path;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    void Play();
    void Pause();
    void ResetData();
    std::shared_ptr<Sprite> GetNoteSprite(int kind) const;
    /// A tap on the field: judged by the score view against the marks around the cursor.
    void OnClickCallBack();

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    void drawStave();
    void writeCounter();
    Node* OnCustomTempoNodeCreateEvent(int trackIndex, int index);
    Node* OnCustomTempoNodeRemoveEvent(int trackIndex, int index);
    /// Marks the next gem to come as missed, as a tap where none was due costs it.
    void loseNextGem(const std::function<bool(int)>& judged);
    void onTempoTapCallback(int result, int index);
    void onTempoCollisionEvent(float x, int index);
    void OnGameOver();
    void bounceRed(Node& picture);
    void ShowEffect();
    Routine PlayBeatAniTimers(int index);

    Ref<MusicalNotationGamePractice> mnPractice;
    Ref<MusicalNotationGameLayer> mnLayer;
    Ref<Image> bg, starIma, effectIma, tipImg;
    Ref<Text> resuceText;
    Ref<RhythmTouch> rhythmTouch;
    Ref<CountDownPanel> countDownPanel;
    std::string curJsonText;
    std::string drawnScore;
    Routine missTimer;
    bool playing = false;
};

} // namespace pellomar
