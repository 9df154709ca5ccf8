return kit.nineReview "game3" {}
