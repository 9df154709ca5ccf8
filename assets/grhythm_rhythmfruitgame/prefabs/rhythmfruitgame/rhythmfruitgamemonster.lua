-- The little dog that sits on a rest of a score: a beat without a note is a beat the dog keeps quiet. A rest's place
-- is set lower for the dog than for the monster, so its picture stands up from there onto the belt; the holder
-- itself draws nothing.
return panel "RhythmFruitGameMonster" { size = { 110, 110 },
  image "Dog" { anchor = "stretch", y = 36, sprite = sprite "grhythm_rhythmfruitgame/art/dog", preserveAspect = true,
                raycastTarget = false },
}
