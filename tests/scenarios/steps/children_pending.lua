-- Runs of the three children (steps/children.lua) that break the rule and are not mended yet: "TYPE CHILD" and what
-- was seen. A listed run is logged and played on; a listed run that passes fails the walk, so that this list only
-- shrinks: an entry goes with the change that mends its game.
return {
  ["4 idle"] = "a star for nothing (card: lost, 1 stars, score nil, '啊哦，时间用完了哦', posted 1, answers 0 right 0)",
  ["22 restless"] = "the card says won (card: won, 3 stars, score nil, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0)",
  ["32 restless"] = "the card says won (card: won, 3 stars, score nil, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0) [seen before the last rebase]",
  ["34 idle"] = "a star for nothing (card: lost, 1 stars, score nil, '啊哦，时间用完了哦', posted 1, answers 0 right 0)",
  ["38 restless"] = "the card says won (card: won, 3 stars, score 100, '所有的不同都找到了！', posted 1, answers 0 right 0)",
  ["46 restless"] = "the card says won (card: won, 3 stars, score nil, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0)",
  ["54 restless"] = "the card says won (card: won, 3 stars, score nil, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0) [seen before the last rebase]",
  ["65 idle"] = "the card says won (card: won, 3 stars, score nil, '小鱼弹完了，你也来试试吧', posted 1, answers 0 right 0)",
  ["65 restless"] = "the card says won (card: won, 3 stars, score nil, '小鱼弹完了，你也来试试吧', posted 1, answers 0 right 0)",
  ["68 restless"] = "the card says won (card: won, 2 stars, score 140, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0)",
  ["71 restless"] = "the card says won (card: won, 3 stars, score nil, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0) [seen before the last rebase]",
  ["76 restless"] = "the card says won (card: won, 3 stars, score 60, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0)",
  ["79 restless"] = "the card says won (card: won, 3 stars, score 30, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0)",
  ["80 restless"] = "the card says won (card: won, 3 stars, score nil, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0)",
  ["86 restless"] = "the card says won (card: won, 2 stars, score 30, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0)",
  ["101 restless"] = "praise on the screen: '太棒了！你学完了这一课！' (HomeWorkScene/LessonCompleteNewPanel2/Card/Message) [seen before the last rebase]",
  ["103 idle"] = "a star for nothing (card: lost, 1 stars, score nil, '啊哦，时间用完了哦', posted 1, answers 0 right 0)",
  ["105 restless"] = "a cheer after a lost run: well_done.mp3 [seen before the last rebase]",
  ["110 restless"] = "the card says won (card: won, 2 stars, score 30, '恭喜你 已经全部通关了！', posted 1, answers 0 right 0)",
}
