-- The scene "DrumGameScene": a drum score played with the drum practice outside any lesson.
return canvas "Canvas" {
  script "LandscapeWhileOpen" {},
  kit.drumPractice "DrumGamePractice" { under = "DrumGamePractice/" },
}
