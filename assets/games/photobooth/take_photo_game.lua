-- The ukulele photo booth (type 54).
return kit.photoBooth "TakePhotoGame" { second = false }
