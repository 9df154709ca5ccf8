-- The singer's head over a measure: the child's or the teacher's picture.
return image "VoiceTubeIcon" { size = { 64, 64 }, sprite = sprite "kit/art/icon_person", preserveAspect = true,
                               raycastTarget = false }
