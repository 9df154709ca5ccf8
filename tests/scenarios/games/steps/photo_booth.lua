-- The photo booths as a child uses them: the live camera behind a frame, a photo taken and shared, another frame
-- picked from the strip, and going on.
local looks = require "steps.looks"
local photo = {}

--- How many photos have been shared, each saved as Screenshot_<seconds>.png and handed to the album.
function photo.shared()
  local n = 0
  for _, c in ipairs(trace("call")) do
    if c.name:find("share", 1, true) and (c.text or ""):find("Screenshot_%d+%.png") then n = n + 1 end
  end
  return n
end

--- Waits for the booth at `booth` to show its take button over the live camera, and a moment more.
function photo.awaitCamera(booth)
  waitUntil(function() return visible(booth .. "/coverImg/btns/take") end, 20, "the take button")
  wait(2) -- the frame's demonstration picture has flashed
  -- The live picture shows through the frame only: none of it lies beside the frame, cut off by the frame's edge.
  local camera, frame = find(booth .. "/cameraimg").rect, find(booth .. "/coverImg").rect
  expect(camera[1] >= frame[1] - 1 and camera[2] >= frame[2] - 1 and camera[1] + camera[3] <= frame[1] + frame[3] + 1
         and camera[2] + camera[4] <= frame[2] + frame[4] + 1,
         ("the live picture (%.0f, %.0f, %.0f x %.0f) lies within the frame (%.0f, %.0f, %.0f x %.0f)"):format(
           camera[1], camera[2], camera[3], camera[4], frame[1], frame[2], frame[3], frame[4]))
end

--- Takes a photo and waits for it; with `shot`, looks at it and saves it.
function photo.take(booth, shot)
  tap(booth .. "/coverImg/btns/take")
  waitUntil(function() return visible(booth .. "/coverImg/btns/share") end, 8, "the photo")
  if shot then looks.shot(shot) end
end

--- Shares the photo on show; it is the `n`th shared.
function photo.share(booth, n)
  tap(booth .. "/coverImg/btns/share")
  waitUntil(function() return photo.shared() == n end, 5, "photo " .. n .. " shared as Screenshot_<s>.png")
end

--- Takes the photo again in the strip's second frame: back to the camera, the strip called up, its second item
--- picked. With `stripStays`, the strip stays out after a choice and a tap on the screen slides it away.
function photo.secondFrame(booth, stripStays)
  tap(booth .. "/coverImg/btns/re")
  wait(0.5)
  tap(booth .. "/coverImg")
  wait(1)
  tap(booth .. "/Scroll View/Viewport/Content/item1")
  if stripStays then
    wait(0.5)
    tap(booth .. "/coverImg")
    wait(1)
  else
    wait(3)
  end
end

--- Goes on, and waits for the one result.
function photo.goOn(booth)
  tap(booth .. "/coverImg/btns/goon")
  waitUntil(function() return #requests("mini/upload_data") == 1 end, 10, "the result")
end

return photo
