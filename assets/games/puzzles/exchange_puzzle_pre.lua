-- The swap puzzle: the clock and the swaps counted across the top, the tiles in their frame, and at the end the
-- splash and the finished picture with the time and the swaps and a button to go on. Node names are the game's
-- contract: "Content/Top/Time/Text", "Content/Top/Step/Text", "Content/PuzzleContent/PuzzleGroups" (the tiles, from
-- its top-left corner), "Splash", "ResultPanel" and "CompletePanel" ("Content/Image", "Content/Time/Text",
-- "Content/Step/Text", "Buttons/ContinueBtn").
local art = function(name) return sprite("games/puzzles/art/" .. name) end
local ink = "#3B3355"

local function counter(name, x, icon, y)
  return kit.card(name) {
    x = x, y = y or 0, size = { 240, 84 }, color = "#FFF6E5",
    image "icon" { anchor = "left", x = 40, size = { 50, 50 }, sprite = sprite("kit/art/icon_" .. icon),
                   preserveAspect = true, raycastTarget = false },
    text "Text" { anchor = "stretch", x = 36, size = { -92, 0 }, text = "", fontSize = 38, bold = true,
                  align = "center", color = ink, raycastTarget = false },
  }
end

return panel "ExchangePuzzlePre" {
  anchor = "stretch",
  kit.backdrop "beach",
  panel "Content" {
    anchor = "stretch",
    panel "Top" { tag = "PlayOnly", y = 300, size = { 600, 90 }, counter("Time", -130, "clock"), counter("Step", 130, "hand") },
    panel "PuzzleContent" {
      tag = "PlayOnly", y = -115, size = { 484, 484 },
      kit.card "Frame" { anchor = "stretch", size = { 0, 0 }, color = "#FFF6E5" },
      panel "PuzzleGroups" { size = { 460, 460 } },
    },
  },
  image "Splash" { size = { 600, 600 }, sprite = art "splash", active = false, raycastTarget = false },
  panel "ResultPanel" { anchor = "stretch", active = false },
  panel "CompletePanel" {
    anchor = "stretch", active = false,
    box "dim" { anchor = "stretch", color = "#3B335599" },
    -- The picture, the time and the swaps on one card, the way on at its foot.
    kit.card "Content" {
      y = -10, size = { 640, 520 }, color = "#FFF6E5",
      image "Image" { x = -150, y = 40, size = { 280, 280 }, preserveAspect = true, raycastTarget = false },
      counter("Time", 150, "clock", 80),
      counter("Step", 150, "hand", -20),
    },
    panel "Buttons" {
      anchor = "stretch",
      kit.button "ContinueBtn" { icon = "next", y = -200, size = { 220, 100 }, color = "grass" },
    },
  },
  script "AudioSource" { loop = true },
  panel "SplashAudio" { script "AudioSource" {} },
  script "ExchangePuzzleMain" {
    splashAudioSource = node "SplashAudio",
    splashClip = audio "games/puzzles/sounds/splash",
  },
}
