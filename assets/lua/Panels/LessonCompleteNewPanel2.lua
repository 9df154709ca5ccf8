-- The card at the end of a lesson or of a practice in it: a happy or a sad face, what happened, the points just won
-- counting up, and two buttons. Callers hand over the lesson's facts by name ("pass", "back_click",
-- "complete_lesson_responseText") and the card's content by number: 1 the face (1 happy, 2 sad), 2 the message,
-- 3 and 4 the captions of the go-on and the again button, 5 the chooser (2 again, 1 go on), 10 the points in all,
-- 11 the points won now, 13 whether there are points, 14 the counter of the points text, 17 the teacher's words.
local Kit = require "Kit"
local UIManager = require "UIManager"

local LessonCompleteNewPanel2 = {}

-- Entries by number may come as numbers or as their decimal text.
local function at(data, i)
  local v = data[i]
  if v == nil then v = data[tostring(i)] end
  return v
end

local function passed(data)
  if at(data, 1) ~= nil then return at(data, 1) == 1 end
  if data.pass ~= nil then return data.pass == true end
  return true
end

-- The teacher's words of a completion reply, when the reply carries them.
local function replyWords(data)
  local text = data.complete_lesson_responseText
  if type(text) ~= "string" or text == "" then return nil end
  local reply = ScriptApi.parseJson(text)
  if type(reply) ~= "table" or type(reply.data) ~= "table" then return nil end
  local words = reply.data.result_tip_content
  if type(words) == "string" and words ~= "" then return words end
  return nil
end

-- Builds the card; `name` is the panel's own name, so that the buttons close the right one.
function LessonCompleteNewPanel2.build(self, name, root, data)
  data = data or {}
  local happy = passed(data)
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.6 })
  local card = UIKit.image("Card", root, { 720, 500 }, Kit.paper)
  Kit.picture("Face", card, happy and "kit/art/mascot_cheer" or "kit/art/mascot_try", 130, 0, 150)
  local message = at(data, 2)
  if type(message) ~= "string" or message == "" then
    message = happy and "太棒了！你学完了这一课！" or "还有练习没有通过哦，再试一次吧！"
  end
  Kit.label("Message", card, message, 640, 110, 34, 0, 40)
  local words = at(data, 17)
  if type(words) ~= "string" or words == "" then words = replyWords(data) end
  if words then Kit.label("Words", card, words, 640, 50, 26, 0, -30) end
  if at(data, 13) == true or (tonumber(at(data, 11)) or 0) > 0 then
    local star = UIKit.image("Points", card, { 220, 64 }, Kit.sun)
    UIKit.place(star, 0, -90)
    Kit.picture("Star", star, "star", 52, -70, 0)
    local points = Kit.label("Count", star, tostring(at(data, 10) or 0), 120, 56, 34, 30, 0)
    if type(at(data, 14)) == "function" then at(data, 14)(points) end
  end
  local choose = at(data, 5)
  local back = data.back_click
  local function pick(index)
    if type(choose) == "function" then
      choose(index)
    else
      UIManager.ClosePanel(name)
      if type(back) == "function" then back() end
    end
  end
  local goOn = at(data, 3)
  if type(goOn) ~= "string" or goOn == "" then goOn = "继续学习" end
  if type(choose) == "function" then
    local again = at(data, 4)
    if type(again) ~= "string" or again == "" then again = "再来一次" end
    Kit.button("AgainButton", card, "again", again, Kit.sky, -150, -180, function() pick(2) end, 240)
    Kit.button("NextButton", card, "play", goOn, Kit.grass, 150, -180, function() pick(1) end, 240)
  else
    Kit.button("NextButton", card, "home", "返回", Kit.grass, 0, -180, function() pick(1) end, 240)
  end
end

function LessonCompleteNewPanel2:OnCreate(root, data)
  LessonCompleteNewPanel2.build(self, "LessonCompleteNewPanel2", root, data)
end

return LessonCompleteNewPanel2
