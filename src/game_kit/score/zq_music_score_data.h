// A rendered score as score-driven games read it: the tracks' beats by track, and flat lists of notes or of
// non-empty beats with their times and widths.
//
//   ZqMusicScoreData score = VDMiDiManager::Instance().GetMusicScoreRenderData(path, 0, 110, 30, 1334, 750, 0, {});
//   auto& notes = score.GetNoteDataList(score.trackBeatDic()[0], true);
//   float lane = score.GetTrackRenderWidth(0);
#pragma once

#include "engines/score/render_tree.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pellomar {

/// One note of a beat, with the beat's times and widths.
struct ZqMusicNoteData {
    std::uint8_t isEmpty = 0;
    int duration = 0;
    std::uint8_t isDotted = 0;
    /// The beat's first note's, for every note of the beat.
    std::uint8_t isGhost = 0;
    float beatTime = 0;
    float offsetTime = 0;
    float beatWidth = 0;
    float beatOffsetWidth = 0;
    int pitch = 0;
    int wireIndex = 0;
    int fretIndex = 0;
    int dynamic = 0;
    bool isTied = false;
    int numbered = 0;
    int measureIndex = 0;
    int positionIndex = 0;
};

/// One beat that is not a rest.
struct ZqMusicBeatData {
    float beatTime = 0;
    int beatRenderIndex = 0;
    float beatOffsetTime = 0;
    float beatWidth = 0;
    float beatOffsetWidth = 0;
    Array<int> soundArr;
    Array<int> pitchArr;
    int length = 0;
    Array<NoteRender> noteRenderArr;
    std::uint8_t upArpeggio = 0;
    std::uint8_t downArpeggios = 0;
    std::uint8_t upStroke = 0;
    std::uint8_t downStroke = 0;
};

class ZqMusicScoreData {
public:
    std::string title;
    float totalTime = 0;
    int tempo = 0;
    int trackNum = 0;
    std::string lyrics;
    Array<TrackRender> trackRenderArr;

    /// Each track's beats by its place in `trackRenderArr`, built afresh on every read; the same map every time.
    std::map<int, Array<BeatRender>>& trackBeatDic();
    std::map<int, Array<BeatRender>>& GetBeatRendersArr() { return trackBeatDic(); }
    /// One entry per note of every beat, rests left out when asked; the same list every call, refilled.
    std::vector<ZqMusicNoteData>& GetNoteDataList(const Array<BeatRender>& beatRenderArr, bool isExcludeEmpty);
    /// Appends the notes of one beat to the note list.
    void SetZqMusicNoteDataList(const BeatRender& beat);
    /// The non-empty beats; the same list every call, refilled.
    std::vector<ZqMusicBeatData>& GetNotEmptyBeatRenderArr(const Array<BeatRender>& beatRenderArr);
    /// The width of a track's lane; 0 for an index outside the tracks.
    float GetTrackRenderWidth(int index) const;

    std::vector<ZqMusicNoteData> noteDataList;
    std::vector<ZqMusicBeatData> beatDataList;

private:
    std::map<int, Array<BeatRender>> _trackBeatDic;
};

} // namespace pellomar
