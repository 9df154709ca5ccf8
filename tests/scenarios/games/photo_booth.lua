-- options: --game 71
-- The folk-instrument photo booth (type 71): a framed photo with the QR code printed into it is taken and shared
-- (saved as Screenshot_<seconds>.png and handed to the album), a second frame is picked from the strip and shared
-- too, and going on reports how often each frame was shared.
local endings = require "steps.endings"
local looks = require "steps.looks"
local booth = "GameShowScene/Host/TakePhotoGame2(Clone)"
local function shared()
  local n = 0
  for _, c in ipairs(trace("call")) do
    if c.name:find("share", 1, true) and (c.text or ""):find("Screenshot_%d+%.png") then n = n + 1 end
  end
  return n
end

step "the live camera behind the first frame"
waitUntil(function() return visible(booth .. "/coverImg/btns/take") end, 20, "the take button")
wait(2) -- the frame's demonstration picture has flashed
expect(find(booth .. "/cameraimg") ~= nil, "the camera's picture")
looks.check "photo_booth_start"
screenshot "photo_booth_start.png"

step "a photo: a count-down, then the framed picture with its print"
tap(booth .. "/coverImg/btns/take")
waitUntil(function() return visible(booth .. "/coverImg/btns/share") end, 8, "the photo")
expect(visible(booth .. "/coverImg/Image"), "the photo is shown in the frame")
expect(not visible(booth .. "/Scroll View"), "the strip is away")
looks.check "photo_booth_photo"
screenshot "photo_booth_photo.png"
tap(booth .. "/coverImg/btns/share")
waitUntil(function() return shared() == 1 end, 5, "the photo shared as Screenshot_<s>.png")

step "another frame from the strip, shared too"
tap(booth .. "/coverImg/btns/re")
wait(0.5)
tap(booth .. "/coverImg")
wait(1)
tap(booth .. "/Scroll View/Viewport/Content/item1")
wait(3)
tap(booth .. "/coverImg/btns/take")
waitUntil(function() return visible(booth .. "/coverImg/btns/share") end, 8, "the second photo")
tap(booth .. "/coverImg/btns/share")
waitUntil(function() return shared() == 2 end, 5, "the second photo shared")

step "going on reports the shares per frame"
tap(booth .. "/coverImg/btns/goon")
waitUntil(function() return #requests("mini/upload_data") == 1 end, 10, "the result")
local posted = endings.check(71, "won")
expect(posted:find('click_count', 1, true) ~= nil, "the share counts: " .. posted)
expect(posted:find('\\"erhu\\":\\"1\\"', 1, true) ~= nil, "the first frame once: " .. posted)
expect(posted:find('\\"pipa\\":\\"1\\"', 1, true) ~= nil, "the second frame once: " .. posted)
looks.check "photo_booth_end"
screenshot "photo_booth_end.png"
