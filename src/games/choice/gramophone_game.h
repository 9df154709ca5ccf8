// The gramophone: the child drags a record onto the gramophone, and the lesson's music plays to its end with a
// pulsing beat and a progress bar; then the game hands its result to the host. Before the record is placed a prompt
// plays at the first start, and a reminder after every 25 seconds without dragging.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "platform/audio/audio_clip.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioSource;
class GramophoneGame;
class Image;
class RectTransform;
class Slider;
class Text;

/// Does the work of the gramophone game, on the game's own node.
class GramophoneGameLayer : public Behaviour {
public:
    static void describe(Type<GramophoneGameLayer>& type);

    void Init();
    /// The record back at rest, prompts due again.
    void Reset();
    void Play();
    void Pause();
    void PlayAudio(int index);
    void StopAudio();
    /// Loads the music of `mp3Path` from the lesson's copy.
    void loadMusic();

    /// The prompt clips: 0 the first prompt, 1 the reminder.
    std::vector<Ref<AudioClip>> audios;

    Ref<GramophoneGame> littleGame;
    std::string mp3Path;
    std::string bgMusicPath;
    std::shared_ptr<AudioClip> mp3BgClip;
    bool isPlaying = false;
    bool isSet = false;
    bool isFrist = true;
    bool isPlayAudio = false;
    bool isPlayingEnjoyAudio = false;
    bool IsPlayMusic = false;
    float pauseTime = 0;
    Callback<void()> onGameOverCall;

    bool musicLoading() const { return loading; }

protected:
    void onFrame() override;
    void onDisabled() override;

private:
    Routine InitBackGroundAudio(std::string url, unsigned generation);
    void onBeginDrag(Node& record);
    void onDrag(Node& record);
    void onEndDrag(Node& record);
    void placed();
    void PlayTargetAudio();
    void musicEnded();
    void gameOver();
    double now() const;

    Ref<RectTransform> gramophonePointRectTrans;
    Ref<RectTransform> recordPosTrans;
    Ref<RectTransform> recordTrans;
    Ref<Image> recordShadowImg;
    Ref<RectTransform> recordhandTrans;
    Ref<Image> gramophoneShadowImg;
    Ref<Image> beatImg;
    Ref<Slider> Image_Progress;
    Ref<AudioSource> audioSourse;
    /// The sign over the play, which says what to do next.
    Ref<Text> signText;

    double dumpingTime = 0;
    glm::vec2 startMousePos{0};
    glm::vec2 startItemPos{0};
    float xScale = 1, yScale = 1;
    bool loading = false;
    bool waitingForMusic = false;
    unsigned loadGeneration = 0;
};

/// Game type 67. Hosts reach it only through the framework; it forwards to its layer.
class GramophoneGame : public LittleGameBase {
public:
    static void describe(Type<GramophoneGame>& type);

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchBack() override;
    void BranchPause() override;
    /// Reports the end of the music, once a run.
    void GameEnd();

    Ref<GramophoneGameLayer> layer;
    bool fristInit = true;
};

} // namespace pellomar
