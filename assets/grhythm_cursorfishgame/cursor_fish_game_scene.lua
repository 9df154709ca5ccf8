-- The scene "cursorFishGameScene": a chosen score strummed with the cursor fish. The top bar (back, the title, the
-- song mode and the tuner) shows while the score waits; the play toggle starts and pauses it.
local ink = "#3B3355"
return canvas "Canvas" {
  script "LandscapeWhileOpen" {},
  kit.fishPractice "CursorFish" { under = "CursorFish/" },
  -- The top row lies between the result card's top edge, which covers it, and the chord cards above the strings,
  -- which stand still below it while the score waits: their names stay clear of its buttons.
  panel "TopPanel" { anchor = "top", pivot = { 0.5, 1 }, size = { 1334, 130 },
    kit.button "BackButton" { picture = "kit/art/icon_back", anchor = "topLeft", x = 80, y = -50, size = { 96, 88 },
                              onClick = call("CursorFishGameScene", "Back") },
    panel "TitleBox" { anchor = "top", y = -52, size = { 520, 84 },
      box "face" { anchor = "stretch", color = "#FFF6E5EE", radius = 30, raycastTarget = false },
      text "Title" { anchor = "stretch", x = 30, size = { -100, 0 }, text = "", fontSize = 38, bold = true,
                     align = "center", color = ink, raycastTarget = false },
      image "icon" { anchor = "left", x = 50, size = { 52, 52 }, sprite = sprite "kit/art/icon_guitar",
                     preserveAspect = true, raycastTarget = false },
    },
    kit.button "TunerButton" { icon = "tuner", anchor = "topRight", x = -190, y = -50,
                               size = { 96, 88 }, color = "grass", onClick = call("CursorFishGameScene", "GoToTuner") },
  },
  kit.button "SongModeButton" { picture = "kit/art/icon_notes", anchor = "topRight", x = -80, y = -50,
                                size = { 96, 88 }, color = "sky", onClick = call("CursorFishGameScene", "GoToSongMode") },
  -- The play switch belongs to the run: it waits under the result card.
  image "PlayToggle" { tag = "PlayOnly", anchor = "bottomRight", x = -20, y = 16, size = { 120, 104 },
                       color = "#00000000",
    box "face" { anchor = "stretch", color = "#FFC845", radius = 30, outline = 4, outlineColor = "#3B335522" },
    image "Play" { size = { 76, 76 }, sprite = sprite "kit/art/icon_play", preserveAspect = true, raycastTarget = false },
    image "Pause" { size = { 76, 76 }, sprite = sprite "kit/art/icon_pause", preserveAspect = true,
                    raycastTarget = false, active = false },
    script "Toggle" { isOn = false, interactable = false },
  },
  script "CursorFishGameScene" {
    practice = node "CursorFish", titleText = node "TopPanel/TitleBox/Title", playToggle = node "PlayToggle",
    topPanel = node "TopPanel", songModeBtnObj = node "SongModeButton",
  },
}
