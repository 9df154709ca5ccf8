-- The older play-along game (type 88): the grand staff heard through the microphone, and its own end panel.
return kit.playAlong "PianoGameForMusicScore" {}
