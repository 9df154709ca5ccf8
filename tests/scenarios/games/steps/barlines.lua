-- The picture bar-line games: a finger takes each bar line from the tray and lets it go over an area of the score.
-- Every look is played the same way, won and lost; the table says what differs between them.
local endings = require "steps.endings"
local looks = require "steps.looks"
local barlines = {}

function barlines.game(root) return "GameShowScene/Host/" .. root .. "(Clone)/" end

--- Drags bar line `line` onto area `hint` of the picture: the finger lets go a little below the area's middle, as the
--- bar rides above the finger.
function barlines.place(game, line, hint)
  local r = find(game .. "staveObj/hint" .. hint).rect
  drag(game .. "lineContainer/line" .. line .. "/line", { r[1] + r[3] / 2, r[2] + r[4] / 2 - 30 }, 0.4)
  wait(0.3)
end

--- Waits for a question's picture and its areas.
function barlines.question(game, areas)
  waitUntil(function() return exists(game .. "staveObj/hint" .. (areas - 1)) end, 15, "the score picture and its areas")
  wait(0.5)
end

--- The end card's text, once it shows.
function barlines.endCard(timeout)
  waitUntil("GameShowScene/GameOverPanel/Card/Content", timeout or 10, "the end card")
  return text("GameShowScene/GameOverPanel/Card/Content")
end

-- Each look: its template's root, the name its screenshots take, the tunes of its sample, whether a beat picture
-- stands beside the score, the first try's wrong placing, its time limit's wait and what its result text holds.
barlines.looks = {
  plain = { type = 16, root = "GAnswer_PlaceBarLines", shots = "place-bar-lines", beat = false,
            won = { "Twinkle", "Mary had a little lamb", "Brother John" }, lost = { "Twinkle", "Mary" },
            firstTry = { 0, 3, 5 }, lostLines = 1, limitWait = 60, cardWait = 200,
            raw = '\\"game_type\\":16,', rawSays = "the result text names the game" },
  sausage = { type = 35, root = "GAnswer_NewPlaceBarLines", shots = "sausage-bar-lines", beat = true,
              won = { "Hot cross buns", "Twinkle" }, lost = { "Hot cross buns", "Twinkle" },
              firstTry = { 1, 2, 5 }, lostLines = 2, limitWait = 90, cardWait = 320,
              raw = '"raw":""', rawSays = "the record goes without a result text here" },
  truck = { type = 104, root = "GAnswer_NewPlaceBarLines2", shots = "truck-bar-lines", beat = true,
            won = { "Lightly row", "Mary had a little lamb" }, lost = { "Lightly row", "Mary had a little lamb" },
            firstTry = { 1, 2, 5 }, lostLines = 2, limitWait = 90, cardWait = 320,
            raw = '"raw":""', rawSays = "the record goes without a result text here" },
}

local rightPlaces = { 1, 3, 5 }

local function placeAll(game, hints, count)
  for line = 0, (count or #hints) - 1 do barlines.place(game, line, hints[line + 1]) end
end

local function divide(game)
  barlines.question(game, 7)
  placeAll(game, rightPlaces)
  tap(game .. "submitBtn")
  waitUntil(game .. "resultObj/resultPerfectObj", 3, "the badge")
end

local function shot(name)
  looks.check(name)
  screenshot(name .. ".png")
end

local function sentOnce(look, status, score)
  local sent = endings.check(look.type, status == 0 and "won" or "lost")
  expect(sent:find('"completed_status":"' .. status .. '"', 1, true), "the exact result: " .. sent)
  expect(sent:find('"score":"' .. score .. '"', 1, true), "the exact result: " .. sent)
  expect(sent:find(look.raw, 1, true), look.rawSays .. ": " .. sent)
end

--- Plays a look won: the first tune wrong at the first try and right at the second, every other tune right; the last
--- badge ends the game by itself.
function barlines.won(name)
  local look = barlines.looks[name]
  local game = barlines.game(look.root)
  local first = look.won[1]

  step(first .. ": a first try puts a bar line in the middle of a measure")
  barlines.question(game, 7)
  if look.beat then waitUntil(function() return find(game .. "beat/beatImg").picture end, 10, "the beat picture") end
  shot(look.shots .. "-start")
  placeAll(game, look.firstTry)
  shot(look.shots .. "-mid")
  tap(game .. "submitBtn")
  waitUntil(function() return #toasts("位置不正确") > 0 end, 3, "the wrong place is told")
  expectText(game .. "scoreObj/scoreText", "67")
  -- Seen as well as read: the bar line in the wrong place shakes there, over a coral mark.
  wait(0.2)
  local wrongArea
  for _, area in ipairs(look.firstTry) do
    local right = false
    for _, r in ipairs(rightPlaces) do right = right or r == area end
    if not right then wrongArea = wrongArea or area end
  end
  local wrongPlace = find(game .. "staveObj/hint" .. wrongArea)
  expect(wrongPlace.color == "#FF7A6BAA", "the wrong place marked coral: " .. tostring(wrongPlace.color))
  screenshot(look.shots .. "-wrong.png")
  wait(1.6)
  expectText(game .. "scoreObj/scoreText", "0")

  step(first .. " again, every bar line where a measure ends")
  placeAll(game, rightPlaces)
  tap(game .. "submitBtn")
  waitUntil(game .. "resultObj/resultPerfectObj", 3, "the badge")
  expectText(game .. "scoreObj/scoreText", "100")
  wait(0.6)
  screenshot(look.shots .. "-passed.png")
  tap(game .. "nextBtn")

  for i = 2, #look.won do
    step(look.won[i])
    divide(game)
    if i < #look.won then tap(game .. "nextBtn") end
  end

  step "the last badge ends the game by itself"
  local card = barlines.endCard()
  wait(2) -- the stars land one after another
  expect(visible("GameShowScene/GameOverPanel/Card/Star2/On") and not visible("GameShowScene/GameOverPanel/Card/Star3/On"),
         "two stars: the first tune took a second try")
  expect(not visible(game .. "nextBtn"), "the round's next button is put away once the game has ended")
  shot(look.shots .. "-won")
  expect(card:find("小节线都放对了，答错了1次", 1, true) ~= nil, "the card names the wrong try: " .. card)
  expect(card:find("全部通关", 1, true) == nil, "not called a clean sweep: " .. card)

  step "the result reached the server once"
  sentOnce(look, 0, 100 * #look.won)
end

--- Plays a look lost: the first tune is divided, the second is left part-placed until its time runs out.
function barlines.lost(name)
  local look = barlines.looks[name]
  local game = barlines.game(look.root)

  step(look.lost[1] .. " is divided")
  divide(game)
  tap(game .. "nextBtn")

  step(look.lost[2] .. ": " .. look.lostLines .. " bar line(s) placed, then the clock runs out")
  barlines.question(game, 7)
  placeAll(game, rightPlaces, look.lostLines)
  wait(look.limitWait)
  shot(look.shots .. "-waiting")
  local card = barlines.endCard(look.cardWait)
  wait(2) -- the stars land one after another
  shot(look.shots .. "-lost")
  expect(card:find("时间用完", 1, true) ~= nil, "the card says the time ran out: " .. card)

  step "the loss reached the server once"
  sentOnce(look, 1, 100)
end

return barlines
