-- Homework outside a lesson: the game fills the screen under a back button and a play/pause control.
return kit.hostScreen "HomeWorkScene" { container = "HomeWorkContainer" }
