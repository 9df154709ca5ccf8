-- Runs of the three children (steps/children.lua) that break the rule and are not mended yet: "TYPE CHILD" and what
-- was seen. A listed run is logged and played on; a listed run that passes fails the walk, so that this list only
-- shrinks: an entry goes with the change that mends its game.
return {
  ["22 restless"] = "the card says won (card: won, 3 stars, score nil, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0)",
  ["32 restless"] = "the card says won (card: won, 3 stars, score nil, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0) [seen before the last rebase]",
  ["46 restless"] = "the card says won (card: won, 3 stars, score nil, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0)",
  ["79 restless"] = "the card says won (card: won, 3 stars, score 30, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0)",
  ["101 restless"] = "praise on the screen: '太棒了！你学完了这一课！' (HomeWorkScene/LessonCompleteNewPanel2/Card/Message) [seen before the last rebase]",
  ["90 restless"] = "praise on the screen: '恭喜你 已经全部通关了！' (GameShowScene/GameOverPanel/Card/Content); a cheer after a lost run",
}
