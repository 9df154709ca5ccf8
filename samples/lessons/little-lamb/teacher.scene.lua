-- The teacher's video of the staff branch, under the child's staff: after the staff's bar of lead-in the teacher
-- sings "Mary Had a Little Lamb" with its words lit, as the staff above runs, and the lamb trots along.
return kit.singingTeacherVideo "StaffTeacher" {
  song = kit.songs.littleLamb, tempo = 120, show = { "words" },
  walker = { "lamb", sprite = sprite "lessons/little-lamb/lamb", size = { 250, 200 }, y = 30 },
}
