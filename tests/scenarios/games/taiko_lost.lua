-- Taiko, lost: the child only watches, but for a quick tap long before the first note comes, which is heard and
-- loses that note as any early strike does. When the score ends every note counts as missed, the grade stays D (below
-- the A the material asks for), and the panel offers only to play again; doing so reports the failed play and the
-- notes scroll once more.
local endings = require "steps.endings"
local taiko = require "steps.taiko"
local looks = require "steps.looks"

local function drumSounds()
  local n = 0
  for _, e in ipairs(trace("sound")) do
    local said = (e.name or "") .. " " .. (e.text or "")
    if said:find("Taiko/", 1, true) or said:find("bass", 1, true) then n = n + 1 end
  end
  return n
end

step "open the game; a quick tap long before the first note is heard, and judged early"
local start = taiko.open()
wait(start + 1 - now())
local before, judged = drumSounds(), #trace("answer")
hold(taiko.game .. "Drum/Parts/BassFace", 0.02)
wait(0.3)
expect(drumSounds() == before + 1,
       ("a touch lifted at once is heard: %d drum sounds, %d before"):format(drumSounds(), before))
local answers = trace("answer")
expect(#answers == judged + 1 and answers[#answers].name == "wrong", "the early strike is judged wrong, once")

step "strike nothing more: each note let pass is judged missed, and heard"
taiko.result()
local passed, unheard = require("steps.heard").judgedWrong("let pass", "Wrong")
-- (The last note may still be on the lane when the score ends: the end counts it missed with the rest.)
expect(passed >= #taiko.notes - 1, ("every note let pass is judged missed: %d of %d"):format(passed, #taiko.notes))
expect(unheard == 0, unheard .. " notes let pass without the miss heard")
looks.check "taiko-lost-result"
screenshot "taiko-lost-result.png"
expectText(taiko.panel .. "Score/PassText", "0")
expectText(taiko.panel .. "Score/PassText/Level", "D")
expectText(taiko.panel .. "ResultScorePanel/Miss/Percentage", "100%")
expect(visible(taiko.panel .. "BGs/NoPassBG") and not visible(taiko.panel .. "BGs/PassBG"), "the try-again look")
expect(not visible(taiko.panel .. "Buttons/PassBtns/ContinueBtn"), "no way on without passing")
local cloud, first = find(taiko.panel .. "BGs/NoPassBG").rect, find(taiko.panel .. "ResultScorePanel/Perfect").rect
expect(cloud[2] >= first[2] + first[4], "the cloud's rain ends above the first bar")
expect(not visible(taiko.game .. "Lane") and not visible(taiko.game .. "Drum") and not visible("GameShowScene/PlayCtrl"),
       "the lane, the drum and the pause wait under the card")

step "playing again reports the failed play and starts over"
tap(taiko.panel .. "Buttons/NoPassBtns/RestartBtn")
local sent = endings.check(42, "lost")
expect(sent:find('"completed_status":"4"', 1, true), "not passed: " .. sent)
expect(sent:find('missCount\\":10', 1, true), "ten notes missed: " .. sent)
waitUntil(function() return not visible(taiko.panel .. "Score/PassText") end, 5, "the panel gone")
waitUntil(function() return exists(taiko.game .. "BeatOriPos/BeatNote0") end, 5, "the notes again")
expect(visible(taiko.game .. "Lane") and visible(taiko.game .. "Drum") and visible("GameShowScene/PlayCtrl"),
       "the lane, the drum and the pause are back")
