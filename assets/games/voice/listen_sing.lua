-- Listen and sing under the sea: a fish blows the notes out as bubbles, plays each one, and the child sings them
-- back. A row of points shows the groups; a tip, a flower and the score reward each group.
local art = "games/voice/art/listen/"
local voice = "games/voice/art/"
local degrees, perfect, tries = {}, {}, {}
for i = 1, 7 do degrees[i] = sprite(art .. "degree_" .. i) end
for i = 0, 2 do perfect[#perfect + 1] = sprite(art .. "tip_perfect_" .. i) end
for i = 0, 1 do tries[#tries + 1] = sprite(art .. "tip_try_" .. i) end

return panel "ListenSingGameLayer" {
  -- The design screen: the prototype is laid out at this size, before it has a parent to stretch in.
  size = { 1334, 750 },
  image "bg" { anchor = "stretch", sprite = sprite(art .. "sea"), raycastTarget = false },
  -- The score is read and laid out here; its staff is never shown.
  panel "mnPractice" { anchor = "stretch", panel "mnLayer" { anchor = "stretch", active = false } },
  -- The group's bubbles, from the screen's left edge and middle height.
  panel "beats" { anchor = "left", y = 80, size = { 0, 0 } },
  panel "progress" { anchor = "top", y = -150, size = { 90, 40 } },
  panel "point" {
    active = false, size = { 60, 60 },
    box "line" { x = 40, size = { 50, 10 }, color = "#E2A306", radius = 5, raycastTarget = false },
    image "dot" { size = { 48, 48 }, sprite = sprite(art .. "point_dot"), raycastTarget = false },
    image "select" { size = { 48, 48 }, sprite = sprite(art .. "point_done"), raycastTarget = false, active = false },
    image "nextSelect" { size = { 52, 52 }, sprite = sprite(art .. "point_next"), raycastTarget = false,
                         active = false },
  },
  image "bubbleLolo" { tag = "PlayOnly", anchor = "bottom", x = -130, y = 40, size = { 240, 200 },
                       sprite = sprite(art .. "lolo_bubble"), raycastTarget = false },
  -- The right and wrong faces hang from their top edge, so that their hop (up to 260) stays below the notes.
  image "rightLolo" { tag = "PlayOnly", anchorMin = { 0.5, 0 }, anchorMax = { 0.5, 0 }, pivot = { 0.5, 1 }, x = -130, y = 240, size = { 240, 200 },
                      sprite = sprite(art .. "lolo_right"), raycastTarget = false, active = false },
  image "errorLolo" { tag = "PlayOnly", anchorMin = { 0.5, 0 }, anchorMax = { 0.5, 0 }, pivot = { 0.5, 1 }, x = -130, y = 240, size = { 240, 200 },
                      sprite = sprite(art .. "lolo_error"), raycastTarget = false, active = false },
  -- The group's reward, its flower behind its tip, stands in the top band left of the progress, clear of the notes;
  -- both are the play's, put away under the end card.
  image "BlowFlower" { tag = "PlayOnly", anchor = "top", x = -330, y = -3, size = { 280, 280 }, sprite = sprite(art .. "flower"), raycastTarget = false,
                       active = false },
  image "TipImage" { tag = "PlayOnly", anchor = "top", x = -330, y = -25, size = { 260, 236 }, sprite = sprite(art .. "tip_perfect_0"), raycastTarget = false,
                     active = false },
  box "scoreBg" {
    tag = "PlayOnly",
    anchor = "top", x = 330, y = -70, size = { 170, 90 }, color = "#FFD43B", radius = 28, raycastTarget = false,
    text "Text" { anchor = "stretch", text = "0", fontSize = 48, bold = true, align = "center", color = "#3B3355",
                  raycastTarget = false },
  },
  panel "microphone" {
    tag = "PlayOnly", anchor = "bottomLeft", x = 120, y = 110, size = { 120, 160 },
    circle "ring" { size = { 150, 150 }, color = "#FFF6E5", raycastTarget = false },
    image "quiet" { size = { 90, 120 }, sprite = sprite(voice .. "microphone_quiet"), raycastTarget = false },
    image "Image" { size = { 90, 120 }, sprite = sprite(voice .. "microphone"), filled = "vertical", fillAmount = 0,
                    raycastTarget = false },
  },
  -- Hear the examples again: the box carries a speaker so that it reads as a button, not a tick box.
  -- Hearing the examples again is the play's: the switch and its words wait under the host's end card.
  kit.toggle "restatToggle" { tag = "PlayOnly", anchor = "bottomRight", x = -90, y = 90, label = nil,
    image "icon" { anchor = "left", size = { 88, 88 }, sprite = sprite "kit/art/icon_speaker", preserveAspect = true, raycastTarget = false },
  },
  text "again" { tag = "PlayOnly", anchor = "bottomRight", x = -90, y = 175, size = { 160, 40 }, text = "再听一遍", fontSize = 26,
                 align = "center", color = "#FFF6E5", raycastTarget = false },
  script "ListenSingGameLayer" {
    rollCallSpriteArr = degrees, allRightTipSpriteArr = perfect, notAllRightTipSpriteArr = tries,
  },
}
