-- The verdict over a judged beat: a star on time, a hare early, a snail late, a cloud for a miss.
return image "TextEffectObj" { size = { 96, 96 }, sprite = sprite "zqgame/sprites/tip_perfect", raycastTarget = false }
