-- The drag-bar-line game: a score on a scrolling staff with some bar lines left out, a tray of bar lines to carry
-- onto it, the time signature, the clock and the score, a bottom button (submit, again, next) and the picture an
-- answer earns.
local art = function(name) return sprite("games/barlines/art/" .. name) end
local sound = function(name) return audio("games/barlines/audio/" .. name) end
local ink = "#3B3355"

-- A bar line in the tray: its slot, and the piece the finger takes, an ink stroke as tall as the staff over a knob.
local piece = image "barLineObj" {
  size = { 104, 186 }, sprite = art "slot", raycastTarget = false,
  image "1" { size = { 96, 186 }, color = "#FFFFFF00",
    box "stroke" { size = { 10, 126 }, y = 18, color = ink, radius = 5, raycastTarget = false },
    image "knob" { anchor = "bottom", y = 6, size = { 56, 56 }, sprite = art "knob_plain", raycastTarget = false },
    script "DropDrag" {},
    script "DragLine" {},
  },
}

local function badge(name, picture)
  return image(name) { y = 40, size = { 290, 300 }, sprite = art(picture), raycastTarget = false, active = false }
end

return panel "GAnswer_DragBarLineGame" {
  anchor = "stretch",
  kit.backdrop "backdrop" { picture = "room" },
  kit.card "meter" { tag = "PlayOnly", anchor = "top", x = -330, y = -24, size = { 110, 120 },
    text "fenzi" { anchor = "top", y = -8, size = { 100, 52 }, text = "4", fontSize = 44, bold = true, align = "center",
                   color = ink, raycastTarget = false },
    box "rule" { size = { 56, 4 }, color = ink, raycastTarget = false },
    text "fenmu" { anchor = "bottom", y = 8, size = { 100, 52 }, text = "4", fontSize = 44, bold = true, align = "center",
                   color = ink, raycastTarget = false } },
  kit.card "timeObj" { tag = "PlayOnly", anchor = "top", x = -140, y = -24, size = { 270, 96 },
    image "clock" { anchor = "left", x = 16, size = { 68, 68 }, sprite = sprite "kit/art/icon_clock", preserveAspect = true,
                    raycastTarget = false },
    text "timeText" { anchor = "stretch", size = { -36, 0 }, text = "00:00", fontSize = 48, bold = true, align = "right",
                      color = ink, raycastTarget = false } },
  kit.card "scoreObj" { tag = "PlayOnly", anchor = "top", x = 150, y = -24, size = { 220, 96 }, color = "sun",
    image "star" { anchor = "left", x = 16, size = { 68, 68 }, sprite = sprite "kit/art/icon_star", preserveAspect = true,
                   raycastTarget = false },
    text "starText" { anchor = "stretch", size = { -48, 0 }, text = "00", fontSize = 48, bold = true, align = "right",
                      color = ink, raycastTarget = false } },
  -- The staff runs across the screen, either way up.
  kit.card "staffCard" { tag = "PlayOnly", anchor = "stretchX", y = 70, size = { -54, 330 }, color = "paper",
    panel "staff" { anchor = "stretch", size = { -40, -20 },
      script "MusicalNotationGameLayer" {},
      script "DragMNCommonLayer" {},
    },
  },
  kit.label "hintTextObj" { icon = "hand", y = -150, size = { 520, 48 }, text = "把小节线拖到五线谱上" },
  panel "hintButton" { y = -150, size = { 10, 10 } },
  -- The game stands the slots in a row from the middle.
  panel "tray" { anchor = "bottom", y = 16, size = { 760, 186 }, piece },
  kit.button "bottomButton" { tag = "PlayOnly", icon = "check", label = "提交", color = "grass", anchor = "bottomRight", x = -30, y = 40,
                              size = { 250, 104 }, active = false, script "CanvasGroup" {} },
  kit.button "videoPlayBtn" { icon = "film", color = "white", anchor = "topRight", x = -76, y = -190, active = false },
  badge("perfect", "perfect"),
  badge("great", "great"),
  badge("good", "good"),
  badge("error", "try_again"),
  -- Where a bar line is drawn while a finger carries it, above the staff and the tray.
  panel "dragLayer" { anchor = "stretch" },
  script "DragBarLinePanel" {
    dragMnCommonLayer = node "staffCard/staff", barLineObj = node "tray/barLineObj", dragLayer = node "dragLayer",
    good = node "good", great = node "great", perfect = node "perfect", error = node "error",
    timeText = node "timeObj/timeText", starText = node "scoreObj/starText", bottomText = node "bottomButton/label",
    fenziText = node "meter/fenzi", fenmuText = node "meter/fenmu", bottomButton = node "bottomButton",
    videoPlayBtn = node "videoPlayBtn", hintButton = node "hintButton", hintTextObj = node "hintTextObj",
    rightClip = sound "right", wrongClip = sound "wrong",
  },
}
