// What every scene that hosts a mini-game by itself shares: the play/pause control, the guide video or guide audio
// before play, going back, and the audio engine the scene owns while it is open.
#pragma once

#include "game_kit/base/little_game_mode.h"
#include "game_kit/base/play_marks.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <functional>
#include <string>

namespace pellomar {

template <class T>
class Type;
class AudioClip;

class GameHostBase : public Behaviour {
public:
    static void describe(Type<GameHostBase>& type);

    Ref<Node> backObj;
    Ref<Node> playCtrlObj;
    Ref<Node> playImgObj;
    Ref<Node> pauseImgObj;
    /// Shown over the game while it is paused: it takes the taps, and its "Resume" button plays on.
    Ref<Node> pausedObj;

    int gameType = 0;
    std::string guideAudio;
    bool isGuideVideo = false;
    std::string guideVideo;
    bool inGuideAudio = false;
    bool needGuideAudio = true;
    bool isPlaying = false;
    std::string successAudio, timeOutAudio, runOutAudio;
    std::string midiPath;

    void BranchPlay();
    void BranchPause();
    void onPlayCtrlClick();
    void OnPlayPause();
    void SetPlayingStatusCallBack(bool isPlay) { isPlaying = isPlay; }
    /// Leaving the game; a host that asks first, or leaves only its game area, has its own.
    virtual void onBackClick();
    void VideoStart();
    void VideoEnd();
    /// The medal won, over `parent` (the panels' own layer when null); closing it calls `onBack`.
    static void showMedalPanel(const std::string& medalUrl, Callback<void()> onBack, Node* parent);
    /// Asks the child, over `parent`, whether the game may film; the answer runs `thinkAgain` (refused) or `begin`
    /// (given). Without actions the answer reaches the game of that type through the framework. Returns the panel.
    static Node* showRecordTipPanel(int gameType, Node* parent, std::function<void()> thinkAgain = {},
                                    std::function<void()> begin = {});
    void onSetGuideAudioStateCallBack();

    /// The engine's analysis mode for the games a host shows, and for the question bank's exercises.
    static constexpr int kGameListening = 83, kExerciseListening = 19;
    /// The audio engine a hosted game hears through, as every host brings it up, in an analysis mode; and its
    /// freeing on leaving.
    static void setUpAudioEngine(int mode = kGameListening);
    static void releaseAudioEngine();

protected:
    void onCreated() override;
    void onDestroyed() override;
    /// The play/pause control waits under the shade of a game's own dialog or end card (`DialogShade`).
    void onAfterFrame() override;

    /// The stored flag that says the type's guide video was shown.
    virtual std::string guideVideoKey() const = 0;
    /// The stored flag written once the type's guide audio has played through.
    virtual std::string guideAudioKey() const { return "HomeWorkGuideAudio_"; }
    /// Called when play really starts (after the guides).
    virtual void onPlayStarted() {}
    /// How long play waits to start once no guide holds it (0: at once).
    virtual float playDelay() const { return 0; }
    /// Game types whose leaving waits a moment, so that their own closing animation ends.
    virtual bool delaysLeaving(int type) const = 0;
    /// Whether the host records a run the child leaves on the game's own end card (`leaveFinishedRun`); what the game
    /// then reports comes while `leaving` is set, and only goes to the server.
    virtual bool recordsRunsLeftAtTheirEnd() const { return false; }
    /// The child is leaving: the game is being put away.
    bool leaving = false;

    /// The guide video if it was not shown yet, else the guide audio, else play (after `playDelay`).
    void startGuides();
    void showPlayIcon(bool play);
    /// A hosted type's guide video stops the guides while it plays and shows the play control when it ends.
    void registerGuideVideo(int type);
    /// Hides, while an end card shows, what a game tags as belonging to the play (its score badge) and the host's
    /// pause: the card shows only its own numbers. Showing again gives back exactly what was hidden.
    void showPlayMarks(bool shown);
    /// Whether someone is signed in; tells the child otherwise.
    bool signedIn();
    void DelayDestroy();

private:
    void onGuideAudioPlay(AudioClip* clip);
    void onGuideAudioPlayEnd();
    void onAudioPlayErr();
    Routine waitGuide(float seconds);
    Routine branchPlayCoroutine;
    bool hasGuideRoutine = false;
    PlayMarks playMarks;
};

} // namespace pellomar
