-- The older stage game (type 80): takes over the accompaniment, heard from the start.
return kit.stageGame "ZqStageGame" { newer = false }
