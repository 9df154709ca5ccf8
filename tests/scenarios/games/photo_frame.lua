-- options: --game 54
-- The photo-frame booth (type 54): the child takes a framed photo, shares it (saved as Screenshot_<seconds>.png and
-- handed to the album), picks the second frame and shares again; going on reports each frame's shares.
local endings = require "steps.endings"
local looks = require "steps.looks"
local booth = "GameShowScene/Host/TakePhotoGame(Clone)"
local function shared()
  local n = 0
  for _, c in ipairs(trace("call")) do
    if c.name:find("share", 1, true) and (c.text or ""):find("Screenshot_%d+%.png") then n = n + 1 end
  end
  return n
end

step "the live camera behind the first frame"
waitUntil(function() return visible(booth .. "/coverImg/btns/take") end, 20, "the take button")
wait(2)
expect(not visible(booth .. "/Scroll View/Viewport/Content/item2"), "only the two frames have slots")
looks.check "photo_frame_start"
screenshot "photo_frame_start.png"

step "a framed photo, shared"
tap(booth .. "/coverImg/btns/take")
waitUntil(function() return visible(booth .. "/coverImg/btns/share") end, 8, "the photo")
looks.check "photo_frame_photo"
screenshot "photo_frame_photo.png"
tap(booth .. "/coverImg/btns/share")
waitUntil(function() return shared() == 1 end, 5, "the photo shared as Screenshot_<s>.png")

step "the second frame, shared too"
tap(booth .. "/coverImg/btns/re")
wait(0.5)
tap(booth .. "/coverImg")
wait(1)
tap(booth .. "/Scroll View/Viewport/Content/item1")
wait(0.5)
-- This booth leaves its strip out after a choice: a tap on the screen slides it away.
tap(booth .. "/coverImg")
wait(1)
tap(booth .. "/coverImg/btns/take")
waitUntil(function() return visible(booth .. "/coverImg/btns/share") end, 8, "the second photo")
tap(booth .. "/coverImg/btns/share")
waitUntil(function() return shared() == 2 end, 5, "the second photo shared")

step "going on reports the shares per frame"
tap(booth .. "/coverImg/btns/goon")
waitUntil(function() return #requests("mini/upload_data") == 1 end, 10, "the result")
local posted = endings.check(54, "won")
expect(posted:find('\\"flowers\\":\\"1\\"', 1, true) ~= nil, "the first frame once: " .. posted)
expect(posted:find('\\"notes\\":\\"1\\"', 1, true) ~= nil, "the second frame once: " .. posted)
looks.check "photo_frame_end"
screenshot "photo_frame_end.png"
