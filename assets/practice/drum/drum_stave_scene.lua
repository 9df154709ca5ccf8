-- The scene "DrumStaveScene": a djembe score with its teacher's video, played on its own; the top bar goes while it
-- plays.
local ink = "#3B3355"
local root = "DrumStavePage/"
local function at(path) return node(root .. path) end

return canvas "Canvas" {
  script "LandscapeWhileOpen" {},
  kit.backdrop "stage",
  panel "DrumStavePage" {
    anchor = "stretch",
    image "Djembe" { anchor = "bottomLeft", x = 533, y = 92, size = { 120, 156 }, sprite = sprite "drumdjembe/art/djembe",
                     preserveAspect = true, raycastTarget = false },
    kit.djembePractice "DrumStavePractice" { under = root .. "DrumStavePractice/" },
    panel "TopBar" { anchor = "top", pivot = { 0.5, 1 }, size = { 1334, 130 },
      kit.button "BackButton" { picture = "kit/art/icon_back", anchor = "topLeft", x = 80, y = -66 },
      panel "TitleBox" { anchor = "top", y = -64, size = { 520, 84 },
        box "face" { anchor = "stretch", color = "#FFF6E5EE", radius = 30, raycastTarget = false },
        image "icon" { anchor = "left", x = 50, size = { 52, 52 }, sprite = sprite "kit/art/icon_drum",
                       preserveAspect = true, raycastTarget = false },
        text "Title" { anchor = "stretch", x = 30, size = { -100, 0 }, text = "", fontSize = 38, bold = true,
                       align = "center", color = ink, raycastTarget = false },
      },
    },
    kit.button "PlayButton" { anchor = "bottomRight", x = -76, y = 68, size = { 112, 104 }, color = "grass",
      image "Play" { size = { 76, 76 }, sprite = sprite "kit/art/icon_play", preserveAspect = true, raycastTarget = false },
      image "Pause" { size = { 76, 76 }, sprite = sprite "kit/art/icon_pause", preserveAspect = true, active = false,
                      raycastTarget = false },
    },
    script "DrumStaveScene" {
      ctrlObj = at "PlayButton", backObj = at "TopBar/BackButton", playImgObj = at "PlayButton/Play",
      pauseImgObj = at "PlayButton/Pause", topBarObj = at "TopBar", titleText = at "TopBar/TitleBox/Title",
      drumStavePractice = at "DrumStavePractice", test = false,
    },
  },
}
