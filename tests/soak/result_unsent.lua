-- A round won while the server takes no results: the child still sees the dialog, and the result stays with the app
-- when it closes (result_sent.lua, started next on the same data folder by result_restart.cmake, sees it arrive).
local game = "GameShowScene/Host/QuaverJumpPrefab(Clone)/"
serverFault("/v2/mini/upload_data/", "fail", -1)

step "win a round of quaver jump"
openCard("games", "quaver-jump")
waitUntil(game .. "GameContent/Row/QuaverLotus-1", 15, "the pads")
waitUntil(function() return not visible(game .. "GameContent/CountDownIng") end, 10, "the start")
-- The frog runs over the start land first; the score starts as the land's end passes under its heels.
waitUntil(function()
  local land, frog = find(game .. "GameContent/Land").rect, find(game .. "GameContent/Player").rect
  return land[1] + land[3] <= frog[1]
end, 10, "the end of the start land")
play "-:0.7 C5:0.25 -:1.42 C5:0.25 -:1.42 C5:0.25 -:1.42 C5:0.25"
waitUntil(function() return exists("Content") and text("Content"):find("通关", 1, true) ~= nil end, 10, "the passed dialog")

step "the server does not take the result"
waitUntil(function() return serverHits("/v2/mini/upload_data/") >= 3 end, 10, "the post and its two resends")
wait(1)
expect(#requests("mini/upload_data/") == 0, "the server kept none of them")
