-- The instrument assembly game: the count-down and the instrument's picture across the top, the instrument's
-- places in the middle, its pieces scattered in the tray below; once it is whole, the panel of the song's notes.
-- Node names are the game's contract: "MainPanel/CountDown/Text", the instrument's pictures in
-- "MainPanel/TopBar/Instrument"; under the game area one node per instrument
-- ("Piano", "Xylophone", "Guitar") with its pieces and places named by their pitches; the panel's "TextInfo",
-- "Scroll/Content" and its cell "PanelPitchItem". Pieces and places are anchored at the screen's bottom left and
-- placed in pixels from there.
local art = function(name) return sprite("games/puzzles/art/" .. name) end
local ink = "#3B3355"
local colours = { "FF7A6B", "FFC845", "7BD389", "7CC8F2", "9B7EDE", "FF9EC7" }
local MIDDLE = 667
-- Where a place sits, and where its piece waits before the scatter.
local function at(i, y) return { MIDDLE + (i - 3.5) * 96, y } end
local function hint() return script "Outline" { effectColor = "#FFC845", effectDistance = { 0, 0 } } end

local function placed(name, size, pos, picture, extra)
  local fields = { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, x = pos[1], y = pos[2], size = size, sprite = art(picture) }
  for _, v in ipairs(extra or {}) do fields[#fields + 1] = v end
  return image(name) (fields)
end

local function keyboard(prefix, pitches, picture, slotPicture, heights)
  local slots, pieces = {}, {}
  for i, pitch in ipairs(pitches) do
    local size = { 90, heights and heights[i] or 260 }
    slots[#slots + 1] = placed(tostring(pitch), size, at(i, 430), slotPicture, { hint() })
    pieces[#pieces + 1] = placed(tostring(pitch), size, at(i, 130), picture .. colours[i])
  end
  return slots, pieces
end

local pianoSlots, pianoPieces = keyboard("Piano", { 60, 62, 64, 65, 67, 69 }, "piano_key_", "piano_key_slot")
local xyloHeights = { 250, 228, 206, 184, 162, 140 }
local xyloSlots, xyloPieces = keyboard("Xylophone", { 72, 74, 76, 77, 79, 81 }, "xylo_bar_", "xylo_slot", xyloHeights)

local guitarParts = {
  { 40, "guitar_body_F2A65A", "guitar_body_slot", { 250, 219 }, { 837, 430 } },
  { 45, "guitar_neck_A0683A", "guitar_neck_slot", { 240, 88 }, { 592, 430 } },
  { 50, "guitar_head_8A5A2B", "guitar_head_slot", { 100, 92 }, { 422, 430 } },
}
local guitarSlots, guitarPieces, strings = {}, {}, {}
for i, p in ipairs(guitarParts) do
  guitarSlots[#guitarSlots + 1] = placed(tostring(p[1]), p[4], p[5], p[3], { hint() })
  guitarPieces[#guitarPieces + 1] = placed(tostring(p[1]), p[4], { 300 + i * 200, 130 }, p[2])
end
for i, pitch in ipairs({ 60, 62, 64, 65, 67, 69 }) do
  strings[#strings + 1] = image(tostring(pitch)) {
    anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, x = MIDDLE + 13, y = 372 + (i - 3.5) * 13, size = { 450, 13 },
    sprite = art "guitar_string",
    image "Light" { size = { 450, 30 }, sprite = art "string_light", raycastTarget = false, scale = { 0, 0, 0 } },
  }
end

-- The stage is the root's own picture: the game hides its first child, the play, when it stops, and the stage
-- stays under the end card as every game's backdrop does.
return image "PuzzleMusicalPanel" {
  anchor = "stretch", sprite = sprite "kit/art/backdrop_stage", raycastTarget = false,
  panel "MainPanel" {
    anchor = "stretch",
    panel "TopBar" {
      anchor = "stretch",
      -- The picture of the instrument in play: the game shows the one named for it.
      kit.card "Instrument" { anchor = "top", x = -260, y = -62, size = { 96, 88 }, color = "paper",
        image "Piano" { size = { 64, 64 }, sprite = sprite "kit/art/icon_piano", preserveAspect = true,
                        raycastTarget = false },
        image "Xylophone" { size = { 64, 64 }, sprite = art "icon_xylophone", preserveAspect = true,
                            raycastTarget = false, active = false },
        image "Guitar" { size = { 64, 64 }, sprite = sprite "kit/art/icon_guitar", preserveAspect = true,
                         raycastTarget = false, active = false },
      },
    },
    kit.card "CountDown" {
      tag = "PlayOnly",
      anchor = "top", y = -62, size = { 240, 88 }, color = "paper",
      image "Icon" { anchor = "left", x = 18, size = { 52, 52 }, sprite = sprite "kit/art/icon_clock",
                     preserveAspect = true, raycastTarget = false },
      text "Text" { anchor = "stretch", x = 40, size = { -96, 0 }, text = "00:00", fontSize = 40, bold = true,
                    align = "center", color = ink, raycastTarget = false },
    },
    panel "GameArea" {
        anchor = "stretch",
        panel "Piano" { anchor = "stretch",
          image "Case" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, x = MIDDLE, y = 430, size = { 640, 360 }, sprite = art "piano_case",
                         raycastTarget = false },
          panel "PianoOperation" { anchor = "stretch", pianoSlots },
          panel "PianoPieces" { anchor = "stretch", pianoPieces },
        },
        panel "Xylophone" { anchor = "stretch", active = false,
          image "Frame" { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, x = MIDDLE, y = 430, size = { 640, 320 }, sprite = art "xylo_frame",
                          raycastTarget = false },
          panel "XylophoneOperation" { anchor = "stretch", xyloSlots },
          panel "XylophonePieces" { anchor = "stretch", xyloPieces },
        },
        panel "Guitar" { anchor = "stretch", active = false,
          panel "GuitarOperation" { anchor = "stretch", panel "Other" { anchor = "stretch", guitarSlots } },
          panel "GuitarPieces" { anchor = "stretch",
            -- The guitar's pieces are long: turned on their sides in the tray they need more room below them.
            panel "Other" { anchor = "stretch", y = 70, guitarPieces },
            -- The built guitar under its strings, a little below where its parts were put, so that it clears the
            -- song's panel once the stage has slid down under it.
            image "Strings" { anchor = "stretch", active = false, sprite = art "guitar_built", raycastTarget = false,
                              strings },
          },
        },
    },
    panel "Dock" {
      anchor = "bottom", y = 140, size = { 10, 10 },
      -- Low enough to leave the clock and the instrument's badge whole above it; the instrument, lowered by its
      -- height, then stands just under it.
      kit.card "PanelData" {
        size = { 1040, 174 }, color = "paper", active = false,
        text "TextInfo" { anchor = "top", y = -28, size = { 900, 48 }, text = "", fontSize = 36, bold = true,
                          align = "center", color = ink, raycastTarget = false },
        scrollView "Scroll" { y = -28, size = { 1000, 100 }, color = "#FFFFFF00", vertical = false,
          row "Content" { anchor = "left", pivot = { 0, 0.5 }, size = { 0, 90 }, spacing = 6, childAlignment = 3,
                          childControlWidth = false, childControlHeight = false, childForceExpandWidth = false,
                          childForceExpandHeight = false, script "ContentSizeFitter" { horizontalFit = 2 } },
        },
        -- The guitar shows no cells: a finger strumming its strings says what to do next.
        image "StrumHint" { y = -34, size = { 270, 90 }, sprite = art "strum_hint", preserveAspect = true,
                            raycastTarget = false, active = false },
        image "PanelPitchItem" { size = { 64, 64 }, sprite = art "note_cell", raycastTarget = false,
          text "Text" { anchor = "stretch", text = "", fontSize = 30, bold = true, align = "center", color = ink,
                        raycastTarget = false },
        },
        script "CanvasGroup" {},
      },
    },
  },
  script "CanvasGroup" {},
  script "PuzzleMusical" {
    transTopBar = node "MainPanel/TopBar",
    transGameArea = node "MainPanel/GameArea",
    transPanelData = node "MainPanel/Dock/PanelData",
  },
}
