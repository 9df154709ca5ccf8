-- Watch and follow (type 82) sung at without listening: the child sings the scale up and down, over and over, a note
-- every 0.4 s, and touches nothing. At each note the strip waits for, the notes sung before the one asked for are
-- wrong tries, so a note found so earns nothing; only a note the strip reaches as it is being sung is a first try.
-- The run ends lost, with a star at most, and the points posted are those first tries' alone.
local endings = require "steps.endings"
local looks = require "steps.looks"
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

local scale = { "C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "B4", "A4", "G4", "F4", "E4", "D4" }

step "the strip runs, and the child sings the scale up and down"
openCard("games", "move-picture-follow")
waitUntil(move.switch, 20, "the piano switch")
wait(4) -- the start-up advert and the count-down
local deadline = now() + 180
local i = 0
while #requests("mini/upload_data/") == 0 and now() < deadline do
  sing(scale[i % #scale + 1] .. ":0.4")
  i = i + 1
end

step "the end card: lost, nothing earned"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 30, "the end of the run")
local shown = endings.read()
log(("SCALE    move picture follow: %s, %d stars, score %s"):format(shown.won and "won" or "lost", shown.stars,
                                                                 tostring(shown.score)))
expect(not shown.won, "a scale sung without listening does not pass: " .. shown.words)
expect(shown.stars <= 1, "a star at most: " .. shown.stars)
local triedWrong, firstTries = {}, 0
for _, a in ipairs(trace("answer")) do
  local beat = (a.text or ""):match("^beat (%d+)")
  if a.name == "wrong" and beat then triedWrong[beat] = true end
  if a.name == "right" and beat and not triedWrong[beat] then firstTries = firstTries + 1 end
end
expect(firstTries <= 3, "few notes met by chance: " .. firstTries)
local sent = requests("mini/upload_data/")[1]
expect(sent:find(('"score":"%d"'):format(10 * firstTries), 1, true), "only the first tries' points posted ("
       .. firstTries .. "): " .. sent)
looks.check "move-picture-scale-result"
screenshot "move-picture-scale-result.png"
