// A span mark of either kind of record, as the effect nodes of both families take it.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/glyphs/notation_colors.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pellomar {

class MNSpriteSet;

class Sprite;

using EffectRender = std::variant<std::monostate, OctaveABRender, CrescendoRender, LetRingRender, VibratoRender,
                                  TrillRender, TorusRender>;

/// The record's type name ("OctaveABRender" …); empty for none.
std::string effectKindName(const EffectRender& r);
/// The span fields of any record; null for none.
const SpanRender* spanOf(const EffectRender& r);

/// What a span-mark drawer of either node family is filled with, and the unboxed copy of the record it draws.
struct SpanMarkFields {
    EffectRender effectRender;
    int effectIndex = 0;
    /// The track's beats, and its measures (null when the caller has none at hand).
    const Array<BeatRender>* beatRenderArr = nullptr;
    const Array<MeasureRender>* measureRenderArr = nullptr;
    OctaveABRender _octaveAbRender;
    CrescendoRender _crescendoRender;
    LetRingRender _letRingRender;
    VibratoRender _vibratoRender;
    TrillRender _trillRender;
    TorusRender _torusRender;
    /// The unscaled width of a whole-note head, which the marks' lengths allow for.
    float headWidth = 0;
    /// How far right of its beat's x a head stands; a bar line or the next head stands that far before a span's end.
    float beatLead = 0;

protected:
    /// Copies `effectRender` into the field of its kind.
    void unboxRecord();
    /// How far from the span's start its line may run (as `spanLineEnd`), with the key glyphs of `set` drawn at
    /// `globalScale`; the span's own width when the beats are not at hand.
    float lineEndOf(const SpanRender& span, const MNSpriteSet& set, float globalScale, float spaceHeight) const;
};

/// What a lyric-syllable drawer of either family is filled with.
struct LyricFields {
    /// The track's beats.
    const Array<BeatRender>* beatRenderArr = nullptr;
    /// All syllables of the track.
    const Array<LyricsRender>* lyricsRenderArr = nullptr;
    LyricsRender lyricsRender;
    int lyricsIndex = 0;
    /// Beat index to result, for clear mode.
    std::optional<std::map<int, int>> beatResultDict;
    Color rightColor = mncolor::green;
    /// An x offset of the text.
    float radius = 0;
};

/// What a chord-name drawer of either family is filled with.
struct ChordFields {
    ChordRender chordRender;
    int chordRenderIndex = 0;
    /// Handed over by the layers; the name is drawn as text.
    std::shared_ptr<Sprite> noteHeadSprite;
};

/// A syllable's text without the blanks around it.
std::string trimmedSyllable(const std::string& text);
/// Whether a syllable shows in clear mode, and in what colour: right results in `right`, wrong ones red, beats
/// without a result not at all.
Color lyricResultColor(const std::optional<std::map<int, int>>& results, int beatIndex, Color right);

/// A syllable as its row is laid out: where its beat would start the text, and the text's measured width.
struct LyricSlot {
    float start = 0, width = 0;
};
/// Where a syllable is drawn: moved right by `dx`, on the lyric row or the row under it.
struct LyricPlace {
    float dx = 0;
    bool lower = false;
};
/// Lays syllables out in order so that no two on a row touch: each keeps `gap` (a word space) after the one before
/// it on its row. One that would touch moves right by up to `nudge`; one that needs more goes to the lower row if it
/// fits there, and otherwise to whichever row moves it least.
std::vector<LyricPlace> lyricPlaces(const std::vector<LyricSlot>& slots, float gap, float nudge);

} // namespace pellomar
