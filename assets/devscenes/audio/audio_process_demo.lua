-- The audio engine's demo page: accompaniment tracks, record volume, tuner, chord and audio-event recognition,
-- section under section, each with the last result the engine gave.
return kit.developerPage "AudioProcessDemo" {
  backdrop = "stage",
  back = call("AudioProcessDemo", "backScene"),
  script "AudioProcessDemo" { guiRoot = node "Gui" },
}
