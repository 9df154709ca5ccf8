-- A start after a crash: the crash log the host kept is posted to the log service, and once the service took it, the
-- host is told to delete it.
step "the crash log reached the log service"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel") end, 10, "the home screen")
expect(serverHits("/v3/app/app_log") == 1, "one post of the crash log")
expect(hostCalls("getCrashLogString") >= 1, "the host was asked for its crash log")
waitUntil(function() return hostCalls("deleteCrashLog") == 1 end, 5, "the host deleting the crash log")
