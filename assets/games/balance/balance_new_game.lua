return kit.balanceGame "GAnswer_BalanceNewGame" { look = 103 }
