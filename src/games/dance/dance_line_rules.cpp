/*
 * Turns song data into a path of tiles and a run into the values it reports, with no state kept
 * between calls. readMaterial picks the song out of the JSON and buildPath lays its beats end to
 * end. The placing and recycling tests then compare a tile's along() with the distance run, which
 * works because the path steps only towards +x and +z.
 */
#include "games/dance/dance_line_rules.h"

#include "platform/data/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace pellomar::DanceLineGame {

// Only differences of times are used, so the times must ascend and end no later than totalTime.
// Beats at 0, 1 and 1.5 s with a total of 2 s and speed 4 give lengths 4, 2 and 0.5 * 4 + 2 = 4,
// starting at (0,0,0), (0,0,4) and (2,0,4). No beats give an empty path.
DancePath buildPath(const std::vector<float>& beatTimes, float totalTime, float speed) {
    DancePath path;
    const std::size_t n = beatTimes.size();
    glm::vec3 at{0};
    for (std::size_t i = 0; i < n; ++i) {
        const bool last = i + 1 == n;
        const float length = last ? speed * (totalTime - beatTimes[i]) + kLastTileExtra
                                  : speed * (beatTimes[i + 1] - beatTimes[i]);
        const int tune = static_cast<int>(i % 7) + 1;
        path.beats.push_back({tune, length});
        TileBoxData tile;
        tile.id = static_cast<int>(i);
        tile.tune = tune;
        tile.length = length;
        tile.direct = i % 2 == 1 ? kLeftDir : kUpDir;
        tile.pos = at;
        // Taking the direction out of (1,1,1) and putting it back times the length stretches one
        // axis alone: length 4 along z gives (1,1,4).
        tile.scale = glm::vec3(1) - tile.direct + tile.direct * length;
        path.tiles.push_back(tile);
        at += tile.direct * length;
        path.maxTileBoxLength = std::max(path.maxTileBoxLength, length);
    }
    return path;
}

glm::vec3 mountainOffset(int direct, int seed) {
    std::minstd_rand random(static_cast<unsigned>(seed) + 1);
    const int r = 4 + static_cast<int>(random() % 12);
    // The double modulo brings a negative value into 0..3 as well: -3 becomes 1.
    const int s = ((direct % 4) + 4) % 4 == 1 ? 1 : -1;
    return {static_cast<float>(r * s), -2, static_cast<float>(-r * s)};
}

int mountainKind(unsigned& state) {
    state = state * 1664525u + 1013904223u;
    // Bit 16 is used because the low bits of a generator that wraps at a power of two repeat after
    // very few steps.
    return (state >> 16) & 1u;
}

// Starts ascend, so the first short tile too far ahead ends the search. With 10 run and a
// lifeLength of 20, a tile starting at 25 is placed and a short one starting at 31 stops the loop.
int tilesToPlace(const std::vector<TileBoxData>& tiles, int next, float distanceRun, float lifeLength) {
    int placed = 0;
    for (int id = std::max(next, 0); id < static_cast<int>(tiles.size()); ++id, ++placed) {
        const TileBoxData& t = tiles[static_cast<std::size_t>(id)];
        if (t.along() - distanceRun > lifeLength && t.length < lifeLength) break;
    }
    return placed;
}

int initialTiles(const std::vector<TileBoxData>& tiles, int first, float lifeLength) {
    float sum = 0;
    int count = 0;
    for (int id = std::max(first, 0); id < static_cast<int>(tiles.size()); ++id) {
        sum += tiles[static_cast<std::size_t>(id)].length;
        ++count;
        if (sum >= lifeLength) break;
    }
    return count;
}

bool tileBehind(const TileBoxData& tile, float distanceRun, float maxTileBoxLength) {
    return distanceRun - (tile.along() + tile.length) > maxTileBoxLength;
}

float safeWidthFor(int id, int count, float safeWidth) { return id < count - 2 ? safeWidth : safeWidth + 2; }

int percentRun(float gameTime, float totalTime) {
    // The negated test also turns away a NaN length. Truncation keeps 100 for a song run to its
    // end: 59.9 of 60 s gives 99.
    if (!(totalTime > 0) || !std::isfinite(gameTime)) return 0;
    return static_cast<int>(std::clamp(gameTime / totalTime * 100, 0.0f, 100.0f));
}

RunValues runValues(bool finished, bool isMiniGame, int percent) {
    RunValues v;
    v.score = percent;
    if (finished) return v;
    // onRunEnded knows a fall by this -1; a finished run keeps the default 2.
    v.mode = -1;
    if (isMiniGame) {
        v.status = 2;
        v.showIntegralTime = -1;
        v.integral = 0;
    }
    return v;
}

JsonNode resultRecord(float totalTime, const std::string& gameId, int mode, const std::string& uid,
                      const std::string& phone) {
    JsonNode record = JsonNode::object();
    // Seconds as a float holds them: seven digits, not the double's seventeen.
    record.set("total_time", JsonNode(std::stod(fmt::format("{}", totalTime))));
    record.set("game_type", JsonNode(37));
    record.set("game_id", JsonNode(gameId));
    record.set("mode", JsonNode(mode));
    record.set("uid", JsonNode(uid));
    record.set("phone", JsonNode(phone));
    return record;
}

DanceLineMaterial readMaterial(const std::string& json) {
    DanceLineMaterial m;
    const JsonNode data = JsonNode::parse(json);
    const JsonNode* list = &data["game_data"];
    // The list points into data, which has to outlive it. Only the first entry of the list and its
    // first song are read.
    if (list->size() == 0) {
        m.mode = 0;
        m.gameId = data["game_id"].asString();
        m.materialId = data["id"].asInt();
        list = &data["game_group"]["game_data"];
    }
    const JsonNode& song = (*list)[0]["material_data"][0];
    if (!song.isObject()) {
        m.problem = "数据里没有歌曲";
        return m;
    }
    m.qvt = song["qvt"].asString();
    m.bgMusic = song["bgMusic"].asString();
    m.title = song["title"].asString();
    m.speed = song["speed"].asFloat();
    m.safeWidth = song["safeWidth"].asFloat();
    // The first lack found is the one reported. A speed of 0 is refused while a margin of 0 is
    // accepted, and the negated comparisons catch NaN.
    if (m.qvt.empty()) m.problem = "数据里没有乐谱";
    else if (!song["speed"].exists() || !(m.speed > 0) || !std::isfinite(m.speed)) m.problem = "数据里没有速度(speed)";
    else if (!song["safeWidth"].exists() || !(m.safeWidth >= 0) || !std::isfinite(m.safeWidth))
        m.problem = "数据里没有安全宽度(safeWidth)";
    return m;
}

} // namespace pellomar::DanceLineGame
