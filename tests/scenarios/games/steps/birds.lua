-- Steps the bird games' scenarios share: where their pages hang and how a monster is shot.
local birds = {}

birds.shoot = "GameShowScene/Host/ShotDownBirdGameLayer(Clone)/"
birds.shootNew = "GameShowScene/Host/ShotDownBirdGameLayer_new(Clone)/"
birds.over = "GameShowScene/GameOverPanel/Card/Content"

--- Waits until the monster of beat `beat` waits at the cannon, then taps the bullet numbered `number`.
function birds.shootAt(game, beat, number)
  waitUntil(function() return visible(game .. "Scroll View/contentNode/beatContentNode/ccNode-" .. beat .. "/stringNode-1") end,
            20, "the monster of beat " .. beat .. " at the cannon")
  tap(game .. "GunParent/BulletGrid/Bullet" .. number)
end

--- The same in the experience game, which shows no target ring: waits until the monster of beat `beat` has come to
--- the cannon's line and stopped there.
function birds.shootCandyAt(game, beat, number)
  local monster = game .. "Scroll View/contentNode/beatContentNode/ccNode-" .. beat .. "/imageNode"
  local cursor = game .. "stringContentNode/Cursor"
  waitUntil(function()
    local m, c = find(monster), find(cursor)
    return m and c and m.rect and c.rect and m.rect[1] <= c.rect[1] + c.rect[3]
  end, 20, "the monster of beat " .. beat .. " at the cannon")
  wait(0.3)
  tap(game .. "GunParent/BulletGrid/Bullet" .. number)
end

--- The counter of shot monsters reads `shown`.
function birds.shots(game, shown)
  waitUntil(function() return text(game .. "CountPanel/BirdBG/AllNum") == shown end, 5, "the counter at " .. shown)
end

birds.two = "GameShowScene/Host/TwoBirdGameLayer(Clone)/"
birds.five = "GameShowScene/Host/FiveBirdGameLayer(Clone)/"

--- Waits for the birds of a singing page and for the count-down to end (the clock starts with the listening).
function birds.listening(game)
  waitUntil(game .. "Scroll View/contentNode/twoBirdbeatContentNode/ccNode-0", 15, "the first bird")
  waitUntil(function() return text(game .. "VoiceGameCount/TimeBG/TimeText") ~= "00:00" end, 15, "the clock")
end

--- Opens a singing page's card (`card`) and waits until it listens.
function birds.open(card, game, what)
  step("open " .. what)
  openCard("games", card)
  birds.listening(game)
end

--- A lost round's singing: off the notes, then quiet, so no bird flies and the counter stays at `shown`.
function birds.offTheNotes(game, shown, shot)
  step "off the notes, and silence: nobody is freed"
  sing "300Hz:1.5 -:1 500Hz:1.5"
  birds.freed(game, shown)
  require("steps.looks").check(shot)
  screenshot(shot .. ".png")
end

--- The counter of birds set free reads `shown`.
function birds.freed(game, shown)
  waitUntil(function() return text(game .. "VoiceGameCount/BirdNumBG/ResuceText") == shown end, 5,
            "the counter at " .. shown)
end

--- The word of the pitch line beside the current bird.
function birds.pitchWord(game)
  return text(game .. "Scroll View/contentNode/tipPanelContentNode/TipPanel/VoiceLine/TipText")
end

birds.gems = "GameShowScene/Host/NewRhythmBirdGameLayer(Clone)/"
birds.pecker = "GameShowScene/Host/PeckerGame(Clone)/"

--- Waits until the gem of pulse `k` reaches the cursor of the gems' score.
function birds.gemAtCursor(k)
  local layer = birds.gems .. "mnPractice/mnLayer/"
  local gem = layer .. "content/track-0/customTempoContentNode/ccNode-" .. k .. "/RhythmGameBeat"
  waitUntil(function()
    local g, c = find(gem), find(layer .. "cursor")
    -- A mark is reached as its gem comes a little past the cursor line.
    return g and c and g.rect and c.rect and g.rect[1] <= c.rect[1] + 20
  end, 20, "the gem of pulse " .. k .. " at the cursor")
end

--- Knocks on the woodpecker's log at the given seconds from the first knock.
function birds.knock(offsets)
  local start
  for _, at in ipairs(offsets) do
    if start then waitUntil(function() return now() >= start + at end, 5, "the knock at " .. at .. " s") end
    if not start then start = now() end
    tap(birds.pecker .. "ClickImage")
  end
end

birds.runner = "GameShowScene/Host/RhythmBirdGameLayer(Clone)/"
birds.drum = "GameShowScene/Host/PlayDrumGameLayer(Clone)/"

--- Waits until `item` (a path under the score view's track) comes to the cursor of a rhythm page, or `ahead` units
--- before it.
function birds.atCursor(game, item, what, ahead)
  local layer = game .. "mnPractice/mnLayer/"
  waitUntil(function()
    local g, c = find(layer .. "content/track-0/" .. item), find(layer .. "cursor")
    return g and c and g.rect and c.rect and g.rect[1] <= c.rect[1] + 25 + (ahead or 0)
  end, 30, what)
end

--- The drum song's fourteen notes, by their place on the staff: each of its two rests has a place of its own.
birds.drumSongNotes = { 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15 }

--- How many strikes were heard: every tap on a rhythm page's field or drum sounds a drum's hit.
function birds.strikes()
  local heard = require "steps.heard"
  return heard.count(heard.strike)
end

birds.put = "GameShowScene/Host/PutBirdGameLayer(Clone)/"

--- Drags the bird to place onto staff line `line` (0 the bottom line; a half is the space above a line). The bird's
--- centre rides half its height above the finger.
function birds.place(line)
  local bird = birds.put .. "Scroll View/contentNode/twoBirdbeatContentNode/ccNode-1/imageNode"
  local lines = birds.put .. "stringContentNode/lineNode"
  local low, high = find(lines .. "0").rect, find(lines .. "1").rect
  local space = high[2] - low[2]
  local b = find(bird).rect
  local y = low[2] + low[4] / 2 + line * space - b[4] / 2
  drag(bird, { b[1] + b[3] / 2, y }, 0.6)
end

--- Opens place the birds and places its three pairs, each bird whose pair is listed in `wrongFirst` first dropped on
--- the third line (wrong for every one: Sol sits on the second, Re on the fourth, Fa on the fifth), where it flies
--- back, then on its own line; `shot` names the look check and picture after the first wrong drop.
function birds.placePairs(wrongFirst, shot)
  local game = birds.put
  local function wrongAnswers()
    local n = 0
    for _, a in ipairs(trace("answer")) do if a.name == "wrong" then n = n + 1 end end
    return n
  end
  step "open place the birds"
  openCard("games", "put-birds")
  waitUntil(game .. "Scroll View/contentNode/twoBirdbeatContentNode/ccNode-1/imageNode", 15, "the bird to place")
  waitUntil(function() return soundEnds("pair-1.mp3") == 1 end, 10, "the first pair heard")
  step "the pairs placed"
  local shown = false
  for i, line in ipairs({ 1, 3, 4 }) do
    waitUntil(function() return text(game .. "GameCount/TotalNumBG/LevelText") == (i - 1) .. "/3" end, 10, "pair " .. i)
    waitUntil(game .. "Scroll View/contentNode/twoBirdbeatContentNode/ccNode-1/imageNode", 10, "the bird of pair " .. i)
    wait(0.5)
    if wrongFirst[i] then
      local wrongBefore = wrongAnswers()
      birds.place(2)
      waitUntil(function() return wrongAnswers() == wrongBefore + 1 end, 3, "the wrong drop of pair " .. i)
      expectText(game .. "GameCount/TotalNumBG/LevelText", (i - 1) .. "/3")
      if not shown then
        shown = true
        wait(1)
        local looks = require "steps.looks"
        looks.check(shot)
        screenshot(shot .. ".png")
      end
      wait(0.8)
    end
    birds.place(line)
    waitUntil(function() return text(game .. "GameCount/TotalNumBG/LevelText") == i .. "/3" end, 5, "pair " .. i .. " placed")
  end
  waitUntil(birds.over, 15, "the game-over panel")
end

return birds
