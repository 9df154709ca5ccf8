-- The rhythm fruit games (juice 58 and 94, basket 95): the fruits ride the score to the end of the belt, and the child
-- taps the screen while one is there.
local fruit = {}

--- Where the game is: under the game show's host unless told (a homework scene hosts it too).
function fruit.at(host)
  fruit.game = host .. "GRhythm_RhythmFruitGamePrefab(Clone)/"
  fruit.cursor = fruit.game .. "mnPractice/mnLayer/cursor"
end
fruit.at("GameShowScene/Host/")
-- The ground under the belt: a tap anywhere on the game counts, and nothing there takes it first.
fruit.ground = { 900, 90 }

--- Opens a card of the games shelf and waits for its first fruits.
function fruit.open(card)
  openCard("games", card)
  waitUntil(fruit.game .. "ScorePanel", 20, "the game")
  waitUntil("Fruit_1", 10, "the fruits on the belt")
end

--- Waits until the fruit of beat `beat` has reached the end of the belt and taps once, inside its catch window.
function fruit.catch(beat)
  local name = "Fruit_" .. beat
  waitUntil(function()
    local f, c = find(name), find(fruit.cursor)
    -- A fruit stands up to 40 units left of its beat; the window lasts while its beat moves on 110 units.
    return f and f.rect and c and c.rect and f.rect[1] + 50 <= c.rect[1] + c.rect[3] / 2
  end, 15, "fruit " .. beat .. " at the end of the belt")
  tap(fruit.ground)
end

--- Lets the fruit of beat `beat` pass the end of the belt untouched: it falls away.
function fruit.pass(beat)
  waitUntil(function() return not visible("Fruit_" .. beat) end, 15, "fruit " .. beat .. " falls away")
end

--- What stands on beat `beat` once the belt has laid it out: "fruit" or "rest".
function fruit.kind(beat)
  waitUntil(function() return exists("Fruit_" .. beat) or exists("Rest_" .. beat) end, 15, "beat " .. beat .. " on the belt")
  return exists("Fruit_" .. beat) and "fruit" or "rest"
end

--- Plays the beats `first` to `last`: catches the first `catches` fruits among them and lets the others fall. Gives
--- the number of fruits that came.
function fruit.playThrough(catches, first, last)
  local fruits = 0
  for beat = first, last do
    if fruit.kind(beat) == "fruit" then
      fruits = fruits + 1
      if fruits <= catches then fruit.catch(beat) else fruit.pass(beat) end
    end
  end
  return fruits
end

--- Nothing rides on past the belt's end into the sky: what stands on a beat shows only where the belt is (or goes
--- into the bottle, whose glass stands over the belt's end).
function fruit.nothingPastTheBelt()
  local cursor = find(fruit.cursor)
  local belt = find(fruit.cursor .. "/" .. cursor.childNames[1])
  for _, p in ipairs(measured().pictures) do
    if p.path:find("/Rest_", 1, true) or p.path:find("/Fruit_", 1, true) then
      expect(p.shown[1] >= belt.rect[1] - 1,
             p.path .. " shows past the belt's end (" .. belt.rect[1] .. "), at " .. p.shown[1])
    end
  end
end

--- The run's one record on the server.
function fruit.sent()
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 15, "the report of the round")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report of the round, not " .. #sent)
  return sent[1]
end

--- A round in which every fruit rides past and none is caught, played to its card: the round is reported not passed
--- with nothing right, and the card says that no beat was right.
function fruit.missEvery(card, type)
  local endings = require "steps.endings"
  local looks = require "steps.looks"
  step("open " .. card .. " and let the fruit fall")
  fruit.open(card)
  wait(6)
  expectText(fruit.game .. "ScorePanel/Text", "0")
  fruit.nothingPastTheBelt()
  looks.check(card .. "-missed")
  screenshot(card .. "-missed.png")
  step "the round is not passed"
  waitUntil(function() return exists("Content") and text("Content"):find("打对了0拍", 1, true) ~= nil end, 120,
            "the lost card")
  local sent = endings.check(type, "lost")
  expect(sent:find('correctRate\\":0', 1, true), "nothing right: " .. sent)
  looks.check(card .. "-lost")
  screenshot(card .. "-lost.png")
end

--- The juice game in a challenge of one game, "两只老虎" in ten fruits: catches the fruits of `beats`, lets the
--- others fall, and checks the challenge's one score post (passed or not by its pass flag) and the challenge's end.
--- The juice game as filmed homework, opened from its card, agreed to be filmed and played with three catches; gives
--- the take's preview panel. `shot` names its pictures ("fruit-token": fruit-token-ask.png, fruit-token-preview.png).
function fruit.filmedHomework(shot)
  local homework = require "steps.homework"
  fruit.at("HomeWorkScene/HomeWorkContainer/")
  step "filmed and played"
  openCard("games", "fruit-juice-homework")
  tap(homework.question(30, shot .. "-ask.png"))
  waitUntil("Fruit_1", 10, "the fruits")
  fruit.playThrough(3, 1, 12)
  return homework.preview(fruit.game .. "Result/PlayPreviewVideo", shot .. "-preview.png")
end

function fruit.challenge(beats, outcome)
  local endings = require "steps.endings"
  local looks = require "steps.looks"
  local shot = "fruit-juice-challenge-" .. outcome
  fruit.at("Canvas/HomeWorkContainer/")
  step "open the challenge from its card"
  openCard("games", "fruit-juice-challenge")
  waitUntil(fruit.game .. "ScorePanel", 30, "the game")
  waitUntil("Fruit_1", 10, "the fruits on the belt")
  looks.check(shot .. "-start")
  screenshot(shot .. "-start.png")
  step("catch " .. #beats .. " of the ten fruits")
  local caught = {}
  for _, beat in ipairs(beats) do caught[beat] = true end
  for beat = 1, 10 do
    if caught[beat] then fruit.catch(beat) else fruit.pass(beat) end
    if beat == 5 then
      looks.check(shot .. "-mid")
      screenshot(shot .. "-mid.png")
    end
  end
  expectText(fruit.game .. "ScorePanel/Text", tostring(#beats * 10))
  step "the challenge gets the score once"
  local sent = endings.check(58, outcome, nil, "challenge")
  expect(sent:find('"game_type":"58"', 1, true), "the juice game's score: " .. sent)
  expect(sent:find('correctRate\\":' .. (#beats * 10), 1, true), #beats .. " of ten right: " .. sent)
  waitUntil(function() return exists("ChallengeResultPanel") and visible("ChallengeResultPanel") end, 20,
            "the challenge's result")
  expectText(find("ChallengeResultPanel").path .. "/Card/Content",
             outcome == "won" and "挑战成功！" or "还没有过关，再练练吧！")
  wait(2)
  looks.check(shot .. "-result")
  screenshot(shot .. "-result.png")
  return sent
end

return fruit
