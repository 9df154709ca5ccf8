-- Runs of the three children (steps/children.lua) that break the rule and are not mended yet: "TYPE CHILD" and what
-- was seen. A listed run is logged and played on; a listed run that passes fails the walk, so that this list only
-- shrinks: an entry goes with the change that mends its game.
return {
  -- The restless child on other seeds (games/children_more_restless_seed*.lua), in their walks' parts on the
  -- sanitizers' build: random taps still meet the slot machines' four beats now and then. Played alone the same rows
  -- lose, as the moment a game starts moves its beats under the same taps.
  ["60 restless7"] = "won, 2 stars, 300, \"恭喜你 已经全部通关了！\": 3 right 1 wrong by random taps (part 5 of 24)",
  ["61 restless11"] = "won, 2 stars, 300, \"恭喜你 已经全部通关了！\": random taps (part 6 of 24)",
}
