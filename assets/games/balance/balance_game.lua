return kit.balanceGame "GAnswer_BalanceGame" { look = 4 }
