// Multiple-choice questions written inside a score: the first beat of a question's first measure carries a mark of
// items "key:value" joined by ";" (Q the question's measures, T and AT the question's and the answers' kinds, TEXT
// its title), and the first beat of each answer's first measure one that starts "A:" (A its measures, TEXT its
// label). These plain rules read such marks into a topic with its answers.
#pragma once

#include "engines/score/render_tree.h"

#include <optional>
#include <string>
#include <vector>

namespace pellomar {

enum class TopicType { Unknow = -1, Text = 0, Chord = 1, Stave = 2, Midi = 3 };

struct AnserInfor {
    int index = 0;
    int measureIndex = 0;
    int measureLength = 0;
    int beatIndex = 0;
    int beatLength = 0;
    std::optional<std::string> text;
};

struct TopicInfor {
    int index = 0;
    int measureIndex = 0;
    /// Measures of the whole topic: the question and its answers.
    int measureLength = 0;
    /// Measures of the question.
    int topicLength = 0;
    int beatIndex = 0;
    int beatLength = 0;
    TopicType type = TopicType::Unknow;
    TopicType anserType = TopicType::Unknow;
    std::string text;
    /// None when no measure follows the question.
    std::optional<std::vector<AnserInfor>> ansers;
};

namespace choice {

/// The value of the first item of `text` whose key is `key` ("COLOR:RED;X:1", "COLOR" gives "RED"); empty when
/// no item has it. An item without ":" is passed over.
std::string getParam(const std::string& text, const std::string& key);
/// The kind a word names; `current` for any other word.
TopicType topicTypeOf(const std::string& word, TopicType current);
const char* topicTypeName(TopicType type);

/// Reads topic `number` from the `count` measures from `firstMeasure`: its question mark and the answers after it.
/// None when the question mark is missing, unreadable or names no kind. Counts that reach past the topic or the
/// score are cut to what is there.
std::optional<TopicInfor> readTopic(int number, int firstMeasure, int count, const Array<MeasureRender>& measures,
                                    const Array<BeatRender>& beats);

/// The score time span of `count` beats from `first`: from just before the first to the start of the beat after
/// the last, or the score's end when the last beat is the score's last. False for a range outside the beats.
bool playSpan(const Array<BeatRender>& beats, int first, int count, float totalTime, float& start, float& end);

} // namespace choice
} // namespace pellomar
