// Short scores for the picture games' tests, as the lesson folder keeps them.
#pragma once

namespace pellomar::pictures {

/// A rest, then Do and Re in 3/4: the sample scores start with a rest, so the first picture is Do.
inline constexpr const char* kRestDoReUrl = "http://example.invalid/pictures/rest-do-re.qvt";
inline constexpr const char* kRestDoRe =
    R"(<?xml version="1.0" encoding="UTF-8"?><score-partwise version="3.1"><part-list>
<score-part id="P1"><part-name>Piano</part-name></score-part></part-list><part id="P1"><measure number="1">
<attributes><divisions>1</divisions><time><beats>3</beats><beat-type>4</beat-type></time><clef><sign>G</sign>
<line>2</line></clef></attributes>
<note><rest/><duration>1</duration><type>quarter</type></note>
<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>
<note><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>
</measure></part></score-partwise>)";

} // namespace pellomar::pictures
