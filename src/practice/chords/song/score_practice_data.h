// The song practice path's shared data: the song's guide (chords, chord games, capo, tuning), its score segments and
// score file, the chord sequences of the chord games, the settings of the game being played and its counters. The
// path, the chord games, their result panel, the hand view and the rankings page all read one instance.
#pragma once

#include "notation/tablature/chord_node_infor.h"
#include "platform/data/ordered_map.h"
#include "utils/engine/singletons.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class JsonNode;

/// One pass-condition row of a chord game (`ScorePracticeData::PassRule`).
struct SongPassRule {
    int play_times = 0, right_number = 0, precision = 0, limit_time = 0, cost_time = 0;
};

/// One chord of a song, string 1 first: frets -1 not played, 0 open; fingers -1 none.
struct ChordData {
    int baseFret = 0;
    std::vector<std::int8_t> freArr;
    std::vector<std::int8_t> fingerArr;
    std::string chordName;
};

struct StavePart {
    std::string title;
    int start = 0, end = 0;
    /// The segment's own score file, when the guide gives one; the path plays it in place of the whole song.
    std::string qvtPath;
};

struct BeatRhythm {
    int duration = 0, numerator = 0, denominator = 0, isDotted = 0, isDoubleDotted = 0, nTuplet = 0, isEmpty = 0,
        isDead = 0, isTied = 0, direction = 0, type = 0, beatIndex = 0;
};
struct MeasureRhythm {
    int numerator = 0, denominator = 0;
    std::vector<BeatRhythm> beatRhythmArr;
    int beatLength = 0;
};
struct StrumRhythm {
    std::vector<MeasureRhythm> measureRhythmArr;
    int measureLength = 0, beatIndexLength = 0;
};

/// One chord game of a song.
struct PracticeRule {
    int id = 0;
    int tempo = 120;
    std::string targetTitle, stepTitle;
    int has3d = 1, hasPicture = 1, hasBgMusic = 0, hasFinger = 1, hasTimer = 1;
    std::vector<SongPassRule> how_pass;
    std::vector<std::vector<int>> pass_condition;
    std::vector<int> passRule;
    int ruleSize = 5;
    StrumRhythm rhythm;
    /// Row 0 of the pass conditions; all zero without one.
    SongPassRule firstPass() const { return how_pass.empty() ? SongPassRule{} : how_pass.front(); }
};

/// The parsed guide of a song. Arrays that the guide leaves out stay empty.
struct PracticeData {
    int id = 0;
    std::string title;
    int collection = 0;
    std::string describe = "描述";
    int capo = 0;
    std::vector<int> tuner_arr, into_condition;
    std::vector<ChordData> chords;
    std::vector<ChordNodeInfor> chordInforArr;
    std::vector<PracticeRule> games;
};

/// One row of a song's score ranking.
struct RankingData {
    int rank = 0, score = 0, mediaid = 0, uid = 0, level = 0;
    std::string plevel;
    int vip_level = 0;
    std::string nickname, share_url, avatar;
};

/// Chord sequences, keyed from 1.
using BeatDic = std::map<int, ChordData>;

class ScorePracticeData : public Singleton<ScorePracticeData> {
public:
    using PassRule = SongPassRule;
    enum class ChordGameType { NULL_ = 0, SimpleTests = 1, TimeTrial = 2, PrecisionRate = 3,
                               AccordingToTheNameGuessChordsPrecisionRate = 4 };

    /// The guide of a song; null for a null node, and for a malformed one ("chords" not a list, a pass row of fewer
    /// than five values, a strumming value that is not a whole number), which is logged.
    static std::shared_ptr<PracticeData> parseGuideData(const JsonNode& jsondata);
    /// The segments of a JSON list text; empty for empty or malformed text.
    static std::vector<StavePart> ParsePartData(const std::string& text);
    /// A strumming pattern of a JSON text; empty when malformed.
    static StrumRhythm ParseRhythm(const std::string& text);
    /// The rows of a ranking reply's "data".
    static std::vector<RankingData> ParseRankingData(const JsonNode& jsonData);

    static BeatDic InitSimPleRhythmArr(const PracticeData* pData, int passCount);
    static BeatDic InitSimPleRhythmArr2(const BeatDic& pData, int passCount);
    static std::vector<BeatRhythm> InitRhythmList(const StrumRhythm& strumRhythm, const PracticeData* pData,
                                                  int passCount);
    /// Null (logged) for an empty list.
    std::unique_ptr<BeatDic> InitRhythmArr(const std::vector<BeatRhythm>& wrapRhythmArr, const PracticeData& pData) const;
    static int InitMinDenominator(const std::vector<BeatRhythm>& rhythmArr);

    /// Selects chord game `level` (1 up to the number of games), -1 for the one after the current one, 0 for none.
    void GotoNextLevel(int level);
    bool HasNext() const;
    void AddToResultChord(const std::string& chordName, bool isTrue);
    /// Clears the song (a new one is about to be read).
    void reset();

    // Song.
    std::shared_ptr<PracticeData> practiceData;
    std::vector<StavePart> partList;
    std::string qvtPath;
    std::vector<RankingData> rankingList;
    // Chord sequences.
    BeatDic simplebeatRhythmDic, currentBeatDic;
    // The game being played.
    int gameType = 0;
    PracticeRule curRule;
    ChordGameType currentGameType = ChordGameType::NULL_;
    int tapo = 80, itemWigth = 300, leftPadding = 200, rightPadding = 0;
    int isOnlyName = 0, isCanCheck = 0, isCanDrag = 0, isAutoMove = 0, hasTime = 0, hasLoadTime = 1, hasRhythmLine = 0,
        minDenominator = 0;
    // Its counters.
    int currentTimes = 0, totalChord = 0, totalRealChord = 0;
    float percent = 0;
    bool success = false;
    /// Per chord name, in order of first appearance: entries in the game's sequence, and times played right.
    InsertionOrderedMap<std::string, int> chordResultList, chordTrueResultList;
};

} // namespace pellomar
