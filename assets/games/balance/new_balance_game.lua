return kit.balanceGame "GAnswer_NewBalanceGame" { look = 34 }
