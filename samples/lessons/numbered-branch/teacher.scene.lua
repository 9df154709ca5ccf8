-- The teacher's video of the numbered branch, shown over the child's line: after a bar of lead-in the teacher sings
-- "Two Tigers" with its numbered notes and words lit, as the line under it runs.
return kit.singingTeacherVideo "NumberedTeacher" {
  song = kit.songs.twoTigers, tempo = 96, show = { "notes", "words" },
  walker = { "tiger", sprite = sprite "lessons/two-tigers/tiger_no_tail", size = { 260, 184 }, y = 40 },
}
