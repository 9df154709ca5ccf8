-- The older tuner's guitar head: six pegs, three a side, each with the button of its string (string 1 the
-- thinnest, string 6 the thickest).
local function stringButton(n, x, y)
  return panel("StringName" .. n) {
    x = x, y = y, size = { 96, 96 },
    image "bgImg" {
      anchor = "stretch", sprite = sprite "practice/art/string_off",
      image "SelectedFlagImg" { anchor = "topRight", x = -4, y = -4, size = { 40, 40 }, active = false,
                                sprite = sprite "practice/art/in_tune", raycastTarget = false },
    },
    text "name" { anchor = "stretch", text = "E", fontSize = 48, bold = true, align = "center", color = "#3B3355",
                  raycastTarget = false },
    text "name1" { anchor = "stretch", x = -8, text = "E", fontSize = 44, bold = true, align = "center",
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

return panel "GuitarModel" {
  scale = { 0.6, 0.6, 1 },
  size = { 560, 600 },
  image "Picture" { anchor = "stretch", x = 0, size = { -200, 0 }, sprite = sprite "practice/art/guitar_head",
                    preserveAspect = true, raycastTarget = false },
  panel "Head" { anchor = "stretch",
    line(6, -60), line(5, -36), line(4, -12), line(3, 12), line(2, 36), line(1, 60),
  },
  stringButton(4, -228, 230), stringButton(5, -228, 150), stringButton(6, -228, 70),
  stringButton(3, 228, 230), stringButton(2, 228, 150), stringButton(1, 228, 70),
}
