-- The djembe practice of a lesson (resource types 22 and 23): the djembe score under the teacher's video.
return kit.djembePractice "DrumDjembePractice" {}
