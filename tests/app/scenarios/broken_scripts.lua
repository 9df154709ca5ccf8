-- A start whose script archive is broken: the start-up offers repair instead of a blank screen, and the repair puts
-- the archive back and reaches the home screen.
step "the broken scripts lead to the repair button"
waitUntil(function() return exists("AppLaunch/Panel/Repair") and visible("AppLaunch/Panel/Repair") end, 15,
          "the repair button")
expectText("AppLaunch/Panel/DescText", "加载资源失败，请点击修复客户端")
expect(not exists("MainCanvas/PanelLayer/HomePanel"), "no home screen from broken scripts")
screenshot "broken-scripts.png"

step "repair brings the home screen"
-- The start-up advert of a second start stands over the page until it is skipped.
if visible("StartAdvertCanvas/StartAdvert/jumpBtn") then tap "StartAdvertCanvas/StartAdvert/jumpBtn" end
waitUntil(function() return not visible("StartAdvertCanvas/StartAdvert") end, 5, "the advert gone")
tap "AppLaunch/Panel/Repair"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel") end, 30, "the home screen")
