-- The MIDI player's demo page: a trumpet score played, sped up and slowed down, its tracks switched on and off, and
-- single notes, chords, an arpeggio and drum notes played through the toolbox.
return kit.developerPage "MidiPlayerDemo" {
  back = call("MidiPlayerDemo", "backScene"),
  script "MidiPlayerDemo" { guiRoot = node "Gui" },
}
