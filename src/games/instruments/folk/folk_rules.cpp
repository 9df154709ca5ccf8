/*
 * Reads the game's JSON into a `GameJson` and does the arithmetic and wording for a run, from the
 * clock to the end card. The functions keep no state between calls; the one table they share links
 * an instrument's type to its data name and its Chinese word. `readFolkGame` leans on
 * `parseInstrument` and `isMp3`, and `folkVerdict` takes its text from `folkWords`. Odd input
 * falls back to a usable value instead of throwing.
 */
#include "games/instruments/folk/folk_rules.h"

#include "game_kit/helpers/clock_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace pellomar::instruments {

namespace {
struct Named {
    AnalogInstrumentType type;
    const char* name;
    const char* word;
};
// `parseInstrument` compares with the second column exactly, so "Erhu" is not found. The first row
// doubles as the fallback of `named`.
constexpr std::array<Named, 6> kInstruments{{{AnalogInstrumentType::erhu, "erhu", "二胡"},
                                             {AnalogInstrumentType::guzheng, "guzheng", "古筝"},
                                             {AnalogInstrumentType::dizi, "dizi", "笛子"},
                                             {AnalogInstrumentType::pipa, "pipa", "琵琶"},
                                             {AnalogInstrumentType::suona, "suona", "唢呐"},
                                             {AnalogInstrumentType::yangqin, "yangqin", "扬琴"}}};

const Named& named(AnalogInstrumentType type) {
    for (const Named& n : kInstruments)
        if (n.type == type) return n;
    // Reached by a value cast from outside the enum; callers get a reference and need no null
    // check.
    return kInstruments[0];
}
} // namespace

std::optional<AnalogInstrumentType> parseInstrument(std::string_view text) {
    for (const Named& n : kInstruments)
        if (text == n.name) return n.type;
    // The digits must stay in step with the enum's values: "3" gives pipa, while "6" and "03" are
    // refused.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '5') return static_cast<AnalogInstrumentType>(text[0] - '0');
    return std::nullopt;
}

const char* instrumentName(AnalogInstrumentType type) { return named(type).name; }
const char* instrumentWord(AnalogInstrumentType type) { return named(type).word; }

bool isMp3(std::string_view url) {
    // Without this, `size() - 4` would wrap round for a short address and `substr` would throw.
    if (url.size() < 4) return false;
    std::string tail(url.substr(url.size() - 4));
    // `std::tolower` is undefined for a negative `char`, which bytes of UTF-8 text can be.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".mp3";
}

GameJson readFolkGame(const JsonNode& data, std::string* error) {
    GameJson game;
    const JsonNode& level = data["game_data"][0];
    const JsonNode& materials = level["material_data"];
    // The caller sees `hasMaterial` false and every other field at its default; `error` is not
    // written.
    if (!materials.isArray() || materials.size() == 0) return game;
    const JsonNode& material = materials[0];
    game.hasMaterial = true;
    game.QvtUrl = material["qvt"].asString();
    game.IsMp3 = isMp3(game.QvtUrl);
    const float countDown = level["countdown"].asFloat();
    // NaN, infinite and negative times all become 0.
    game.CountDown = std::isfinite(countDown) ? std::max(0.0f, countDown) : 0;
    const std::string name = material["instrument"].asString();
    if (std::optional<AnalogInstrumentType> type = parseInstrument(name)) game.InstrumentType = *type;
    else if (error) *error = "未能转换指定乐器名称 : " + name;
    return game;
}

int secondsLeft(float progress, float countDown) {
    // The cast cuts the fraction off: half of 90 gives 45, but 0.9 seconds left already reads 0. A
    // NaN progress passes through `clamp` and is caught by `isfinite`.
    const float left = (1 - std::clamp(progress, 0.0f, 1.0f)) * countDown;
    return std::isfinite(left) ? static_cast<int>(left) : 0;
}

std::string clockText(int seconds) {
    seconds = std::max(0, seconds);
    // The largest int gives "35791394:07", which fits; 125 gives "02:05".
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

bool advancePlayhead(float& played, float moment, float total) {
    // A negative moment never moves the place back.
    played += std::max(0.0f, moment);
    // With no known length the place still grows but never starts over.
    if (total <= 0 || played < total) return false;
    // The overshoot is dropped: 9.9 plus 0.3 in a piece of 10 restarts at 0, not 0.2.
    played = 0;
    return true;
}

glm::vec3 followFinger(glm::vec3 finger, glm::vec3 min, glm::vec3 max, bool clamp) {
    if (!clamp) return finger;
    // The two corners may come in either order on an axis; they are sorted first because
    // `std::clamp` is undefined when the low bound exceeds the high one.
    return glm::vec3(std::clamp(finger.x, std::min(min.x, max.x), std::max(min.x, max.x)),
                     std::clamp(finger.y, std::min(min.y, max.y), std::max(min.y, max.y)),
                     std::clamp(finger.z, std::min(min.z, max.z), std::max(min.z, max.z)));
}

std::string folkWords(AnalogInstrumentType type, float playedSeconds) {
    const int seconds = wholeSecondsPlayed(playedSeconds);
    if (seconds < 1) return std::string("这次") + instrumentWord(type) + "没有响，按住它拉一拉、弹一弹吧！";
    return std::string("你用") + instrumentWord(type) + "演奏了" + std::to_string(seconds) + "秒！";
}

GameVerdict folkVerdict(AnalogInstrumentType type, float playedSeconds) {
    // The same threshold as in `folkWords`, so the verdict and its words cannot disagree.
    const bool sounded = wholeSecondsPlayed(playedSeconds) >= 1;
    if (!sounded) return GameVerdict::of(false, 0, 0, std::nullopt, folkWords(type, playedSeconds));
    return GameVerdict::unjudged(folkWords(type, playedSeconds));
}

} // namespace pellomar::instruments
