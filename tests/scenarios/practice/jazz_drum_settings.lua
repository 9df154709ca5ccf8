-- The drum-kit practice's kit settings: in edit mode a drum picked shows its name as the title, and what the panel
-- says while it waits for the pad ("请敲击要设置的鼓") and once the pad is set ("设置成功", with its tick) stands
-- after the name, never over it, whichever drum is picked.
local scene = "JazzDrumScene"
local panel = scene .. "/drumSettings/content"
local title = panel .. "/title"

local function strike(note)
  hostSend(scene, "OnMidiNoteOn", ('{"deviceName":"Pad Kit","command":144,"channel":9,"note":%d,"velocity":100}'):format(note))
end

-- Whether the shown node at `path` lies wholly to the right of the title's words, on the card.
local function afterTitle(path, what)
  local words, r, card = find(title).rect, find(path).rect, find(panel).rect
  expect(r[1] >= words[1] + words[3], ("%s starts at %.0f, inside the title's words (%.0f..%.0f)"):format(
         what, r[1], words[1], words[1] + words[3]))
  expect(r[1] + r[3] <= card[1] + card[3], what .. " stays on the card")
end

step "open the kit settings from the practice's settings"
openCard("practice", "jazzdrum")
waitUntil(function() return find(scene .. "/sheet/layer/VerticalLayer/scrollViewNode/contentNode/lineNode-0") end, 15,
          "the drum score")
tap(scene .. "/bottomBar/settingButton")
tap(scene .. "/settingPanel/content/settingPanel/drumSettings/checkBtn")
waitUntil(function() return visible(panel .. "/modeToggle") end, 5, "the kit settings")

step "in edit mode each picked drum's name stands clear of what the panel says"
tap(panel .. "/modeToggle")
local before
for _, drum in ipairs({ 1, 8, 10 }) do
  tap(panel .. "/drums/DrumItem-" .. drum)
  -- A drum picked right after the one before was set: only the new one is marked as picked.
  expect(visible(panel .. "/drums/DrumItem-" .. drum .. "/picked"), "drum " .. drum .. " marked as picked")
  if before then
    expect(not visible(panel .. "/drums/DrumItem-" .. before .. "/picked"), "drum " .. before .. " no longer picked")
  end
  before = drum
  waitUntil(function() return visible(title .. "/doing") end, 3, "the call to strike the pad")
  expect(text(title) ~= "", "the title names the picked drum")
  afterTitle(title .. "/doing", "the call to strike the pad")
  if drum == 8 then screenshot "jazz-drum-settings-edit.png" end
  strike(38)
  waitUntil(function() return visible(title .. "/complete") end, 3, "the pad set")
  afterTitle(title .. "/complete/icon", "the tick of the pad set")
  expect(not visible(title .. "/doing"), "the call to strike goes once the pad is set")
end
screenshot "jazz-drum-settings-set.png"
