-- The music-synthesis band (types 23 and 100): figures on the shelf, slots on the stage, a clock.
return kit.bandStage "MusicSynthesisPanel" { controller = "MusicSynthesisController", backdrop = "stage" }
