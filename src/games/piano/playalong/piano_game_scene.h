// The scene "PianoGameForMusicScore": the older play-along game on its own, outside any lesson. One score, followed
// from start to end, a picture count-down before the first run and the end panel when the game has scored. The
// scene fills the game from the shared score record and its own parameter `materialType` (the colour theme).
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class MusicalNotationGamePractice;
class PianoGameMusicPlay;

/// The theme of a `materialType` 2 to 5 ("1" to "4"); 1 gives "0", which applies none; anything that is not a
/// number gives "", which applies none either.
std::string themeOfMaterialType(const std::string& materialType);

class PianoGameMusicPalyScene final : public Behaviour {
public:
    static void describe(Type<PianoGameMusicPalyScene>& type);
    static constexpr const char* kScene = "PianoGameForMusicScore";
    static constexpr const char* kTemplate = "games/piano/playalong/piano_game_scene.lua";

    /// The scene setting is active.
    static inline bool isQuPuScene = false;
    static inline Ref<PianoGameMusicPalyScene> current;

    Ref<PianoGameMusicPlay> pianoGame;
    Ref<MusicalNotationGamePractice> mnPractice;
    std::string qvturl, startMusic, musicUrl, bgFrameUrl, bgUrl;

    /// The sign-in watch's pause: a playing game pauses; a waiting one stays waiting.
    void pauseForSignIn();

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisabled() override;

private:
    void init();
    Routine playCountDown();
};

} // namespace pellomar
