-- options: --play-early
-- A first start whose update fails: the start-up offers repair, and the repair updates and reaches the home screen.
serverFault("/files/app/AssetBundles/ab-version.xen", "fail", 1)

step "the failed update offers repair"
waitUntil(function() return visible("AppLaunch/Panel/Repair") end, 20, "the repair button")
expectText("AppLaunch/Panel/DescText", "加载资源失败，请点击修复客户端")
expect(not exists("MainCanvas/PanelLayer/HomePanel"), "no home screen after a failed update")
local way = find("AppLaunch/Panel/Repair").rect
expect(math.abs(way[1] + way[3] / 2 - screenSize()[1] / 2) < 2, "the lone repair button stands in the middle")
screenshot "repair-offered.png"

step "repair updates again and the home screen comes"
tap "AppLaunch/Panel/Repair"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel") end, 30, "the home screen")
expect(serverHits("/files/app/AssetBundles/ab-version.xen") >= 2, "the version table was asked again")
