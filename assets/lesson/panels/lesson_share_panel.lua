-- The share card of the child's progress in the course.
return canvas "LessonSharePanelPage" { kit.lessonSharePanel "lessonSharePanel" {} }
