-- The piano parts of the kit: the 88-key keyboard and the piano-or-keyboard switch.
--
-- `kit.pianoKeyboard "Keyboard" { anchor = "bottom", size = { 1334, 300 } }` gives a keyboard whose height is its
-- width × 0.2249 once `InitKeyboard` scales it; `zoomButtons = true` adds the more/fewer-keys buttons and the bar
-- above the keys. `kit.pianoToggle "PianoToggle" { script = "PianoToggleNew" }` gives the switch, and
-- `kit.pianoSwitch "SelectPianoToggle" {}` the same switch with its words, for a game's own script.

local art = function(name) return sprite("game_kit/piano/art/" .. name) end
local ink = "#3B3355"

-- The names the key objects carry, index 0 (A0) first; the keyboard finds a touched key by its exact name, odd
-- spaces included.
local names = {
  "01-A    -大字2组", "02-A# -大字2组", "03-B    -大字2组", "04-C  -大字1组", "05-C#-大字1组", "06-D  -大字1组",
  "07-D#-大字1组", "08-E  -大字1组", "09-F  -大字1组", "10-F#-大字1组", "11-G  -大字1组", "12-G#-大字1组",
  "13-A   -大字1组", "14-A#-大字1组", "15-B  -大字1组", "16-C  -大字组", "17-C#-大字组", "18-D  -大字组",
  "19-D# -大字组", "20-E -大字组", "21-F -大字组", "22-F#-大字组", "23-G -大字组", "24-G#-大字组", "25-A -大字组",
  "26-A#-大字组", "27-B -大字组", "28-C   -小字组", "29-C# -小字组", "30-D  -小字组", "31-D# -小字组",
  "32-E  -小字组", "33-F  -小字组", "34-F# -小字组", "35-G  -小字组", "36-G# -小字组", "37-A  -小字组",
  "38-A# -小字组", "39-B  -小字组", "40-C  -小字1组", "41-C# -小字1组", "42-D -小字1组", "43-D# -小字1组",
  "44-E  -小字1组", "45-F   -小字1组", "46-F# -小字1组", "47-G  -小字1组", "48-G# -小字1组", "49-A  -小字1组",
  "50-A# -小字1组", "51-B    -小字1组", "52-C    -小字2组", "53-C# -小字2组", "54-D   -小字2组",
  "55-D# -小字2组", "56-E   -小字2组", "57-F   -小字2组", "58-F# -小字2组", "59-G   -小字2组", "60-G#-小字2组",
  "61-A  -小字2组", "62-A# -小字2组", "63-B   -小字2组", "64-C  -小字3组", "65-C#  -小字3组",
  "66-D    -小字3组", "67-D#  -小字3组", "68-E   -小字3组", "69-F  -小字3组", "70-F# -小字3组", "71-G  -小字3组",
  "72-G# -小字3组", "73-A  -小字3组", "74-A# -小字3组", "75-B  -小字3组", "76-C  -小字4组", "77-C# -小字4组",
  "78-D  -小字4组", "79-D# -小字4组", "80-E  -小字4组", "81-F  -小字4组", "82-F# -小字4组", "83-G  -小字4组",
  "84-G# -小字4组", "85-A  -小字4组", "86-A# -小字4组", "87-B  -小字4组", "88-C  -小字5组",
}

-- White keys stand 40.5 apart and are 41.5 wide, so neighbours share their edge line; black keys hang from the top.
local STEP, WHITE_W, WHITE_H = 40.5, 41.5, 196
local BLACK_W, BLACK_H = WHITE_W * 0.6086956, WHITE_H * 0.6122449
local LETTERS = { [0] = "C", [2] = "D", [4] = "E", [5] = "F", [7] = "G", [9] = "A", [11] = "B" }

-- The light on a drawn black key (the picture "black_key"): a gleam down its left side and a worn lip at its front.
-- A keyboard whose keys are coloured rather than pictured lays it over each black key's plain colour, so that its
-- keys are drawn alike and a light's colour still shows beneath: a lit key is a key lit, shaded and outlined in ink,
-- not a flat tile of its colour.
local function shine()
  return panel "Shine" { anchor = "stretch",
    image "edge" { anchor = "stretch", size = { 0, 0 }, sprite = art "key_edge", raycastTarget = false },
    image "gleam" { anchorMin = { 0.15, 0.13 }, anchorMax = { 0.31, 0.97 }, size = { 0, 0 }, color = "#FFFFFF2E",
                    raycastTarget = false },
    image "lip" { anchorMin = { 0.08, 0.025 }, anchorMax = { 0.92, 0.1 }, size = { 0, 0 }, color = "#FFFFFF1F",
                  raycastTarget = false },
  }
end

-- A C's octave mark: up to two dots stacked over its name, as numbered notation marks a higher do; shown by the
-- game that names the keys (`topText`, hidden until then).
local function octaveMark()
  local function dot(name, y)
    return box(name) { anchor = "bottom", y = y, size = { 8, 8 }, color = ink, radius = 4, raycastTarget = false }
  end
  return panel "topText" { anchor = "top", y = 20, size = { 12, 22 }, active = false,
    dot("dot1", 0), dot("dot2", 12),
  }
end

-- With `tintable`, black keys carry a picture, so that a tint lights them and white gives them back. `width` is a
-- white key's: wider than the step, neighbours share their edge line.
local function keys(tintable, width)
  local WHITE_W = width or WHITE_W
  local whites, blacks, lowest = {}, {}, nil
  local position = 0
  for index = 0, 87 do
    local pc = (index + 21) % 12
    local name = names[index + 1]
    if LETTERS[pc] then
      local octave = (index + 21) // 12 - 1
      local letter = LETTERS[pc] .. (pc == 0 and tostring(octave) or "")
      whites[#whites + 1] = button(name) {
        anchor = "bottomLeft", x = position * STEP, size = { WHITE_W, WHITE_H },
        sprite = art "white_key",
        -- The first child of a white key is its label.
        text "SingName" { anchor = "bottom", y = 10, size = { WHITE_W, 32 }, text = letter, fontSize = 24,
                          bold = pc == 0, align = "center", color = ink, raycastTarget = false,
          pc == 0 and octaveMark() or nil,
        },
      }
      position = position + 1
    else
      local key = button(name) {
        anchor = "topLeft", x = position * STEP + (WHITE_W - STEP) / 2 - BLACK_W / 2, size = { BLACK_W, BLACK_H },
        color = tintable and "#FFFFFF" or ink, sprite = tintable and art "black_key" or nil,
        not tintable and shine() or nil,
      }
      if index == 1 then lowest = key else blacks[#blacks + 1] = key end
    end
  end
  return whites, blacks, lowest
end

local parts = {}

-- A game's keys are its play: they wait under a host's end card (`PlayOnly`).
parts.pianoKeyboard = part(function(name, fields)
  local zoom = take(fields, "zoomButtons", false)
  local whites, blacks, lowest = keys()
  return panel(name) (rest(fields, {
    tag = "PlayOnly", anchor = "bottom", size = { 1334, 300 },
    scrollView "KeyScroll" {
      anchor = "stretch", color = "#00000000", horizontal = false, vertical = false, movementType = 2,
      inertia = false, content = node "KeyContent",
      horizontalScrollbar = node "KeyScrollbar",
      panel "KeyContent" {
        anchor = "left", size = { 52 * STEP + 1, WHITE_H },
        panel "PianoCom" {
          anchor = "stretch",
          panel "whiteKeyGroup" { anchor = "stretch", whites },
          panel "blackKeyGroup" { anchor = "stretch", blacks },
          lowest,
        },
      },
    },
    scrollbar "KeyScrollbar" {
      anchor = "top", y = 60, size = { 640, 28 }, color = "#3B335533", active = zoom,
    },
    button "AddKeyButton" { anchor = "topRight", x = -10, y = 110, size = { 96, 96 }, sprite = art "more_keys",
                            active = zoom },
    button "SubKeyButton" { anchor = "topRight", x = -120, y = 110, size = { 96, 96 }, sprite = art "fewer_keys",
                            active = zoom },
    script "KeyboardManager" {
      pianoComTrans = node "PianoCom",
      contentRect = node "KeyContent",
      scrollRect = node "KeyScroll",
      scrollbar = node "KeyScrollbar",
      addButton = node "AddKeyButton",
      subButton = node "SubKeyButton",
      whiteHighlightedSprite = art "white_key",
    },
  }))
end)

-- The 88 keys alone in their "PianoCom" panel, for a game that drives its own keys (names and positions as in the
-- keyboard above, the lowest black key last). Its white keys are as wide as their step, so that a zoom to the key's
-- width shows a whole number of keys across.
parts.pianoKeys = part(function(name, fields)
  local whites, blacks, lowest = keys(true, STEP)
  return panel(name) (rest(fields, {
    anchor = "bottomLeft", pivot = { 0, 0 }, size = { 52 * STEP + 1, WHITE_H },
    panel "whiteKeyGroup" { anchor = "stretch", whites },
    panel "blackKeyGroup" { anchor = "stretch", blacks },
    lowest,
  }))
end)

-- Placed by their centres from the switch's bottom left corner, where the mark slides between them.
local function tabAt(x, w, h, more)
  local t = { anchorMin = { 0, 0 }, anchorMax = { 0, 0 }, pivot = { 0.5, 0.5 }, anchoredPosition = { x, 36 },
              sizeDelta = { w, h }, raycastTarget = false }
  for k, v in pairs(more) do t[k] = v end
  return t
end

local function switchTabs(keyboardX)
  return {
    box "track" { anchor = "stretch", color = "#FFFFFF", radius = 40, outline = 4, outlineColor = "#9B7EDE",
                  raycastTarget = false },
    image "SelectBg" (tabAt(70.5, 136, 76, { sprite = art "select_mark" })),
    image "Piano" (tabAt(70.5, 120, 72, { sprite = art "piano_on" })),
    image "KeyBoard" (tabAt(keyboardX, 120, 72, { sprite = art "keyboard_off" })),
  }
end

parts.pianoToggle = part(function(name, fields)
  local kind = take(fields, "script", "PianoToggleNew")
  return toggle(name) (rest(fields, {
    tag = "PlayOnly", size = { 279, 88 }, color = "#00000000", isOn = true,
    switchTabs(208.5),
    script(kind) {
      selectPiano = art "piano_on", noSelectectPiano = art "piano_off",
      selectKeyBorad = art "keyboard_on", noSelectKeyBorad = art "keyboard_off",
    },
  }))
end)

-- The same switch for a game whose own script drives it, with its words under it for a grown-up reading along (the
-- tabs say it for the child; on paper, to read on any backdrop): "Label" holds them.
parts.pianoSwitch = part(function(name, fields)
  return toggle(name) (rest(fields, {
    tag = "PlayOnly", size = { 279, 88 }, color = "#00000000", isOn = true,
    switchTabs(207.5),
    box "LabelBg" { anchor = "bottom", y = -34, size = { 120, 34 }, color = "#FFF6E5", radius = 17,
                    raycastTarget = false },
    text "Label" { anchor = "bottom", y = -34, size = { 279, 32 }, text = "有钢琴", fontSize = 24, align = "center",
                   color = ink, raycastTarget = false },
  }))
end)

return parts
