-- The instrument jigsaw: the group's name and a star for each instrument across the top, the paper board where the
-- picture is put together on the left, the tray of pieces on the right. Node names are the game's contract:
-- "BgImg", "BgImg/TopBar" ("BackBtn", "CustomChoiseArea" with "CustomGroup" and "Text") and "BgImg/GameDragArea",
-- which holds the instruments' layouts.
local ink = "#3B3355"

return panel "PuzzleGame" {
  anchor = "stretch",
  image "BgImg" {
    anchor = "stretch", sprite = sprite "kit/art/backdrop_room", raycastTarget = false,
    kit.card "Board" { tag = "PlayOnly", x = -250, y = -110, size = { 720, 500 }, color = "paper" },
    kit.card "Tray" { tag = "PlayOnly", x = 410, y = -90, size = { 440, 540 }, color = "#FFE9C2" },
    panel "TopBar" {
      tag = "PlayOnly", anchor = "stretch",
      panel "BackBtn" { anchor = "topLeft", size = { 10, 10 }, active = false },
      kit.card "CustomChoiseArea" {
        anchor = "top", y = -62, size = { 210, 75 }, color = "paper", radius = 36,
        panel "CustomGroup" { anchorMin = { 0, 0.5 }, anchorMax = { 0, 0.5 }, pivot = { 0, 0.5 }, x = 16,
                              size = { 40, 40 } },
        text "Text" { anchorMin = { 1, 0.5 }, anchorMax = { 1, 0.5 }, pivot = { 1, 0.5 }, x = -12, size = { 110, 60 },
                      text = "", fontSize = 26, bold = true,
                      align = "center", color = ink, raycastTarget = false },
      },
    },
    panel "GameDragArea" { tag = "PlayOnly", anchor = "stretch" },
  },
  script "PuzzleGameCtrl" {
    rightClip = audio "games/puzzles/sounds/piece_right",
    wrongClip = audio "games/puzzles/sounds/piece_wrong",
    winClip = audio "games/puzzles/sounds/jigsaw_win",
  },
}
