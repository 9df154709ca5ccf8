-- Faults the look check has found and that are not mended yet, each with who is mending it. Unlike the allow-list
-- this list only shrinks: an entry is taken out with the change that mends its fault (the check lists the entries
-- it did not see).
return {
  { fault = "small target", path = "Player/EventNodeScroll(Clone)/scrollRect", by = "lessons",
    reason = "the lesson player's list of parts: rows 80 high, its arrow 64 wide" },
  { fault = "off screen", path = "Player/EventNodeScroll(Clone)/scrollRect/mask", by = "lessons",
    reason = "the lesson player's list of parts stands off the right edge while folded away" },
  { fault = "overlap", path = "ROZEriruZuzidUvaviv/Player/videoContentNode", by = "lessons",
    reason = "the lesson video's tap area meets the folded list of parts at the right edge" },
  { fault = "small target", path = "/Alldasheds/", by = "home", reason = "the balance games' slots are 72 square" },
  { fault = "small text", path = "ListenSingBeat/RollCallImg/label", by = "home",
    reason = "the listen-and-sing beats' syllables while the beats pop in" },
  { fault = "toast over", path = "GameShowScene/Host/ToastPanel", by = "home",
    reason = "the pitch test's chart takes drags under the game's start toast" },
  { fault = "small text", path = "KalimbaTuner/Instrument/instrumentModel/Head/StringName", by = "home",
    reason = "the kalimba's note names are 17 units" },
  { fault = "small target", path = "KalimbaTuner/Instrument/instrumentModel/Head/StringName", by = "home",
    reason = "the kalimba's tines are 38 wide" },
  { fault = "small target", path = "/ToggleSwitch", by = "home", reason = "the tuners' auto switch is under 88 high" },
  { fault = "small target", path = "TunerH/Instrument/instrumentModel/StringName", by = "home",
    reason = "the guitar tuner's string buttons are 69 square" },
  { fault = "small target", path = "MetronomeScene/Metronome/", by = "home",
    reason = "the metronome's steppers, switches and tone list are 58 to 86 high" },
  { fault = "small text", path = "MetronomeScene/Metronome/ToneDropdown/arrow", by = "home",
    reason = "the metronome's tone list arrow" },
  { fault = "small text", path = "/lyricsContentNode/", by = "home", reason = "the scores' lyrics are 22 units" },
  { fault = "small text", path = "/chordContentNode/", by = "home", reason = "the scores' chord names are 22 units" },
}
