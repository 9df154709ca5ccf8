return kit.loloGoHome "PanelLoloGoHome_New" { look = 66 }
