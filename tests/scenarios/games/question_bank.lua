-- A question bank of two games: each is played, its answer reaches "new_question/submit/" with its place in the
-- bank, the dialog goes on to the next, and after the last the bank tells the home screen it is done, and the home
-- screen shows again.
local looks = require "steps.looks"
local function dialog()
  for _, at in ipairs({ "TestLibraryScene/DialogPanel", "MainCanvas/PanelLayer/DialogPanel" }) do
    if exists(at .. "/Card/RightButton") and visible(at .. "/Card/RightButton") then return at end
  end
end
local function bankGame(title, answer)
  local book = "TestLibraryScene/TestLibraryContainer/ChoiceGameMain(Clone)/ChoiceGameLayer/bookbg"
  waitUntil(function() return exists(book .. "/titleText") and text(book .. "/titleText") == title
    and visible(book .. "/options/A") end, 20, "the question " .. title)
  wait(0.5)
  for _, letter in ipairs({ "A", "B", "C", "D" }) do
    if text(book .. "/options/" .. letter .. "/Text") == answer then tap(book .. "/options/" .. letter) return end
  end
  fail("no option reads " .. answer)
end

step "the first game of the bank"
wait(4) -- the start-up advert has gone
openCard("games", "question-bank")
bankGame("一个二分音符等于几个四分音符？", "2个")
looks.check "bank_first"
screenshot "bank_first.png"
waitUntil(function() return dialog() ~= nil end, 15, "the result dialog")
waitUntil(function() return #requests("new_question/submit") == 1 end, 10, "the first answer")
local first = requests("new_question/submit")[1]
expect(first:find('"game_id":"701"', 1, true) and first:find('"index":"0"', 1, true), "the first game: " .. first)
expect(first:find('"completed_status":"0"', 1, true) ~= nil, "passed: " .. first)
expect(first:find('"question_id":"501"', 1, true) ~= nil, "of the bank's question: " .. first)
tap(dialog() .. "/Card/RightButton")

step "the second game, then the bank is done"
bankGame("表示“强”的力度记号是哪一个？", "f")
waitUntil(function() return dialog() ~= nil end, 15, "the result dialog")
waitUntil(function() return #requests("new_question/submit") == 2 end, 10, "the second answer")
local second = requests("new_question/submit")[2]
expect(second:find('"game_id":"702"', 1, true) and second:find('"index":"1"', 1, true), "the second game: " .. second)
tap(dialog() .. "/Card/RightButton")
waitUntil(function() return #toasts("题库练习完成啦") == 1 end, 10, "the bank's end told")
waitUntil(function() return not exists("TestLibraryScene") end, 10, "back from the bank")
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_games") end, 5, "the home screen with its shelves")
looks.check "bank_done"
screenshot "bank_done.png"
