-- The scale's video: eight coloured steps, one for each note of the scale; the owl hops up them as the scale goes
-- up and back down as it comes down, and each step's name lights as it is sung.
local beat = 60 / 80
local names = { "do", "re", "mi", "fa", "sol", "la", "si", "do" }
local colours = { "#FF7A6B", "#FFC845", "#7BD389", "#7CC8F2", "#9B7EDE", "#FF9EC4", "#FFB36B", "#FF7A6B" }
local up = { 0, 1, 2, 3, 4, 5, 6, 7 }              -- the beat each note of the way up starts on
local down = { 10, 11, 12, 13, 14, 15, 16, 17 }     -- and of the way down, from the top

local function stepX(i) return -455 + (i - 1) * 130 end
local function stepTop(i) return -300 + i * 52 end

local steps, upNames, downNames, owlKeys = {}, {}, {}, {}
for i = 1, 8 do
  local height = stepTop(i) + 375
  steps[#steps + 1] = box("step" .. i) {
    x = stepX(i), y = stepTop(i) - height / 2, size = { 120, height }, color = colours[i], radius = 18,
    outline = 4, outlineColor = "#3B335544", raycastTarget = false,
  }
  upNames[#upNames + 1] = text("up" .. i) {
    text = names[i], x = stepX(i), y = stepTop(i) - 40, size = { 120, 60 }, fontSize = 40, bold = true,
    align = "center", raycastTarget = false,
  }
  local j = 9 - i                                    -- the way down sings the steps from the top
  downNames[#downNames + 1] = text("down" .. i) {
    text = names[j], x = stepX(j), y = stepTop(j) - 40, size = { 120, 60 }, fontSize = 40, bold = true,
    align = "center", raycastTarget = false,
  }
end
local upTimes, downTimes = {}, {}
for i = 1, 8 do
  upTimes[i] = up[i] * beat
  downTimes[i] = down[i] * beat
end
upNames[#upNames + 1] = script "Lyric" { times = upTimes, lit = "#3B3355", unlit = "#3B335533" }
downNames[#downNames + 1] = script "Lyric" { times = downTimes, lit = "#3B3355", unlit = "#3B335533" }
-- The owl stands on the step being sung, hopping from one to the next just before its note.
local function stand(t, i)
  for _, v in ipairs({ t, stepX(i), stepTop(i) + 95 }) do owlKeys[#owlKeys + 1] = v end
end
stand(0, 1)
for i = 2, 8 do stand(upTimes[i] - 0.05, i - 1); stand(upTimes[i] + 0.2, i) end
for i = 2, 8 do stand(downTimes[i] - 0.05, 10 - i); stand(downTimes[i] + 0.2, 9 - i) end

return canvas "WalkTheScale" {
  kit.backdrop "room" { anchor = "stretch" },
  panel "steps" (steps),
  panel "namesUp" { script "Motion" { to = 7.3 }, panel "words" (upNames) },
  panel "namesDown" { script "Motion" { from = 7.3 }, panel "words" (downNames) },
  kit.mascot "owl" {
    x = 0, y = 0, size = { 150, 164 },
    script "Motion" { keys = owlKeys, hop = 40 },
  },
  kit.bubble "up" { icon = "up", x = -470, y = 230, size = { 180, 180 }, from = 0.1, to = 5.5 },
  kit.bubble "down" { icon = "down", x = 470, y = 230, size = { 180, 180 }, from = 7.2, to = 12.5 },
}
