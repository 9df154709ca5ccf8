-- The screen of a lesson assembled from materials: videos, pictures and practices one after another on one
-- timeline, with a dot for each on the progress.
return kit.lessonScreen "ROZEriruZuzidUvaviv" { mediaBlock = true }
