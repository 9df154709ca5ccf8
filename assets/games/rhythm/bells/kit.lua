-- The bell board both press-the-bell games stand on: the staff card with the score, the row of eight bells from
-- Do to high Do, the score badge and the pieces the board copies (small bells, particles).
local art = function(name) return sprite("games/rhythm/bells/art/" .. name) end
local names = { "Clock_Do", "Clock_Re", "Clock_Mi", "Clock_Fa", "Clock_Sol", "Clock_La", "Clock_Ti", "Clock_Do_H" }
local parts = {}

-- Children listed in the part's fields come after the board's own, so they draw on top.
local function withChildren(own, fields)
  local root = {}
  for k, v in pairs(fields) do if type(k) ~= "number" then root[k] = v end end
  for _, item in ipairs(own) do root[#root + 1] = item end
  for _, v in ipairs(fields) do root[#root + 1] = v end
  return root
end

-- One bell: its picture takes the press; the head nods, the hint points at it, the glow lights behind it.
local function bell(name, i)
  return panel(name) { anchor = "bottom", x = (i - 4.5) * 150, y = 30, size = { 140, 180 },
    image "glowBack" { y = 0, size = { 170, 190 }, sprite = art "bell_glow", raycastTarget = false, active = false },
    image "body" { y = -10, size = { 130, 150 }, sprite = art("bell_" .. name:lower()) },
    panel "top" { y = 80, size = { 140, 60 },
      image "head" { y = -12, size = { 60, 40 }, sprite = art "bell_head", raycastTarget = false },
      image "hintImg" { y = 50, size = { 60, 60 }, sprite = art "hint_arrow", raycastTarget = false, active = false },
      panel "Image" { size = { 140, 60 },
        image "effect" { y = -90, size = { 170, 190 }, sprite = art "bell_ring", raycastTarget = false, active = false },
      },
    },
  }
end

local function spriteHolder(name, prefix)
  local list = {}
  for _, n in ipairs(names) do
    list[#list + 1] = image(n) { size = { 61, 46 }, sprite = art(prefix .. n:lower()), raycastTarget = false }
  end
  list[#list + 1] = image "None" { size = { 61, 46 }, sprite = art(prefix .. "clock_do"), raycastTarget = false }
  return panel(name) { active = false, list }
end

-- From the top down: the host's back and pause buttons (to 162), the staff, whose lowest heads (a Do under its
-- ledger line) reach a space and a half below it, then the bells standing on the floor, their hint arrows over them
-- from 483. `staffTop` places the layer the staff is centred in: the older game's wider line spacing (a staff 200
-- high) stands it lower than the 160 of the newer one, so that either top line stays some 30 clear of the buttons.
-- `staffScale` draws the layer smaller from its top edge: the older game's clef and high stems rise far over its
-- top line, and only a smaller staff keeps them under the buttons and its lowest heads on the card. `staffRoom`
-- grows the layer by that much above and below its staff, which stays where it was, so that the clef's top is not cut.
parts.bellBoard = part(function(name, fields)
  local staffTop = take(fields, "staffTop", -96)
  local staffScale = take(fields, "staffScale", 1)
  local staffRoom = take(fields, "staffRoom", 0)
  -- The staff begins right of the host's back button, so that its clef, kept at its left while the score scrolls,
  -- never rises behind it; the cursor stands `cursorOffset` (the game's own) into the staff, and its pale band and the
  -- sparkle of a bell rung right over it.
  local staffLeft, cursorOffset = 180, 420
  local cursorX = staffLeft / 2 - staffScale * (1300 - staffLeft) / 2 + staffScale * cursorOffset
  local scaled = { staffScale, staffScale, 1 }
  local bells = {}
  for i, n in ipairs(names) do bells[#bells + 1] = bell(n, i) end
  local own = {
    image "bg" { anchor = "stretch", sprite = sprite "kit/art/backdrop_room", raycastTarget = false },
    -- The staff's paper belongs to the play: under the result card the score's review lies on the floor instead.
    box "staffCard" { tag = "PlayOnly", anchor = "top", y = -36, size = { 1300, 444 }, color = "#FFF6E5", radius = 28,
                      raycastTarget = false },
    panel "mnPractice" { anchor = "stretch",
      -- The review's own paper, shown with it under the result card, down to below a low Do's head and up over the
      -- clef's top, which rises high over the staff.
      box "reviewPaper" { anchor = "stretch", y = 26, size = { -64, 84 }, color = "#FFF6E5", radius = 40,
                          raycastTarget = false, active = false },
      panel "mnLayer" { anchor = "top", x = staffLeft / 2, y = staffTop + staffRoom * staffScale,
                        size = { 1300 - staffLeft, 358 + 2 * staffRoom },
        scale = scaled,
        script "MusicalNotationGameLayer" { signaturesStay = true } },
      -- The band behind the cursor is as wide as one note of the layout: the game sets it from its note width.
      panel "cursorLine" { anchor = "top", x = cursorX, y = staffTop, size = { 10, 358 }, scale = scaled,
        image "NoteBg" { size = { 80, 358 }, color = "#FFC84533", raycastTarget = false } },
      script "MusicalNotationGamePractice" { mnLayer = node "mnPractice/mnLayer" },
    },
    -- The score badge stands in the top band beside the pause button, over the staff and clear of the notes coming
    -- in at the right.
    box "scoreObj" { tag = "PlayOnly", anchor = "topRight", x = -200, y = -74, size = { 170, 80 }, color = "#FFC845",
                     radius = 26, raycastTarget = false,
      image "star" { anchor = "left", x = 8, size = { 56, 56 }, sprite = sprite "kit/art/icon_star",
                     preserveAspect = true, raycastTarget = false },
      text "scoreTxt" { anchor = "right", x = -10, size = { 100, 60 }, text = "0", fontSize = 40, bold = true,
                        align = "center", color = "#3B3355", raycastTarget = false },
    },
    -- The bells are the play's own too: no result card stands over them.
    panel "clocks" { tag = "PlayOnly", anchor = "stretch", bells },
    panel "videoContent" { anchor = "stretch", active = false },
    panel "scorePartical" { anchor = "topRight", x = -280, y = -109, size = { 10, 10 } },
    panel "particalParent" { anchor = "top", x = cursorX, y = -200, size = { 10, 10 } },
    panel "scoreAniContent" { anchor = "stretch" },
    -- The board is as wide as eight bells: an upright screen lies down while it is open.
    script "LandscapeWhileOpen" {},
    -- The pieces the board copies.
    panel "Pieces" { active = false,
      panel "RhythmClockNodePar" { size = { 61, 46 } },
      image "RhythmClockNode" { size = { 61, 46 }, sprite = art "small_clock_do", raycastTarget = false },
      image "RhythmClockNodeLine" { size = { 70, 8 }, sprite = art "ledger", raycastTarget = false },
      image "LightCirclePre" { size = { 120, 120 }, sprite = art "sparkle", raycastTarget = false },
      image "RhythmMusicalNotes" { size = { 60, 60 }, sprite = art "note_particle", raycastTarget = false },
      spriteHolder("RhythmPressClockSpr", "small_"),
      spriteHolder("RhythmPressClockMissSpr", "small_missed_"),
    },
  }
  return panel(name) (withChildren(own, rest(fields, { size = { 1334, 750 } })))
end)

return parts
