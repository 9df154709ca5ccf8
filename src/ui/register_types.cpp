/*
 * Enters the UI layer's components, helper classes and enums into one registry. The work is a flat
 * run of calls: add ties a C++ type to a string name, and addEnum ties a name to pairs of label
 * and number. Some calls pass a second type, as CheckBox does with FlipToggle. The function keeps
 * no state of its own and reads no result back.
 */
#include "ui/register_types.h"

#include "platform/script/type.h"
#include "ui/anim/frame_animations.h"
#include "ui/controls/calendar.h"
#include "ui/controls/circle_slider.h"
#include "ui/controls/progress.h"
#include "ui/controls/toggles.h"
#include "ui/effects/mesh_effects.h"
#include "ui/effects/skew_image.h"
#include "ui/gallery/controls_gallery.h"
#include "ui/gallery/widget_gallery.h"
#include "ui/input/click_listener.h"
#include "ui/input/drag.h"
#include "ui/input/listeners.h"
#include "ui/lists/drag_scroll_rect.h"
#include "ui/lists/refresh_pool.h"
#include "ui/lists/scroll_variants.h"
#include "ui/lists/snapping.h"
#include "ui/lists/warp_content.h"
#include "ui/tools/ui_manager.h"
#include "ui/web/pagora.h"

namespace pellomar::ui {

// The names are written out by hand, so renaming a class leaves its registered name as it was.
// FlipToggle and LongPressClickHandle are entered ahead of the types that name them as second
// argument.
void registerTypes(Registry& registry) {
    registry.add<ClickListener>("ClickListener");
    registry.add<EventTriggerListener>("EventTriggerListener");
    registry.add<UIEventListener>("UIEventListener");
    registry.add<DragListener>("DragListener");
    registry.add<ButtonEventManager>("ButtonEventManager");
    registry.add<LongPressClickHandle>("LongPressClickHandle");
    registry.add<DifferencePressAndClick, LongPressClickHandle>("DifferencePressAndClick");
    registry.add<Colliter2DListener>("Colliter2DListener");
    registry.add<UIButton>("UIButton");
    registry.add<OnScreenUIDrag>("OnScreenUIDrag");
    registry.add<UIDrag>("UIDrag");
    registry.add<SpriteAnimation>("SpriteAnimation");
    registry.add<SpriteAnim>("SpriteAnim");
    registry.add<ImageAnimation>("ImageAnimation");
    registry.add<AnimatorImage>("AnimatorImage");
    registry.add<ImageRotate>("ImageRotate");
    registry.add<UISkewImage, Image>("UISkewImage");
    registry.add<Gradient>("Gradient");
    registry.add<GuideMask, Graphic>("GuideMask");
    registry.add<MusicDrawLine>("MusicDrawLine");
    // The numbers repeat UIWarpContent::Arrangement, where Horizontal is 0 and Vertical is 1.
    // Nothing ties the two lists together, so a change to the enum has to be made here as well.
    registry.addEnum("Arrangement", {{"Horizontal", 0}, {"Vertical", 1}});
    registry.add<UIWarpContent>("UIWarpContent");
    registry.add<UIWarpContentItem>("UIWarpContentItem");
    registry.add<ItemBase>("ItemBase");
    registry.add<WidgetGallery>("WidgetGallery");
    registry.add<ControlsGallery>("ControlsGallery");
    registry.add<FlipToggle>("FlipToggle");
    registry.add<CheckBox, FlipToggle>("CheckBox");
    registry.add<RadioButton, FlipToggle>("RadioButton");
    registry.add<Stepper>("Stepper");
    registry.add<DivProgressBar>("DivProgressBar");
    registry.add<CircleProgressBar>("CircleProgressBar");
    registry.add<StarComponent>("StarComponent");
    registry.add<CircleSlier>("CircleSlier");
    registry.add<CalendarManager>("CalendarManager");
    registry.add<MyDragScrollRect, ScrollRect>("MyDragScrollRect");
    registry.add<MyInputField>("MyInputField");
    registry.add<MyScrollRect, ScrollRect>("MyScrollRect");
    registry.add<MyScrollView, ScrollRect>("MyScrollView");
    registry.add<ScrollRectSi, ScrollRect>("ScrollRectSi");
    registry.add<ScrollRectEvent0>("ScrollRectEvent0");
    // The class sits in a namespace of its own, but the registered name drops that qualifier.
    registry.add<DMVREFRESHPOOL::RefreshPool>("RefreshPool");
    registry.add<CenterOnChild>("CenterOnChild");
    registry.add<PageControll>("PageControll");
    registry.add<PageView>("PageView");
    registry.add<PageCount>("PageCount");
    registry.addEnum("GridAxis", {{"Horizontal", 0}, {"Vertical", 1}});
    // This is a singleton, not a component: its describe() offers a static "Instance" through
    // which the one object is reached.
    registry.add<UIManager>("UIManager");
    registry.add<PagoraPanel>("PagoraPanel");
    registry.add<UIAdaptive>("UIAdaptive");
    // This class and ComponentExpand declare nothing but static members, so they are entered for
    // their functions, not to be placed on nodes.
    registry.add<TextPanelExtend>("TextPanelExtend");
    registry.add<ComponentExpand>("ComponentExpand");
}

} // namespace pellomar::ui
