-- The older tuner's ukulele head: four pegs, two a side, each with the button of its string (A, E, C, G).
local function stringButton(n, x, y)
  return panel("StringName" .. n) {
    x = x, y = y, size = { 96, 96 },
    image "bgImg" {
      anchor = "stretch", sprite = sprite "practice/art/string_off",
      image "SelectedFlagImg" { anchor = "topRight", x = -4, y = -4, size = { 40, 40 }, active = false,
                                sprite = sprite "practice/art/in_tune", raycastTarget = false },
    },
    text "name" { anchor = "stretch", text = "A", fontSize = 48, bold = true, align = "center", color = "#3B3355",
                  raycastTarget = false },
    text "name1" { anchor = "stretch", x = -8, text = "A", fontSize = 44, bold = true, align = "center",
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

return panel "UkuleleModel" {
  scale = { 0.6, 0.6, 1 },
  size = { 560, 600 },
  image "Picture" { anchor = "stretch", size = { -200, 0 }, sprite = sprite "practice/art/ukulele_head",
                    preserveAspect = true, raycastTarget = false },
  panel "Head" { anchor = "stretch",
    line(4, -48), line(3, -16), line(2, 16), line(1, 48),
  },
  stringButton(3, -222, 200), stringButton(4, -222, 100),
  stringButton(2, 222, 200), stringButton(1, 222, 100),
}
