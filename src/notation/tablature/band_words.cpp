#include "notation/tablature/band_words.h"

#include "notation/tablature/cc_calculation_manager.h"
#include "notation/tablature/cc_chord_lyrics_nodes.h"
#include "notation/window/band_nodes.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"

namespace pellomar {

BandWords takeBandWords(const TrackRender& track, bool scoreHasLyrics, const Array<BeatRender>& beats,
                        std::string& allText, Node& owner, Ref<Text>& measurer) {
    BandWords words;
    if (track.hasChord && track.chordRenderArr) {
        words.hasChord = 1;
        words.chords = track.chordRenderArr;
        allText = kChordLetters;
    }
    if (!scoreHasLyrics || !track.lyricsRenderArr) return words;
    words.hasLyrics = 1;
    words.lyrics = track.lyricsRenderArr;
    for (const LyricsRender& l : words.lyrics) allText += l.data;
    if (!measurer) {
        Node& n = uiChild(owner, "calLyricsSpanText");
        n.setActive(false);
        Text& text = n.get<Text>() ? *n.get<Text>() : n.add<Text>();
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
        beats, words.lyrics);
    return words;
}

} // namespace pellomar
