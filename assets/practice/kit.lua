-- Parts of the tuners: the head of a stringed instrument, with the button of each string on its peg and the string's
-- highlight line down the neck. String 1 is the thinnest.
local parts = {}

local heads = {
  -- Six pegs, three a side, 105 apart: the buttons are a little smaller than that, so they do not overlap, and large
  -- enough for a finger where the scene shows the tuner smaller. They read E until the tuner names its strings.
  guitar = {
    picture = "practice/art/guitar_head", letter = "E", side = 100,
    lines = { { 6, -60 }, { 5, -36 }, { 4, -12 }, { 3, 12 }, { 2, 36 }, { 1, 60 } },
    buttons = { { 4, -228, 260 }, { 5, -228, 155 }, { 6, -228, 50 }, { 3, 228, 260 }, { 2, 228, 155 }, { 1, 228, 50 } },
  },
  -- Four pegs, two a side: A (string 1), E, C, G.
  ukulele = {
    picture = "practice/art/ukulele_head", letter = "A", side = 100,
    lines = { { 4, -48 }, { 3, -16 }, { 2, 16 }, { 1, 48 } },
    buttons = { { 3, -222, 200 }, { 4, -222, 100 }, { 2, 222, 200 }, { 1, 222, 100 } },
  },
}

local function stringButton(n, x, y, letter, side)
  return panel("StringName" .. n) {
    x = x, y = y, size = { side, side },
    image "bgImg" {
      anchor = "stretch", sprite = sprite "practice/art/string_off",
      -- The tick of a string in tune sits on the button's corner, off its letter.
      image "SelectedFlagImg" { anchor = "topRight", x = 12, y = 12, size = { 36, 36 }, active = false,
                                sprite = sprite "practice/art/in_tune", raycastTarget = false },
    },
    text "name" { anchor = "stretch", text = letter, fontSize = 48, bold = true, align = "center", color = "#3B3355",
                  raycastTarget = false },
    text "name1" { anchor = "stretch", x = -8, text = letter, fontSize = 44, bold = true, align = "center",
                   color = "#3B3355", active = false, raycastTarget = false,
      text "Image" { anchor = "topRight", x = 4, y = -10, size = { 40, 40 }, text = "♭", fontSize = 32, bold = true,
                     align = "center", color = "#3B3355", raycastTarget = false },
    },
    script "StringButton" {
      spUncheck = sprite "practice/art/string_off", spChecked = sprite "practice/art/string_on",
      rightCheck = sprite "practice/art/string_done",
    },
  }
end

local function line(n, x)
  return box("String" .. n) { x = x, y = -150, size = { 10, 300 }, color = "#FFC845", radius = 5, active = false,
                              raycastTarget = false }
end

-- `kit.tunerHead "UkuleleModel" { instrument = "ukulele" }`; the instrument is "guitar" unless given.
parts.tunerHead = part(function(name, fields)
  local head = heads[take(fields, "instrument", "guitar")]
  local lines = {}
  for _, l in ipairs(head.lines) do lines[#lines + 1] = line(l[1], l[2]) end
  local own = {
    size = { 560, 600 },
    image "Picture" { anchor = "stretch", size = { -200, 0 }, sprite = sprite(head.picture), preserveAspect = true,
                      raycastTarget = false },
    panel "Head" { anchor = "stretch", lines },
  }
  for _, b in ipairs(head.buttons) do own[#own + 1] = stringButton(b[1], b[2], b[3], head.letter, head.side) end
  return panel(name) (rest(fields, own))
end)

return parts
