// Chord eggs (type 112): eggs fall towards a line above a small keyboard (C3 to B4) on the beats of a score's first
// track. A chord of three or more notes falls as one egg named by its chord, every note of a melody beat as a
// biscuit with its scale degree as a Roman numeral. The child presses the key of an egg's first note while it is
// just above the line; the rest of a chord sounds by itself. Each hit is 10 points; the run passes with 60 percent
// of the eggs that reached the line.
#pragma once

#include "engines/midi/midi_toolbox.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "platform/base/color.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Button;
class CountDownPanel;
class Image;
class Sprite;
class Text;
template <class T>
class Type;

namespace chordegg {
constexpr int kLowestKey = 48;
constexpr int kHighestKey = 71;
constexpr float kPassShare = 0.6f;
/// The egg kind of a scale degree: upper-case numerals for major, lower-case otherwise; empty for no egg.
std::string numeralKind(int degree, bool major);
/// Whether an egg this far above the line can be hit.
bool inWindow(float heightAboveLine, float window);
/// The egg's scale on its way down: it swells over the band above the line and shrinks back onto it.
float eggScale(float heightAboveLine, float band, float current);
/// The chord kinds that have eggs.
const std::vector<std::string>& chordKinds();
} // namespace chordegg

struct PianoKeyInfo {
    std::string name, type;
    Ref<Node> root;
    Ref<Button> rootButton;
    Ref<Image> rootImage;
    int pitch = 0;
    int lastPressTime = -1;
};

class GRhythm_ChordEggWaterfall;

/// The game's keyboard: 14 white keys from C3 with their black keys, built from two key templates.
class ChordEggPiano {
public:
    void Init(Node& root, GRhythm_ChordEggWaterfall& game);
    /// The keys of the pitches take a colour for half a second.
    void SetShowKey(const std::vector<int>& pitchArr, Color colour);
    /// Presses the keys of the pitches as if touched.
    void PressKey(const std::vector<int>& pitchArr);
    void PianoClick(int pitch);
    Node* keyOf(int pitch) const;

private:
    std::map<int, PianoKeyInfo> pianoDic;
    GRhythm_ChordEggWaterfall* game = nullptr;
};

class GRhythm_ChordEggWaterfall final : public LittleGameBase {
public:
    static void describe(Type<GRhythm_ChordEggWaterfall>& type);
    static constexpr int kGameType = 112;

    struct ChordEgg {
        Ref<Node> root;
        std::string typeTag;
        std::string effectTag;
        bool isComplete = false;
        /// A key pressed while no egg was due cost this egg: it breaks at the line, whatever is pressed for it.
        bool forfeited = false;
        int id = 0;
        float endTime = 0;
        Ref<Node> effectObj;
        std::string m_chord;
        std::vector<int> m_pitchArr;
    };

    // Template parts.
    Ref<Node> m_ChordEggAm, m_ChordEggC, m_ChordEggDm, m_ChordEggEm, m_ChordEggF, m_ChordEggG, m_ChordEggG7,
        m_biscuits, chordEggLight, biscuitsLight, chordEggDeathAnim, piano, line_phone, integralText;
    float speed = 400;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void PianoCheck(int pitch);

    int hits() const { return score; }
    int reached() const { return totalScore; }
    int eggsInPlay() const { return static_cast<int>(chordEggList.size()); }

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    friend class ChordEggPiano;
    void loadScore();
    void startFall();
    void spawnBeat(const BeatRender& beat);
    void createEgg(const std::string& kind, std::vector<int> pitches);
    void reachLine(ChordEgg& egg);
    void recycle(ChordEgg& egg);
    void gameEnd();
    void quit();
    void setScore(int hitsNow);
    void strayKey(int pitch);
    void forfeit(ChordEgg& egg);
    Node* poolGet(const std::string& kind);
    void poolPut(const std::string& kind, Node& obj);

    float checkHighLimit = 150;
    int isUseMajor = 0;
    int score = 0, totalScore = 0;
    bool isRuning = false, isLoadQVT = false;
    /// The keys of a chord the game presses for the child once its first note was caught: no answer of the child.
    bool pressingRest_ = false;
    /// A stray key came while no egg was falling: the next egg made is forfeited.
    bool strayKeyOwed_ = false;
    double gameStartTime = 0;
    float qvtUseTime = 0, qvtTotalTime = 0;
    std::size_t currBeatRenderIndex = 0;
    std::vector<float> playStartTimeArr;
    std::vector<BeatRender> beats;
    std::vector<ChordEgg> chordEggList;
    std::map<std::string, std::string> filePathDic;
    std::map<std::string, Ref<Node>> dic;
    std::map<std::string, std::shared_ptr<Sprite>> pictures;
    std::map<std::string, std::vector<Ref<Node>>> pools;
    int createId = 0;
    float lineY = 0;
    ChordEggPiano keys;
    MidiToolboxLease toolbox;
    Ref<CountDownPanel> countDown;
    Ref<Text> scoreText;
    Ref<Node> scorePanel, chordEggParent;
};

} // namespace pellomar
