-- The guitar tuner from the home screen, in automatic mode: each of the six strings, plucked in tune, is found by
-- its pitch, shown in tune and marked done; speech moves nothing, and a string a little flat moves the needle below
-- the middle first. A difference goes with its sound, and at once when another string is chosen.
local guitar = require "steps.guitar_tuner"
local looks = require "steps.looks"
local tuner, model = guitar.tuner, guitar.model

step "open the guitar tuner"
openCard("practice", "tuner")
waitUntil(model .. "/StringName6", 10, "the guitar's pegs")
expectText("TunerScene/TitleText", "吉他调音器")
local pages = 0
for _, c in ipairs(trace("call")) do
  if c.name == "analytics.pageBegin" and c.text == "调音器页" then pages = pages + 1 end
end
expect(pages == 1, "the tuner counts as its analytics page")

guitar.chooseByEar()

step "speech and silence move nothing"
hearFile("practice/Audios/Tuner/confirm.wav", 3)
wait(1)
expectText(tuner .. "/offsetObj", "0")
for n = 1, 6 do
  expect(not visible(model .. "/StringName" .. n .. "/bgImg/SelectedFlagImg"), "no string passes on speech")
end

local function needleHeight() local r = find(tuner .. "/cursor").rect return r[2] + r[4] / 2 end
local rest = needleHeight()
local function expectAtRest(why)
  expectText(tuner .. "/offsetObj", "0")
  expect(math.abs(needleHeight() - rest) < 1, "the needle is back in the middle " .. why)
end

guitar.flatA "guitar-tuner-flat.png"
step "the difference goes with the sound"
expectAtRest "once the sound has faded"
guitar.tuneAll "guitar-tuner-done.png"

step "a string chosen by hand starts with no difference"
play "106.5Hz:0.6"
expect(text(tuner .. "/offsetObj") ~= "0", "the flat A shows its difference")
tap(model .. "/StringName4")
expectAtRest "when another string is chosen"
expect(find(model .. "/StringName5/bgImg").sprite == find(model .. "/StringName6/bgImg").sprite,
       "the A string, tuned before, looks tuned again, not chosen")
screenshot "guitar-tuner-chosen.png"

step "help opens the tuning help page, and its close button leads back to the tuner"
tap "TunerScene/bg2/LeftArea/AskArea/Help"
waitUntil(function() return visible("TunerScene/HostWebPage/mask/CloseButton") end, 5, "the help page")
expect(hostCalls("nativeBridge_openURL") == 1, "the page was asked of the host once")
-- The page is drawn as a page, each step with its picture: no address to read and no browser to open.
local page = "Pagora/page/"
waitUntil(function() return drawn(page .. "blocks/block0/picture") end, 10, "the help page's first picture")
expectText(page .. "title", "怎样调音 How to tune")
expect((text(page .. "blocks/block1/words") or ""):find("指针往左", 1, true), "the second step's words")
for i = 0, 4 do expect(drawn(page .. "blocks/block" .. i .. "/picture"), "the picture of block " .. i) end
expect(not visible(page .. "address") and not exists(page .. "button0"), "no address and no browser button")
local close, first = find("TunerScene/HostWebPage/mask/CloseButton").rect, find(page .. "blocks/block0").rect
expect(close[2] >= first[2] + first[4], "the close button stands in the title's row, above the first step: its foot at " ..
       close[2] .. ", the step's top at " .. (first[2] + first[4]))
looks.check "guitar-tuner-help"
screenshot "guitar-tuner-help.png"
tap "TunerScene/HostWebPage/mask/CloseButton"
waitUntil(function() return not visible("TunerScene/HostWebPage") end, 5, "the help page closed")
expect(visible("TunerScene/bg2/LeftArea/AskArea/Help"), "the tuner again")
