// A still page of staff notation drawn by the staff node family: every measure, beat, span mark, chord name and
// lyric of up to two tracks of a score, one staff under the other, in a content that its owner can shift.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/transport/score_transport.h"
#include "platform/scene/behaviour.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

class StaffNotationView final : public Behaviour {
public:
    static void describe(Type<StaffNotationView>& type);

    float spaceHeight = 16;
    float baseNoteWidth = 48;
    float trackSpace = 184;
    float cursorOffsetWidth = 200;

    /// Loads and draws a score (a packaged or an absolute path); false, with empty staves and a log line, when it does not load.
    bool load(const std::string& path);
    /// The same from the score's text.
    bool loadText(const std::string& text, const std::string& name = "the score");
    /// Moves the page so that score x stands at the left edge.
    void scrollTo(float x);
    /// Scrolls with the music from where it stands, and stops.
    void Play() { playing = transport.totalTime() > 0; }
    void Pause() { playing = false; }
    void Reset();
    float playTime() const { return time; }
    const MusicScoreRender& render() const { return msRender; }
    int drawnItems() const { return drawn; }

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void ensurePools();
    void clear();
    /// Draws a track on its staff, and gives the left of its clef.
    float drawTrack(Node& staff, const TrackRender& track, int slot, int trackIndex);

    /// The width of the time signature a measure changes to, and of the naturals and accidentals of a change of key.
    float timeChangeWidth(const MeasureRender& m) const;
    float keyChangeWidth(const MeasureRender& m, const MeasureRender& previous) const;
    /// Room between a bar line and the first head of its measure.
    float beatLead() const { return 1.5f * spaceHeight; }

    MusicScoreRender msRender;
    ScoreTransport transport;
    float time = 0;
    bool playing = false;
    Ref<Node> content;
    std::vector<Ref<Node>> staves;
    int drawn = 0;
};

} // namespace pellomar
