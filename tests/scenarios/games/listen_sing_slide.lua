-- Listen and sing with a voice that slides up and down without stopping, as a child who sirens instead of singing:
-- it passes through every note asked for, and holds none. No note is taken as sung: the game waits on the first one,
-- as for a child who has not sung yet, and no card praises the siren.
local endings = require "steps.endings"

step "open listen and sing"
openCard("games", "listen-sing")
waitUntil(function() return soundEnds("xiaopengyoudaonile.mp3") == 1 end, 30, "the turn prompt")

step "slide from G3 up to G5 and back, over and over, for a minute and a half"
local slide = {}
for hz = 200, 800, 25 do slide[#slide + 1] = hz .. "Hz:0.06" end
for hz = 775, 225, -25 do slide[#slide + 1] = hz .. "Hz:0.06" end
slide = table.concat(slide, " ")
local started = now()
while not visible(endings.card .. "Content") and now() - started < 90 do sing(slide) end
screenshot "listen-sing-slide.png"

step "no note is taken as sung"
local right = 0
for _, e in ipairs(trace("answer")) do if e.name == "right" then right = right + 1 end end
expect(right == 0, "no note slid through is taken as sung: " .. right)
if visible(endings.card .. "Content") then
  local card = endings.read()
  expect(not card.won and card.stars == 0, "the card does not praise the siren: " .. card.words)
end
