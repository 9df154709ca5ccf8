-- options: --developer
-- timeout: 900
-- also: --edition main
-- parts: 9
-- The look check (`make look`): the home screen and every screen it opens, the developer panel's scenes too (a
-- developer's run shows its button), in the landscape edition and (as the `_also` tests) the upright one, looked at
-- several times while each starts; under ctest each walk is nine tests side by side, each on a ninth of the screens.
-- Text under 24 units, text cut by its box, running off its card or with a button or an icon over or under part of its words,
-- a button over a sign (a clef, a note, an icon), targets under 88 units,
-- touchable things that overlap or leave the screen and toasts over a target are listed, and any that neither the allow-list (steps/look_allowed.lua) excuses nor the
-- list of faults being mended (steps/look_pending.lua) names fails the check. An entry of either that was not met is
-- listed.
local screens = require "steps.screens"
local looks = require "steps.looks"

local size = screenSize()
local orientation = size[1] > size[2] and "landscape" or "upright"
local found, order = {}, {}

local function lookAt(where)
  for _, f in ipairs(looks.findings()) do
    local key = f.fault .. " " .. f.path
    if not found[key] then
      f.where = where
      found[key] = f
      order[#order + 1] = key
    end
  end
end

-- A screen is looked at as it opens, while its first animations and toasts play, and once it has settled.
local function watch(where, seconds)
  local times = math.max(1, math.floor(seconds / 0.5))
  for _ = 1, times do
    wait(seconds / times)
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
-- moments (a band sliding in), so missing them is no fault. A part of the walk meets only its own screens' entries,
-- so only a whole walk lists them.
local unseen = 0
for _, entry in ipairs(screens.part() and {} or looks.entries) do
  if not entry.used and (entry.orientation or orientation) == orientation then
    unseen = unseen + 1
    log(("%s, not seen this time: %s %s (%s)"):format(entry.pending and "pending" or "allowed", entry.fault, entry.path,
                                                     entry.reason))
  end
end
log(("look: %d screens, %d faults, %d allowed or being mended, %d entries not seen"):format(
  #targets + 1, faults, #order - faults, unseen))
expect(faults == 0, faults .. " look faults (listed above)")
