-- The panel between practices on its own (the lesson screens carry one as their child "TransferPanel").
return canvas "TransferPanelPage" { kit.transferPanel "TransferPanel" { at = "TransferPanel" } }
