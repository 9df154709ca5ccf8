-- options: --game 54
-- The photo-frame booth (type 54): the child takes a framed photo, shares it (saved as Screenshot_<seconds>.png and
-- handed to the album), picks the second frame and shares again; going on reports each frame's shares.
local endings = require "steps.endings"
local looks = require "steps.looks"
local photo = require "steps.photo_booth"
local booth = "GameShowScene/Host/TakePhotoGame(Clone)"

step "the live camera behind the first frame"
photo.awaitCamera(booth)
expect(not visible(booth .. "/Scroll View/Viewport/Content/item2"), "only the two frames have slots")
looks.check "photo_frame_start"
screenshot "photo_frame_start.png"

step "a framed photo, shared"
photo.take(booth, "photo_frame_photo")
photo.share(booth, 1)

step "the second frame, shared too"
-- This booth leaves its strip out after a choice.
photo.secondFrame(booth, true)
photo.take(booth)
photo.share(booth, 2)

step "going on reports the shares per frame"
photo.goOn(booth)
local posted = endings.check(54, "won")
expect(posted:find('\\"flowers\\":\\"1\\"', 1, true) ~= nil, "the first frame once: " .. posted)
expect(posted:find('\\"notes\\":\\"1\\"', 1, true) ~= nil, "the second frame once: " .. posted)
looks.check "photo_frame_end"
screenshot "photo_frame_end.png"
