// The fourteen instruments on the models, in three families that differ only by a row of `instrumentRows()`:
//
// - note instruments (guitar, triangle, djembe): each part plays one note, from its place among its siblings;
// - score-following keyboards (piano, xylophone): the keys of the score's next beat glow; pressing one plays the
//   beat and lights the next, any other key plays its own pitch;
// - hold-to-play instruments (violin, cello, clarinet, saxophone, ukulele, harp, trumpet, trombone, flute): while a
//   part is held (the harp's strings swept) the score plays, pauses on release and goes on where it stopped, looping
//   at its end; the bow, the slide or a valve moves with the finger.
//
// Each sets itself up when enabled: its score from the file recorded for its kind, its tool-box track, its volume and
// its highlights; its handlers are bound once however often it is enabled.
#pragma once

#include "games/instruments/virtual/cycle_timer.h"
#include "games/instruments/virtual/musical.h"
#include "games/instruments/virtual/musical_rules.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace pellomar::KBTMusical {

/// What the three families share: the kind's row and the set-up steps before and after the family's own.
class Instrument : public Musical {
public:
    static void describe(Type<Instrument>& type);
    const InstrumentRow& row() const;
    /// Presses since the instrument was set up, for what the child is told at the end.
    int notesPlayed = 0;
    /// Seconds the score sounded under a held finger.
    float secondsHeld = 0;

protected:
    explicit Instrument(EMusicalType type) : type_(type) {}
    void SetUp() final;
    virtual void familySetUp() {}
    virtual void bindHandlers() = 0;
    /// The camera that moves a bow or slide: the instrument's, else the scene's main one.
    Camera* dragCamera() const;
    /// Plays on tool-box track 1 with velocity 127 for each pitch.
    void playNotes(const std::vector<int>& pitches, float duration);
    void stopNotes(const std::vector<int>& pitches);

    EMusicalType type_;
    bool bound_ = false;
};

// ---- Note instruments.

class NoteInstrument : public Instrument {
public:
    static void describe(Type<NoteInstrument>& type);
    /// The beater, set in the template (the triangle's).
    Ref<Node> rapper;

protected:
    using Instrument::Instrument;
    void bindHandlers() override;

private:
    void down(Node* part, TouchFinger& finger);
    void up(Node* part, TouchFinger& finger);
    void drag(const std::vector<Node*>& parts, const std::vector<TouchFinger*>& fingers);

    Ref<Node> curKey;
    std::optional<int> curPitch;
};

// ---- Score-following keyboards.

class KeyboardInstrument : public Instrument {
public:
    static void describe(Type<KeyboardInstrument>& type);
    /// The mallet, set in the template (the xylophone's).
    Ref<Node> rapper;
    /// Lights the keys of the beat at the index and moves the index on.
    void LightNextBeat();

    std::vector<std::vector<BeatRender>> curBeatRenderArrArr;
    std::vector<int> qvtPitchArr, curDynamicArr, curPitchArr, listPitch;
    int curBeatRenderIndex = 0;
    std::vector<Ref<Node>> listRightPitchKeys;
    bool isRight = false;
    Ref<Node> curKey;
    std::string curTransName;

protected:
    using Instrument::Instrument;
    void familySetUp() override;
    void bindHandlers() override;

private:
    void down(Node* part, TouchFinger& finger);
    void up(Node* part, TouchFinger& finger);
    void drag(const std::vector<Node*>& parts, const std::vector<TouchFinger*>& fingers);
    /// Plays a key's own pitch when it differs from the last one played by dragging.
    void slideOnto(Node& part);
    void moveMallet(const TouchFinger& finger);

    /// The camera's field of view before the piano widened it.
    std::optional<float> baseFieldOfView_;
};

// ---- Hold-to-play instruments.

class HoldInstrument : public Instrument {
public:
    static void describe(Type<HoldInstrument>& type);
    float curBeatTime = 0;
    glm::vec3 startPos{0};
    /// The trombone's slide, 0 to 1.
    float value = 0;
    Ref<Node> curKey;
    std::vector<glm::vec3> listCurKeyVec;
    bool isPlay = false;

    /// The loop timer's state, for what the child sees and the tests.
    const CycleTimer& loop() const { return loop_; }

protected:
    using Instrument::Instrument;
    void familySetUp() override;
    void bindHandlers() override;
    void onFrame() override;

private:
    void down(Node* part, TouchFinger& finger);
    void up(Node* part, TouchFinger& finger);
    void drag(const std::vector<Node*>& parts, const std::vector<TouchFinger*>& fingers);
    void press(Node* touched);
    void release();
    void loopEnded();
    void pushValves(const TouchFinger& finger);
    void moveBowOrSlide(Node& part, const TouchFinger& finger);

    CycleTimer loop_;
    /// The harp's release, 0.1 s after the finger left.
    float releaseIn_ = -1;
    bool sounding_ = false;
};

// ---- The classes the models carry.

#define PELLOMAR_INSTRUMENT(Name, Family)                                                                              \
    class Name final : public Family {                                                                                 \
    public:                                                                                                            \
        static void describe(Type<Name>&) {}                                                                           \
        Name() : Family(EMusicalType::Name) {}                                                                         \
    };
PELLOMAR_INSTRUMENT(Guitar, NoteInstrument)
PELLOMAR_INSTRUMENT(Triangle, NoteInstrument)
PELLOMAR_INSTRUMENT(Djembe, NoteInstrument)
PELLOMAR_INSTRUMENT(Piano, KeyboardInstrument)
PELLOMAR_INSTRUMENT(Xylophone, KeyboardInstrument)
PELLOMAR_INSTRUMENT(Violin, HoldInstrument)
PELLOMAR_INSTRUMENT(Cello, HoldInstrument)
PELLOMAR_INSTRUMENT(Clarinet, HoldInstrument)
PELLOMAR_INSTRUMENT(Saxophone, HoldInstrument)
PELLOMAR_INSTRUMENT(Ukulele, HoldInstrument)
PELLOMAR_INSTRUMENT(Harp, HoldInstrument)
PELLOMAR_INSTRUMENT(Trumpet, HoldInstrument)
PELLOMAR_INSTRUMENT(Trombone, HoldInstrument)
PELLOMAR_INSTRUMENT(Flute, HoldInstrument)
#undef PELLOMAR_INSTRUMENT

void registerInstrumentTypes(Registry& registry);

} // namespace pellomar::KBTMusical
