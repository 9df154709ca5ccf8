-- Score practice while it plays, for the window's frame figures: opened from its card and played for ten seconds.
openCard("practice", "score")
waitUntil("NotationPractice/controls/play", 15, "the practice screen")
tap "NotationPractice/controls/play"
wait(10)
