-- Runs of the three children (steps/children.lua) that break the rule and are not mended yet: "TYPE CHILD" and what
-- was seen. A listed run is logged and played on; a listed run that passes fails the walk, so that this list only
-- shrinks: an entry goes with the change that mends its game.
return {
  ["92 sameSpot"] = "a tap on the middle of the screen every 0.6 s wins beat gems with 3 stars and \"恭喜你 已经全部通关了！\": "
                    .. "the sample's gems come at an even 0.62 s, so the steady tapper meets every one",
}
