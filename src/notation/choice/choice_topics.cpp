/*
 * Reads the choice marks out of a score's render records and turns them into topics, answers and
 * play ranges. itemsOf splits a mark into items; both getParam and readTopic work from that list,
 * so the two agree on what a key and a value are. readTopic finds the question through its
 * measure's first beat, fills in its lengths and kinds, then walks the measures after it for
 * answers. Nothing here keeps state: results are returned as copies of the mark texts and plain
 * indices into the beat and measure arrays.
 */
#include "notation/choice/choice_topics.h"

#include "platform/base/log.h"

#include <algorithm>
#include <charconv>

namespace pellomar::choice {

namespace {

// Taken off the first beat's time in playSpan, so that playing begins just ahead of the beat's
// notes and not on them.
constexpr float kLeadIn = 0.01f;

struct Item {
    std::string key, value;
};

// Items "key:value" separated by ";"; the value stops at a second ":".
std::vector<Item> itemsOf(const std::string& text) {
    // Items keep the order of the text and repeated keys are all kept. "Q:2;T:CHORD:x;note" gives
    // Q with "2" and T with "CHORD"; "note" has no colon and is dropped.
    std::vector<Item> items;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find(';', from);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(from, end - from);
        if (const auto colon = item.find(':'); colon != std::string::npos) {
            const auto second = item.find(':', colon + 1);
            items.push_back({item.substr(0, colon),
                             item.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1)});
        }
        // Steps over the separator. After the last item end is text.size(), so from passes the
        // size and the loop ends; an empty text runs once and yields nothing.
        from = end + 1;
    }
    return items;
}

// Reads the leading digits only: "2" and "2x" give 2. Zero, a negative number, an empty value, a
// leading space or a number too big for int all give 0, so callers never get a negative length.
int countOf(const std::string& value) {
    int n = 0;
    const auto r = std::from_chars(value.data(), value.data() + value.size(), n);
    return r.ec == std::errc() && n > 0 ? n : 0;
}

// beatOffsetLength is used as the index of the measure's first beat. Null when the measure or that
// index lies outside its array; otherwise the pointer is into `beats` and lives only as long as
// that array.
const BeatRender* firstBeatOf(const Array<MeasureRender>& measures, const Array<BeatRender>& beats, int m) {
    if (m < 0 || m >= measures.count()) return nullptr;
    const int f = measures[static_cast<std::size_t>(m)].beatOffsetLength;
    return f >= 0 && f < beats.count() ? &beats[static_cast<std::size_t>(f)] : nullptr;
}

// Sums the measures' beat counts and ignores the part of the range outside the score. Measures of
// 4, 3 and 4 beats with first 1 and count 5 give 7.
int beatsOf(const Array<MeasureRender>& measures, int first, int count) {
    int n = 0;
    for (int j = std::max(0, first); j < first + count && j < measures.count(); ++j)
        n += measures[static_cast<std::size_t>(j)].length;
    return n;
}

} // namespace

// The first item with the key wins here, while readTopic lets a later item overwrite an earlier
// one. An empty result can mean either a missing key or an empty value.
std::string getParam(const std::string& text, const std::string& key) {
    for (const Item& item : itemsOf(text))
        if (item.key == key) return item.value;
    return {};
}

// Case matters: "Chord" is not "CHORD" and leaves `current` as it was.
TopicType topicTypeOf(const std::string& word, TopicType current) {
    if (word == "TEXT") return TopicType::Text;
    if (word == "CHORD") return TopicType::Chord;
    if (word == "STAVE") return TopicType::Stave;
    if (word == "MIDI") return TopicType::Midi;
    return current;
}

const char* topicTypeName(TopicType type) {
    switch (type) {
    case TopicType::Text: return "Text";
    case TopicType::Chord: return "Chord";
    case TopicType::Stave: return "Stave";
    case TopicType::Midi: return "Midi";
    case TopicType::Unknow: break;
    }
    return "Unknow";
}

std::optional<TopicInfor> readTopic(int number, int m, int count, const Array<MeasureRender>& measures,
                                    const Array<BeatRender>& beats) {
    const BeatRender* first = firstBeatOf(measures, beats, m);
    // This test also proves that m is a valid measure, which the clamp below needs: its upper
    // bound is then at least 1. With 10 measures, m 8 and count 4, L becomes 2.
    if (!first) {
        logError("题目位置不正确！");
        return std::nullopt;
    }
    // The topic ends with the score.
    const int L = std::clamp(count, 0, measures.count() - m);
    TopicInfor topic;
    topic.index = number;
    topic.measureIndex = m;
    topic.measureLength = L;
    topic.beatIndex = measures[static_cast<std::size_t>(m)].beatOffsetLength;
    const std::string& mark = first->text;
    if (!mark.empty()) logInfo("beatOffsetIndex={} ,beatRender.text={}", topic.beatIndex, mark);
    // A text without any ";" is not read as a question mark, so the type stays Unknow and the
    // topic is refused below.
    if (mark.find(';') != std::string::npos) {
        for (const Item& item : itemsOf(mark)) {
            if (item.key == "Q") {
                topic.topicLength = std::min(countOf(item.value), L);
                logInfo("这是题目，长度：{}", topic.topicLength);
            } else if (item.key == "T") {
                topic.type = topicTypeOf(item.value, topic.type);
                logInfo("类型是：{}", topicTypeName(topic.type));
            } else if (item.key == "AT") {
                topic.anserType = topicTypeOf(item.value, topic.anserType);
                logInfo("答案类型是：{}", topicTypeName(topic.anserType));
            } else if (item.key == "TEXT") {
                topic.text = item.value;
                logInfo("标题是：{}", topic.text);
            }
        }
    }
    if (topic.type == TopicType::Unknow) {
        logError("题目位置不正确！");
        return std::nullopt;
    }
    topic.beatLength = beatsOf(measures, m, topic.topicLength);
    // The list exists, though perhaps empty, as soon as measures follow the question; with none
    // left it stays unset.
    if (topic.topicLength < L) {
        std::vector<AnserInfor> ansers;
        for (int j = m + topic.topicLength; j < m + L; ++j) {
            const BeatRender* b = firstBeatOf(measures, beats, j);
            // rfind from position 0 tests only the start of the text. Measures without an answer
            // mark are passed over, so answer indices run 0, 1, 2 without gaps.
            if (!b || b->text.rfind("A:", 0) != 0) continue;
            AnserInfor a;
            a.index = static_cast<int>(ansers.size());
            a.measureIndex = j;
            a.beatIndex = measures[static_cast<std::size_t>(j)].beatOffsetLength;
            logInfo("measureIndex={} ,beatOffsetIndex={} ,beatRender.text={}", j, a.beatIndex, b->text);
            for (const Item& item : itemsOf(b->text)) {
                if (item.key == "A") {
                    // An answer ends with its topic.
                    a.measureLength = std::min(countOf(item.value), m + L - j);
                    a.beatLength = beatsOf(measures, j, a.measureLength);
                    logInfo("这是答案，小节长度：{} ,beatCount={}", a.measureLength, a.beatLength);
                } else if (item.key == "TEXT") {
                    a.text = item.value;
                }
            }
            ansers.push_back(std::move(a));
        }
        topic.ansers = std::move(ansers);
    }
    logInfo("题目解析完成");
    return topic;
}

// start and end are left untouched when the result is false. With 8 beats, first 6 and count 2,
// `after` is 8, outside the array, so the span runs to totalTime.
bool playSpan(const Array<BeatRender>& beats, int first, int count, float totalTime, float& start, float& end) {
    if (first < 0 || count <= 0 || first >= beats.count()) return false;
    const int after = first + count;
    start = beats[static_cast<std::size_t>(first)].beatOffsetTime - kLeadIn;
    end = after < beats.count() ? beats[static_cast<std::size_t>(after)].beatOffsetTime : totalTime;
    return true;
}

} // namespace pellomar::choice
