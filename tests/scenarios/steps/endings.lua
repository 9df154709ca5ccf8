-- How a run ends, held to one rule for every game type: exactly one result reaches the server, it is what the game's
-- kind posts, and the host's end card says what the game itself decided (won or lost, its stars, the score the game
-- showed or no number, its words). A game's won and lost scenarios end with
--
--   local endings = require "steps.endings"
--   endings.check(17, "lost")        -- the row of type 17 below: what is posted, what the card shows
--
-- The rows are the table: one per game type, a `won` and a `lost` ending each, written from the play the type's
-- scenarios give. `posted` lists fields of the upload exactly as the game's kind gives them (many kinds post status 0
-- for every run and score 0), or is false for a kind that posts nothing; `card` is what the end card must show:
-- `won`, `stars`, `score` (the text of its number, or false for a card without one), `words` (a piece of its
-- text) and `finished` (true for a game that judges nothing: its card shows the mascot as it is, and no stars). A type whose run ends on its own panel and not on the host's card leaves `card` out. A row's `route` names
-- where its result goes when that is not the game-show host's "mini/upload_data/" (a challenge's, a homework's or a
-- practice's score: "students/play_score/"). A type played somewhere that posts it differently (a game-show game in a
-- challenge) keeps that ending in a row of its own under the row, named for the place (`challenge = { route = ...,
-- won = ..., lost = ... }`), checked with `endings.check(type, outcome, seen, "challenge")`. A type whose rules leave no way to lose a run says why in `neverLost`
-- and has no `lost` ending. A row's `beside` lists what of the play must not show beside or over the card once the
-- run has ended (a kit's staff runs wider than the card), checked for both endings.
local looks = require "steps.looks"

local endings = {}

endings.card = "GameShowScene/GameOverPanel/Card/"
-- The host's pause, put away while its card is up.
endings.pause = "GameShowScene/PlayCtrl"

local lost = "挑战失败"
local timeUp = "时间用完了"
local passed = "恭喜你"

-- The paths of a page's own things under its root.
local function under(root, ...)
  local paths = {}
  for _, name in ipairs({ ... }) do paths[#paths + 1] = root .. name end
  return paths
end
local host = "GameShowScene/Host/"
-- The bird games' staff pages and the bell board: the staff and what sits on it, the counters and the controls.
local function shootPage(layer)
  return under(host .. layer .. "(Clone)/", "stringContentNode", "Scroll View", "GunParent", "CountPanel")
end
-- The instrument trains' score: its staff runs from one side of the screen to the other, past the card's edges.
local function trainStaff(scene)
  return under(host .. scene, "staffCard", "mnPractice/mnLayer")
end
local function singPage(layer)
  return under(host .. layer .. "(Clone)/", "stringContentNode", "Scroll View", "VoiceGameCount", "MicrophoneIma",
               "hint")
end
-- The bar-line pictures' score, tray and buttons, and what else a look shows of the play (the metre's beats).
local function barLineTray(game, ...)
  return under(host .. game .. "(Clone)/", "staveImg", "staveObj", "lineContainer", "submitBtn", "nextBtn", ...)
end
local function bellBoard(game) return under("HomeWorkScene/HomeWorkContainer/" .. game .. "(Clone)/", "staffCard",
                                            "scoreObj", "clocks") end

endings.rows = {
  [1] = { name = "shooting birds",
           beside = shootPage "ShotDownBirdGameLayer",
           won = { posted = { completed_status = "0", score = "8" },
                  card = { won = true, stars = 2, score = false, words = passed } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = false, words = lost } },
  },
  [2] = { name = "singing birds",
           beside = singPage "TwoBirdGameLayer",
           won = { posted = { completed_status = "0", score = "4" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = false, words = timeUp } },
  },
  [3] = { name = "right or wrong cards",
           won = { posted = false,
                  card = { won = true, stars = 2, score = false, words = "第一次就判断对了11张卡片，一共12张" } },
           lost = { posted = false,
                  card = { won = false, stars = 1, score = false, words = "有1关没有过，第一次对了11张，一共12张" } },
  },
  [4] = { name = "note balance",
           won = { posted = { completed_status = "0", score = "50" },
                  card = { won = true, stars = 3, score = "50", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = false, words = timeUp } },
           -- Every round balanced, three straight: one after a time-out, one after a ball too heavy.
           tried = { posted = { completed_status = "1", score = "48" },
                  card = { won = false, stars = 1, score = "48", words = "放重了1次，超时1次，再来一次吧" } },
  },
  [6] = { name = "singers on the pillars (old look)",
           -- The first round put right only after a wrong row: a star less, and named.
           won = { posted = { completed_status = "0", score = "34" },
                  card = { won = true, stars = 2, score = false, words = "声音都排对了，排错了1次" } },
           lost = { posted = { completed_status = "2", score = "28" },
                  card = { won = false, stars = 1, score = false, words = "有1组声音没有排对" } },
  },
  [7] = { name = "match grid",
           won = { posted = { completed_status = "0", score = "100" },
                  card = { won = true, stars = 3, score = false, words = "你把每一对都找到了" } },
           neverLost = "every pair is found in the end; the time and the wrong cells give the stars, and a level whose "
                       .. "pairs came only by trying tile after tile on cell after cell, or no more often at the first "
                       .. "try than tiles dropped on free cells at random, is not passed (its rule is tested on its own)",
  },
  [8] = { name = "old-look choice",
           -- Eight questions right at once; lost with two wrong, as guessing gets six of eight one run in a
           -- hundred or so.
           won = { posted = { completed_status = "0", score = "800" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "2", score = "600" },
                  card = { won = false, stars = 1, score = false, words = "答对了6题，一共8题" } },
  },
  [9] = { name = "five birds",
           beside = singPage "FiveBirdGameLayer",
           won = { posted = { completed_status = "0", score = "5" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = false, words = timeUp } },
  },
  [10] = { name = "place the birds",
           beside = under(host .. "PutBirdGameLayer(Clone)/", "stringContentNode", "Scroll View", "GameCount", "HornBtn",
                          "hint"),
           won = { posted = { completed_status = "0", score = "90" },
                  card = { won = true, stars = 3, score = "90", words = passed } },
           -- Every bird dropped on a wrong line first: placed only by trying, not passed; its points stay.
           lost = { posted = { completed_status = "1" },
                  card = { won = false, score = "90", words = "放错了3次，小鸟才都放对" } },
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
           beside = under(host .. "GAnswer_DragBarLineGame(Clone)/", "meter", "staffCard", "bottomButton"),
           -- Two tunes of three right at once, one wrong: the card's number is the mean over the three.
           won = { posted = { completed_status = "0", score = "100" },
                  card = { won = true, stars = 2, score = "67", words = "你放对了2首歌的小节线，一共3首，答错了1次" } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "三次机会都用完了" } },
           -- Wrong before right: a long set whose wrong tunes, asked again, end right.
           guessed = { name = "drag the bar lines, wrong before right",
             beside = under(host .. "GAnswer_DragBarLineGame(Clone)/", "meter", "staffCard", "bottomButton"),
             lost = { posted = { completed_status = "2", score = "100" },
                      card = { won = false, stars = 0, score = "67", words = "放错了3次，放对了2首歌的小节线，一共3首" } },
           },
  },
  [14] = { name = "sight-singing", route = "students/play_score/",
           won = { posted = { completed = "0", pass_cut = "1", score = "100" } },
           -- A take sung a fourth too high scores a few points or none, as the microphone hears it.
           lost = { posted = { completed = "1", pass_cut = "1" } },
  },
  [15] = { name = "play the drum",
           won = { posted = { completed_status = "0", score = "14" },
                  card = { won = true, stars = 3, score = "140", words = passed } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "有的音没有对上" } },
  },
  [16] = { name = "picture bar lines",
           beside = barLineTray("GAnswer_PlaceBarLines", "paper"),
           -- The first tune placed wrong at first: the card counts what the first submits scored (67 for it).
           won = { posted = { completed_status = "0", score = "300" },
                  card = { won = true, stars = 2, score = "267", words = "小节线都放对了，答错了1次" } },
           lost = { posted = { completed_status = "1", score = "100" },
                  card = { won = false, stars = 1, score = "100", words = timeUp } },
  },
  [17] = { name = "knock the drum",
           -- Five of six notes pass the question: two stars.
           won = { posted = { completed_status = "0", score = "83" },
                  card = { won = true, stars = 2, score = "83", words = passed } },
           lost = { posted = { completed_status = "0", score = "16" },
                  card = { won = false, stars = 0, score = "16", words = lost } },
  },
  [18] = { name = "rhythm drums",
           won = { posted = { completed_status = "0", score = "83" },
                  card = { won = true, stars = 3, score = false, words = "敲中了10个泡泡，共12个" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "敲中了0个泡泡，共12个" } },
  },
  [19] = { name = "instrument jigsaw",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = "每一块都放对了！" } },
           neverLost = "no time limit: a wrong drop sends the piece back, and every instrument is put together in the "
                       .. "end; one put together with a piece tried on a wrong outline is not passed (its rule is "
                       .. "tested on its own, and the jigsaw's scenario plays one)",
  },
  [20] = { name = "instrument train challenge", route = "students/play_score/",
           -- A challenge posts status 0 either way; the first wrong card posts pass_cut 1, and the record's share
           -- tells the runs apart.
           won = { posted = { completed = "0", pass_cut = "0", score = "0" } },
           lost = { posted = { completed = "0", pass_cut = "1", score = "0" } },
  },
  [21] = { name = "body percussion",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = "拍对了11拍，共12拍" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 1, score = false, words = "拍对了3拍，共12拍" } },
  },
  [22] = { name = "volume lamps",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "这次小灯泡一盏也没有亮" } },
  },
  [23] = { name = "make a band",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, finished = true, stars = 0, score = false, words = "你请了4种乐器上台，一共放了5次！" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "这次没有乐器上台" } },
  },
  [24] = { name = "virtual instruments",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, finished = true, stars = 0, score = false, words = "你弹了" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "你还没有演奏哦" } },
  },
  [25] = { name = "literacy choice",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = "每道题都一次答对了" } },
           -- Two questions wrong before right (the favourite is right either way).
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "答错了2次，13道一次就对" } },
  },
  [26] = { name = "note train, handed its groups", route = "students/play_score/",
           -- The sort posts the same fields for any order; its record holds the carriages the pictures rode.
           won = { posted = { completed = "0", pass_cut = "0", score = "0" } },
           neverLost = "the order is the child's own: the data hold none to judge it by",
  },
  [27] = { name = "woodpecker",
           beside = under(host .. "PeckerGame(Clone)/", "Rounds", "TipButton"),
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "100", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  -- Its levels showed 33 and 25: their mean was never shown.
                  card = { won = false, stars = 1, score = false, words = "第1关33分，第2关25分" } },
  },
  [28] = { name = "instrument assembly",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = "拼好了！" } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 1, score = false, words = "时间用完了，乐器还没拼好" } },
  },
  [29] = { name = "send the sprites home",
           -- One wrong window on the way: a star less, and the knock named.
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 2, score = false, words = "小精灵都回家了，答错了1次" } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "时间用完了，1个小精灵回到了家" } },
  },
  [30] = { name = "tap the tiles",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "210", words = passed } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = lost } },
  },
  [31] = { name = "birds sent home",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 1, score = false, words = "有1组声音没有排对" } },
  },
  [32] = { name = "fireflies",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "这次萤火虫一只也没有亮" } },
  },
  [33] = { name = "ti-ta ball",
           -- The ball shows the share of right tiles; the points posted are never shown.
           won = { posted = { completed_status = "0", score = "160" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "0", score = "0" } },
  },
  [34] = { name = "colour balance",
           won = { posted = { completed_status = "0", score = "50" },
                  card = { won = true, stars = 3, score = "50", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = false, words = timeUp } },
  },
  [35] = { name = "sausage bar lines",
           beside = barLineTray("GAnswer_NewPlaceBarLines", "beat", "plate", "sausage", "tieLeft", "tieRight"),
           -- The first tune placed wrong at first: the card counts what the first submits scored (67 for it).
           won = { posted = { completed_status = "0", score = "200" },
                  card = { won = true, stars = 2, score = "167", words = "小节线都放对了，答错了1次" } },
           lost = { posted = { completed_status = "1", score = "100" },
                  card = { won = false, stars = 1, score = "100", words = timeUp } },
  },
  [36] = { name = "dancing line, Two Tigers",
           won = { posted = { completed_status = "0", score = "100" },
                  card = { won = true, stars = 3, score = "100", words = "跳完了整首歌" } },
           -- A fall ends on the game's own card, which offers the run again; the score is the share run.
           lost = { posted = { completed_status = "0" },
                    card = { won = false, stars = 1, words = "小线掉下去了" } },
  },
  [37] = { name = "dancing line",
           won = { posted = { completed_status = "0", score = "100" },
                  card = { won = true, stars = 3, score = "100", words = "跳完了整首歌" } },
           -- A fall ends on the game's own card, which offers the run again; the score is the share run.
           lost = { posted = { completed_status = "0" },
                    card = { won = false, stars = 1, words = "小线掉下去了" } },
  },
  [38] = { name = "find the differences",
           -- One difference shown by the tip and one miss: a star less, both named.
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 2, score = "300", words = "所有的不同都找到了，点错了1次，用了1次提示" } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 1, score = "100", words = "时间用完了，找到了1处不同" } },
           -- Every difference found, with a miss before four of them: more slips than a child who looks makes.
           tapped = { name = "find the differences, tapped about",
             lost = { posted = { completed_status = "2", score = "0" },
                      card = { won = false, stars = 0, score = "100", words = "都找到了，点错了4次" } },
           },
           -- The music's one question answered wrong before right.
           guessed = { name = "hear the difference, wrong before right",
             lost = { posted = { completed_status = "2", score = "0" },
                      card = { won = false, stars = 0, score = false, words = "都找到了，点错了1次" } },
           },
  },
  [40] = { name = "colouring",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 2, score = false, words = "你涂了8块颜色，画得真漂亮！" } },
           -- Done at once, the picture left blank.
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "你还没有涂颜色哦" } },
  },
  [42] = { name = "taiko",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "30", words = passed } },
           lost = { posted = { completed_status = "4", score = "0" } },
  },
  [43] = { name = "dancing people",
           beside = under(host .. "DancePeopleGamePanel(Clone)/", "Title", "Lane", "BeatOriPos", "Cycles", "Buttons"),
           won = { posted = { completed_status = "0", score = "42" },
                  card = { won = true, stars = 3, score = "42", words = "跳对了14个动作，共14个" } },
           lost = { posted = { completed_status = "0", score = "12" },
                  card = { won = false, stars = 1, score = "12", words = "跳对了4个动作，共14个" } },
  },
  [44] = { name = "swap puzzle",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = "拼好了！一共换了" } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "时间用完了，拼好了0块" } },
  },
  [45] = { name = "quaver jump",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 2, score = "4", words = passed } },
           lost = { posted = { completed_status = "4", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = lost } },
  },
  [46] = { name = "pitch test",
           -- A measurement: the card tells the height reached, with the fewest stars of a finished run.
           won = { posted = { completed_status = "0", score = "-1" },
                  card = { won = true, stars = 1, words = "小鸡飞到了" } },
           lost = { posted = { completed_status = "0", score = "-1" },
                  card = { won = false, stars = 0, score = false, words = "没有听到你唱歌哦" } },
  },
  [47] = { name = "strum with the fish",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, words = passed } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "小鱼没有听到琴声" } },
  },
  [48] = { name = "guard the beach",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = "打退了全部5组怪兽" } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "怪兽冲到了卫兵那里，打退了0组，共5组" } },
  },
  [49] = { name = "eat the fish",
           beside = under(host .. "GWait_EatFishGamePrefab(Clone)/", "Microphone"),
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = "你救出了6条小鱼" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "大鱼吃掉了6条小鱼" } },
  },
  [53] = { name = "fishing",
           beside = under(host .. "GWait_FishingGamePrefab(Clone)/", "ImageMicrophone", "FishMovePos", "NetsPos",
                          "FishTank"),
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "4", words = "你钓到了4条鱼" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "时间到了，你钓到了0条鱼" } },
  },
  [54] = { name = "photo frames",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, finished = true, stars = 0, score = false, words = "张照片" } },
           neverLost = "the booth takes photos and judges none: going on ends the run with the shares, whatever was taken",
  },
  [55] = { name = "walk home",
           -- Every question right at the first card: nine questions of two or three cards, which luck passes (all
           -- nine, or eight) one run in 364, so that one wrong card before a right one still wins, with two stars.
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "90", words = "每道题都一次答对，洛洛回到家了" } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "洛洛才回到家" } },
  },
  [56] = { name = "rhythm creation",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, finished = true, stars = 0, score = false, words = "你的节奏编好了" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "这次格子里没有乐器" } },
  },
  [58] = { name = "fruit juice",
           won = { posted = { completed_status = "0", score = "70" },
                  card = { won = true, stars = 2, score = "70", words = passed } },
           lost = { posted = { completed_status = "1", score = "50" },
                  card = { won = false, stars = 1, score = "50", words = "打对了5拍，共10拍" } },
           -- A challenge takes status 0 and the challenge's mode from every run; the pass flag tells them apart.
           challenge = { name = "fruit juice, challenge", route = "students/play_score/",
                         won = { posted = { completed = "0", pass_cut = "0" } },
                         lost = { posted = { completed = "0", pass_cut = "1" } } },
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
                  card = { won = false, stars = 1, words = lost } },
  },
  [61] = { name = "African-drum slot machine",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, words = passed } },
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 1, words = lost } },
  },
  [62] = { name = "rhythm train",
           beside = trainStaff "GRhythm_RhythmInstrumentGamePrefab(Clone)/",
           won = { posted = { completed_status = "0", score = "110" },
                  card = { won = true, stars = 3, score = "110", words = "你把11件乐器送上了小火车！" } },
           lost = { posted = { completed_status = "1", score = "50" },
                  card = { won = false, stars = 1, score = "50", words = "送上小火车的乐器有5件，再试一次吧" } },
  },
  [63] = { name = "pick one",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           -- Every question wrong in the first pass, all put right in the review.
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "第一遍对了0题，共9题，答错了9次" } },
  },
  [64] = { name = "play along by ear",
           beside = trainStaff "GRhythm_RhythmInstrumentIdentifyGamePrefab(Clone)/BG/",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "180", words = "你跟着音乐敲对了18拍！" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 1, score = "60", words = "敲对了6拍，共18拍，再试一次吧" } },
  },
  -- The fish plays the practice to the child and judges nothing: the child has won nothing, and the card, without
  -- stars, invites the child to try.
  [65] = { name = "watch the fish play",
           lost = { posted = { completed_status = "2", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "小鱼弹完了，你也来试试吧" } },
  },
  [66] = { name = "walk home for gems",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "90" } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "洛洛才回到家" } },
  },
  [67] = { name = "gramophone",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, finished = true, stars = 0, score = false, words = "你听完了这首曲子" } },
           neverLost = "the gramophone plays a piece to listen to and asks nothing; the run ends when the music does",
  },
  [68] = { name = "volcano notes",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "200", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "有的音符没有敲中" } },
  },
  [69] = { name = "play the erhu",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, finished = true, stars = 0, score = false, words = "你用二胡演奏了" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "这次二胡没有响" } },
  },
  [70] = { name = "bell rhythm", route = "students/play_score/",
           beside = bellBoard "RhythmPressClockMainPre",
           won = { posted = { completed = "0", pass_cut = "1", score = "140" } },
           lost = { posted = { completed = "4", pass_cut = "1", score = "20" } },
  },
  [71] = { name = "photo booth",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, finished = true, stars = 0, score = false, words = "张照片" } },
           neverLost = "the booth takes photos and judges none: going on ends the run with the shares, whatever was taken",
  },
  [72] = { name = "bell band",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, finished = true, stars = 0, score = false, words = "你请了3种乐器上台，一共放了3次！" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "这次没有乐器上台" } },
  },
  [73] = { name = "shooting bells",
           beside = shootPage "ShotDownBirdGameLayer_new",
           won = { posted = { completed_status = "0", score = "13" },
                  card = { won = true, stars = 2, score = false, words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "有的音没有对上" } },
  },
  [74] = { name = "black keys home",
           beside = under(host .. "DragKeyboardGameLayer(Clone)/", "AudioBtn", "GameArea/bottomKeyboard"),
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 2, score = false, words = "4轮黑键都放好了，放错了1次" } },
           neverLost = "a key group dropped in a wrong gap goes back; the round ends when every gap is filled",
  },
  [75] = { name = "animals on the registers",
           -- The hippo tried first for the middle tune: that sound's points are not on the card.
           won = { posted = { completed_status = "0", score = "30" },
                  card = { won = true, stars = 2, score = "20", words = "都找到了家" } },
           neverLost = "a wrong drop goes back; the round ends when every animal has found its register",
  },
  [76] = { name = "light the keys",
           won = { posted = { completed_status = "0", score = "60" },
                  card = { won = true, stars = 3, score = "60", words = passed } },
           -- One group of three tried too early: five of six at the first key, what keys pressed anywhere get one
           -- run in nine; the quiz posts its score either way.
           lost = { posted = { completed_status = "0", score = "50" },
                  card = { won = false, score = "50" } },
  },
  [78] = { name = "finger hats",
           -- One hat dropped on the wrong hand: a star less, and named; the hat put right after it earns nothing.
           won = { posted = { completed_status = "0", score = "30" },
                  card = { won = true, stars = 2, score = "30", words = "都找对了，答错了1次" } },
           neverLost = "no time limit: a wrong hat slides back, and the game ends when every finger has its hats; a run "
                       .. "with more wrong drops than hats, or fewer than half put right at the first drop, is not passed",
  },
  [79] = { name = "left hand, right hand",
           won = { posted = { completed_status = "0", score = "130" },
                  card = { won = true, stars = 2, score = "130", words = "都找对了，答错了1次" } },
           -- One wrong hand of fourteen: a star less, and named; the hand found after it earns nothing.
           neverLost = "no time limit: the game ends after the right answers it asks for; a run with more wrong hands "
                       .. "than answers, or fewer than three in four right at the first press (a coin gets half), is "
                       .. "not passed",
  },
  [80] = { name = "little stage",
           beside = under(host .. "ZqStageGame(Clone)/", "Mask", "biankuang"),
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, finished = true, stars = 0, score = false, words = "你的表演录好了" } },
           neverLost = "the stage films a take and judges nothing: a run ends only when the child finishes a take",
  },
  [81] = { name = "catch the monsters",
           won = { posted = { completed_status = "0", score = "100" },
                  card = { won = true, stars = 3, score = "120", words = "接住了12个小怪兽" } },
           lost = { posted = { completed_status = "1", score = "50" },
                  card = { won = false, stars = 1, score = "60", words = "接住了6个小怪兽，共12个" } },
  },
  [82] = { name = "watch and follow",
           -- Six notes at the first try: the one found after a wrong key is right but earns nothing.
           won = { posted = { completed_status = "0", score = "60" },
                  card = { won = true, stars = 3, score = "60", words = passed } },
           -- Nobody played: every note went on by itself when its wait was up, and earned nothing.
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = lost } },
  },
  [83] = { name = "one picture at a time",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "60", words = passed } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = lost } },
  },
  [84] = { name = "picture strip",
           won = { posted = { completed_status = "0", score = "70" },
                  card = { won = true, stars = 3, score = "70", words = passed } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = lost } },
  },
  [85] = { name = "fast or slow animals",
           beside = under(host .. "ExperienceRhythmGameLayer(Clone)/", "Keyboard", "SlotMachine/TouchImg"),
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "60", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 1, score = "30", words = "有的拍子没有跟上" } },
  },
  [86] = { name = "crocodile, sung",
           -- The points on the card are the notes the microphone heard right.
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, words = passed } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "小鳄鱼没有吃到音符" } },
  },
  [87] = { name = "snow monsters",
           -- One wrong key: a star less, and named; the note found after it earns nothing.
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 2, score = "50", words = "都弹对了，答错了1次" } },
           neverLost = "every melody is played to its end; a wrong key only locks the keys a while, costs a star and "
                       .. "is named, and a run with more wrong keys than notes, or fewer than half found at the first "
                       .. "key, is not passed",
  },
  [88] = { name = "grand staff",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "弹对了0个音" } },
  },
  [89] = { name = "study pitch",
           -- The next button reports the game done, with no score; the card shows the share the game showed.
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "100", words = passed } },
           -- A failed run ends on the game's own panel, reports nothing and tries again.
           lost = { posted = false },
  },
  [90] = { name = "write a tune",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, finished = true, stars = 0, score = false, words = "你的曲子写好了" } },
           neverLost = "a tune is finished only once every note slot of every bar holds a note, and nothing in it is judged",
  },
  [91] = { name = "ring the bells", route = "students/play_score/",
           beside = bellBoard "GWait_RhythmPressClockNew2",
           won = { posted = { completed = "0", pass_cut = "0", score = "100" } },
           lost = { posted = { completed = "0", pass_cut = "1", score = "42" } },
  },
  [92] = { name = "beat gems",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "24", words = passed } },
           lost = { posted = { completed_status = "3", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = lost } },
  },
  [93] = { name = "sing homework", route = "students/play_score/",
           won = { posted = { completed = "0", pass_cut = "0" } },
           lost = { posted = { completed = "0", pass_cut = "1", score = "0" } },
  },
  [94] = { name = "grape juice",
           -- The card shows the counter's points, ten a fruit; the post, the share of fruits caught.
           won = { posted = { completed_status = "0", score = "100" },
                  card = { won = true, stars = 3, score = "130", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "打对了0拍，共13拍" } },
  },
  [95] = { name = "fruit basket",
           won = { posted = { completed_status = "0", score = "80" },
                  card = { won = true, stars = 2, score = "80", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "打对了0拍，共10拍" } },
  },
  [96] = { name = "blow the tune", route = "students/play_score/",
           beside = bellBoard "GWait_RhythmPressClockNew2",
           won = { posted = { completed = "0", pass_cut = "0" } },
           lost = { posted = { completed = "0", pass_cut = "1", score = "0" } },
  },
  [97] = { name = "little player",
           beside = trainStaff "GRhythm_RhythmInstrumentGamePrefab(Clone)/",
           won = { posted = { completed_status = "0", score = "60" },
                  card = { won = true, stars = 2, score = "60", words = "你把6件乐器送上了小火车！" } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "送上小火车的乐器有0件" } },
  },
  [99] = { name = "candy cannon",
           beside = shootPage "ShotDownBirdGameLayer_new",
           won = { posted = { completed_status = "0", score = "6" },
                  card = { won = true, stars = 2, score = false, words = passed } },
           lost = { posted = { completed_status = "1", score = "1" },
                  card = { won = false, stars = 0, score = false, words = "有的音没有对上" } },
  },
  [100] = { name = "little band stage",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, finished = true, stars = 0, score = false, words = "你请了4种乐器上台，一共放了5次！" } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = false, words = "这次没有乐器上台" } },
  },
  [101] = { name = "little band homework", route = "students/play_score/",
           won = { posted = { completed = "0", pass_cut = "0", score = "0" } },
           -- The homework posts status 0 either way; its record holds the share of beats heard.
           lost = { posted = { completed = "0", pass_cut = "0", score = "0" } },
  },
  [102] = { name = "crocodile, bells or melodica",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, words = passed } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 1, score = "10", words = "小鳄鱼吃到了1个音符，还差一点" } },
  },
  [103] = { name = "garden balance",
           won = { posted = { completed_status = "0", score = "50" },
                  card = { won = true, stars = 3, score = "50", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = false, words = timeUp } },
  },
  [104] = { name = "truck bar lines",
           beside = barLineTray("GAnswer_NewPlaceBarLines2", "beat"),
           -- The first tune placed wrong at first: the card counts what the first submits scored (67 for it).
           won = { posted = { completed_status = "0", score = "200" },
                  card = { won = true, stars = 2, score = "167", words = "小节线都放对了，答错了1次" } },
           lost = { posted = { completed_status = "1", score = "100" },
                  card = { won = false, stars = 1, score = "100", words = timeUp } },
  },
  [105] = { name = "stage homework", route = "students/play_score/",
           won = { posted = { completed = "0", pass_cut = "0", score = "0" } },
           neverLost = "the stage films a take and judges nothing: a run ends only when the child hands in a take",
  },
  [106] = { name = "sprites home, challenge", route = "students/play_score/",
           won = { posted = { completed = "0", pass_cut = "0", score = "0" } },
           lost = { posted = { completed = "1", pass_cut = "1", score = "0" } },
  },
  [107] = { name = "singers on the pillars",
           won = { posted = { completed_status = "0", score = "36" },
                  card = { won = true, stars = 3, score = false, words = passed } },
           lost = { posted = { completed_status = "2", score = "32" },
                  card = { won = false, stars = 1, score = false, words = "有1组声音没有排对" } },
  },
  -- The show posts its take as it ends (mode 7); handing it in later posts nothing more, and a failed upload keeps
  -- the child on the result with the take.
  [108] = { name = "body-rhythm show", route = "students/play_score/",
           won = { posted = { completed = "0", pass_cut = "0", score = "0", home_work = "1" } },
           lost = { posted = { completed = "0", pass_cut = "0", score = "0", home_work = "1" } },
  },
  [109] = { name = "play along",
           won = { posted = { completed_status = "0", score = "335" },
                  card = { won = true, stars = 3, score = "140", words = passed } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "弹对了0个音" } },
  },
  [110] = { name = "one note at a time",
           won = { posted = { completed_status = "0", score = "75" },
                  card = { won = true, stars = 2, score = "30", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "弹对了0个音" } },
  },
  [111] = { name = "bell spirits",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "70", words = "你敲完了整首曲子！" } },
           neverLost = "each beat waits until its bells are struck, so the tune is always played to its end",
  },
  [112] = { name = "chord eggs",
           won = { posted = { completed_status = "0", score = "80" },
                  card = { won = true, stars = 2, score = "80", words = passed } },
           lost = { posted = { completed_status = "1", score = "40" },
                  card = { won = false, stars = 1, score = "40", words = "弹对了4个和弦蛋，共10个" } },
  },
  [113] = { name = "listen and sing",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "20", words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = "有的音没有唱对" } },
  },
  [114] = { name = "Lolo's bells",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 1, score = "30", words = "你跟着洛洛敲对了3段" } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, stars = 1, score = "20", words = "你敲对了2段，再来一次吧！" } },
  },
  [115] = { name = "twinkle pictures",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 3, score = "70", words = passed } },
           lost = { posted = { completed_status = "0", score = "0" },
                  card = { won = false, stars = 0, score = "0", words = lost } },
  },
  [116] = { name = "keyboard waterfall",
           won = { posted = { completed_status = "0", score = "0" },
                  card = { won = true, stars = 2, score = false, words = passed } },
           lost = { posted = { completed_status = "1", score = "0" },
                  card = { won = false, score = false, words = "有的音没有弹到" } },
  },
  [119] = { name = "rescue the birds",
           beside = under(host .. "GWait_RescueBirdGameLayer(Clone)/bg/", "scenery/lines", "beats/cloud", "voiceProgress", "timeBg",
                          "hintBg"),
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

--- What an end card (`card`, a path ending in "/Card/") shows at once: `won` (the mascot cheers), `stars`, `score`
--- (nil when it shows no number), `words`.
function endings.readAt(card)
  local stars = 0
  for i = 1, 3 do
    if visible(card .. "Star" .. i .. "/On") then stars = stars + 1 end
  end
  return {
    won = visible(card .. "Cheer") and not visible(card .. "Try"),
    -- A game that judges nothing ends on its mascot as it is, with neither won nor lost on the card.
    finished = visible(card .. "Done"),
    stars = stars,
    score = visible(card .. "Score") and text(card .. "Score/Value") or nil,
    words = text(card .. "Content") or "",
  }
end

--- What the host's end card shows once it has opened and its stars have landed (see `readAt`).
function endings.read()
  local card = endings.card
  waitUntil(function() return visible(card .. "Content") end, 15, "the end card")
  wait(starsLand)
  return endings.readAt(card)
end

-- The host's way back: it stays over the card, the one thing of the screen a child may touch beside it.
endings.back = "GameShowScene/Back"

-- Whether a path is a host's way back or lies on it: the game show's, the back every host canvas of the kit has at
-- its top ("Canvas/Back" of a homework or a challenge), and a lesson's back where a held game's pause was.
local function onHostWayBack(path)
  local function under(p, ancestor) return p == ancestor or p:sub(1, #ancestor + 1) == ancestor .. "/" end
  if under(path, endings.back) then return true end
  local root = path:match("^([^/]+)/")
  if root and under(path, root .. "/Back") then return true end
  local lesson = path:match("^(.-/BaseGameCtrl/GameBack)")
  return lesson ~= nil and under(path, lesson)
end
endings.onHostWayBack = onHostWayBack

--- After the card of a run of game `type`, the child leaves by the card's way out ("退出"): the home screen comes
--- again and nothing more reaches the server. A result posted on leaving would stand in the parent's record as a
--- second run, an abandoned one, beside the finished run.
function endings.leaveAfterCard(type)
  local row = endings.rows[type]
  local route = row and row.route or "mini/upload_data/"
  local before = #requests(route)
  local out = endings.card .. "RightButton"
  waitUntil(function() return text(out .. "/label") == "退出" end, 5, "the card's way out")
  tap(out)
  waitUntil(function() return __locate("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton")[1] ~= nil end, 15,
            "the home screen after leaving the card")
  wait(postedAgainWithin)
  local sent = requests(route)
  expect(#sent == before, ("%s: leaving after the card posts nothing more, not %d more (last: %s)"):format(
         row and row.name or tostring(type), #sent - before, tostring(sent[#sent])))
end

local function waitingToasts()
  local n = 0
  for _, e in ipairs(trace("toast")) do if e.text:find("请稍等", 1, true) then n = n + 1 end end
  return n
end

--- The child leaves a run it played to its end by the host's back button, while the game's own end card still waits
--- for its button: the run is recorded once all the same, as that button would record it, and the child is home
--- with no card over the home screen. Gives the one result posted. `route` and `back` name another host's post and
--- way back (the game show's unless told).
function endings.leaveOwnCardByBack(route, back)
  route = route or "mini/upload_data/"
  local before = #requests(route)
  local toastsBefore = waitingToasts()
  tap(back or endings.back)
  waitUntil(function() return __locate("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton")[1] ~= nil end, 15,
            "the home screen after the back button")
  wait(postedAgainWithin)
  local sent = requests(route)
  expect(#sent == before + 1, "leaving a finished run records it once, not " .. (#sent - before) .. " times")
  for _, card in ipairs({ "GameOverPanel", "DialogPanel", "ChallengeResultPanel", "LessonCompleteNewPanel2", "MedalDialogPanel" }) do
    expect(not exists(card), "no " .. card .. " over the home screen")
  end
  expect(waitingToasts() == toastsBefore, "no toast asks the child to wait on the way home")
  return sent[#sent] or ""
end

--- A run played to its end waits on the game's own card or panel (`waiting` names it), nothing recorded yet; then the
--- child leaves by the back button (`leaveOwnCardByBack`), and the one record posted holds each of `fields`: pieces
--- of its text, each with what it means. `how` may name the step, and another host's `route` and `back`.
function endings.leftWaiting(waiting, fields, how)
  how = how or {}
  local route = how.route or "mini/upload_data/"
  expect(#requests(route) == 0, "nothing recorded while the " .. waiting .. " waits")
  step(how.step or "the back button: the run is recorded once, and the child is home")
  local sent = endings.leaveOwnCardByBack(route, how.back)
  for _, field in ipairs(fields) do expect(sent:find(field[1], 1, true), field[2] .. ": " .. sent) end
  return sent
end

local function within(path, ancestor)
  return path == ancestor or path:sub(1, #ancestor + 1) == ancestor .. "/"
end

local function inside(r, outer)
  local slack = 1
  return r[1] >= outer[1] - slack and r[2] >= outer[2] - slack and r[1] + r[3] <= outer[1] + outer[3] + slack
      and r[2] + r[4] <= outer[2] + outer[4] + slack
end

local function onScreen(r)
  local size = screenSize()
  local x0, y0 = math.max(r[1], 0), math.max(r[2], 0)
  local x1, y1 = math.min(r[1] + r[3], size[1]), math.min(r[2] + r[4], size[2])
  return { x0, y0, x1 - x0, y1 - y0 }
end

-- Whether a picture is ground, sky or a wall round the card: it reaches right across the card one way and past it
-- the other way too. A picture that reaches across one way and lies within the card the other is a band through it
-- (a score strip, a judge line): a thing of the play, like a smaller one left half under the card's edge.
local function scenery(r, card)
  local slack = 1
  local wide = r[1] <= card[1] + slack and r[1] + r[3] >= card[1] + card[3] - slack
  local tall = r[2] <= card[2] + slack and r[2] + r[4] >= card[2] + card[4] - slack
  local pastTopOrBottom = r[2] < card[2] - slack or r[2] + r[4] > card[2] + card[4] + slack
  local pastEitherSide = r[1] < card[1] - slack or r[1] + r[3] > card[1] + card[3] + slack
  return (wide and (tall or pastTopOrBottom)) or (tall and pastEitherSide)
end

local function overlaps(a, b)
  return a[1] < b[1] + b[3] and b[1] < a[1] + a[3] and a[2] < b[2] + b[4] and b[2] < a[2] + a[4]
end

--- What of the play a child can still see round a card (`card`, the card's node; `panel`, the node that holds the
--- card and its veil): every touchable thing drawn and every text outside both, apart from a host's way back
--- (`onHostWayBack`), that shows beyond the card's edges, and every picture that peeks out from under them. The card alone speaks at
--- the end, with its own numbers: a key, a speaker, a microphone or a pause beside it says the play goes on, and a
--- counter or a label beside it says something else. A surface that takes a touch anywhere (the whole play area)
--- lies round the card by its nature; what it shows is counted apart. A picture cut by the card's edge is a thing
--- of the play left half under it, unless it is ground, sky or a wall (see `scenery`). A picture that lies wholly
--- beside the card is the scene's (a tree, a cloud, however it drifts), unless a look check of the run saw its look
--- change: the play spoke through it (a meter, a lamp). What a score draws in the world (its notes, staff lines,
--- stems and beams) is held to the same, and a sign (a note's head, a clef, a rest, an icon) shows nowhere beside the
--- card: a clef or a note left in view says the play goes on.
function endings.shownBeside(card, panel)
  local cardRect = find(card).rect
  local screen = measured()
  local out = {}
  local function besideCard(t)
    local shown = onScreen(t.shown)
    return shown[3] > 0 and shown[4] > 0 and not within(t.path, panel) and not onHostWayBack(t.path)
        and not inside(shown, cardRect), shown
  end
  local function add(list)
    for _, t in ipairs(list) do
      local beside, shown = besideCard(t)
      if beside and not (t.text == nil and inside(cardRect, shown)) then
        out[#out + 1] = t.text and (t.path .. ' "' .. t.text .. '"') or t.path
      end
    end
  end
  add(screen.targets)
  add(screen.texts)
  local touchable = {}
  for _, t in ipairs(screen.targets) do touchable[t.path] = true end
  local function addPictures(list)
    for _, p in ipairs(list) do
      local beside, shown = besideCard(p)
      if beside and not touchable[p.path] then
        if overlaps(shown, cardRect) and not scenery(shown, cardRect) then
          out[#out + 1] = p.path .. " (under the card's edge)"
        elseif not overlaps(shown, cardRect) and (p.sign or looks.changedInPlay(p.path, p.look)) then
          out[#out + 1] = p.path .. (p.sign and " (a sign)" or " (changed in play)")
        end
      end
    end
  end
  addPictures(screen.pictures)
  addPictures(screen.sprites)
  return out
end

--- The pictures that show under the card's veil and cover half the screen or more: the game's backdrop, the ground
--- the card stands on. A card on a bare veil says the game went away before it ended.
function endings.groundUnder(panel)
  local size = screenSize()
  local found = {}
  for _, p in ipairs(measured().pictures) do
    local shown = onScreen(p.shown)
    if shown[3] > 0 and shown[4] > 0 and not within(p.path, panel) and shown[3] * shown[4] >= size[1] * size[2] / 2 then
      found[#found + 1] = p.path
    end
  end
  return found
end

-- `PELLOMAR_SCENARIO_BESIDE=list` only lists what shows beside a card and plays on.
local listBeside = option("beside", "fail") == "list"

--- Fails when anything of the play shows beside the card (see `shownBeside`); `what` names the run.
function endings.nothingBeside(card, panel, what)
  local seen = endings.shownBeside(card, panel)
  for _, path in ipairs(seen) do log("BESIDE   " .. what .. "  " .. path) end
  if not listBeside then
    expect(#seen == 0, what .. ": " .. #seen .. " things of the play show beside the card (listed above)")
  end
end

local function posted(sent, field, value)
  return sent:find('"' .. field .. '":"' .. value .. '"', 1, true) ~= nil
      or sent:find('"' .. field .. '":' .. value .. '[,}]') ~= nil
end

-- Where a type without its row may have posted: the game-show host's route and the score routes.
local anyRoute = { "mini/upload_data/", "students/play_score/" }

local function firstPosted()
  for _, route in ipairs(anyRoute) do
    local sent = requests(route)
    if #sent > 0 then return sent[1] end
  end
  return nil
end

--- Checks the end of a run of game `type` (`outcome` "won" or "lost") against its row; gives the text posted.
--- `seen` adds what only the play knows to the card's row, such as the points the game's own counter showed:
--- `endings.check(61, "won", { score = text(counter) })`. `where` names a place the type posts differently from
--- ("challenge"), whose row stands under the type's.
function endings.check(type, outcome, seen, where)
  local row = endings.rows[type]
  if where ~= nil then
    expect(row ~= nil and row[where] ~= nil, "an ending row for type " .. tostring(type) .. " in a " .. where)
    row = row[where]
  end
  if row == nil or row[outcome] == nil then
    -- A type without its row yet: what it ended on is logged, for the row to be written from it.
    waitUntil(function() return firstPosted() ~= nil or visible(endings.card .. "Content") end, 15,
              "the end of type " .. type)
    local shown = visible(endings.card .. "Content") and endings.read() or nil
    log(("ENDING   %d %s  posted: %s  card: %s"):format(type, outcome, tostring(firstPosted()),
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
  local route = row.route or "mini/upload_data/"
  if want.posted ~= false then
    waitUntil(function() return #requests(route) > 0 end, 15, "the result of " .. row.name)
  end
  local shown
  if want.card then
    shown = endings.read()
    -- The card as the child saw it, for whoever looks at the run's pictures.
    screenshot(("ending-%d-%s%s.png"):format(type, outcome, where and ("-" .. where) or ""))
    log(("ENDING   %d %s  card: %s, %d stars, score %s, %q"):format(type, outcome,
        shown.finished and "finished, judging nothing" or shown.won and "won" or "lost",
        shown.stars, tostring(shown.score), shown.words))
  end
  wait(postedAgainWithin)
  local sent = requests(route)
  if want.posted == false then
    expect(#sent == 0, row.name .. " " .. outcome .. ": nothing posted, not " .. #sent)
  else
    expect(#sent == 1, row.name .. " " .. outcome .. ": one result posted, not " .. #sent)
    for field, value in pairs(want.posted or {}) do
      expect(posted(sent[1], field, value), row.name .. " " .. outcome .. " posts " .. field .. " " .. value .. ": " .. sent[1])
    end
  end
  if want.card then
    local c = want.card
    local what = row.name .. " " .. outcome .. ": "
    expect(shown.won == c.won, what .. "the card shows the run " .. (c.won and "won" or "lost"))
    expect((c.finished or false) == (shown.finished or false),
           what .. (c.finished and "the card judges nothing" or "the card judges the run"))
    expect(c.stars == nil or shown.stars == c.stars, what .. tostring(c.stars) .. " stars on the card, not " .. shown.stars)
    if c.score == false then
      expect(shown.score == nil, what .. "no number on the card, not " .. tostring(shown.score))
    elseif c.score ~= nil then
      expect(shown.score == c.score, what .. "the score shown, " .. c.score .. ", not " .. tostring(shown.score))
    end
    expect(c.words == nil or shown.words:find(c.words, 1, true) ~= nil,
           what .. "the card says \"" .. tostring(c.words) .. "\": " .. shown.words)
    expect(not visible(endings.pause), what .. "nothing is left to pause beside the card")
    local panel = endings.card:match("^(.*)/Card/$")
    endings.nothingBeside(endings.card:sub(1, -2), panel, what)
    local ground = endings.groundUnder(panel)
    if #ground == 0 then log("GROUND   " .. what .. "  none: the card stands on a bare veil") end
    if not listBeside then
      expect(#ground > 0, what .. "the card stands on the game's scene, not on a bare veil")
    end
  end
  for _, path in ipairs(row.beside or {}) do
    expect(exists(path) and not visible(path),
           row.name .. " " .. outcome .. ": " .. path .. " of the play waits under the card")
  end
  return sent[1]
end

return endings
