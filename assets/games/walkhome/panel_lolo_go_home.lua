return kit.loloGoHome "PanelLoloGoHome" { look = 55 }
