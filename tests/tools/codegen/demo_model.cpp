/*
 * Fills a type system by hand with record types and their field descriptors. The constructor makes
 * the enum, the plain types and the value type with its handler first, then Item, then Order,
 * because Order's fields refer to the types made before it. Each member pairs a type with a
 * descriptor from field(), and pointers to the module and both records are kept for callers.
 */
#include "demo_model.h"

namespace pellomar::codegen::testing {

std::shared_ptr<CField> DemoModel::field(uint8_t index, std::string_view name, std::string_view chineseName,
                                         std::string_view explain) {
    auto descriptor = std::make_shared<CField>();
    descriptor->o_index = index;
    descriptor->o_fieldName = name;
    descriptor->o_chineseName = chineseName;
    descriptor->o_chineseExplain = explain;
    return descriptor;
}

DemoModel::DemoModel() {
    using B = E_BaseType;
    shop = &types.addAssembly("Shop-Demo");
    const std::optional<std::string> ns = "Shop";

    TypeInfo& color = types.addEnum(*shop, ns, "Color");
    TypeInfo& note = types.addType(*shop, ns, "Note", nullptr);
    TypeInfo& vec2 = types.addType(*shop, ns, "Vec2", nullptr);
    TypeInfo& handler = types.addCustomHandler(*shop, ns, "Vec2Handler", vec2, "new Shop.Vec2()");
    types.S_RegisterWeCustomType(handler);

    item = &types.addType(*shop, ns, "Item", &types.weData());
    item->titles.push_back(CTitle4{{10, 1, 2, 3}, 0, nullptr, 1, "物品"});
    types.addMember(*item, "o_count", types.valueType(B::e006_int), field(1, "o_count", "数量", "一次买几个"));
    // The show type and the value bounds are not among field()'s arguments, so they are set on the
    // descriptor before it joins Item.
    auto label = field(2, "o_label", "标签");
    label->o_showType = EFieldType::e02_不能修改;
    label->o_valueMin = "a";
    label->o_valueMax = "z";
    types.addMember(*item, "o_label", types.valueType(B::e012_string), label);

    order = &types.addType(*shop, ns, "Order", &types.weData());
    order->titles.push_back(CTitle4{{10, 1, 2, 4}, 0, nullptr, 1, "订单"});
    const TypeInfo& text = types.valueType(B::e012_string);
    const TypeInfo& whole = types.valueType(B::e006_int);
    // Gives back the member's field so that a line below can set more on it, as o_paid does with
    // o_sortLayer.
    auto add = [&](const TypeInfo& type, uint8_t index, std::string_view name, std::string_view chineseName,
                   std::string_view explain = {}) {
        return types.addMember(*order, name, type, field(index, name, chineseName, explain)).field;
    };
    add(types.valueType(B::e001_bool), 1, "o_paid", "已付")->o_sortLayer = 1;
    // The indices leave gaps (1 to 3, 12 to 14, 26 to 37), so a member's position does not tell
    // its index.
    add(types.valueType(B::e003_byte), 3, "o_byte", "字节");
    add(types.valueType(B::e004_short), 4, "o_short", "短");
    add(types.valueType(B::e005_ushort), 5, "o_ushort", "无符号短");
    add(whole, 6, "o_count", "数量", "件数");
    add(types.valueType(B::e007_uint), 7, "o_uint", "无符号");
    add(types.valueType(B::e008_float), 8, "o_price", "价格");
    add(types.valueType(B::e009_double), 9, "o_weight", "重量");
    add(types.valueType(B::e010_long), 10, "o_long", "长");
    add(types.valueType(B::e011_ulong), 11, "o_ulong", "无符号长");
    // Quote, braces, percent sign and backslash can carry meaning in string literals or format
    // strings, so these texts exercise a generator's escaping.
    add(text, 12, "o_name", "名字\"{n}%", "顾客的\\名字");
    add(types.cint4(), 14, "o_id", "编号");
    add(color, 17, "o_color", "颜色");
    add(types.arrayOf(whole), 18, "o_sizes", "尺寸");
    add(types.arrayOf(types.arrayOf(whole)), 19, "o_grid", "格子");
    add(note, 20, "o_note", "备注");
    add(*item, 21, "o_item", "物品");
    add(vec2, 22, "o_pos", "位置");
    add(types.arrayOf(*item), 23, "o_items", "物品组");
    add(types.arrayOf(types.arrayOf(*item)), 24, "o_itemGrid", "物品格");
    add(types.listOf(text), 26, "o_tags", "");
    add(types.dictionaryOf(text, whole), 37, "o_stock", "库存");
}

} // namespace pellomar::codegen::testing
