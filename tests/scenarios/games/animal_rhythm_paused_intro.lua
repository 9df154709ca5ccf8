-- Animal rhythm (85) paused while it speaks: the pause silences the rabbits' introduction and, later, the tip
-- before their count-in, and with them the ends that start the play. Played on, each is spoken again and the game
-- goes on: the demonstration after the introduction, the count-in after the tip.
local animal = require "steps.animal"
local heard = require "steps.heard"
local pause = "GameShowScene/PlayCtrl"

-- Pauses as soon as `name` is spoken (after the app's time `since`), plays on after two seconds, and expects it
-- spoken again.
local function pauseWhileSpoken(name, since, within)
  waitUntil(function() return heard.count(name, since) > 0 end, within, name .. " spoken")
  wait(0.5)
  tap(pause)
  wait(2)
  local pausedAt = now()
  tap(pause)
  waitUntil(function() return heard.count(name, pausedAt) > 0 end, 3, name .. " spoken again after the pause")
end

step "the introduction is cut by a pause, and spoken again"
openCard("games", "animal-rhythm")
waitUntil(animal.game .. "Keyboard", 15, "the piano")
pauseWhileSpoken("rabbit-intro.mp3", -1, 30)

step "the introduction's end brings the demonstration"
animal.demonstration("animal-rhythm-paused-demonstration")

step "the tip before the count-in is cut by a pause, and spoken again"
pauseWhileSpoken("rabbit_like_two_black_key.mp3", now(), 30)

step "the tip's end brings the count-in"
waitUntil(function() return visible(animal.game .. "CountDownImg") end, 15, "the count-in")
