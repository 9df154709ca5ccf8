#pragma once
// Score utilities over the render tree, without the native library: key names, the standard beam grouping for the
// parser, a duration comparison, and the layout of one track into lines of whole measures.

#include "engines/score/render_tree.h"

#include <optional>
#include <string>

namespace pellomar {

class QVTUtil {
public:
    /// A score's text by its path: an absolute path is a file the user gave, any other lies under the packaged files.
    /// Nothing when it cannot be read.
    static std::optional<std::string> readScoreFile(const std::string& path);
    /// "1=C" for 20, "1=Am" for 10 and so on; the empty text for a code not in the table.
    static std::string GetKeyName(int key);
    /// Group sizes in quarter beats for 4/4 and 2/4 measures; null (and `outLen` untouched) for other metres.
    static Array<int> standardGroupCallback1(const Array<int>& numArr, const Array<int>& denArr,
                                             const Array<int>& emptyArr, int length, int num, int den, int& outLen);
    static int duration_isEqual(int num1, int den1, int num2, int den2);

    /// Lays out track `trackIndex` into lines as wide as `baseWidth` and returns the same score, whose beat,
    /// measure, lyric and chord widths and offsets now follow the lines.
    static MusicScoreRender& layoutMusicScoreRenderToVertical(MusicScoreRender& msRender,
                                                              const RenderInfor& renderInfor,
                                                              Array<LineRender>& outLineRenderArr, bool playMode,
                                                              int trackIndex);
    static Array<LineRender> layoutBeatsWithTrackRendere(const RenderInfor& renderInfor, TrackRender& trackRender,
                                                         float maxLineWidth, float minNoteWidth, float margin,
                                                         bool playMode);
    static int lineIndexOfMeasureRenderIndex(const Array<LineRender>& lineRenderArr, int measureRenderIndex,
                                             int lastLineIndex);
    static float calLineHeight(const LineRender& lineRender, const TrackRender& trackRender,
                               const RenderInfor& renderInfor);
    static float calBeatWidthScale(const BeatRender& beatRender, const Array<BeatRender>& beatRenderArr, bool playMode);
    static float calTempoKeyWidth(const BeatRender& beatRender, const Array<MeasureRender>& measureRenderArr);
    static bool checkTopEffect(const BeatRender& beatRender, const Array<BeatRender>& beatRenderArr);
    static bool nextBeatHasChord(const BeatRender& beatRender);
    static int calLyricsWidth(const std::string& lyrics);
};

/// Whether `beat` continues a tie from `previous`: every note of it tied to one on the same string and fret
/// (`UtilTools::isTieBeatRender` over the render records).
bool isTieBeat(const BeatRender& beat, const BeatRender& previous);

} // namespace pellomar
