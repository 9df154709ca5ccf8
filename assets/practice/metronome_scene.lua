-- The metronome screen: back at the top left, the metronome itself in the middle, put there by the screen's script.
return canvas "MetronomeScene" {
  kit.backdrop "meadow",
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 24, y = -16 },
  script "MetronomeScene" { backObj = node "Back" },
}
