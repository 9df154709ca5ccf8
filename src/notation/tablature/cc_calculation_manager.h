// The geometry of one laid-out tablature score, computed once: a mesh per beat for its note backgrounds (in a plain,
// a right and a wrong colour set, so a verdict recolours a beat by swapping its colours), a mesh per measure for its
// bar lines, stems, beams and flags, and the rows of lyrics that would overlap. Tablature beat and measure nodes put
// the stored meshes on their mesh children instead of drawing hundreds of small images.
//
// Meshes are quads of four vertices (left-bottom, right-bottom, right-top, left-top) with texture points (0, 0),
// (1, 0), (1, 1), (0, 1) and the triangles 0, 3, 1 and 3, 2, 1; vertices are layout units over 100, z = 0. String
// index s (0 = first string) is drawn at entry stringNum - 1 - s of `stringYArr`, so the first string is the top line.
//
// The tables are static: they hold the last score calculated, one at a time. Main thread only.
#pragma once

#include "platform/base/color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pellomar {

struct BeatRender;
struct MeasureRender;
struct LyricsRender;
template <class T>
class Array;

class CCCalculationManager {
public:
    using Vertices = std::vector<glm::vec3>;
    using Uvs = std::vector<glm::vec2>;
    using Indices = std::vector<std::uint32_t>;
    using Colors = std::vector<Color>;

    static inline bool useBackNodeShader = true;
    static inline bool useMeasureShader = true;

    // Inputs, set by the layer before a calculation.
    static inline float radius = 20;
    static inline std::vector<float> stringYArr;
    static inline int stringNum = 6;
    static inline float spaceHeight = 32;
    static inline glm::vec2 noteBackgroundSize{30, 30};
    static inline glm::vec2 unitBarSize{1, 1};

    /// One entry per beat; empty for a beat without notes.
    static inline std::vector<Vertices> beatBackVertexArr;
    static inline std::vector<Uvs> beatBackUvArr;
    static inline std::vector<Indices> beatBackIndexArr;
    static inline std::vector<Colors> beatBackColorArr, beatBackRightColorArr, beatBackWrongColorArr;
    /// One entry per measure.
    static inline std::vector<Vertices> measureNodeVertexArr;
    static inline std::vector<Uvs> measureNodeUvArr;
    static inline std::vector<Indices> measureNodeIndexArr;
    /// One entry per lyric.
    static inline std::vector<float> lyricsWidth, lyricsLeftSpan, lyricsTopSpan;

    /// A judged note head: the kit's grass when right, its coral when wrong.
    static inline const Color kRight = palette::grass;
    static inline const Color kWrong = palette::coral;

    /// Writes one quad at the running indices and advances them by 4 and 6; the arrays grow when they are full.
    static void calUVI(float x, float y, float w, float h, int& vertexIndex, int& indexIndex, Vertices& vertices,
                       Uvs& uvs, Indices& indices);
    /// Grows the arrays by that many quads.
    static void resizeUVIArray(int quads, Vertices& vertices, Uvs& uvs, Indices& indices);

    static void CalNoteBackNodeUVI(const Array<BeatRender>& beatRenderArr);
    /// The quads the notes of a measure's beats need: 2, plus per sounding beat 1 for a quarter and longer, 2 for
    /// an eighth, 3 for a sixteenth, 4 for a 32nd and 5 for anything else.
    static int measureBeatSize(const Array<BeatRender>& beatRenderArr, int firstBeat, int beatCount);
    static void CalMeasureNodeUVI(const Array<MeasureRender>& measureRenderArr, const Array<BeatRender>& beatRenderArr,
                                  float baseNoteWidth, bool verticalMode);
    /// `measure` gives a lyric's width in the lyrics font.
    static void CalLyricsSpan(const std::function<float(const std::string&)>& measure,
                              const Array<BeatRender>& beatRenderArr, const Array<LyricsRender>& lyricsRenderArr);

    /// The y of a note's string; the middle of the stave for an index outside it.
    static float stringY(int stringIndex);
    /// The x of the bar line that opens a measure, relative to the measure: 0 for the first, else a base note width
    /// (or half the free room of the beat before it, when that is smaller) to its left.
    static float barLineOffset(const Array<BeatRender>& beatRenderArr, int measureIndex, int firstBeat,
                               float baseNoteWidth);

    /// Forgets every table.
    static void clear();
};

} // namespace pellomar
