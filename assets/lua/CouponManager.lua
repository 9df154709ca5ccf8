-- The coupon table: when a practice scene reports a coupon, the learner is told on the way back.
local Coupons = {}

function Coupons.SetOnBackSceneCall(args)
  require("UIManager").ShowPanel("DialogPanel", nil, { 1, "恭喜获得一张优惠券！\nYou got a coupon!", "好的", "", nil })
end

return Coupons
