-- The piano: a wooden case with twelve white and eight black keys from middle C, each key named by its MIDI pitch.
-- Its keyboard component lists them in pitch order; the keys of the score's next beat glow.
local whites = { 60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79 }
local blacks = { { 61, 0 }, { 63, 1 }, { 66, 3 }, { 68, 4 }, { 70, 5 }, { 73, 7 }, { 75, 8 }, { 78, 10 } }
local step = 0.23
local function whiteX(i) return (i - 5.5) * step end

local whiteKeys, blackKeys = {}, {}
for i, pitch in ipairs(whites) do
  -- The key's place is its front, where a finger presses it; the key runs back under the black keys.
  whiteKeys[#whiteKeys + 1] = kit.solid(tostring(pitch)) {
    touch = true, shape = "rounded", rounding = 0.25, at = { whiteX(i - 1), 0.06, -0.32 }, size = { 0.215, 0.12, 1.0 },
    offset = { 0, 0, 0.32 }, color = "#FFFDF6",
  }
end
for _, key in ipairs(blacks) do
  blackKeys[#blackKeys + 1] = kit.solid(tostring(key[1])) {
    touch = true, shape = "rounded", rounding = 0.3, at = { whiteX(key[2]) + step / 2, 0.17, 0.2 },
    size = { 0.13, 0.12, 0.58 }, color = "#3B3355",
  }
end

return group "Piano" {
  layer = 10,
  scale = { 0.86, 0.86, 0.86 },
  kit.solid "Case" { body = true, shape = "rounded", rounding = 0.2, at = { 0, -0.1, 0.12 }, size = { 3.05, 0.2, 1.34 },
                     color = "#9B5B33", wood = true },
  kit.solid "Back" { shape = "rounded", rounding = 0.3, at = { 0, 0.32, 0.82 }, size = { 3.05, 0.84, 0.22 },
                     color = "#9B5B33", wood = true,
    kit.solid "Board" { shape = "box", at = { 0, 0.1, -0.12 }, size = { 1.2, 0.32, 0.02 }, color = "#FFF6E5" },
  },
  kit.solid "LeftCheek" { shape = "rounded", at = { -1.6, 0.06, -0.02 }, size = { 0.16, 0.3, 1.08 }, color = "#9B5B33",
                          wood = true },
  kit.solid "RightCheek" { shape = "rounded", at = { 1.6, 0.06, -0.02 }, size = { 0.16, 0.3, 1.08 }, color = "#9B5B33",
                           wood = true },
  group "Keyboard" {
    layer = 10,
    group "WhiteKeys" { layer = 10, whiteKeys },
    group "BlackKeys" { layer = 10, blackKeys },
    script "PianoScript" {},
  },
  script "Piano" {},
}
