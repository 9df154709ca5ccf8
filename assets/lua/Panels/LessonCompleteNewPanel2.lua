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

-- The practices the lesson handed over, as {icon, passed, skipped}; at most `mostShown` of them.
local mostShown = 8
local function practices(data)
  local list = {}
  if type(data.practices) ~= "table" then return list end
  for _, p in ipairs(data.practices) do
    if type(p) == "table" and type(p.icon) == "string" and p.icon ~= "" then
      list[#list + 1] = { icon = p.icon, passed = p.passed == true, skipped = p.skipped == true }
      if #list == mostShown then break end
    end
  end
  return list
end

-- Where each part of the card goes, landscape and upright: the mascot's place, the words' column and their rows.
local looks = {
  wide = { card = { 960, 580 }, face = { -290, 40 }, sad = { -290, -20 }, trophy = { -290, -180 }, column = 160,
           width = 540, message = 205, words = 140, done = 20, points = -100, buttons = -215, apart = 140 },
  tall = { card = { 700, 980 }, face = { 0, 300 }, sad = { 0, 300 }, trophy = { 190, 200 }, column = 0, width = 620,
           message = 110, words = 40, done = -95, points = -230, buttons = -375, apart = 160 },
}

-- A sticker for each practice of the lesson: its picture on a rosette, a tick once passed, a cross if not, a skip
-- mark if it was skipped; the marks land one after another.
local function showPractices(card, list, look, y)
  local row = UIKit.node("Practices", card, { look.width, 170 })
  UIKit.place(row, look.column, y)
  local side = math.min(130, math.floor(look.width / math.max(#list, 1)))
  for i, p in ipairs(list) do
    local x = (i - (#list + 1) / 2) * side
    local sticker = UIKit.node("Practice" .. i, row, { side, side * 1.2 })
    UIKit.place(sticker, x, 0)
    Kit.picture("Badge", sticker, "game_kit/art/result_badge", side - 10, 0, 0)
    Kit.picture("Icon", sticker, p.icon, math.floor(side * 0.42), 0, math.floor(side * 0.1))
    local name = p.skipped and "Skipped" or p.passed and "Right" or "Wrong"
    local picture = p.skipped and "kit/art/mark_skipped" or p.passed and "kit/art/mark_right" or "kit/art/mark_wrong"
    local mark = Kit.picture(name, sticker, picture, math.floor(side * 0.36), math.floor(side * 0.3), -math.floor(side * 0.3))
    mark:setActive(false)
    UIKit.after(card, 0.4 + 0.2 * i, function() UIKit.pop(mark, 0.3) end)
  end
  return row
end

-- Builds the card; `name` is the panel's own name, so that the buttons close the right one. A child who cannot read
-- sees how it went: the mascot cheering with the trophy, or cheering the child on; a sticker for each practice of the
-- lesson with its tick; the points won; and the ways on, each with its picture.
function LessonCompleteNewPanel2.build(self, name, root, data)
  data = data or {}
  local list = practices(data)
  -- A lesson whose practices were skipped is done, but nothing in it was played: the card says so, without the
  -- trophy or the cheer.
  local skipped = false
  for _, p in ipairs(list) do skipped = skipped or p.skipped end
  local happy = passed(data) and not skipped
  local look = Kit.portrait() and looks.tall or looks.wide
  UIKit.image("Dimmer", root, nil, { 0.23, 0.2, 0.33, 0.6 })
  local card = UIKit.image("Card", root, look.card, Kit.paper)
  if happy then
    local rays = Kit.picture("Rays", card, "game_kit/art/result_rays", 340, look.face[1], look.face[2])
    UIKit.setColor(rays, { 1, 1, 1, 0.8 })
  end
  -- Cheering the child on, the mascot stands alone, larger, without the trophy under it.
  local face = happy and look.face or look.sad
  Kit.picture("Face", card, happy and "kit/art/mascot_cheer" or "kit/art/mascot_try", happy and 250 or 300, face[1],
              face[2])
  if happy then
    local trophy = Kit.picture("Trophy", card, "kit/art/icon_trophy", 130, look.trophy[1], look.trophy[2])
    UIKit.after(card, 0.2, function() UIKit.pop(trophy, 0.4) end)
  end
  local message = at(data, 2)
  if type(message) ~= "string" or message == "" then
    message = happy and "太棒了！你学完了这一课！" or passed(data) and "这一课看完了！\n跳过的练习下次再试试吧！"
              or "还有练习没有通过哦，再试一次吧！"
  end
  local words = at(data, 17)
  if type(words) ~= "string" or words == "" then words = replyWords(data) end
  local points = at(data, 13) == true or (tonumber(at(data, 11)) or 0) > 0
  -- Without stickers the words stand lower, in the middle of their column.
  local lower = #list == 0 and look.done + 70 - look.message or 0
  Kit.label("Message", card, message, look.width, 110, 36, look.column, look.message + lower)
  if words then Kit.label("Words", card, words, look.width, 60, 26, look.column, look.words + lower) end
  if #list > 0 then showPractices(card, list, look, look.done) end
  if points then
    local star = UIKit.image("Points", card, { 220, 64 }, Kit.sun)
    UIKit.place(star, look.column, look.points)
    Kit.picture("Star", star, "star", 52, -70, 0)
    local count = Kit.label("Count", star, tostring(at(data, 10) or 0), 120, 56, 34, 30, 0)
    if type(at(data, 14)) == "function" then at(data, 14)(count) end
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
    Kit.button("AgainButton", card, "again", again, Kit.sky, look.column - look.apart, look.buttons,
               function() pick(2) end, 250)
    Kit.button("NextButton", card, "play", goOn, Kit.grass, look.column + look.apart, look.buttons,
               function() pick(1) end, 250)
  else
    Kit.button("NextButton", card, "home", "返回", Kit.grass, look.column, look.buttons, function() pick(1) end, 260)
  end
end

function LessonCompleteNewPanel2:OnCreate(root, data)
  LessonCompleteNewPanel2.build(self, "LessonCompleteNewPanel2", root, data)
end

return LessonCompleteNewPanel2
