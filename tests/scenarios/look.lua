-- timeout: 900
-- also: --edition main
-- The look check (`make look`): the home screen and every screen it opens, in the landscape edition and (as the
-- second test) the upright one, looked at several times while each starts. Text under 24 units, text cut by its box,
-- targets under 88 units, touchable things that overlap or leave the screen and toasts over a target are listed, and
-- any that neither the allow-list (steps/look_allowed.lua) excuses nor the list of faults being mended
-- (steps/look_pending.lua) names fails the check. An entry of either that was not met is listed.
local screens = require "steps.screens"
local allowed = require "steps.look_allowed"
for _, entry in ipairs(require "steps.look_pending") do
  entry.pending = true
  allowed[#allowed + 1] = entry
end

local toastNames = { "ToastPanel" }
local size = screenSize()
local orientation = size[1] > size[2] and "landscape" or "upright"
local found, order = {}, {}

-- An entry names a part of the node's path, or with `whole` the node itself (its path ends with the entry's); an
-- overlap entry with `meets` excuses only an overlap with the node of that path.
local function matches(entry, finding)
  if entry.fault ~= finding.fault or (entry.orientation or orientation) ~= orientation then return false end
  local path = finding.path
  if entry.whole then
    if path:sub(-#entry.path) ~= entry.path then return false end
  elseif not path:find(entry.path, 1, true) then
    return false
  end
  return entry.meets == nil or (finding.detail or ""):find("meets " .. entry.meets .. " (", 1, true) ~= nil
end

local function excuse(finding)
  for _, entry in ipairs(allowed) do
    if matches(entry, finding) then
      entry.used = true
      return entry
    end
  end
end

local function lookAt(where)
  for _, f in ipairs(look(toastNames)) do
    local key = f.fault .. " " .. f.path
    if not found[key] then
      found[key] = { fault = f.fault, path = f.path, detail = f.detail, where = where, allowed = excuse(f) }
      order[#order + 1] = key
    end
  end
end

-- A screen is looked at as it opens, while its first animations and toasts play, and once it has settled.
local function watch(where, seconds)
  local looks = math.max(1, math.floor(seconds / 0.5))
  for _ = 1, looks do
    wait(seconds / looks)
    lookAt(where)
  end
end

step "the home screen"
local targets = screens.targets()
watch("home", 2)

for _, target in ipairs(targets) do
  step("look at " .. target.name)
  screens.open(target)
  watch(target.name, 5)
  step("leave " .. target.name)
  screens.leave(target)
  lookAt("home")
end

local faults = 0
for _, key in ipairs(order) do
  local f = found[key]
  if f.allowed then
    log(("%s  %s  %s  %s (%s): %s"):format(f.allowed.pending and "pending" or "allowed", f.where, f.fault, f.path,
                                           f.detail, f.allowed.reason))
  else
    faults = faults + 1
    log(("LOOK     %s  %s  %s: %s"):format(f.where, f.fault, f.path, f.detail))
  end
end
-- Entries not met this time are listed, to be taken out once what they excuse is gone: some are met only at some
-- moments (a band sliding in), so missing them is no fault.
local unseen = 0
for _, entry in ipairs(allowed) do
  if not entry.used and (entry.orientation or orientation) == orientation then
    unseen = unseen + 1
    log(("%s, not seen this time: %s %s (%s)"):format(entry.pending and "pending" or "allowed", entry.fault, entry.path,
                                                     entry.reason))
  end
end
log(("look: %d screens, %d faults, %d allowed or being mended, %d entries not seen"):format(
  #targets + 1, faults, #order - faults, unseen))
expect(faults == 0, faults .. " look faults (listed above)")
