-- options: --game 109
-- Play along (type 109) on the screen keys, pressed blind: from the count-down to the end the child presses the
-- white keys one after another, a key every 0.15 s, without reading the score. A key with no note due costs the next
-- note, so that the right key, which comes round every second, catches next to nothing: the run is not won.
local endings = require "steps.endings"
local playAlong = require "steps.play_along"
local game = "GameShowScene/Host/NewPianoGameForMusicScore(Clone)"
local order = { "C4", "D4", "E4", "F4", "G4", "A4", "B4" }

step "every key in turn, without reading"
waitUntil(game .. "/MaskPanel", 15, "the game")
playAlong.waitForPlay(game)
local turn, deadline = 0, now() + 90
while #requests("mini/upload_data/") == 0 and not visible(endings.card .. "Content") and now() < deadline do
  turn = turn % #order + 1
  local key = playAlong.keyPath(game, order[turn])
  if visible(key) then tap(key) end
  wait(0.15)
end

step "not won, and the points tell what was caught"
waitUntil(endings.card .. "Content", 30, "the end card")
wait(2) -- the stars have come
local shown = endings.read()
local strays = 0
for _, a in ipairs(trace("answer")) do
  if (a.text or ""):find("with no note due", 1, true) then strays = strays + 1 end
end
log(("BLIND    play along on the keys: %s, %d stars, score %s; %d keys with no note due"):format(
  shown.won and "won" or "lost", shown.stars, tostring(shown.score), strays))
expect(strays > 0, "the keys with no note due were judged")
expect(not shown.won, "pressing every key in turn wins nothing")
expect(shown.stars <= 1, ("at most a star: %d"):format(shown.stars))
expect((tonumber(shown.score) or 0) <= 20, "no more than two notes caught by chance: " .. tostring(shown.score))
screenshot "play_along_keys_blind.png"
