// Melody creation (type 90): the child writes a short melody bar by bar. The material fixes each bar's rhythm and a
// note picture for each beat; each press of one of the eight keys (C4 to C5) sends that key's bird to the next free
// note slot. A full bar plays back while its birds hop; then the child starts again, goes on, or, after the last bar,
// finishes, and the result screen (`PianoGameMusicCreationOver`, on the same object) draws the melody on a staff,
// plays it over an accompaniment, saves and shares it.
#pragma once

#include "engines/midi/midi_toolbox.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/base/play_marks.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class CountDownPanel;
class Image;
class KeyboardManager;
class PianoGameMusicCreationOver;
class RectTransform;
class Sprite;
class Text;

class PianoGameMusicCreation final : public LittleGameBase {
public:
    static void describe(Type<PianoGameMusicCreation>& type);
    static constexpr int kGameType = 90;

    struct SmallBeat {
        int curSmallBeat = 0;
        std::vector<float> smallOneList;
    };
    struct PitchSprite {
        std::shared_ptr<Sprite> beatNoteSprite;
        /// The MIDI pitch once known; 0 no note, -1 a rest, -2 a bar line.
        int pitch = 0;
        int noteType = 6;
    };
    using OnGameOver = Callback<void(std::string name)>;

    void InitData(const JsonNode& node) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    void InitUI();
    void SetThemeStyle();
    void ClearAllList();
    void NextGame(int Gameindex);
    void ResetGame();
    /// Clears the bars and the birds without starting a new melody: the piece is finished and goes to the host.
    void clearBars();
    void DelayTime();
    void SetButtonActive(bool isActive);
    void backView();
    Routine PlayMidiToolBox(std::vector<int> pitchList, std::vector<float> delayList);
    Routine GameOverPlayMidiBox(std::vector<int> pitchList, std::vector<float> delayList);
    void onKeyDown(std::vector<int> pitch);

    // ---- Template.
    Ref<Node> birdNode, birdNodeMask, keyBoradPanel, gamePanel, gameMask, keyBoradmask, inputPanel, gameOverPanel,
        onceAgainButton, nextButton, gameOverButton, playButton, hideButton;
    Ref<KeyboardManager> keyboardManager;
    std::shared_ptr<Sprite> nullBirdSprite;
    std::vector<std::shared_ptr<Sprite>> birdSprite, beatNodeSprite, musicNodeSprites;

    // ---- State the result screen reads.
    std::map<int, std::vector<SmallBeat>> noteTimeDic;
    std::vector<SmallBeat> musicNoteTypeList, timeList;
    int curGameIndex = 0, lastNum = 0;
    std::vector<int> downPitchList, allPitchList;
    std::vector<Ref<Node>> jumpBirdList;
    std::vector<float> delayTimeList, allDelayTime, allNoteType;
    std::vector<PitchSprite> pitchSpriteList;
    std::vector<Ref<Node>> allBirdParentNode, beatNodeMask, musicBirdPitch;
    Ref<Node> birdObj, targetObj, lastBird, lastBirdNest;
    glm::vec3 targetPoint{0};
    bool isMove = false, isKeyDown = false, isGameOver = false, isNextGame = true, isHideBaseCtr = false;
    int curPlayPitch = 0;
    Routine playMidiToolCor;
    float offsetY = -15, moveSpeed = 80;
    int themeId = 0, audioTime = 0, beatNum1 = 4, beatNum2 = 4;
    std::string startMusic, bgImagePath, birdImagePath, endMusic, localMusicPath, musicName;
    Ref<CountDownPanel> countDownPanel;
    Ref<PianoGameMusicCreationOver> pianoOver;
    OnGameOver OnGameOverCall;

    /// The tool box's note on or off at a pitch.
    void playNote(int pitch);
    void stopNote(int pitch);

protected:
    void onCreated() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    void setUpBar(int index);
    void StartCountDwon();
    void destroySlots();
    void OnStopGame();
    void land();
    void layOut();

    MidiToolboxLease toolbox;
    /// The birds, the tools, the keys and the host's pause, put away under the finished melody's staff.
    PlayMarks playMarks;
};

/// The result screen of melody creation: the melody drawn on two treble staves, its playback over the
/// accompaniment, and the picture saved to the album and shared.
class PianoGameMusicCreationOver final : public Behaviour {
public:
    static void describe(Type<PianoGameMusicCreationOver>& type);

    Ref<Node> musicScorePanel, onceAgainButton, shareButton, nextButton, playButon, saveButton;
    Ref<Text> musicName;
    std::vector<std::shared_ptr<Sprite>> playSprite;

    float height = 30;
    int cutLineNum = 0;
    bool saveOk = false;
    bool isPlayMidi = false;
    std::vector<float> lineY, lineY1;
    std::vector<Ref<Node>> beatNodeList, beatNodeListNoLine, eaghtNote;
    std::string picturePath, pictureUrl;

    void GameOver(std::string name);
    void InitMusicScorePanel();
    void CreateLine(float top, float widthOffset);
    void UpLoadImage(const std::string& imageUrl, const std::string& pitchPath);

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    void CreatePitchNode();
    void CreateBeatLine();
    Node* CreateOneNode(Node& layer, const PianoGameMusicCreation::PitchSprite& entry, float x, const float (&lines)[5]);
    void SetPosition(Node& note);
    void onPlay();
    void onShare();
    void BackOrOnceAgain(bool next);
    Routine SaveTexture();
    void showPlaySprite(int index);

    Ref<PianoGameMusicCreation> pianoGame;
    Ref<Node> lineNode, lineNode1, pitchNode, pitchNode1, birdNode;
    Routine playRoutine;
    bool saving = false;
};

} // namespace pellomar
