-- The quiz of a lesson: a card over the video that asks its questions one after the other, each with two to four
-- answers to tap. A question is said aloud when it has a `voice`, and may show a picture and play a sound. Answers
-- are words, pictures (an address ending in .svg, .png or .jpg) or sounds (.mp3 or .wav, with a speaker to hear each
-- one), so that a child who cannot read can answer. A wrong tap shakes the answer and marks it; the child tries
-- again. A right one is marked, and the next question follows. After the last one the card cheers and closes.
--
--   quiz:   {"id": 5, "questions": [{"id": "q1", "title": "星星挂在哪里？", "options": ["https://.../sky.svg",
--            "https://.../water.svg"], "answer": 0, "voice": "https://.../ask_q1.mp3", "picture": "https://.../star.svg",
--            "sound": "https://.../verse.mp3"}]}
--   answer: {"id": 5, "answers": [{"id": "q1", "choice": 0, "tries": 2, "right": false}], "right": 0, "total": 1}
--
-- The app calls AnswerModule.Init(parent, quizJson, onAnswerOver, onClose, onChoice) and AnswerModule.Close().
-- onAnswerOver gets the answer JSON, onClose comes when the card has gone, and onChoice(qid, choices, 1) when a
-- question is answered right.
local Kit = require "Kit"

AnswerModule = {}

local MAX_OPTIONS = 4
local NEXT_DELAY = 0.8     -- seconds the right answer stays marked
local CHEER_DELAY = 1.6    -- seconds the closing cheer stays
-- No option starts in the colours of a right (grass) or wrong (coral) answer.
local fills = { Kit.sky, Kit.sun, Kit.berry, Kit.white }
local RIGHT = 2            -- sound effects of the app
local WRONG = 3
local TURN_CHECK = 0.2     -- seconds between looks at whether a sound has ended
local TILE = 190           -- the side of a picture or sound answer

local quiz = nil           -- the open quiz: its root, questions, callbacks and progress

-- JSON of a list of { key, value } pairs, in that order; values are text, numbers, flags or such lists.
local function encode(value)
  local kind = type(value)
  if kind == "string" then
    return '"' .. value:gsub('[%c"\\]', function(c)
      local named = { ['"'] = '\\"', ["\\"] = "\\\\", ["\n"] = "\\n", ["\r"] = "\\r", ["\t"] = "\\t" }
      return named[c] or string.format("\\u%04x", c:byte())
    end) .. '"'
  elseif kind == "number" then
    if math.type(value) == "integer" or value == math.floor(value) then return string.format("%d", value) end
    return tostring(value)
  elseif kind == "boolean" then
    return value and "true" or "false"
  elseif kind == "table" and value.object then
    local parts = {}
    for _, pair in ipairs(value.object) do parts[#parts + 1] = encode(pair[1]) .. ":" .. encode(pair[2]) end
    return "{" .. table.concat(parts, ",") .. "}"
  elseif kind == "table" then
    local parts = {}
    for _, item in ipairs(value) do parts[#parts + 1] = encode(item) end
    return "[" .. table.concat(parts, ",") .. "]"
  end
  return "null"
end

local function object(pairs) return { object = pairs } end

local function text(v)
  if type(v) == "string" then return v end
  if type(v) == "number" then return math.type(v) == "integer" and tostring(v) or string.format("%g", v) end
  return ""
end

-- The questions that can be answered: two to four options and the right one among them.
local function readQuestions(data)
  local out = {}
  if type(data) ~= "table" or type(data.questions) ~= "table" then return out end
  for _, q in ipairs(data.questions) do
    local options = {}
    if type(q) == "table" and type(q.options) == "table" then
      for _, o in ipairs(q.options) do options[#options + 1] = text(o) end
    end
    local answer = type(q) == "table" and tonumber(q.answer) or nil
    if #options >= 2 and #options <= MAX_OPTIONS and answer and answer >= 0 and answer < #options then
      out[#out + 1] = { id = text(q.id), title = text(q.title), options = options, answer = math.floor(answer),
                        picture = text(q.picture), sound = text(q.sound), voice = text(q.voice) }
    else
      print("AnswerModule: 题目不完整，跳过 " .. text(type(q) == "table" and q.id or ""))
    end
  end
  return out
end

-- What an answer is, by the address's ending.
local function kindOf(option)
  local lower = option:lower()
  if lower:match("%.mp3$") or lower:match("%.wav$") then return "sound" end
  if lower:match("%.svg$") or lower:match("%.png$") or lower:match("%.jpe?g$") then return "picture" end
  return "text"
end

local function alive(q) return quiz == q end

local function clear(node)
  if node then pcall(function() node:destroy() end) end
end

local function playSound(url)
  if url ~= "" then AudioManager.Instance():PlayUrl(url) end
end

-- Plays the sounds one after the other, for as long as question `index` of quiz `q` is shown.
local function playInTurn(q, index, urls)
  local list = {}
  for _, url in ipairs(urls) do if url ~= "" then list[#list + 1] = url end end
  local function nextOne(i)
    if i > #list or not alive(q) or q.current ~= index then return end
    playSound(list[i])
    local function waitEnd()
      if not alive(q) or q.current ~= index then return end
      if AudioManager.Instance():isPlaying() then UIKit.after(q.card, TURN_CHECK, waitEnd) else nextOne(i + 1) end
    end
    UIKit.after(q.card, TURN_CHECK, waitEnd)
  end
  nextOne(1)
end

local showQuestion

local function finish(q)
  local answers = {}
  for _, a in ipairs(q.answers) do
    answers[#answers + 1] = object({ { "id", a.id }, { "choice", a.choice }, { "tries", a.tries },
                                     { "right", a.tries == 1 } })
  end
  local json = encode(object({ { "id", q.id }, { "answers", answers }, { "right", q.right },
                               { "total", #q.questions } }))
  clear(q.face)
  clear(q.options)
  clear(q.sound)
  UIKit.setText(q.progress, "")
  local all = q.right == #q.questions
  q.face = all and Kit.picture("Cheer", q.card, "kit/art/mascot_cheer", 200, 0, -40)
    or Kit.picture("Cheer", q.card, "clap", 170, 0, -40)
  UIKit.setText(q.title, all and "全部答对了，真棒！" or ("答对了 " .. q.right .. " 题，继续加油！"))
  if q.onAnswerOver then q.onAnswerOver(json) end
  if not alive(q) then return end
  UIKit.after(q.card, CHEER_DELAY, function()
    if not alive(q) then return end
    AnswerModule.Close()
    if q.onClose then q.onClose() end
  end)
end

-- The tick or cross an answer gets once it is chosen, hidden until then.
local function hiddenMark(option, x, y)
  Kit.picture("Mark", option, "check", 56, x, y):setActive(false)
end
local function showMark(option, icon)
  local mark = option:find("Mark")
  UIKit.setIcon(mark, icon)
  mark:setActive(true)
end

local function choose(q, index, option)
  if not alive(q) or q.busy then return end
  local question = q.questions[q.current]
  q.tried[#q.tried + 1] = index
  if index ~= question.answer then
    AudioManager.Instance():PlaySoundEffect(WRONG)
    UIKit.setColor(option, Kit.coral)
    showMark(option, "close")
    UIKit.shake(option, 0.4, 12)
    return
  end
  AudioManager.Instance():PlaySoundEffect(RIGHT)
  UIKit.setColor(option, Kit.grass)
  showMark(option, "check")
  local tries = #q.tried
  q.answers[#q.answers + 1] = { id = question.id, choice = index, tries = tries }
  if tries == 1 then q.right = q.right + 1 end
  if q.onChoice then q.onChoice(question.id, q.tried, 1) end
  q.busy = true
  UIKit.after(q.card, NEXT_DELAY, function()
    if not alive(q) then return end
    q.busy = false
    q.current = q.current + 1
    if q.current <= #q.questions then showQuestion(q) else finish(q) end
  end)
end

-- The answers of a question: wide buttons of words, or square tiles of pictures or sounds in a row.
local function showOptions(q, question)
  q.options = UIKit.node("options", q.card, { 820, 300 })
  UIKit.place(q.options, 0, -85)
  local count = #question.options
  for i, label in ipairs(question.options) do
    local kind = kindOf(label)
    local option
    if kind == "text" then
      option = UIKit.image("option" .. (i - 1), q.options, { 390, 110 }, fills[i])
      UIKit.place(option, (i % 2 == 1) and -210 or 210, (i <= 2) and 65 or -65)
      Kit.label("label", option, label, 300, 100, 36, -10, 0)
      hiddenMark(option, 155, 0)
    else
      local gap = TILE + 20
      local x = (i - (count + 1) / 2) * gap
      option = UIKit.image("option" .. (i - 1), q.options, { TILE, TILE }, fills[i])
      UIKit.place(option, x, kind == "sound" and 45 or 10)
      if kind == "picture" then
        local picture = UIKit.picture("picture", option, label, { TILE - 30, TILE - 30 })
        UIKit.place(picture, 0, 0)
      else
        -- A sound answer: the tile shows its number of dots; the speaker under it plays it.
        Kit.label("dots", option, string.rep("●", i), TILE - 20, 60, 40, 0, 30)
        Kit.picture("note", option, "note", 80, 0, -30)
        Kit.button("listen" .. (i - 1), q.options, "speaker", "听", Kit.sun, x, -110,
                   function() playSound(label) end, TILE - 30)
      end
      hiddenMark(option, TILE / 2 - 30, TILE / 2 - 30)
    end
    UIKit.onTap(option, function() choose(q, i - 1, option) end)
  end
end

-- Draws question `q.current`: its picture (or the mascot), its title, its sound button and its answers, and says
-- the question, then plays its sound.
showQuestion = function(q)
  local question = q.questions[q.current]
  q.tried = {}
  clear(q.face)
  clear(q.sound)
  clear(q.options)
  UIKit.setText(q.progress, q.current .. " / " .. #q.questions)
  UIKit.setText(q.title, question.title)
  if question.picture ~= "" then
    q.face = UIKit.picture("picture", q.card, question.picture, { 170, 170 })
  else
    q.face = Kit.picture("mascot", q.card, "kit/art/mascot", 150, 0, 0)
  end
  UIKit.place(q.face, -340, 120)
  local spoken = { question.voice, question.sound }
  if question.voice ~= "" or question.sound ~= "" then
    q.sound = Kit.button("sound", q.card, "speaker", "听一听", Kit.sun, 340, 110,
                         function() playInTurn(q, q.current, spoken) end, 130)
    playInTurn(q, q.current, spoken)
  end
  showOptions(q, question)
end

function AnswerModule.Init(parent, json, onAnswerOver, onClose, onChoice)
  AnswerModule.Close()
  local ok, data = pcall(ScriptApi.parseJson, json or "")
  local root = UIKit.node("AnswerModule", parent)
  local q = { root = root, onAnswerOver = onAnswerOver, onClose = onClose, onChoice = onChoice,
              id = ok and type(data) == "table" and tonumber(data.id) or 0,
              questions = readQuestions(ok and data or nil), current = 1, right = 0, answers = {} }
  quiz = q
  q.card = UIKit.image("card", root, { 880, 520 }, Kit.paper)
  UIKit.place(q.card, 0, 10)
  q.progress = Kit.label("progress", q.card, "", 120, 44, 26, 360, 222)
  q.title = Kit.label("title", q.card, "", 540, 130, 38, 0, 130)
  if #q.questions == 0 then
    -- A quiz without a question to ask still lets the child go on.
    UIKit.setText(q.title, "这个小测验还没有题目哦")
    q.face = Kit.picture("mascot", q.card, "kit/art/mascot", 150, -340, 120)
    q.options = UIKit.node("options", q.card, { 820, 300 })
    Kit.button("goOn", q.options, "play", "继续", Kit.grass, 0, 0, function()
      if not alive(q) then return end
      AnswerModule.Close()
      if q.onClose then q.onClose() end
    end, 240)
    return
  end
  showQuestion(q)
end

function AnswerModule.Close()
  if quiz then
    clear(quiz.root)
    quiz = nil
  end
end

return AnswerModule
