-- The strumming practice on its own: the practice itself is built under this canvas from its template.
return canvas "ChordRhythmScene" {}
