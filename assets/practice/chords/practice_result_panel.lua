-- The result of a chord game of the song path, as its screen puts it in.
return kit.practiceResult "PracticeResultPanel" { path = "" }
