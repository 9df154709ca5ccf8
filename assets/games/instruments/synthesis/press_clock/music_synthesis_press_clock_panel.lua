-- The press-the-bell band (type 72): bell figures on the shelf, little tables on the stage, a clock.
return kit.bandStage "MusicSynthesis_PressClockPanel" {
  controller = "MusicSynthesisController_PressClock", backdrop = "room",
}
