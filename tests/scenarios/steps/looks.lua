-- The look rules held to the screen as it is now, at any moment of a scenario: text under 24 units, text cut by its
-- box, targets under 88 units, touchable things that overlap or leave the screen, and toasts over a target. A game
-- scenario calls `looks.check` mid-play and at its result:
--
--   local looks = require "steps.looks"
--   looks.check "mid-play"      -- fails on any finding that the allow-list does not excuse
--
-- A finding is excused by an entry of steps/look_allowed.lua (what the design itself fixes, with its reason) or of
-- steps/look_pending.lua (a fault found and being mended, with who mends it). The whole-app walk (look.lua) uses
-- the same matching.
local looks = {}

looks.toasts = { "ToastPanel" }

local allowed = require "steps.look_allowed"
for _, entry in ipairs(require "steps.look_pending") do
  entry.pending = true
  allowed[#allowed + 1] = entry
end
looks.entries = allowed

local function orientation()
  local size = screenSize()
  return size[1] > size[2] and "landscape" or "upright"
end

-- An entry names a part of the node's path, or with `whole` the node itself (its path ends with the entry's); an
-- overlap entry with `meets` excuses only an overlap with the node of that path, and a covered text's entry with
-- `under` only the text under (or over) the node whose path ends so.
local function matches(entry, finding, turned)
  if entry.fault ~= finding.fault or (entry.orientation or turned) ~= turned then return false end
  local path = finding.path
  if entry.whole then
    if path:sub(-#entry.path) ~= entry.path then return false end
  elseif not path:find(entry.path, 1, true) then
    return false
  end
  local detail = finding.detail or ""
  if entry.under ~= nil and not (detail:find(entry.under .. " (", 1, true)) then return false end
  return entry.meets == nil or detail:find("meets " .. entry.meets .. " (", 1, true) ~= nil
end

--- The entry that excuses a finding, marked as met, or nil.
function looks.excuse(finding)
  local turned = orientation()
  for _, entry in ipairs(allowed) do
    if matches(entry, finding, turned) then
      entry.used = true
      return entry
    end
  end
end

--- The screen's findings now, each with `allowed` set to the entry that excuses it (or nil).
function looks.findings()
  local out = {}
  for _, f in ipairs(look(looks.toasts)) do
    out[#out + 1] = { fault = f.fault, path = f.path, detail = f.detail, allowed = looks.excuse(f) }
  end
  return out
end

-- What the look checks of the run saw of each picture: the look it first showed (its picture, colour and fill) and
-- whether it showed another since. Scenery shows as it was made, though it may drift, roll or scroll; a picture
-- whose look the play changed (a meter, a lamp, a pad lit, a tree turned to show a beat missed) is one the game
-- speaks through, and the end check holds it to waiting under the card.
local pictures = {}

--- Notes the look of every picture the screen shows now.
function looks.notePictures()
  local screen = measured()
  for _, list in ipairs({ screen.pictures, screen.sprites }) do
    for _, p in ipairs(list) do
      local seen = pictures[p.path]
      if seen == nil then
        pictures[p.path] = { look = p.look }
      elseif seen.look ~= p.look then
        seen.changed = true
      end
    end
  end
end

--- Whether a look check of this run saw the picture at `path` show another look than it first did, `look` (how it
--- shows now) included.
function looks.changedInPlay(path, look)
  local seen = pictures[path]
  return seen ~= nil and (seen.changed or seen.look ~= look)
end

-- `PELLOMAR_SCENARIO_LOOK=list` only lists the faults and plays on, so that one run shows all of a scenario's.
local listOnly = option("look", "fail") == "list"

--- Fails (at the caller's line) when the screen breaks a look rule that no entry excuses; `where` names the moment
--- in the log ("mid-play", "the result"). Every fault is logged before the check fails. Over a practice's result
--- card it also fails when anything of the play shows beside the card (`endings.nothingBeside`).
function looks.check(where)
  looks.notePictures()
  local faults = 0
  for _, f in ipairs(looks.findings()) do
    if not f.allowed then
      faults = faults + 1
      log(("LOOK     %s  %s  %s: %s"):format(where, f.fault, f.path, f.detail))
    end
  end
  if not listOnly then expect(faults == 0, faults .. " look faults at " .. where .. " (listed above)") end
  -- A practice's result card speaks alone, as a game's end card does: nothing of the play shows beside it.
  local result = find("NewResultRankPanel")
  if result and visible(result.path .. "/Card") then
    require("steps.endings").nothingBeside(result.path .. "/Card", result.path, where)
  end
end

--- Fails unless the screen's controls named (the host's way back and play/pause, by path) are drawn yet lie under the
--- shade of what covers the game, as dim as the game itself: no finger reaches them.
function looks.underShade(where, paths)
  local seen = {}
  for _, t in ipairs(measured().targets) do
    for _, p in ipairs(paths) do
      if t.path == p then
        seen[p] = true
        expect(not t.reachable, p .. " lies under the shade at " .. where .. ", not bright above it")
      end
    end
  end
  for _, p in ipairs(paths) do expect(seen[p], p .. " is drawn at " .. where) end
end

--- Fails unless a game's own dialog or end card, shown now over the game show's play, dims the host's pause under
--- its shade while the way back stays bright over it (a child may leave from it).
function looks.underDialog(where)
  looks.underShade(where, { "GameShowScene/PlayCtrl" })
  local back
  for _, t in ipairs(measured().targets) do
    if t.path == "GameShowScene/Back" then back = t end
  end
  expect(back and back.reachable, "the way back stands bright over " .. where)
end

--- Holds the screen to the look rules, then saves it as `name`.png.
function looks.shot(name)
  looks.check(name)
  screenshot(name .. ".png")
end

-- "#RRGGBBAA" as four numbers from 0 to 1.
local function rgba(hex)
  local r, g, b, a = hex:match("#(%x%x)(%x%x)(%x%x)(%x%x)")
  return { tonumber(r, 16) / 255, tonumber(g, 16) / 255, tonumber(b, 16) / 255, tonumber(a, 16) / 255 }
end

local function luminance(c)
  local function channel(v) return v <= 0.03928 and v / 12.92 or ((v + 0.055) / 1.055) ^ 2.4 end
  return 0.2126 * channel(c[1]) + 0.7152 * channel(c[2]) + 0.0722 * channel(c[3])
end

--- How well the words of `text` stand out from what lies under them: the pictures `grounds`, the lowest first, each
--- laid over the one before as its colour and alpha say (a ground may also be a colour, "#RRGGBBAA", for the part
--- of a drawn picture that lies under the words). The ratio of the lighter's luminance to the darker's (each plus
--- 0.05): 1 is no difference at all, 21 black on white; words a child is to read want 3 or more.
function looks.contrast(text, grounds)
  local under = { 1, 1, 1 }
  for _, ground in ipairs(grounds) do
    local c = rgba(ground:sub(1, 1) == "#" and ground or find(ground).color)
    for i = 1, 3 do under[i] = under[i] * (1 - c[4]) + c[i] * c[4] end
  end
  local words = rgba(find(text).color)
  for i = 1, 3 do words[i] = under[i] * (1 - words[4]) + words[i] * words[4] end
  local a, b = luminance(words) + 0.05, luminance(under) + 0.05
  return math.max(a, b) / math.min(a, b)
end

return looks
