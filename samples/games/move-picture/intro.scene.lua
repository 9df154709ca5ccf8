-- The practice's first part: the song's star rises over the night village and its name is said, before the
-- pictures come.
return kit.titleVideo "MovePictureIntro" {
  title = "一闪一闪亮晶晶", sky = sprite "lessons/twinkle/night", star = sprite "lessons/twinkle/star_face",
}
