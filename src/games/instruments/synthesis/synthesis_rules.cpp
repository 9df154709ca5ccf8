/*
 * Turns the handed-over material into the checked lists and numbers a run is built from, and turns
 * the drop counts into the run's record and closing words. The functions keep no state: the reader
 * fills the caller's data and counts, and the others compute their result from their arguments
 * alone. Input that does not parse becomes an empty value, a default or a reason text, so the
 * caller decides what to show or log. Instrument types are capitalised on reading, and the later
 * lookups compare that form exactly.
 */
#include "games/instruments/synthesis/synthesis_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pellomar::instruments {

namespace {
/// The seconds the record always names, whatever the count-down was.
constexpr int kReportedTotalTime = 180;
/// The game type the record names, for all three types.
constexpr int kReportedGameType = 23;

std::vector<std::string> texts(const JsonNode& array, bool titled) {
    std::vector<std::string> out;
    for (const JsonNode& item : array.items()) out.push_back(titled ? TitleToUpper(item.asString()) : item.asString());
    return out;
}

// Outer spaces are dropped, then the whole rest must be a number: " 45 " gives 45, while "45s"
// gives nothing. The finite check is needed because from_chars also accepts "inf" and "nan".
std::optional<double> number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    if (text.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
} // namespace

// Unknown types get a shared empty list, so the reference is always valid. A reference to a found
// list lasts only until typeImgDic changes.
const std::vector<std::string>& MusicSynthesisJsonData::framesOf(const std::string& type) const {
    static const std::vector<std::string> none;
    for (const auto& [t, frames] : typeImgDic)
        if (t == type) return frames;
    return none;
}

std::string TitleToUpper(std::string_view text) {
    std::string out(text);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// Only ASCII letters, digits and underscores pass, so a type from the material cannot bring a
// slash or dot into the path. "Drum_2" gives the folder followed by "drum_2.lua"; the folder must
// carry its own trailing separator.
std::string figureFile(std::string_view folder, std::string_view type) {
    if (type.empty()) return {};
    std::string name;
    for (char ch : type) {
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        if (!letter && !(ch >= '0' && ch <= '9') && ch != '_') return {};
        // Capitals come before small letters in ASCII, so a letter up to 'Z' is a capital.
        name += letter && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    return std::string(folder) + name + ".lua";
}

MaterialRead readSynthesisMaterial(const JsonNode& material, MusicSynthesisJsonData& into, DragCounts& counts,
                                   const std::function<std::string(const std::string&)>& localPath) {
    MaterialRead read;
    // Cleared before the shape check, so material that is not an object leaves no instruments or
    // slots from an earlier run.
    counts.clear();
    into.StagesPosList.clear();
    into.defultInstrList.clear();
    into.defultStagePosList.clear();
    into.musicTypeUrlDic.clear();
    into.typeImgDic.clear();
    if (!material.isObject()) return read;

    into.StagesPosList = texts(material["position"], false);
    into.defultInstrList = texts(material["defaultInstrucments"], true);
    into.defultStagePosList = texts(material["defaultPosition"], true);
    for (const JsonNode& entry : material["musicArr"].items()) {
        const JsonNode& music = entry["music"];
        const std::string type = TitleToUpper(music["type"].asString());
        if (type.empty()) {
            read.skipped.push_back("------musicArr里的乐器没有type，跳过------");
            continue;
        }
        // Compared after capitalising, so "drum" and "Drum" are the same instrument and the first
        // entry wins. Skipping here keeps the counts, loops and frames in the same order with one
        // entry per type.
        if (std::any_of(counts.begin(), counts.end(), [&](const auto& c) { return c.first == type; })) {
            read.skipped.push_back("------乐器重复，跳过------" + type);
            continue;
        }
        const std::string url = music["url"].asString();
        into.musicTypeUrlDic.emplace_back(type, url.empty() ? std::string() : localPath(url));
        into.typeImgDic.emplace_back(type, texts(music["spriteArr"], false));
        counts.emplace_back(type, 0);
    }
    into.imageUrl = material["bg"].asString();

    // A missing count-down is silent and an unreadable one is reported; both leave the text empty,
    // which countDownSeconds turns into the default.
    const JsonNode& countDown = material["countDown"];
    if (!countDown.exists()) {
        into.countDownTimes.clear();
    } else if (countDown.isNumber() || number(countDown.asString())) {
        into.countDownTimes = countDown.asString();
    } else {
        read.skipped.push_back("------countDown不是数字，用60秒------" + countDown.asString());
        into.countDownTimes.clear();
    }

    if (const JsonNode& speed = material["speed"]; speed.exists()) {
        const std::optional<double> value = speed.isNumber() ? std::optional(speed.asDouble()) : number(speed.asString());
        // Zero or a negative value cannot time a frame, so read.speed then keeps its initial
        // value.
        if (value && *value > 0) read.speed = static_cast<float>(*value);
        else read.skipped.push_back("------speed不能播放帧动画，用0.1秒------" + speed.asString());
    }
    return read;
}

float countDownSeconds(const std::string& countDownTimes) {
    const std::optional<double> seconds = number(countDownTimes);
    return seconds ? static_cast<float>(*seconds) : kDefaultSynthesisSeconds;
}

// Splits at the first dash, and both sides must be whole numbers without spaces: "2-3" is row 2,
// column 3, while "2", "-3" and "1-2-3" give nothing.
std::optional<StageSlot> parseSlot(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0) return std::nullopt;
    const std::optional<int> row = wholeNumber(text.substr(0, dash));
    const std::optional<int> column = wholeNumber(text.substr(dash + 1));
    if (!row || !column) return std::nullopt;
    return StageSlot{*row, *column};
}

SlotPlace slotPlace(StageSlot slot) {
    const auto [i, j] = slot;
    if (i == 2 && j > 3) return {std::nullopt, "------超出舞台范围返回------"};
    if ((i == 1 || i == 3) && j >= 3) return {std::nullopt, "------i>3 || j>2){返回------"};
    // Columns count from 1 and each row is centred on x 0: row 1 stands at -150 and 150, row 2 at
    // -400, 0 and 400, row 3 at -200 and 200. The middle slot of row 2 sits 30 lower than its
    // neighbours.
    const auto x = static_cast<float>(j);
    if (i == 1) return {glm::vec2(300 * x - 450, 150), {}};
    if (i == 2) return {glm::vec2(400 * x - 800, j == 2 ? 10.f : 40.f), {}};
    return {glm::vec2(400 * x - 600, -80), {}};
}

// Returns one entry per slot, empty where nothing starts. Instruments are handed out in slot
// order, not paired by index: slots 1-1, 2-2, 3-1 with positions 3-1, 1-1 and instruments Drum,
// Flute give Drum, empty, Flute. Both lists are taken by value because they are used up on the
// way.
std::vector<std::string> startingInstruments(const std::vector<std::string>& slots,
                                             std::vector<std::string> defaultPositions,
                                             std::vector<std::string> defaultInstruments) {
    std::vector<std::string> out;
    for (const std::string& slot : slots) {
        auto at = std::find(defaultPositions.begin(), defaultPositions.end(), slot);
        if (at == defaultPositions.end() || defaultInstruments.empty()) {
            out.emplace_back();
            continue;
        }
        out.push_back(defaultInstruments.front());
        defaultInstruments.erase(defaultInstruments.begin());
        defaultPositions.erase(at);
    }
    return out;
}

// Reads the row from the last character of the slot's name, so "Stage1" gives -2 and "Stage3"
// gives 0.
std::optional<int> spriteLayerFor(std::string_view slotName) {
    if (slotName.empty()) return std::nullopt;
    switch (slotName.back()) {
    case '1': return -2;
    case '2': return -1;
    case '3': return 0;
    default: return std::nullopt;
    }
}

std::string timeLabel(float secondsLeft) {
    // Cuts the fraction, so 59.9 shows "59s" and a slightly negative rest shows "0s". Infinity and
    // NaN become 0 first, since converting them to an integer is undefined.
    const float shown = std::isfinite(secondsLeft) ? std::max(0.0f, std::trunc(secondsLeft)) : 0;
    return std::to_string(static_cast<long long>(shown)) + "s";
}

std::string synthesisResultJson(const std::string& gameId, int mode, const DragCounts& counts) {
    JsonNode record = JsonNode::object();
    record.set("total_time", kReportedTotalTime);
    record.set("game_type", kReportedGameType);
    record.set("game_id", gameId);
    record.set("mode", mode);
    JsonNode drops = JsonNode::array();
    // Instruments that were never dropped are listed too, with count 0.
    for (const auto& [type, count] : counts) {
        JsonNode one = JsonNode::object();
        one.set("type", type);
        one.set("count", count);
        drops.add(std::move(one));
    }
    record.set("dragCountArr", std::move(drops));
    return record.dump();
}

// Counts of 3, 0 and 2 give 2 instruments and 5 drops.
BandSummary summarise(const DragCounts& counts) {
    BandSummary s;
    for (const auto& [type, count] : counts) {
        if (count > 0) ++s.instruments;
        s.drops += std::max(0, count);
    }
    return s;
}

std::string bandWords(const BandSummary& s) {
    if (s.drops == 0) return "这次没有乐器上台，把乐器拖到舞台上试试吧！";
    return "你请了" + std::to_string(s.instruments) + "种乐器上台，一共放了" + std::to_string(s.drops) + "次！";
}

// Only a run without drops gets a judged result; one drop is enough to leave it unjudged.
GameVerdict bandVerdict(const BandSummary& s) {
    if (s.drops == 0) return GameVerdict::of(false, 0, 0, std::nullopt, bandWords(s));
    return GameVerdict::unjudged(bandWords(s));
}

} // namespace pellomar::instruments
