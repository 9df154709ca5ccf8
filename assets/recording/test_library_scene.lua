-- A question bank, one game a visit: the game fills the screen under a back button and a play/pause control.
return kit.hostScreen "TestLibraryScene" { container = "TestLibraryContainer" }
