// The controls' page of the developer gallery: the parent gate, the calendar, a pager of song cards that snaps and a
// list that refreshes when pulled, for looking at them and for scenarios that play them. Its layout is the template
// "ui/controls_gallery.lua".
#pragma once

#include "platform/scene/behaviour.h"

namespace pellomar {

template <class T>
class Type;
class Engine;
class CalendarManager;
class CenterOnChild;
class CircleSlier;
class MyDragScrollRect;
class Text;
struct DateTime;

class ControlsGallery final : public Behaviour {
public:
    static void describe(Type<ControlsGallery>& type);
    static constexpr const char* kTemplate = "ui/controls_gallery.lua";
    static constexpr const char* kScene = "ControlsGallery";

    static constexpr const char* kGateTemplate = "ui/controls/circle_gate.lua";
    static constexpr const char* kCalendarTemplate = "ui/controls/calendar.lua";

    /// Where the gate's and the calendar's own templates are put.
    Ref<Node> gateHolder, calendarHolder;
    Ref<CircleSlier> gate;
    Ref<Text> gateState;
    Ref<CalendarManager> calendar;
    Ref<Text> picked;
    Ref<CenterOnChild> pager;
    Ref<Text> page;
    Ref<MyDragScrollRect> pull;
    Ref<Node> pullContent;
    Ref<Node> pullRow;
    Ref<Text> pullState;
    int refreshes = 0;
    static constexpr const char* kPageTemplate = "ui/web/pagora_panel.lua";
    Ref<Node> webHolder;

    /// Shows the course outline page that ships with the app.
    void openPage();

protected:
    void onFirstFrame() override;

private:
    void dayChosen(DateTime day);
    void refresh(int type);
    void addRows(int count);
};

namespace ui {
/// Adds the controls gallery's scene to the engine: `--open ControlsGallery`.
void addControlsGallery(Engine& engine);
} // namespace ui

} // namespace pellomar
