/*
 * Gathers one track's chords and lyrics for a band and builds the string of letters the band's
 * warm-up text is set to. Chords are handled first because they overwrite that string, while
 * lyrics append to it. The measuring text is made on demand and kept by the caller through
 * `measurer`.
 */
#include "notation/tablature/band_words.h"

#include "notation/tablature/cc_calculation_manager.h"
#include "notation/tablature/cc_chord_lyrics_nodes.h"
#include "notation/window/band_nodes.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"

namespace pellomar {

namespace {

/// Measures the lyrics' spans with the band's hidden measuring text, made the first time.
void measureLyrics(Array<LyricsRender>& lyrics, const Array<BeatRender>& beats, Node& owner, Ref<Text>& measurer) {
    if (!measurer) {
        Node& n = uiChild(owner, "calLyricsSpanText");
        n.setActive(false);
        Text& text = n.get<Text>() ? *n.get<Text>() : n.add<Text>();
        // The size matches the drawn lyrics so that the widths do too, and the overflow mode keeps
        // a long lyric from wrapping, which would shorten its width.
        text.setFontSize(CCLyricsNode::LyricsFontSize);
        text.setHorizontalOverflow(HorizontalOverflow::Overflow);
        measurer.reset(&text);
    }
    Text* measure = measurer.get();
    CCCalculationManager::CalLyricsSpan(
        [measure](const std::string& s) {
            measure->setText(s);
            return measure->preferredSize().x;
        },
        beats, lyrics);
}

} // namespace

BandWords takeBandWords(const TrackRender& track, bool scoreHasLyrics, const Array<BeatRender>& beats,
                        std::string& allText, Node& owner, Ref<Text>& measurer) {
    BandWords words;
    if (track.hasChord && track.chordRenderArr) {
        words.hasChord = 1;
        words.chords = track.chordRenderArr;
        // Discards letters left from an earlier track; without chords, the lyrics are added to
        // whatever the caller passed in.
        allText = kChordLetters;
    }
    if (scoreHasLyrics && track.lyricsRenderArr) {
        words.hasLyrics = 1;
        words.lyrics = track.lyricsRenderArr;
        for (const LyricsRender& l : words.lyrics) allText += l.data;
        measureLyrics(words.lyrics, beats, owner, measurer);
    }
    if (Node* warm = owner.find("allTextStrNode"))
        if (Text* text = warm->get<Text>()) text->setText(allText);
    return words;
}

} // namespace pellomar
