-- timeout: 900
-- parts: 6
-- Every sample game on the home screen, played by a restless child: open it, let it play, pause and resume, tap and
-- drag at random, replay it where the game offers to, leave in the middle, open it again and leave again. It fails on
-- any caught fault (the program's own rule), on a second report of one run, and on a game screen, a sound or an
-- audio engine left behind. Under ctest the shelf is six tests side by side, each on every sixth card; each game
-- is played from a seed of its own, so a card is played the same in any share.
local screens = require "steps.screens"
local row = "MainCanvas/PanelLayer/HomePanel/Shelf_games/Cards/content"

local function reports() return #requests("mini/upload_data/") + #requests("play_score") end

-- Brings a card on screen by dragging the shelf, as a child would.
local function reach(card)
  for _ = 1, 12 do
    local x, _, why = table.unpack(__locate(card))
    if x then return end
    if why and why:find("hidden", 1, true) then fail(card .. " " .. why) end
    local at = why and tonumber(why:match("off screen, at %((%-?[%d%.]+)"))
    local going = (at and at < 0) and 360 or -360
    -- Drag from a card that is on screen.
    for _, name in ipairs(find(row).childNames) do
      local px = table.unpack(__locate(row .. "/" .. name))
      if px then drag(row .. "/" .. name, { by = { going, 0 } }, 0.4); break end
    end
    wait(0.8)
  end
  fail("cannot bring " .. card .. " on screen")
end

local function calls(name) return traced("call", name) end

-- A game plays on the game screen, in the homework or the question bank, on a stage of several takes, or in the
-- challenge (whose game sits in its container).
local challenge = "Canvas/HomeWorkContainer"
local gameScenes = { "GameShowScene", "HomeWorkScene", "TestLibraryScene", "MoreVideoRecordScene", challenge }
-- Where a scene keeps its back button and its play control.
local function backOf(scene)
  if scene == "MoreVideoRecordScene" then return scene .. "/MoreVideoRecordLayer/Back" end
  if scene == challenge then return "Canvas/Back" end
  return scene .. "/Back"
end
local function ctrlOf(scene)
  if scene == challenge then return "Canvas/PlayCtrl" end
  return scene .. "/PlayCtrl"
end
local function playing()
  for _, scene in ipairs(gameScenes) do if exists(scene) then return scene end end
end

local homeSounds = 0
local function nothingLeft(name)
  expect(playing() == nil, name .. ": the game screen is gone")
  expect(calls("AudioProcess.create") == calls("AudioProcess.free"), name .. ": the audio engine was freed")
  waitUntil(function() return soundsPlaying() <= homeSounds end, 3, name .. ": no sound of the game once it is left")
end

local function home()
  waitUntil(function() return playing() == nil end, 10, "the home screen")
  waitUntil(row, 10, "the games shelf")
  wait(0.5)
end

local random = 12345
-- Each game is played from its own seed, so that a card added to the shelf does not change how the others are played.
local function seedFor(name)
  random = 12345
  for i = 1, #name do random = (random * 31 + name:byte(i)) % 2147483648 end
end
local function roll(n)
  random = (random * 1103515245 + 12345) % 2147483648
  return random % n
end

local function fidget(seconds)
  local until_ = seconds
  while until_ > 0 and playing() do
    local x, y = 200 + roll(934), 120 + roll(480)
    if roll(3) == 0 then
      drag({ x, y }, { by = { roll(400) - 200, roll(300) - 150 } }, 0.3)
    else
      tap({ x, y })
    end
    wait(0.3)
    until_ = until_ - 0.7
  end
end

local function pauseAndResume()
  -- A game that has already ended shows its dialog over the control; so may a host's own dialog.
  local scene = playing()
  local touchable = scene ~= nil and table.unpack(__locate(ctrlOf(scene))) ~= nil
  if scene and visible(ctrlOf(scene)) and touchable and not exists(scene .. "/GameOverPanel") then
    tap(ctrlOf(scene))
    wait(0.5)
    tap(ctrlOf(scene))
    wait(0.5)
  end
end

local function leave()
  -- A dialog the game opened may stand over the back button; it is answered first.
  for _, dialog in ipairs({ "GameShowScene/GameOverPanel", "TestLibraryScene/DialogPanel", "HomeWorkScene/DialogPanel",
                            "MainCanvas/PanelLayer/DialogPanel" }) do
    if visible(dialog .. "/Card/RightButton") then tap(dialog .. "/Card/RightButton"); wait(0.5) end
  end
  local scene = playing()
  if scene and visible(backOf(scene)) then tap(backOf(scene)) end
  -- Leaving before the end is asked about once more.
  local asks = { "MainCanvas/PanelLayer/CourseNotCompleteTipPanel/Card/LeaveButton",
                 (scene or "") .. "/CourseNotCompleteTipPanel/Card/LeaveButton" }
  local function asked()
    for _, ask in ipairs(asks) do if visible(ask) then return ask end end
  end
  waitUntil(function() return not playing() or asked() ~= nil end, 3, "leaving or being asked")
  if asked() then tap(asked()) end
  home()
end

home()
-- What sounds at home (a stream the app keeps open) is not the games'.
homeSounds = soundsPlaying()
log("sounds at home: " .. homeSounds)
local cards = {}
local k, n = screens.part()
for i, name in ipairs(find(row).childNames) do
  if not k or (i - k) % n == 0 then cards[#cards + 1] = name end
end
expect(#cards > 0, "the games shelf holds cards")
log("games: " .. table.concat(cards, " "))

for _, name in ipairs(cards) do
  local card = row .. "/" .. name
  step("play " .. name)
  -- Each game has taps of its own, whatever cards stand before it on the shelf.
  seedFor(name)
  local before = reports()
  reach(card)
  tap(card)
  wait(3)
  pauseAndResume()
  fidget(6)
  pauseAndResume()
  fidget(4)
  local first = reports() - before
  expect(first <= 1, name .. ": one run reported " .. first .. " times")
  -- A game that ended offers to play again; one that did not is left in the middle.
  if visible("GameShowScene/GameOverPanel/Card/LeftButton") then
    tap("GameShowScene/GameOverPanel/Card/LeftButton")
    wait(1)
    fidget(3)
    local again = reports() - before - first
    expect(again <= 1, name .. ": the replay reported " .. again .. " times")
  end
  leave()
  nothingLeft(name)

  step("open " .. name .. " again and leave at once")
  reach(card)
  tap(card)
  wait(2)
  fidget(2)
  leave()
  nothingLeft(name)
end
