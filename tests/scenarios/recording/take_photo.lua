-- A photo of the child from the practice shelf: the photo panel stands the screen upright and shows the camera; a
-- tap freezes the picture, a drag moves it under the frame, and the tick keeps exactly the framed part as
-- Screenshot_<seconds>.png. The screen turns back when the panel has gone.
local photo = "MainCanvas/PanelLayer/UserPhotoPanel/TakePhoto(Clone)"

step "the camera fills the upright panel"
wait(4)
openCard("practice", "photo")
waitUntil(function() return visible(photo .. "/btns/take") end, 8, "the take button")
local size = screenSize()
expect(size[2] > size[1], "upright: " .. size[1] .. "x" .. size[2])
-- The camera starts once its permission is through, a second or two after the panel opens.
wait(2.5)
screenshot "photo_live.png"

step "frozen, moved and kept"
tap(photo .. "/btns/take")
waitUntil(function() return visible(photo .. "/btns/ok") end, 3, "the frozen photo")
expect(visible(photo .. "/btns/re") and not visible(photo .. "/btns/take"), "retake or keep")
drag({ 375, 700 }, { by = { 60, -40 } }, 0.5)
screenshot "photo_placing.png"
tap(photo .. "/btns/ok")
waitUntil(function() return #toasts("照片保存好啦") == 1 end, 5, "the photo kept")
local facts = photoFacts()
expect(facts ~= nil and facts.name:match("^Screenshot_%d+%.png$") ~= nil, "a photo named by its second")
expect(facts.width == 560 and facts.height == 720, ("the frame's part only: %dx%d"):format(facts.width, facts.height))

step "the screen turns back"
waitUntil(function() return not exists("MainCanvas/PanelLayer/UserPhotoPanel") end, 3, "the panel gone")
waitUntil(function() local s = screenSize() return s[1] > s[2] end, 4, "landscape again")
