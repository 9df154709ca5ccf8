-- The host of a lesson's mini-game: the game fills it.
return panel "BITMusicalBasisGame" { anchor = "stretch", script "BITMusicalBasisGame" {} }
