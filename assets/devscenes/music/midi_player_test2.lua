-- The second MIDI page: the same controls over a two-track folk song, in smaller type.
return kit.developerPage "MidiPlayerTest2" {
  back = call("MidiPlayerTest2", "backScene"),
  script "MidiPlayerTest2" { guiRoot = node "Gui" },
}
