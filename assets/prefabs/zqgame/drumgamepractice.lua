-- The drum practice of a lesson (resource type 21): the drum score panel under the teacher's video.
return kit.drumPractice "DrumGamePractice" {}
