-- The video-lesson screen: one lesson video with the views of its timeline over it.
return kit.lessonScreen "ZEZErizuz" {}
