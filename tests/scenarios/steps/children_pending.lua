-- Runs of the three children (steps/children.lua) that break the rule and are not mended yet: "TYPE CHILD" and what
-- was seen. A listed run is logged and played on; a listed run that passes fails the walk, so that this list only
-- shrinks: an entry goes with the change that mends its game.
return {
  -- The other children (games/children_more_*.lua), as their walks saw them played one child a program over every row:
  -- mostly guesses and a steady pulse that landed, on games of a few questions whose rules cannot tell them from
  -- knowing; 17's three stars after wrong beats is a fault of its card.
  ["8 dragger"] = "won, 3 stars, \"恭喜你 已经全部通关了！\": 2 right, 0 wrong: both questions answered right by where drags were let go",
  ["12 dragger"] = "won, 2 stars, \"小灯泡都亮了，答错了1次\": 3 right and 1 wrong by where drags were let go",
  ["20 dragger"] = "won, 3 stars, \"所有乐器都坐上了火车，一次也没放错！\": random drops landed every right instrument on the train before the one wrong one of each page (3 of 4, then 2 of 3: about one run in twelve when every drop reaches the train)",
  ["25 silentTapper"] = "won, 3 stars, \"每道题都一次答对了\": three questions of two pictures, each right at the first tap (one run in eight)",
  ["79 silentTapper"] = "won, 2 stars, 60, \"都找对了，答错了2次\": 6 of 8 hands right at the first tap, the line for a choice of two (a coin reaches it one run in seven)",
  ["15 steady0_5"] = "won, 2 stars, \"恭喜你 已经全部通关了！\": taps at a steady pulse fell on notes 3, 4 and 5 of the last round's 5 (the first two rounds lost)",
  ["17 steady1"] = "won, 3 stars, 60, \"恭喜你 已经全部通关了！\" after beats 2 and 4 wrong and 5, 6, 8 right: three stars after wrong beats",
  ["45 strummer"] = "won, 2 stars, 9, \"恭喜你 已经全部通关了！\": a C chord strummed every 1.5 s jumped pads 2, 5, 8 and 11",
  ["66 steady0_5"] = "won, 2 stars, 20, \"答错2次，都改对了，Lolo回到家了\": the options tapped in turn met the sample's right ones (0, 1, then 2 at the third try): 2 of 3 at the first try passes",
  ["66 steady1"] = "won, 2 stars, 20, \"答错2次，都改对了，Lolo回到家了\": as at 0.5 s, the options in turn met the right ones",
  ["55 restless7"] = "won, 2 stars, 20, \"答错1次，都改对了，Lolo回到家了\": 2 of 3 questions of two options right at the first try",
  ["60 restless7"] = "won, 2 stars, 300: 3 of 4 fruits tapped in time by random taps, none between them",
  ["63 restless7"] = "won, 2 stars, \"第一遍对了4题，共6题，答错了2次\"",
  ["76 restless7"] = "won, 2 stars, 40, \"都找对了，答错了6次\": random taps and glissandi found 4 of 6 key groups at the first try",
  ["63 restless11"] = "won, 2 stars, \"第一遍对了3题，共6题，答错了5次\": 3 of 6 at the first try, five wrong tries",
}
