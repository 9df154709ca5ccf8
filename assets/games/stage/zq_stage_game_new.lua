-- The stage game (type 105): classic takes over the accompaniment, or takes beside a demo video.
return kit.stageGame "ZqStageGameNew" { newer = true }
