#pragma once
// The score engine facade: parses a score file or text with the native score library, renders it with layout
// parameters and hands back the render tree, a plain copy that no longer depends on native memory.

#include "engines/score/render_tree.h"

#include <functional>
#include <memory>
#include <string>

namespace pellomar {

/// Asked while a score is parsed how to beam one measure: the beats' durations as fractions, their empty flags and
/// the time signature. Returns group sizes in quarter beats and sets `outLen` to how many count, or declines with
/// an empty array and `outLen` 0.
using GenGroupCallback =
    std::function<Array<int>(const Array<int>& numArr, const Array<int>& denArr, const Array<int>& emptyArr, int length,
                             int num, int den, int& outLen)>;

/// Keeps one native render result alive; the result is released when the last holder lets go.
using NativeScoreHandle = std::shared_ptr<void>;

class QVTParse {
public:
    static QvtInfor parse(const std::string& fileName, const QvtConfig* qvtConfig = nullptr,
                          const Array<Array<int>>& weakArr = {}, const Array<Array<int>>& inflexionArr = {},
                          const Array<Array<int>>& directionArr = {}, const Array<Array<int>>& groupArr = {},
                          GenGroupCallback genGroupCallback = {}, const std::string& callbackName = "callback");
    static QvtInfor parseStr(const std::string& str, const QvtConfig* qvtConfig = nullptr);

    static MusicScoreRender render(const RenderInfor& renderInfor, const Array<int>& indexArr,
                                   const Array<int>& voiceArr, float multipleWidth, int isNoTail);
    static MusicScoreRender render(const RenderInfor& renderInfor, const RenderParams* renderParams);

    static void qvt_free();
    static void qvt_freeRender();
    static void qvt_freeQvtInfor();

    /// The native result of the last render, for the MIDI player; null before any render or after a failed one.
    static void* currentMSRenderPtr();
    /// The same result with a hold on it, for a player or cache that outlives later renders.
    static NativeScoreHandle currentMSRenderHandle();
    static void* newQvtRender();

    /// The time at which the `headNum` lead-in measures end.
    static float getHeadMeasureTime(const MusicScoreRender& msRender, int headNum);

    static Array<int> reuse_createArr(float offset, const Array<float>& offsetArr, float size);
    static int reuse_calUnionLength(const Array<int>& preArr, const Array<int>& curArr);
    static bool reuse_isEqual(const Array<int>& arr1, const Array<int>& arr2);

    static MusicScoreRender convertMusicScoreRender(const void* ptr, const Array<int>& showTrackIndexArr,
                                                    bool isExcavate);
    static TrackRender convertTrackRender(const void* ptr, bool isExcavate);
    static MeasureRender convertMeasureRender(const void* ptr);
    static MeasureRender1 convertMeasureRender1(const void* ptr);
    static BeatRender convertBeatRender(const void* ptr);
    static BeatRender1 convertBeatRender1(const void* ptr);
    static NoteRender convertNoteRender(const void* ptr);
    static GraceRender convertGraceRender(const void* ptr);
    static BendRender convertBendRender(const void* ptr);
    static ChordRender convertChordRender(const void* ptr);
    static LyricsRender convertLyricsRender(const void* ptr);
    static OctaveABRender convertOctaveABRender(const void* ptr);
    static CrescendoRender convertCrescendoRender(const void* ptr);
    static LetRingRender convertLetRingRender(const void* ptr);
    static VibratoRender convertVibratoRender(const void* ptr);
    static TrillRender convertTrillRender(const void* ptr);
    static TorusRender convertTorusRender(const void* ptr);
    static QvtInfor convertQvtInfor(const void* ptr);

    /// Entries per chord-diagram array of the track being converted.
    static int curTrackStringNum;

private:
    static int _reuse_getValueIndex(float y, const Array<float>& arr);
    static Array<int> _reuse_createArr(float offset, const Array<float>& offsetArr, float size);
    static int _reuse_calUnionLength(const Array<int>& preArr, const Array<int>& curArr);
    static bool _reuse_isEqual(const Array<int>& arr1, const Array<int>& arr2);
    static int32_t* _genGroupCallbackInternal(int32_t* numArr, int32_t* denArr, int32_t* emptyArr, int32_t length,
                                              int32_t num, int32_t den, int32_t* outLen);
    static MusicScoreRender renderWith(const RenderInfor& renderInfor, const PercussionInfor& percussion,
                                       const Array<int>& indexArr, const Array<int>& voiceArr, float multipleWidth,
                                       int isNoTail);

    static void* qvtRenderPtr;
    static void* qvtInforPtr;
    static NativeScoreHandle musicScoreRenderPtr;
    static GenGroupCallback staticGenGroupCallback;
};

/// The text form of an int array in logs: every element followed by a comma, in brackets; "null" when missing.
std::string arrToString(const Array<int>& arr);

} // namespace pellomar
