/*
 * Flattens a rendered score into the lists that games walk through. A track's beats are picked
 * from the map by index and passed to one of the two list builders, giving either one entry per
 * note or one per non-empty beat. The map and both lists are members that are cleared and
 * refilled, so a result has to be used or copied before the same method is called again.
 */
#include "game_kit/score/zq_music_score_data.h"

namespace pellomar {

std::map<int, Array<BeatRender>>& ZqMusicScoreData::trackBeatDic() {
    // Clearing also drops empty entries that a caller's [] lookup added for a track that does not
    // exist.
    _trackBeatDic.clear();
    for (int i = 0; i < trackRenderArr.count(); ++i)
        _trackBeatDic[i] = trackRenderArr[static_cast<std::size_t>(i)].beatRenderArr;
    return _trackBeatDic;
}

std::vector<ZqMusicNoteData>& ZqMusicScoreData::GetNoteDataList(const Array<BeatRender>& beatRenderArr,
                                                                bool isExcludeEmpty) {
    noteDataList.clear();
    for (const BeatRender& beat : beatRenderArr) {
        // With the flag off, an empty beat still adds an entry only for notes present in its
        // arrays.
        if (isExcludeEmpty && beat.isEmpty == 1) continue;
        SetZqMusicNoteDataList(beat);
    }
    return noteDataList;
}

// Does not clear the list, so a direct call adds to whatever the last GetNoteDataList left there.
void ZqMusicScoreData::SetZqMusicNoteDataList(const BeatRender& beat) {
    // The beat's own count can disagree with its arrays; only notes that are really there are read.
    const int notes = std::min({beat.length, beat.pitchArr.count(), beat.noteRenderArr.count()});
    // Read once from the first note, with 0 for a beat without notes, where index 0 would be out
    // of range.
    const std::uint8_t ghost = beat.noteRenderArr.empty() ? 0 : beat.noteRenderArr[0].isGhost;
    // A beat with length 3, three pitches and two note renders gives two entries. Each entry
    // repeats the beat's own times and widths.
    for (int k = 0; k < notes; ++k) {
        const NoteRender& note = beat.noteRenderArr[static_cast<std::size_t>(k)];
        ZqMusicNoteData data;
        data.isEmpty = beat.isEmpty;
        data.duration = beat.duration;
        data.isDotted = beat.isDotted;
        data.isGhost = ghost;
        data.beatTime = beat.beatTime;
        data.offsetTime = beat.beatOffsetTime;
        data.beatWidth = beat.beatWidth;
        data.beatOffsetWidth = beat.beatOffsetWidth;
        data.pitch = beat.pitchArr[static_cast<std::size_t>(k)];
        data.wireIndex = note.index;
        data.fretIndex = note.fret;
        data.dynamic = note.dynamic;
        data.isTied = note.isTied == 1;
        data.numbered = note.numbered;
        data.measureIndex = beat.measureRenderIndex;
        data.positionIndex = note.positionIndex;
        noteDataList.push_back(data);
    }
}

std::vector<ZqMusicBeatData>& ZqMusicScoreData::GetNotEmptyBeatRenderArr(const Array<BeatRender>& beatRenderArr) {
    beatDataList.clear();
    for (const BeatRender& beat : beatRenderArr) {
        if (beat.isEmpty == 1) continue;
        ZqMusicBeatData data;
        data.beatTime = beat.beatTime;
        data.beatRenderIndex = beat.beatRenderIndex;
        data.beatOffsetTime = beat.beatOffsetTime;
        data.beatWidth = beat.beatWidth;
        data.beatOffsetWidth = beat.beatOffsetWidth;
        data.soundArr = beat.soundArr;
        data.pitchArr = beat.pitchArr;
        // The beat's own count is copied unclamped and may differ from the sizes of the arrays
        // beside it, so index those by their own counts.
        data.length = beat.length;
        data.noteRenderArr = beat.noteRenderArr;
        data.upArpeggio = beat.upArpeggio;
        data.downArpeggios = beat.downArpeggio;
        data.upStroke = beat.upStroke;
        data.downStroke = beat.downStroke;
        beatDataList.push_back(std::move(data));
    }
    return beatDataList;
}

float ZqMusicScoreData::GetTrackRenderWidth(int index) const {
    // Checked before the cast below, which would turn -1 into a huge unsigned index.
    if (index < 0 || index >= trackRenderArr.count()) return 0;
    return trackRenderArr[static_cast<std::size_t>(index)].totalWidth;
}

} // namespace pellomar
