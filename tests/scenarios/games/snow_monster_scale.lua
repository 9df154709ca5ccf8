-- options: --game 87
-- The melody-memory game (type 87) on a real piano, sung at without listening: the child sings the scale up and
-- down, a note every 0.4 s, through both melodies. A note of the keys held in the place of the one asked for is a
-- wrong try, told and heard, also when it was sung on through the short rest after a note found; a note found after
-- one earns nothing. Every note the game judges, right or wrong, is heard.
local looks = require "steps.looks"
local scale = require "steps.scale"
local game = "GameShowScene/Host/GWait_PianoGameSnowMonsterPrefab(Clone)"

step "the child sings the scale up and down until the end panel"
waitUntil(game .. "/Piano/KeyBoard", 15, "the game")
local t0 = now()
scale.singUntil(function() return visible(game .. "/GameEnd") end, 120)
expect(visible(game .. "/GameEnd"), "the two melodies end")

step "few points, many wrong tries, each heard"
local score = tonumber(text(game .. "/ScoreBg/ScoreText"))
local right, wrong, unheard = 0, 0, 0
local sounds = trace("sound")
for _, a in ipairs(trace("answer")) do
  if a.t >= t0 then
    if a.name == "right" then right = right + 1 else wrong = wrong + 1 end
    local heard = false
    for _, s in ipairs(sounds) do
      if s.name ~= "end" and s.t >= a.t - 0.1 and s.t <= a.t + 0.6 then heard = true; break end
    end
    if not heard then unheard = unheard + 1 end
  end
end
log(("SCALE    melody memory: score %d, %d right, %d wrong, %d unheard"):format(score, right, wrong, unheard))
expect(score <= 20, "a scale sung without listening earns little of the 60: " .. score)
expect(wrong >= 6, "its wrong notes are tries: " .. wrong)
expect(unheard == 0, ("every judged note is heard: %d of %d are not"):format(unheard, right + wrong))
looks.check "snow_monster_scale"
screenshot "snow_monster_scale.png"
