-- How a run ends, held to one rule for every game type: exactly one result reaches the server, it is what the game's
-- kind posts, and the host's end card says what the game itself decided (won or lost, its stars, the score the game
-- showed or no number, its words). A game's won and lost scenarios end with
--
--   local endings = require "steps.endings"
--   endings.check(17, "lost")        -- the row of type 17 below: what is posted, what the card shows
--
-- The rows are the table: one per game type, a `won` and a `lost` ending each, written from the play the type's
-- scenarios give. `posted` lists fields of the upload exactly as the game's kind gives them (many kinds post status 0
-- for every run and score 0); `card` is what the end card must show: `won`, `stars`, `score` (the text of its number,
-- or false for a card without one) and `words` (a piece of its text). A type whose run ends on its own panel and not
-- on the host's card leaves `card` out.
local endings = {}

endings.card = "GameShowScene/GameOverPanel/Card/"

local lost = "挑战失败"
local timeUp = "时间用完了"
local passed = "恭喜你"

endings.rows = {
  [1] = { name = "shooting birds",
           won = { posted = { completed_status = "0", score = "3" },
                  card = { won = true, stars = 2, score = false, words = passed } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = false, words = lost } },
  },
  [2] = { name = "singing birds",
           won = { posted = { completed_status = "0", score = "4" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = false, words = timeUp } },
  },
  [4] = { name = "note balance",
           won = { posted = { completed_status = "0", score = "30" },
                  card = { won = true, stars = 3, score = "30", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 1, score = false, words = timeUp } },
  },
  [6] = { name = "singers on the pillars (old look)",
           won = { posted = { completed_status = "0", score = "14" },
                  card = { won = true, stars = 3, score = false, words = passed } },
  },
  [8] = { name = "old-look choice",
           won = { posted = { completed_status = "0", score = "200" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "2", score = "100" },
                  card = { won = false, stars = 2, score = false, words = "答对了1题，一共2题" } },
  },
  [9] = { name = "five birds",
           won = { posted = { completed_status = "0", score = "5" },
                  card = { won = true, stars = 3, score = false, words = passed } },
  },
  [10] = { name = "place the birds",
           won = { posted = { completed_status = "0", score = "90" },
                  card = { won = true, stars = 3, score = "90", words = passed } },
  },
  [11] = { name = "beat runner",
           won = { posted = { completed_status = "0", score = "8" },
                  card = { won = true, stars = 3, score = "8", words = passed } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "有的音没有对上" } },
  },
  [12] = { name = "light up the staff",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = "小灯泡都亮了" } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 1, score = false, words = "时间用完了，点亮了2个小灯泡" } },
  },
  [13] = { name = "drag the bar lines",
           won = { posted = { completed_status = "0", score = "100" },
                  card = { won = true, stars = 3, score = "100", words = "你放对了2首歌的小节线，一共3首" } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "三次机会都用完了" } },
  },
  [15] = { name = "play the drum",
           won = { posted = { completed_status = "0", score = "5" },
                  card = { won = true, stars = 3, score = "50", words = passed } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "有的音没有对上" } },
  },
  [16] = { name = "picture bar lines",
           won = { posted = { completed_status = "0", score = "300" },
                  card = { won = true, stars = 3, score = "300", words = passed } },
           lost = { posted = { completed_status = "1", score = "100" },
                  card = { won = false, stars = 1, score = "100", words = timeUp } },
  },
  [17] = { name = "knock the drum",
           won = { posted = { completed_status = "0", score = "75" },
                  card = { won = true, stars = 3, score = "75", words = passed } },
           lost = { posted = { completed_status = "0", score = "25" },
                  card = { won = false, stars = 0, score = "25", words = lost } },
  },
  [22] = { name = "volume lamps",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = passed } },
  },
  [25] = { name = "literacy choice",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 2, score = false, words = "都答对了" } },
  },
  [27] = { name = "woodpecker",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "100", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 1, score = "29", words = "啄木鸟没有跟上节奏" } },
  },
  [29] = { name = "send the sprites home",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = "小精灵都回家了" } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 1, score = false, words = "时间用完了，1个小精灵回到了家" } },
  },
  [31] = { name = "birds sent home",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 2, score = false, words = "有1组声音没有排对" } },
  },
  [32] = { name = "fireflies",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = passed } },
  },
  [33] = { name = "ti-ta ball",
           won = { posted = { completed_status = "0", score = "160" },
                  card = { won = true, stars = 3, score = "160", words = passed } },
  },
  [34] = { name = "colour balance",
           won = { posted = { completed_status = "0", score = "30" },
                  card = { won = true, stars = 3, score = "30", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 1, score = false, words = timeUp } },
  },
  [35] = { name = "sausage bar lines",
           won = { posted = { completed_status = "0", score = "200" },
                  card = { won = true, stars = 3, score = "200", words = passed } },
           lost = { posted = { completed_status = "1", score = "100" },
                  card = { won = false, stars = 2, score = "100", words = timeUp } },
  },
  [42] = { name = "taiko",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "30", words = passed } },
  },
  [45] = { name = "quaver jump",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 2, score = "4", words = passed } },
           lost = { posted = { completed_status = "4", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = lost } },
  },
  [46] = { name = "pitch test",
           won = { posted = { completed_status = "0", score = "-1" },
                  card = { won = true, stars = 3, words = passed } },
  },
  [49] = { name = "eat the fish",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = "你救出了6条小鱼" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "大鱼吃掉了6条小鱼" } },
  },
  [53] = { name = "fishing",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "4", words = "你钓到了4条鱼" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "时间到了，你钓到了0条鱼" } },
  },
  [55] = { name = "walk home",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "30", words = "回到家了" } },
  },
  [56] = { name = "rhythm creation",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = passed } },
  },
  [59] = { name = "rainbow sugar",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "40", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "彩虹糖吃得还不够多" } },
  },
  [60] = { name = "slot machine",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, words = passed } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 2, words = lost } },
  },
  [61] = { name = "African-drum slot machine",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, words = passed } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 2, words = lost } },
  },
  [66] = { name = "walk home for gems",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "30" } },
  },
  [67] = { name = "gramophone",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = passed } },
  },
  [68] = { name = "volcano notes",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "240", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 1, score = "50", words = "有的音符没有敲中" } },
  },
  [73] = { name = "shooting bells",
           won = { posted = { completed_status = "0", score = "3" },
                  card = { won = true, stars = 2, score = false, words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "有的音没有对上" } },
  },
  [75] = { name = "animals on the registers",
           won = { posted = { completed_status = "0", score = "30" },
                  card = { won = true, stars = 2, score = "30", words = "都找到了家" } },
  },
  [76] = { name = "light the keys",
           won = { posted = { completed_status = "0", score = "60" },
                  card = { won = true, stars = 3, score = "60", words = passed } },
  },
  [78] = { name = "finger hats",
           won = { posted = { completed_status = "0", score = "40" },
                  card = { won = true, stars = 3, score = "40", words = passed } },
  },
  [79] = { name = "left hand, right hand",
           won = { posted = { completed_status = "0", score = "30" },
                  card = { won = true, stars = 3, score = "30", words = passed } },
  },
  [83] = { name = "one picture at a time",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "60", words = passed } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = "60", words = lost } },
  },
  [85] = { name = "fast or slow animals",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "60", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 2, score = "30", words = "有的拍子没有跟上" } },
  },
  [92] = { name = "beat gems",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "8", words = passed } },
           lost = { posted = { completed_status = "3", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = lost } },
  },
  [99] = { name = "candy cannon",
           won = { posted = { completed_status = "0", score = "3" },
                  card = { won = true, stars = 2, score = false, words = passed } },
           lost = { posted = { completed_status = "1", score = "1" },
                  card = { won = false, stars = 1, score = false, words = "有的音没有对上" } },
  },
  [103] = { name = "garden balance",
           won = { posted = { completed_status = "0", score = "20" },
                  card = { won = true, stars = 3, score = "20", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 2, score = false, words = timeUp } },
  },
  [104] = { name = "truck bar lines",
           won = { posted = { completed_status = "0", score = "200" },
                  card = { won = true, stars = 3, score = "200", words = passed } },
           lost = { posted = { completed_status = "1", score = "100" },
                  card = { won = false, stars = 2, score = "100", words = timeUp } },
  },
  [107] = { name = "singers on the pillars",
           won = { posted = { completed_status = "0", score = "10" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "2", score = "6" },
                  card = { won = false, stars = 2, score = false, words = "有1组声音没有排对" } },
  },
  [109] = { name = "play along",
           won = { posted = { completed_status = "0", score = "335" },
                  card = { won = true, stars = 3, score = "335", words = passed } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "弹对了0个音" } },
  },
  [110] = { name = "one note at a time",
           won = { posted = { completed_status = "0", score = "75" },
                  card = { won = true, stars = 2, score = "30", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "弹对了0个音" } },
  },
  [113] = { name = "listen and sing",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "20", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = "10", words = "有的音没有唱对" } },
  },
  [116] = { name = "keyboard waterfall",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 2, score = false, words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, score = false, words = "有的音没有弹到" } },
  },
  [119] = { name = "rescue the birds",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = false, words = timeUp } },
  },
}

-- Seconds the card's last star takes to land after it opens.
local starsLand = 2.2
-- Seconds to keep watching the server after the card: a result posted again comes within them.
local postedAgainWithin = 4

--- What the end card shows now: `won` (the mascot cheers), `stars`, `score` (nil when it shows no number), `words`.
function endings.read()
  local card = endings.card
  waitUntil(function() return visible(card .. "Content") end, 15, "the end card")
  wait(starsLand)
  local stars = 0
  for i = 1, 3 do
    if visible(card .. "Star" .. i .. "/On") then stars = stars + 1 end
  end
  return {
    won = visible(card .. "Cheer") and not visible(card .. "Try"),
    stars = stars,
    score = visible(card .. "Score") and text(card .. "Score/Value") or nil,
    words = text(card .. "Content") or "",
  }
end

local function posted(sent, field, value)
  return sent:find('"' .. field .. '":"' .. value .. '"', 1, true) ~= nil
      or sent:find('"' .. field .. '":' .. value .. '[,}]') ~= nil
end

--- Checks the end of a run of game `type` (`outcome` "won" or "lost") against its row; gives the text posted.
--- `seen` adds what only the play knows to the card's row, such as the points the game's own counter showed:
--- `endings.check(61, "won", { score = text(counter) })`.
function endings.check(type, outcome, seen)
  local row = endings.rows[type]
  if row == nil or row[outcome] == nil then
    -- A type without its row yet: what it ended on is logged, for the row to be written from it.
    waitUntil(function() return #requests("mini/upload_data/") > 0 end, 15, "the result of type " .. type)
    local shown = visible(endings.card .. "Content") and endings.read() or nil
    log(("ENDING   %d %s  posted: %s  card: %s"):format(type, outcome, requests("mini/upload_data/")[1],
        shown and (("%s, %d stars, score %s, %q"):format(shown.won and "won" or "lost", shown.stars,
                   tostring(shown.score), shown.words)) or "none"))
  end
  expect(row ~= nil and row[outcome] ~= nil, "an ending row for type " .. tostring(type) .. " " .. outcome)
  local want = { posted = row[outcome].posted, card = row[outcome].card }
  if want.card and seen then
    local card = {}
    for k, v in pairs(want.card) do card[k] = v end
    for k, v in pairs(seen) do card[k] = v end
    want.card = card
  end
  local route = "mini/upload_data/"
  waitUntil(function() return #requests(route) > 0 end, 15, "the result of " .. row.name)
  local shown
  if want.card then
    shown = endings.read()
    log(("ENDING   %d %s  card: %s, %d stars, score %s, %q"):format(type, outcome, shown.won and "won" or "lost",
        shown.stars, tostring(shown.score), shown.words))
  end
  wait(postedAgainWithin)
  local sent = requests(route)
  expect(#sent == 1, row.name .. " " .. outcome .. ": one result posted, not " .. #sent)
  for field, value in pairs(want.posted or {}) do
    expect(posted(sent[1], field, value), row.name .. " " .. outcome .. " posts " .. field .. " " .. value .. ": " .. sent[1])
  end
  if want.card then
    local c = want.card
    local what = row.name .. " " .. outcome .. ": "
    expect(shown.won == c.won, what .. "the card shows the run " .. (c.won and "won" or "lost"))
    expect(c.stars == nil or shown.stars == c.stars, what .. tostring(c.stars) .. " stars on the card, not " .. shown.stars)
    if c.score == false then
      expect(shown.score == nil, what .. "no number on the card, not " .. tostring(shown.score))
    elseif c.score ~= nil then
      expect(shown.score == c.score, what .. "the score shown, " .. c.score .. ", not " .. tostring(shown.score))
    end
    expect(c.words == nil or shown.words:find(c.words, 1, true) ~= nil,
           what .. "the card says \"" .. tostring(c.words) .. "\": " .. shown.words)
  end
  return sent[1]
end

return endings
