/*
 * Turns a material's JSON into a quiz, computes the figures its cards and road are laid out by,
 * and judges the finished walk. Reading is all or nothing: GetCreationCard passes the fields
 * through Reader, and the first one of a wrong form ends it with the reason in the caller's
 * string. The layout functions keep no state and depend on their arguments alone. At the end
 * walkEnd takes a status such as gameStatus gives and may turn it into a failure, and resultJson
 * writes down what it is handed.
 */
#include "games/walkhome/walk_home_rules.h"

#include "platform/data/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pellomar::WalkHome {

namespace {
constexpr glm::vec2 kPictureCell{300, 150};
constexpr glm::vec2 kOtherCell{200, 150};
/// Room on the road for each stone.
constexpr float kStoneGap = 190;
constexpr int kLetters = 36;

/// Reads a field into a record as the data's mapper does; a wrong form is a failure that names the field.
struct Reader {
    // Borrowed from the caller of GetCreationCard and written only on failure, so it says nothing
    // after a success.
    std::string& error;

    // A missing field succeeds and leaves `out` at its default. A whole number becomes its digits,
    // so an id of 12 reads as "12", while 1.5 fails.
    bool text(const JsonNode& node, std::string_view key, std::string& out) {
        const JsonNode& v = node[key];
        if (!v.exists()) return true;
        if (v.isText()) out = v.asString();
        else if (v.isNumber() && v.asDouble() == std::floor(v.asDouble())) out = std::to_string(v.asLong());
        else return fail(key, "文本");
        return true;
    }
    bool integer(const JsonNode& node, std::string_view key, int& out) {
        const JsonNode& v = node[key];
        if (!v.exists()) return true;
        // The size is tested before asInt, so a number beyond the range of int never gets there.
        if (v.isNumber() && v.asDouble() == std::floor(v.asDouble()) && std::abs(v.asDouble()) < 2147483648.0) {
            out = v.asInt();
            return true;
        }
        if (v.isText()) {
            const std::string s = v.asString();
            int value = 0;
            auto [at, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
            // The whole text must be the number: "7" passes, while "7a", " 7", an empty text or
            // one too large for int falls through to the failure.
            if (!s.empty() && ec == std::errc() && at == s.data() + s.size()) {
                out = value;
                return true;
            }
        }
        return fail(key, "整数");
    }
    /// An array, or none; anything else fails.
    const std::vector<JsonNode>* list(const JsonNode& node, std::string_view key) {
        // Static because its address is returned. A missing list thus reads as an empty one, and
        // nullptr is kept for a failure.
        static const std::vector<JsonNode> none;
        const JsonNode& v = node[key];
        if (!v.exists()) return &none;
        if (!v.isArray()) {
            fail(key, "数组");
            return nullptr;
        }
        return &v.items();
    }
    bool fail(std::string_view key, std::string_view wanted) {
        error = std::string(key) + " 不是" + std::string(wanted);
        return false;
    }
};
} // namespace

CardKind kindOf(int type) {
    switch (type) {
    case 1: return CardKind::Audio;
    case 0: return CardKind::Picture;
    case -1: return CardKind::Text;
    default: return CardKind::Empty;
    }
}

std::optional<LoloGoHomeJson> GetCreationCard(const JsonNode& data, std::string& error) {
    const JsonNode& record = data["game_data"][0]["material_data"][0];
    if (!record.isObject()) {
        error = "没有 game_data[0].material_data[0]";
        return std::nullopt;
    }
    Reader read{error};
    LoloGoHomeJson game;
    const auto* questions = read.list(record, "selectList");
    if (!questions) return std::nullopt;
    for (const JsonNode& q : *questions) {
        if (!q.isObject()) {
            error = "selectList 的题目不是对象";
            return std::nullopt;
        }
        ListSelect select;
        if (!read.integer(q, "answer", select.answer) || !read.text(q, "question", select.question) ||
            !read.text(q, "id", select.id))
            return std::nullopt;
        const auto* options = read.list(q, "options");
        if (!options) return std::nullopt;
        for (const JsonNode& o : *options) {
            if (!o.isObject()) {
                error = "options 的选项不是对象";
                return std::nullopt;
            }
            Option option;
            if (!read.text(o, "id", option.id) || !read.integer(o, "type", option.type) ||
                !read.text(o, "option", option.option))
                return std::nullopt;
            select.options.push_back(std::move(option));
        }
        game.selectList.push_back(std::move(select));
    }
    return game;
}

std::string NunberToChar(int n) {
    if (n < 1 || n > kLetters) return "数字不在转换范围内";
    // 64 is the code just before 'A', so 3 gives 67, which is "C".
    return std::string(1, static_cast<char>(64 + n));
}

glm::vec2 cellSize(const std::vector<Option>& options) {
    if (options.empty()) return kOtherCell;
    return options.back().type == 0 ? kPictureCell : kOtherCell;
}

float roadPosition(int answered, int questions) {
    // With no questions the road stands at its end, and the division below is never by zero.
    if (questions <= 0) return 1;
    // The road moves at double pace and reaches its end halfway through: of 10 questions, 3
    // answered give 0.6, and 5 or more give 1.
    return std::min(static_cast<float>(answered) / static_cast<float>(questions) * 2.f, 1.f);
}

RoadLayout roadLayout(int questions, float templateWidth, float loloStart, float homeMargin) {
    RoadLayout road;
    const int n = std::max(questions, 0);
    // n stones make n + 1 gaps, the last one between the last stone and the home. Nine stones with
    // a start of 100 and a margin of 200 need 100 + 190 * 10 + 200 = 2200.
    const float needed = loloStart + kStoneGap * static_cast<float>(n + 1) + homeMargin;
    road.width = n > kShortRoad ? std::max(templateWidth, needed) : templateWidth;
    // Taken from the width finally chosen: a road of 2200 gives a gap of 190 and stones from 290
    // to 1810, and a wider template spreads them further. A short road keeps its width, so its
    // gaps may be under kStoneGap.
    const float gap = (road.width - homeMargin - loloStart) / static_cast<float>(n + 1);
    for (int i = 1; i <= n; ++i) road.stones.push_back(loloStart + gap * static_cast<float>(i));
    return road;
}

int gameStatus(const std::map<unsigned, bool>& latestRight) {
    for (const auto& [question, right] : latestRight)
        if (!right) return 1;
    // An empty map also ends here and counts as all right.
    return 0;
}

std::string endWords(int wrongTouches) {
    if (wrongTouches <= 0) return "每道题都一次答对，洛洛回到家了";
    return "答错" + std::to_string(wrongTouches) + "次，都改对了，洛洛回到家了";
}

WalkEnd walkEnd(int status, const TriedRun& tries, int score, float guessShare) {
    WalkEnd end;
    // A few questions of two or three cards are passed by luck too often: a pass asks for more than a guesser gets
    // but one run in two hundred.
    if (status != 0 || !knewAnswers(tries, guessShare) ||
        !beyondChance(tries.items, tries.firstTry, guessShare, kRarelyByLuck)) {
        // Set outright, since the incoming status may be 0: the latest answers can all be right
        // while the tries still look like guessing.
        end.status = 1;
        end.verdict = GameVerdict::of(false, 0, 1, score,
                                      "答错" + std::to_string(tries.wrong) + "次，洛洛才回到家");
        return end;
    }
    end.verdict = triedVerdict(tries, score, endWords(tries.wrong), guessShare);
    return end;
}

std::string resultJson(int status, int score, std::optional<int> gemCount) {
    JsonNode out = JsonNode::object();
    out.set("status", status);
    out.set("score", score);
    // Presence is tested, not the value: a count of 0 is still written, and only nullopt leaves
    // the key out.
    if (gemCount) out.set("gemCount", *gemCount);
    return out.dump();
}


} // namespace pellomar::WalkHome
