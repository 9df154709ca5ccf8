-- The picture strip practice (types 82 and 84) on its own: the video behind, the strip, keys and switch over it.
return kit.movePicture "MovePicturePlayGamePractice" {}
