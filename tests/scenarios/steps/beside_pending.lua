-- Game types whose end card still has things of the play showing beside it (steps/endings.lua), each with what
-- shows there (below the game's root). This list only shrinks: an entry is taken out with the change that puts those
-- things away, and the check lists the things meanwhile.
return {
  [55] = "walk home: Background/GameArea, Background/PanelWidget",
  [65] = "watch the fish play: its chores, lyrics and slider",
  [66] = "walk home for gems: Background/GameArea, Background/PanelWidget",
  [67] = "gramophone: sign/words",
  [111] = "bell spirits: video/title",
  [113] = "listen and sing: again",
}
