-- The numbered-notation practice page: the practice record's score on the numbered layer, with the combined track
-- under it, and below it a field for a track number with its button, play, pause and reset.
return kit.developerPage "NSTestScene" {
  back = call("NSTestScene", "onBackButtonClick"),
  kit.card "sheet" {
    anchor = "top", pivot = { 0.5, 1 }, x = 85, y = -30, size = { 1100, 420 },
    kit.numberedPractice "practice" { at = "sheet/practice", size = { 1068, 396 }, scoreText = node "controls/Score" },
  },
  row "controls" {
    anchor = "bottom", x = 85, y = 80, size = { 1160, 110 }, spacing = 16, childAlignment = 4,
    childControlWidth = false, childControlHeight = false,
    childForceExpandWidth = false, childForceExpandHeight = false,
    kit.input "Track" { size = { 150, 96 }, hint = "音轨" },
    kit.button "ChangeTrack" { size = { 236, 96 }, icon = "score", label = "换音轨", color = "berry", onClick = call("NSTestScene", "onTrackButtonClick") },
    kit.button "Play" { size = { 190, 96 }, icon = "play", label = "播放", color = "grass", onClick = call("NSTestScene", "onPlayButtonClick") },
    kit.button "Pause" { size = { 190, 96 }, icon = "pause", label = "暂停", color = "sky", onClick = call("NSTestScene", "onPauseButtonClick") },
    kit.button "Reset" { size = { 190, 96 }, icon = "again", label = "重来", color = "sun", onClick = call("NSTestScene", "onResetButtonClick") },
    kit.label "Score" { text = "0", size = { 110, 80 }, fontSize = 40 },
  },
  script "NSTestScene" { nsPractice = node "sheet/practice", nsLayer = node "sheet/practice/layer",
                         trackInput = node "controls/Track" },
}
