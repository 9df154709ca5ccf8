-- The picture bar-line games, one part for their three looks: a score picture without bar lines in its frame, a tray
-- of bar lines to drag onto it, the clock and the score, submit and next, and the badge after a pass.
-- `kit.barLineGame "Name" { look = 16 }` builds a look; the table below holds what differs between them.

local art = function(name) return sprite("games/barlines/art/" .. name) end
local sound = function(name) return audio("games/barlines/audio/" .. name) end

local ink = "#3B3355"
-- A bar line in the tray is a finger's size.
local BAR = { 88, 96 }

local looks = {
  -- The plain look: the score on a paper card in a room.
  [16] = { script = "PlaceBarLines", backdrop = "room", knob = "knob_plain", frameX = 0, frameY = 30, beat = false },
  -- The sausage look: the score lies on a long sausage on a plate; a placed bar line shows its cut mark.
  [35] = { script = "NewPlaceBarLines", backdrop = "beach", knob = "knob_sausage", frameX = 0, frameY = 20, beat = true,
           sausage = true },
  -- The truck look: the score is the load of a truck on the road.
  [104] = { script = "NewPlaceBarLines2", backdrop = "meadow", knob = "knob_truck", frameX = 70, frameY = 30,
            beat = true, truck = true },
}

-- What stands behind the frame in each look.
local function scenery(look)
  local x, y = look.frameX, look.frameY
  if look.sausage then
    return {
      image "plate" { tag = "PlayOnly", x = x, y = y - 190, size = { 1200, 120 }, sprite = art "plate",
                      raycastTarget = false },
      image "sausage" { tag = "PlayOnly", x = x, y = y, size = { 1100, 420 }, sprite = art "sausage",
                        raycastTarget = false },
      image "tieLeft" { tag = "PlayOnly", x = x - 590, y = y + 10, size = { 80, 40 }, sprite = art "string",
                        raycastTarget = false },
      image "tieRight" { tag = "PlayOnly", x = x + 590, y = y + 10, size = { 80, 40 }, sprite = art "string",
                         raycastTarget = false },
    }
  end
  if look.truck then
    return {
      image "road" { anchor = "stretchX", y = -310, size = { 0, 120 }, sprite = art "road", raycastTarget = false },
      image "bed" { tag = "PlayOnly", x = x + 10, y = y - 200, size = { 1040, 60 },
                    sprite = art "truck_bed", raycastTarget = false },
      image "cab" { tag = "PlayOnly", x = x - 600, y = y - 110, size = { 150, 230 },
                    sprite = art "truck_cab", raycastTarget = false },
      image "wheelBack" { tag = "PlayOnly", x = x + 380, y = y - 240, size = { 96, 96 },
                          sprite = art "wheel", raycastTarget = false },
      image "wheelMiddle" { tag = "PlayOnly", x = x - 300, y = y - 240, size = { 96, 96 },
                            sprite = art "wheel", raycastTarget = false },
      image "wheelFront" { tag = "PlayOnly", x = x - 560, y = y - 240, size = { 96, 96 },
                           sprite = art "wheel", raycastTarget = false },
    }
  end
  return { kit.card "paper" { tag = "PlayOnly", x = x, y = y, size = { 1040, 400 }, color = "paper" } }
end

-- A bar line waiting in its slot: the slot's dashed picture, the bar with its ink stroke (whose first child is the
-- marker of a placed line) and the knob it is taken by.
local function lineItem(look)
  return image "lineItemObj" {
    size = BAR, sprite = art "slot", raycastTarget = false, active = false,
    image "line" {
      size = BAR, color = "#FFFFFF00",
      box "stroke" { anchor = "stretchY", size = { 12, 0 }, color = ink, radius = 6, raycastTarget = false,
        image "marker" { anchor = "top", y = 34, size = { 48, 48 }, sprite = art "cut_mark", active = false,
                         raycastTarget = false } },
      image "knob" { anchor = "top", y = 26, size = { 48, 48 }, sprite = art(look.knob), raycastTarget = false },
      script "DropDrag" {},
    },
  }
end

return {
  barLineGame = part(function(name, fields)
    local look = looks[take(fields, "look", 16)]
    local x, y = look.frameX, look.frameY
    return panel(name) {
      anchor = "stretch",
      kit.backdrop "backdrop" { picture = look.backdrop },
      scenery(look),
      -- The score picture follows the frame's size; the frame holds only the answer areas. Both are wider than the
      -- host's end card, and wait under it with the metre's beats.
      image "staveImg" { tag = "PlayOnly", x = x, y = y, size = { 1000, 360 }, color = "#FFFFFF",
                         preserveAspect = false, raycastTarget = false },
      panel "staveObj" { tag = "PlayOnly", x = x, y = y, size = { 1000, 440 } },
      image "hintItemObj" { anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0.5, 0.5 }, size = { 30, 100 }, color = "#FFFFFF00",
                            raycastTarget = false, active = false },
      look.beat and kit.card "beat" { tag = "PlayOnly", anchor = "top", x = -330, y = -24, size = { 240, 100 }, color = "paper",
        image "beatImg" { anchor = "stretch", size = { -20, -16 }, preserveAspect = true, raycastTarget = false } }
        or {},
      kit.card "timeObj" { tag = "PlayOnly", anchor = "top", x = look.beat and -60 or -150, y = -24, size = { 270, 96 },
        image "clock" { anchor = "left", x = 16, size = { 68, 68 }, sprite = sprite "kit/art/icon_clock",
                        preserveAspect = true, raycastTarget = false },
        text "timeText" { anchor = "stretch", size = { -36, 0 }, text = "00:00", fontSize = 48, bold = true,
                          align = "right", color = ink, raycastTarget = false } },
      kit.card "scoreObj" { tag = "PlayOnly", anchor = "top", x = look.beat and 210 or 150, y = -24, size = { 220, 96 }, color = "sun",
        image "star" { anchor = "left", x = 16, size = { 68, 68 }, sprite = sprite "kit/art/icon_star",
                       preserveAspect = true, raycastTarget = false },
        text "scoreText" { anchor = "stretch", size = { -48, 0 }, text = "0", fontSize = 48, bold = true,
                           align = "right", color = ink, raycastTarget = false } },
      -- The tray: one slot a bar line, in a row from the middle.
      panel "lineContainer" { tag = "PlayOnly", anchor = "bottom", y = 30, size = { 700, 96 },
        script "HorizontalLayoutGroup" { spacing = 36, childAlignment = 4, childControlWidth = false,
                                         childControlHeight = false, childForceExpandWidth = false,
                                         childForceExpandHeight = false } },
      lineItem(look),
      -- The tray and its buttons belong to the play: they wait under the end card.
      kit.button "submitBtn" { tag = "PlayOnly", icon = "check", label = "提交", color = "grass", anchor = "bottomRight", x = -40,
                               y = 24, size = { 250, 104 } },
      kit.button "nextBtn" { tag = "PlayOnly", icon = "next", label = "继续", color = "berry", anchor = "bottomRight", x = -40, y = 24,
                             size = { 250, 104 }, active = false },
      kit.button "testObj" { icon = "play", anchor = "bottomLeft", x = 40, y = 24, active = false },
      -- The badge after a pass, over a turning burst of light.
      panel "resultObj" { anchor = "stretch", active = false,
        box "veil" { anchor = "stretch", color = "#3B335540", raycastTarget = false },
        image "resultBg2Obj" { y = 40, size = { 400, 400 }, sprite = art "glow", raycastTarget = false },
        image "resultBg1Obj" { y = 40, size = { 520, 520 }, sprite = art "burst", raycastTarget = false },
        image "resultPerfectObj" { y = 40, size = { 290, 300 }, sprite = art "perfect", raycastTarget = false },
        image "resultGreatObj" { y = 40, size = { 290, 300 }, sprite = art "great", raycastTarget = false },
        image "resultGoodeObj" { y = 40, size = { 290, 300 }, sprite = art "good", raycastTarget = false },
      },
      -- Where a bar line is drawn while a finger carries it, above the picture and the tray.
      panel "dragLayer" { anchor = "stretch" },
      box "mask" { anchor = "stretch", color = "#3B335566", active = false,
        -- Above the host's own card of the paused veil, which stands below the middle.
        image "paused" { y = 60, size = { 200, 200 }, sprite = sprite "kit/art/icon_pause", preserveAspect = true,
                         raycastTarget = false } },
      script(look.script) {
        staveObj = node "staveObj", staveImg = node "staveImg", beatImg = look.beat and node "beat/beatImg" or nil,
        lineContainer = node "lineContainer", lineItemObj = node "lineItemObj", hintItemObj = node "hintItemObj",
        submitBtn = node "submitBtn", nextBtn = node "nextBtn", nextText = node "nextBtn/label",
        timeObj = node "timeObj", timeText = node "timeObj/timeText", scoreObj = node "scoreObj",
        scoreText = node "scoreObj/scoreText", resultObj = node "resultObj", resultBg1Obj = node "resultObj/resultBg1Obj",
        resultBg2Obj = node "resultObj/resultBg2Obj", resultPerfectObj = node "resultObj/resultPerfectObj",
        resultGreatObj = node "resultObj/resultGreatObj", resultGoodeObj = node "resultObj/resultGoodeObj",
        testObj = node "testObj", mask = node "mask", dragLayer = node "dragLayer",
        rightClip = sound "right", wrongClip = sound "wrong",
      },
    }
  end),
}
