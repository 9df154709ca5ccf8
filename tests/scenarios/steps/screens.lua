-- Every screen and panel the home screen opens, and the way to each and back, as the screen walks share them:
-- each card of the three shelves, the parent gate, and the Bluetooth and calibration panels behind it.
local screens = {}

screens.home = "MainCanvas/PanelLayer/HomePanel"
local home = screens.home

local function onScreen(path) return __locate(path)[1] ~= nil end

function screens.atHome(target)
  return #__touchables() > 0 and onScreen(target.path) and not exists("LoadResourceScene")
end

-- What can take the child back from where it is now: a back or close button outside the home screen; where there
-- are several, the `try`-th of them, so that one that only goes back within the screen is not pressed for ever. A
-- panel's close comes before the screen's back, as a child shuts what lies over a screen before leaving it (a panel
-- kept across screens would stay behind otherwise).
local function isClose(t)
  local lower = t.name:lower()
  return lower:find("close", 1, true) ~= nil or lower:find("关闭", 1, true) ~= nil or t.label == "关闭"
end

local function backButton(try)
  local closes, backs = {}, {}
  for _, t in ipairs(__touchables()) do
    if looksLikeBack(t) and not t.path:find(home, 1, true) then
      table.insert(isClose(t) and closes or backs, t)
    end
  end
  for _, t in ipairs(backs) do closes[#closes + 1] = t end
  if #closes > 0 then return closes[(try - 1) % #closes + 1] end
end
screens.backButton = backButton
screens.isClose = isClose

-- The screens to open: `{path, within, name}`, `within` being the shelf a card scrolls in. PELLOMAR_SCENARIO_ONLY
-- (words separated by commas) keeps the targets whose names hold one of them, for a walk of the screens a change
-- touched: `PELLOMAR_SCENARIO_ONLY=virtual-,bells`.
local function named(targets)
  local only = option("only", "")
  if only == "" then return targets end
  local out = {}
  for _, target in ipairs(targets) do
    for word in only:gmatch("[^,]+") do
      if target.name:find(word, 1, true) then
        out[#out + 1] = target
        break
      end
    end
  end
  expect(#out > 0, "a target whose name holds one of " .. only)
  return out
end

-- PELLOMAR_SCENARIO_PART=k/n keeps every n-th target from the k-th on, so that n programs side by side walk the
-- screens once between them (the look walk's parts under ctest). Taking every n-th spreads a shelf's heavy screens
-- over the parts.
function screens.part()
  local part = option("part", "")
  if part == "" then return nil end
  local k, n = part:match("^(%d+)/(%d+)$")
  k, n = tonumber(k), tonumber(n)
  expect(k and n and k >= 1 and k <= n, "PELLOMAR_SCENARIO_PART is k/n with 1 <= k <= n: " .. part)
  return k, n
end

local function kept(targets)
  targets = named(targets)
  local k, n = screens.part()
  if not k then return targets end
  local out = {}
  for i = k, #targets, n do out[#out + 1] = targets[i] end
  return out
end

-- The developer panel and every scene its buttons open, in a developer's run (`--developer`): the buttons listed
-- under the panel's "场景 Scenes" heading, read from the panel itself so that a scene added there is walked too.
local developer = { button = home .. "/Buttons/DeveloperButton", content = "BLETest/Gui/Page/content",
                    first = "场景 Scenes", after = "设备消息 Device messages" }

local function openDeveloperPanel()
  tap(developer.button)
  waitUntil(function() return visible(developer.content .. "/Link") end, 10, "the developer panel")
  wait(0.3) -- laid out
end

function screens.developerTargets()
  if not (exists(developer.button) and visible(developer.button)) then return {} end
  local targets = { { path = developer.button, name = "developer panel", developer = "" } }
  openDeveloperPanel()
  local inScenes = false
  for _, words in ipairs(find(developer.content).childNames) do
    if words == developer.after then break end
    if inScenes then
      targets[#targets + 1] = { path = developer.button, name = "developer " .. words, developer = words }
    end
    if words == developer.first then inScenes = true end
  end
  expect(#targets > 10, "the developer panel lists its scenes: " .. #targets)
  tap("BLETest/Back")
  waitUntil(function() return not exists("BLETest") end, 10, "the developer panel closed")
  return targets
end

function screens.targets()
  local targets = {}
  for _, shelf in ipairs({ "lessons", "games", "practice" }) do
    local within = home .. "/Shelf_" .. shelf .. "/Cards"
    for _, name in ipairs(shelfCards(shelf)) do
      targets[#targets + 1] = { path = within .. "/content/" .. name, within = within, name = name }
    end
  end
  targets[#targets + 1] = { path = home .. "/Buttons/GrownUpButton", name = "GrownUpButton" }
  for _, name in ipairs({ "BluetoothButton", "CalibrationButton" }) do
    targets[#targets + 1] = { path = home .. "/Buttons/GrownUpButton", name = name, grownUp = name }
  end
  -- The start-up advert of a second start covers the home screen for its few seconds.
  waitUntil(function() return onScreen(home .. "/Buttons/GrownUpButton") end, 15, "the home screen uncovered")
  for _, target in ipairs(screens.developerTargets()) do targets[#targets + 1] = target end
  expect(#targets >= 10, "the home screen opens many screens: " .. #targets)
  return kept(targets)
end

-- Swipes a card's shelf towards it, whichever side it is on, and taps it (`swipeOnly`: only brings it into reach); a
-- grown-ups' button is reached through the parent gate.
function screens.open(target)
  if target.within then
    local function offAt()
      local _, _, why = table.unpack(__locate(target.path))
      return why and tonumber(why:match("off screen, at %((%-?[%d%.]+)"))
    end
    local width = screenSize()[1]
    -- A card many screens away (in a walk that keeps to a few screens) is first brought near by longer swipes.
    for _ = 1, 60 do
      local far = offAt()
      if not far or math.abs(far - width / 2) < 2 * width then break end
      drag(target.within, { by = { far < 0 and width * 0.6 or -width * 0.6, 0 } }, 0.3)
      wait(0.4)
    end
    local x = offAt()
    -- A card on the screen but left of where its row begins lies under the shelf's title and cannot be touched: it
    -- is swiped in from the left, not looked for along the whole row first.
    local card, row = find(target.path), find(target.within)
    if not x and card and card.rect and row and row.rect and card.rect[1] + card.rect[3] / 2 < row.rect[1] then
      x = -1
    end
    -- A swipe of a third of the screen, so that it ends on the screen both ways up.
    local by = math.floor(width / 3)
    reveal(target.path, target.within, (x and x < 0) and { by, 0 } or { -by, 0 })
  end
  -- A walk that times the tap itself only has the card brought into reach.
  if target.swipeOnly then return end
  if target.developer then
    openDeveloperPanel()
    if target.developer ~= "" then
      local path = developer.content .. "/" .. target.developer
      reveal(path, "BLETest/Gui/Page", { 0, 300 })
      tap(path)
    end
  elseif target.grownUp then
    require("steps.grown_ups").tap(target.grownUp)
  else
    tap(target.path)
  end
end

-- Goes back to the home screen by the back and close buttons (an end card's "退出" among them), in at most `tries`
-- touches (12 unless told); what stands in the way is touched, as a child would: a picture that waits for a tap, a
-- player that hides its bars while it plays (its picture touched where nothing covers it), a game that shows its way
-- back when it is paused.
function screens.leave(target, tries)
  local shut = 0
  for try = 1, tries or 12 do
    if screens.atHome(target) then return end
    local back = backButton(try)
    if back then
      __tap(back.x, back.y)
      wait(1.5)
    else
      -- A game that holds the screen (one inside a lesson) offers its way back once it is paused. Else each thing
      -- that can be touched is tried in turn, as a child would: the first may be a score that only scrolls, while
      -- the play button beside it brings the way back.
      shut = shut + 1
      local any
      local all = __touchables()
      for _, t in ipairs(all) do
        if t.name:lower():find("pause", 1, true) then any = t; break end
      end
      any = any or all[(shut - 1) % math.max(#all, 1) + 1]
      if shut % 3 == 0 then
        -- Every third touch goes to the foot of the screen, where a lesson's picture shows below a score that covers
        -- its middle: a child taps the picture to bring the player's bars back.
        __tap(667, 650)
      elseif any then __tap(any.x, any.y) else __tap(667, 375) end
      wait(1)
    end
  end
  waitUntil(function() return screens.atHome(target) end, 10, "the home screen again after " .. target.name)
end

return screens
