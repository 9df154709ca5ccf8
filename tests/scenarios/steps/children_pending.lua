-- Runs of the three children (steps/children.lua) that break the rule and are not mended yet: "TYPE CHILD" and what
-- was seen. A listed run is logged and played on; a listed run that passes fails the walk, so that this list only
-- shrinks: an entry goes with the change that mends its game.
return {
  ["3 restless"] = "won, three stars, '第一次就判断对了4张卡片，一共4张': the random swipes judged all four cards right at the first deal; each card is a choice of two, so four cards are guessed all right one run in sixteen and three in four (a pass) five runs in sixteen, and the sample's one stage of four cards is too little for the game to tell a guess from a child who knows",
}
