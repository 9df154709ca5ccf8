// The score showcase: one engraved score on the game notation layer, with play, pause and start-again buttons and a
// switch to the coloured game look, and a switch to the staff node family's drawing of the same score. The score
// sounds through the MIDI player while it plays; the track panel switches each track's sound and staff, and the
// reverb panel sets the player's reverb. Its layout is the template "notation/notation_showcase.lua".
#pragma once

#include "engines/score/qvt_parse.h"
#include "notation/panels/mn_panels.h"
#include "platform/scene/behaviour.h"

#include <string>
#include <vector>

namespace pellomar {

class MusicalNotationGameLayer;
class StaffNotationView;
class Text;
template <class T>
class Type;

class NotationShowcase final : public Behaviour {
public:
    static void describe(Type<NotationShowcase>& type);
    static constexpr const char* kTemplate = "notation/notation_showcase.lua";
    static constexpr const char* kScene = "NotationShowcase";

    Ref<MusicalNotationGameLayer> layer;
    /// The same score drawn by the staff node family, shown instead of the game layer.
    Ref<StaffNotationView> staffView;
    Ref<Text> caption;
    std::string scorePath = "notation/scores/showcase.qvt";
    bool gameMode = false;
    bool staffFamily = false;
    bool pageMode = false;

    void play();
    void pause();
    void again();
    void toggleGameMode();
    void toggleFamily();
    /// Lines of whole measures down the page, walked by a judge line.
    void togglePage();
    void back();

    /// The score's tracks: what each is, whether it sounds and whether its staff is drawn.
    std::vector<TrackSettings> tracks;
    /// Opens the track panel over the screen, through the panel script "MNTrackPanel".
    void openTracks();
    /// Opens the reverb panel over the screen, through the panel script "MNReverbPanel".
    void openReverb();
    /// The track panel's switches: a track sounds or is silent; its staff is drawn or not (one or two are drawn).
    void setTrackPlay(int index, bool isOn);
    void setTrackShow(int index, bool isOn);
    /// The tracks as the panel script gets them.
    Value trackTable() const;
    bool soundReady() const { return static_cast<bool>(midiScore); }

protected:
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void load();
    void loadTracks();
    /// Renders every track for the MIDI player (the drawn render holds only the staves shown) and sets the mutes.
    void prepareSound();
    void startSound();
    void stopSound();
    NativeScoreHandle midiScore;
    bool sounding = false;
};

} // namespace pellomar
