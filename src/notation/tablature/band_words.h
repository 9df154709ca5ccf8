// The chord names and lyrics a score band shows of one track, taken as every band takes them: the chords when the
// track has them, the lyrics when the score has a lyrics track. Both add their letters to the text a band warms its
// font with, and the lyrics' spans are measured into the geometry tables with the band's hidden text.
#pragma once

#include "engines/score/render_tree.h"
#include "platform/base/lifetime.h"

#include <string>

namespace pellomar {

class Node;
class Text;

/// The letters that chord names and the score's counters are drawn from.
inline constexpr const char* kChordLetters = "GameScore0123456789AaBbCcDdEeFfGgijMmnsu#()+-";

struct BandWords {
    /// 0 or 1.
    int hasChord = 0, hasLyrics = 0;
    Array<ChordRender> chords;
    Array<LyricsRender> lyrics;
};

/// Takes the words of `track`, whose beats are `beats`: with chords, `allText` becomes the chord letters; with
/// lyrics, their text is appended to it and their spans are measured with `measurer`, a hidden text
/// "calLyricsSpanText" made under `owner` when it is not there yet. The band's warm-up text "allTextStrNode", when
/// `owner` has one, is then given `allText`.
BandWords takeBandWords(const TrackRender& track, bool scoreHasLyrics, const Array<BeatRender>& beats,
                        std::string& allText, Node& owner, Ref<Text>& measurer);

} // namespace pellomar
