-- Catch the monsters in their note looks (the card "音符小怪兽", the material's version 2): the right hand's monsters
-- are the first part of the score, the left hand's the second, and each monster is as tall as its note is long
-- (eighth, quarter, dotted quarter, half), a dotted one with its dot. Every monster is caught by letting go of its
-- hand as it sits there.
local endings = require "steps.endings"
local pc = require "steps.percussion"
local game = pc.game "HandCatchMonsterPanel"
local lanes = { "Buttons/Button0", "Buttons/Button1" }

step "the card of the note monsters"
openCard("games", "hand-catch-notes")
pc.start(game, "BeatOriPos", "hand-catch-notes-start")

step "each monster wears its note's look"
local looks = {}
for _, name in ipairs(find(game .. "BeatOriPos").childNames) do
  for _, look in ipairs({ "ar", "2r", "4r", "8r", "al", "2l", "4l", "8l" }) do
    if visible(game .. "BeatOriPos/" .. name .. "/" .. look) then looks[look] = true end
  end
end
expect(looks["4r"] or looks["2r"], "a right hand's monster as a quarter or half note")

step "every monster caught"
local shown, dotted = {}, 0
local caught, came = pc.play(game, { container = "BeatOriPos", lineY = 170, lanes = lanes,
  shot = { after = 5, name = "hand-catch-notes-mid" },
  seen = function(note)
    for _, look in ipairs({ "ar", "2r", "4r", "8r", "al", "2l", "4l", "8l" }) do
      if visible(note .. "/" .. look) then
        shown[look] = true
        if visible(note .. "/" .. look .. "/Dotted") then dotted = dotted + 1 end
      end
    end
  end })
expect(came == 12, "twelve monsters came: " .. came)
for _, look in ipairs({ "2r", "4r", "8r", "2l", "4l", "8l" }) do expect(shown[look], "a monster looked " .. look) end
expect(dotted == 1, "the dotted quarter wore its dot: " .. dotted)

step "the end card"
local card = pc.endCard "hand-catch-notes-won"
expect(card:find("接住了12个小怪兽", 1, true) ~= nil, "the card says all were caught: " .. card)
endings.check(81, "won")
