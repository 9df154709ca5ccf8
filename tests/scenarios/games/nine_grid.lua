-- options: --game 7
-- The nine-grid game, level after level, each on nine cells: the first played clean (sounds and names matched to
-- the instruments), the next with a slip (notes to their rests, sounds and names to pictures), each ending on its
-- review. Nine cells let a careful child slip once and still pass, while tiles dropped on free cells at random
-- almost never do.
local endings = require "steps.endings"
local looks = require "steps.looks"
local ninegrid = require "steps.ninegrid"
local game = ninegrid.game
local card = "GameShowScene/GameOverPanel/Card/"

--- The end card's words, once it shows and its stars have landed.
local function endCard()
  waitUntil(card .. "Content", 10, "the end card")
  wait(2)
  return text(card .. "Content")
end

--- The `n`-th report that reached the server.
local function report(n)
  waitUntil(function() return #requests("mini/upload_data/") >= n end, 5, "report " .. n)
  local sent = requests("mini/upload_data/")
  expect(#sent == n, "one report a level, not " .. #sent)
  return sent[n]
end

local function exactly(sent, fields)
  for _, field in ipairs(fields) do expect(sent:find(field, 1, true), "the exact result (" .. field .. "): " .. sent) end
end

step "the instruments: a speaker is heard, each tile on its cell"
local first = ninegrid.board "game2"
ninegrid.shown(first, 9, 9)
looks.check "nine-grid-start"
screenshot "nine-grid-start.png"
tap(first .. "/_0/sound")
waitUntil(function()
  for _, e in ipairs(trace("sound")) do if e.name:find("piano.mp3", 1, true) then return true end end
end, 3, "the piano is heard")
-- An instrument's name has its speaker drawn as the shadow of the tile that belongs there, with a small speaker at
-- its corner; a sound is the speaker itself.
local function speakerArt(cell) return (find(first .. "/" .. cell .. "/sound").sprite or ""):find("ninegrid/art/speaker") end
expectText(first .. "/_3/Text", "鼓")
expect(not speakerArt("_3") and visible(first .. "/_3/sound/badge"), "the drum's name over the drum's shadow")
expect(speakerArt("_0") and not visible(first .. "/_0/sound/badge"), "the piano's sound is a speaker")
for j = 0, 3 do ninegrid.carry(first, j, j, 9) end
looks.check "nine-grid-first-mid"
screenshot "nine-grid-first-mid.png"
for j = 4, 8 do ninegrid.carry(first, j, j, 9) end
waitUntil(ninegrid.next, 5, "the review's next button")
wait(0.5)
tap(ninegrid.next)

step "the first board ends the level with its time score"
local words = endCard()
endings.check(7, "won")
looks.check "nine-grid-first-won"
screenshot "nine-grid-first-won.png"
expect(words:find("你把每一对都找到了", 1, true) ~= nil, "the card says every pair is found: " .. words)
expect(not words:find("答错", 1, true), "and names no wrong cell: " .. words)
expect(visible(card .. "Star3/On"), "a quick clean level: three stars")
exactly(report(1), { '"score":"100"', '"completed_status":"0"', '"game_id":"7"', '"level_id":"1"', '"index":"1"',
                     '"raw":""' })

step "the nine cells: a tile let go on the wrong cell goes back; notes and rests, sounds and names; a review"
tap(card .. "RightButton")
local second = ninegrid.board "game2"
ninegrid.shown(second, 9, 9)
expectText(game .. "BGImg/CustomImg/Text", "1/1")
ninegrid.carry(second, 0, 1, 9)
expect(ninegrid.tile(second, 0, 9), "the tile went back to the tray")
expect(not exists(second .. "/_1/0"), "the wrong cell stays empty")
for j = 0, 4 do ninegrid.carry(second, j, j, 9) end
-- A name a child may not read yet is said by the speaker under it.
expectText(second .. "/_6/Text", "钢琴")
tap(second .. "/_6/sound")
waitUntil(function()
  for _, e in ipairs(trace("sound")) do if e.name:find("Words/piano.mp3", 1, true) then return true end end
end, 3, "the cell says its name")
looks.check "nine-grid-nine-mid"
screenshot "nine-grid-nine-mid.png"
for j = 5, 8 do ninegrid.carry(second, j, j, 9) end
waitUntil(ninegrid.next, 5, "the review's next button")
wait(0.5)
expect(visible(game .. "BGImg/game3(Clone)/frame8/picture"), "the review shows every picture placed")
expect(not exists(card .. "Content"), "the game waits for the next button")
looks.check "nine-grid-review"
screenshot "nine-grid-review.png"
tap(ninegrid.next)

step "the review's next button ends the level, scored by its time"
words = endCard()
looks.check "nine-grid-won"
screenshot "nine-grid-won.png"
expect(words:find("你把每一对都找到了", 1, true) ~= nil, "the card says every pair is found: " .. words)
expect(words:find("答错了1次", 1, true) ~= nil, "and names the tile let go on the wrong cell: " .. words)
expect(visible(card .. "Star2/On") and not visible(card .. "Star3/On"), "a star less for the wrong cell")
exactly(report(2), { '"score":"100"', '"completed_status":"0"', '"level_id":"2"', '"index":"2"', '"raw":""' })
