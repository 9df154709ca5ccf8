-- options: --game 71
-- The folk-instrument photo booth (type 71): a framed photo with the QR code printed into it is taken and shared
-- (saved as Screenshot_<seconds>.png and handed to the album), a second frame is picked from the strip and shared
-- too, and going on reports how often each frame was shared.
local endings = require "steps.endings"
local looks = require "steps.looks"
local photo = require "steps.photo_booth"
local booth = "GameShowScene/Host/TakePhotoGame2(Clone)"

step "the live camera behind the first frame"
photo.awaitCamera(booth)
expect(find(booth .. "/cameraimg") ~= nil, "the camera's picture")
looks.check "photo_booth_start"
screenshot "photo_booth_start.png"

step "a photo: a count-down, then the framed picture with its print"
photo.take(booth)
expect(visible(booth .. "/coverImg/Image"), "the photo is shown in the frame")
expect(not visible(booth .. "/Scroll View"), "the strip is away")
looks.shot "photo_booth_photo"
photo.share(booth, 1)

step "another frame from the strip, shared too"
photo.secondFrame(booth)
photo.take(booth)
photo.share(booth, 2)

step "going on reports the shares per frame"
photo.goOn(booth)
local posted = endings.check(71, "won")
expect(posted:find('click_count', 1, true) ~= nil, "the share counts: " .. posted)
expect(posted:find('\\"erhu\\":\\"1\\"', 1, true) ~= nil, "the first frame once: " .. posted)
expect(posted:find('\\"pipa\\":\\"1\\"', 1, true) ~= nil, "the second frame once: " .. posted)
looks.check "photo_booth_end"
screenshot "photo_booth_end.png"
