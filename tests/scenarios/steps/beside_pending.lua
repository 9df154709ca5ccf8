-- Game types whose end card still has things of the play showing beside it (steps/endings.lua), each with what
-- shows there (below the game's root). This list only shrinks: an entry is taken out with the change that puts those
-- things away, and the check lists the things meanwhile.
return {
  [65] = "watch the fish play: its chores, lyrics and slider",
}
