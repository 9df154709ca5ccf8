-- The result panel on its own (the lesson screens carry one as their child "palyResultPanel").
return canvas "LessonResultPanelPage" { kit.lessonResultPanel "palyResultPanel" {} }
