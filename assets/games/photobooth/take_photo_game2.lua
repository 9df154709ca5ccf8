-- The folk-instrument photo booth (type 71): each frame flashes its demonstration picture first.
return kit.photoBooth "TakePhotoGame2" { second = true }
