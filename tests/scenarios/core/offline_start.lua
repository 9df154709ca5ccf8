-- options: --play-early
-- A start without network: the start-up says so and waits, and goes on to the home screen once the network returns.
hostNetwork(false)

step "the start-up says the network is missing and waits"
waitUntil(function() return exists("AppLaunch/Panel/DescText") and text("AppLaunch/Panel/DescText") == "网络未连接，请检查网络" end,
          10, "the offline notice")
wait(3)
expectText("AppLaunch/Panel/DescText", "网络未连接，请检查网络")
expect(not exists("MainCanvas/PanelLayer/HomePanel"), "no home screen without the network")
screenshot "offline-start.png"

step "the network returns and the start goes on"
hostNetwork(true)
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel") end, 20, "the home screen")
