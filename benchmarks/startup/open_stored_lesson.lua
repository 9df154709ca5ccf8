-- Times a tap on the stored sample lesson until its first picture shows (the video's first frame under the lesson's
-- screen), on the app's clock, which in a window is the real one.
local card = "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle"
local video = "ZEZErizuz/Player/videoContentNode/VideoDisplayUI"
step "the home screen is free to touch"
waitUntil(function() return visible(card) and not visible("StartAdvertCanvas/StartAdvert") end, 15, "the lesson card")
step "tap the lesson"
local tapped = now()
tap(card)
waitUntil(function()
  local shown = find(video)
  return shown and shown.visible and shown.picture
end, 10, "the lesson's first picture")
log(("first picture after %.3f s"):format(now() - tapped))
