/*
 * Turns the beats of a score into a row of tiles and, once a play is over, turns the judgements of
 * those tiles into a count, a decision and a report. The row comes first: tileRow picks the beats,
 * then layTiles fills in picture, animal, width and x for the same records in place. At the end
 * gameOverData counts, overStatus decides from the rate, and titaResultJson writes the numbers
 * out. Nothing is kept between calls; the count of failed ends belongs to the caller and is passed
 * in by reference.
 */
#include "games/rhythm/tita/tita_rules.h"

#include <cmath>
#include <sstream>

namespace pellomar::rhythm_games {

// Only leading rests are dropped when the first measure is kept; a rest further on stays in the
// row as an empty tile, because it takes up time the ball has to roll through.
TileRow tileRow(const std::vector<TiTaBeat>& beats, bool skipFirstMeasure, float firstMeasureEnd) {
    TileRow row;
    std::size_t first = 0;
    if (skipFirstMeasure) {
        row.headTime = firstMeasureEnd;
    } else {
        while (first < beats.size() && beats[first].rest) ++first;
        // A track of nothing but rests keeps all of them, so the row is empty only when there are
        // no beats.
        if (first == beats.size()) first = 0;
        row.headTime = first < beats.size() ? beats[first].time : 0;
    }
    for (std::size_t i = first; i < beats.size(); ++i) {
        const TiTaBeat& b = beats[i];
        // Measures count from 0 here, so this drops the lead-in whose length is already in
        // headTime.
        if (skipFirstMeasure && b.measure < 1) continue;
        TiTaGameNodeData t;
        t.isEmpty = b.rest ? 1 : 0;
        t.measureRenderIndex = b.measure;
        t.duration = b.duration;
        t.isDotted = b.dotted ? 1 : 0;
        row.tiles.push_back(t);
    }
    return row;
}

float tileShare(const TiTaGameNodeData& tile) {
    if (tile.duration <= 0) return 0;
    return (tile.isDotted ? 1.5f : 1.0f) / static_cast<float>(tile.duration);
}

// The gaps come off the row before the rest is shared out. Four quarters in a row of 442 leave 442
// - 3 * 14 = 400 for shares that add up to 1, so the base is 400 and each tile is 100 wide.
float GetBaseNodeWidth(const std::vector<TiTaGameNodeData>& tiles, float rowWidth) {
    if (tiles.empty()) return 0;
    float shares = 0;
    for (const TiTaGameNodeData& t : tiles) shares += tileShare(t);
    // Tiles without a positive duration have no share; a row made only of them would divide by
    // zero.
    if (!(shares > 0)) return 0;
    return (rowWidth - kTileGap * static_cast<float>(tiles.size() - 1)) / shares;
}

TiTaGameNodeAnimal animalOf(TiTaGameNodeSpriteType type) {
    using T = TiTaGameNodeSpriteType;
    using A = TiTaGameNodeAnimal;
    switch (type) {
    case T::All: return A::Ani_Cow;
    case T::Two: return A::Ani_Cat;
    case T::Two_Dot: return A::Ani_Sheep;
    case T::Four: return A::Ani_Horse;
    case T::Eight_Single:
    case T::Eight_Mult_L:
    case T::Eight_Mult_M:
    case T::Eight_Mult_R: return A::Ani_Mouse;
    default: return A::None;
    }
}

void layTiles(std::vector<TiTaGameNodeData>& tiles, float rowWidth) {
    std::vector<GlyphBeat> beats;
    for (const TiTaGameNodeData& t : tiles) beats.push_back({t.isEmpty == 1, t.measureRenderIndex, t.duration, t.isDotted != 0});
    const std::vector<RhythmGameNoteType> glyphs = glyphsOf(beats);
    const float base = GetBaseNodeWidth(tiles, rowWidth);
    float x = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        TiTaGameNodeData& t = tiles[i];
        t.nodeSpriteType = glyphs[i];
        t.nodeAnimalType = t.isEmpty ? TiTaGameNodeAnimal::None : animalOf(glyphs[i]);
        t.contentSize_x = base * tileShare(t);
        t.pos_x = x;
        // With the four quarters of 100 the x values are 0, 114, 228 and 342, and the last tile
        // ends at 442.
        x += t.contentSize_x + kTileGap;
    }
}

float GetAnimalShadowWidth(TiTaGameNodeAnimal animal) {
    switch (animal) {
    case TiTaGameNodeAnimal::Ani_Mouse: return 60;
    case TiTaGameNodeAnimal::Ani_Horse: return 120;
    case TiTaGameNodeAnimal::Ani_Cat: return 90;
    case TiTaGameNodeAnimal::Ani_Sheep: return 100;
    case TiTaGameNodeAnimal::Ani_Cow: return 180;
    default: return 0;
    }
}

std::vector<std::string> tileWords(const std::vector<TiTaGameNodeData>& tiles, const std::string& lyrics) {
    std::vector<std::string> words;
    std::string word;
    std::istringstream in(lyrics);
    while (in >> word) words.push_back(word);
    // One entry per tile, so the result can be indexed like the row. The lyrics "a b c" over
    // sounding, rest, sounding give "a", "" and "b"; the word left over is dropped.
    std::vector<std::string> out(tiles.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < tiles.size() && next < words.size(); ++i)
        if (!tiles[i].isEmpty) out[i] = words[next++];
    return out;
}

TiTaGameOverData gameOverData(const std::vector<TiTaGameNodeCorrectStatus>& judged, const std::vector<bool>& rests,
                              int counted) {
    TiTaGameOverData d;
    const int n = static_cast<int>(std::min(judged.size(), rests.size()));
    if (counted > n) counted = n;
    if (counted < 0) counted = 0;
    for (int i = 0; i < counted; ++i) {
        if (rests[std::size_t(i)]) ++d.emptyNum;
        else if (judged[std::size_t(i)] == TiTaGameNodeCorrectStatus::Wrong) ++d.wrongNum;
    }
    // Right is what remains after wrong tiles and rests, so a missed tile has to be set to Wrong
    // before the count. Eight counted tiles with two rests and one wrong give 5 right of 6
    // sounding: 83 percent and a score of 50.
    d.correctNum = counted - d.wrongNum - d.emptyNum;
    const int sounding = counted - d.emptyNum;
    d.correctRate = sounding > 0 ? std::floor(static_cast<float>(d.correctNum) * 100.0f / static_cast<float>(sounding)) : 0;
    d.score = d.correctNum * 10;
    return d;
}

TiTaGameOverStatus overStatus(float rate, int passRate, int& failedEnds, int maxFailed) {
    if (rate >= static_cast<float>(passRate)) return TiTaGameOverStatus::Passed_Arrive;
    ++failedEnds;
    // With maxFailed 3 the first and second failed ends return RePlay and the third
    // Passed_NotArrive. The count is not reset here, so further failed ends stay at
    // Passed_NotArrive.
    return failedEnds < maxFailed ? TiTaGameOverStatus::RePlay : TiTaGameOverStatus::Passed_NotArrive;
}

std::string titaResultJson(const TiTaGameOverData& d, int replayNum, float seconds) {
    const int rate = static_cast<int>(d.correctRate);
    std::ostringstream s;
    s << "{\"Node_Wrong\":" << d.wrongNum << ",\"Node_Right\":" << d.correctNum << ",\"Node_Empty\":" << d.emptyNum
      << ",\"ReplayNum\":" << replayNum << ",\"Correct_Rate\":" << rate << ",\"percentage\":" << rate
      << ",\"time_consumed\":" << seconds << "}";
    return s.str();
}

} // namespace pellomar::rhythm_games
