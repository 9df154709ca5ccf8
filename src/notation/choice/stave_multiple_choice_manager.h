// The questions of a multiple-choice score: it parses and renders the score once, reads each topic's question and
// answers from their marks, plays a question's or an answer's beats on MIDI and gives out its chord diagram. The
// fragments (`CCStaveFragment`) draw from its render records and its pools.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/choice/choice_topics.h"
#include "notation/tablature/chord_node_infor.h"
#include "platform/scene/node.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar {

class CCStaveSpriteSet;

class StaveMultipleChoiceManager {
public:
    /// Takes the glyph set and makes the pools under `parent`.
    explicit StaveMultipleChoiceManager(Node& parent);
    ~StaveMultipleChoiceManager();
    StaveMultipleChoiceManager(const StaveMultipleChoiceManager&) = delete;
    StaveMultipleChoiceManager& operator=(const StaveMultipleChoiceManager&) = delete;

    void parseQvt(const std::string& path);
    /// The same from a score's text.
    void parseText(const std::string& text);
    void free();

    /// Reads topic `number`; false (and nothing stored) when its mark is unreadable or the number is taken.
    bool setTopicIndex(int number, int firstMeasure, int measureCount);
    /// The topic stored under a number, or null.
    const TopicInfor* getTopicInfor(int number) const;
    const std::vector<TopicInfor>& topics() const { return topicInforArr; }

    ChordNodeInfor getChordNodeInfor(const TopicInfor& topic) const { return getChordNodeInfor(topic.beatIndex); }
    ChordNodeInfor getChordNodeInfor(const AnserInfor& anser) const { return getChordNodeInfor(anser.beatIndex); }
    ChordNodeInfor getChordNodeInfor(int beatIndex) const;

    /// Plays the beats and returns how long to let them sound.
    float playMidi(const TopicInfor& topic) { return playAtBeatIndex(topic.beatIndex, topic.beatLength); }
    float playMidi(const AnserInfor& anser) { return playAtBeatIndex(anser.beatIndex, anser.beatLength); }
    float playAtBeatIndex(int firstBeat, int count);
    void stopMIDI();
    float getCurPlayTime() const;
    bool playing() const { return isPlaying; }

    void _turnOnTrack(int index);
    void _turnOffTrack(int index);
    void _turnOnAllTrack();
    void _turnOffAllTrack();
    void _turnOnMetronome();
    void _turnOffMetronome();

    static std::string getParam(const std::string& text, const std::string& key) { return choice::getParam(text, key); }

    // What the fragments draw from: the shown track's records, which drawing fits to each fragment's width.
    Array<BeatRender>& beatRenderArr();
    Array<MeasureRender>& measureRenderArr();
    Array<ChordRender>& chordRenderArr();
    int curStringNum() const;
    const RenderInfor& renderInfor() const { return renderInfo; }
    const std::vector<float>& stringYs() const { return stringYArr; }
    float noteRadius() const { return radius; }
    Node* sprite() const { return spriteNode.get(); }
    CCStaveSpriteSet* glyphs() const { return spriteSet; }
    const MusicScoreRender& score() const { return msRender; }

private:
    /// A new score's render settings, the old one freed.
    void beginParse();
    void loaded();
    TrackRender* track();
    const TrackRender* track() const;

    RenderInfor renderInfo;
    MusicScoreRender msRender;
    void* msPtr = nullptr;
    float radius = 15;
    int trackIndex = 0;
    std::vector<float> stringYArr;
    std::vector<TopicInfor> topicInforArr;
    std::map<int, std::size_t> topicInforDict;
    Ref<Node> parentObj, spriteNode, templates;
    CCStaveSpriteSet* spriteSet = nullptr;
    bool isPlaying = false;
};

} // namespace pellomar
