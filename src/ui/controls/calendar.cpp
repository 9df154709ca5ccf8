/*
 * Shows one month in a grid of day cells that the panel already contains, and converts between
 * time stamps and local dates. viewTiemr is the date on view and selectedTiemr the day picked. The
 * month and year steps and ShowCalendar all go through redraw, which stores viewTiemr, fills the
 * cells, places the mark and then fires refreshCalendar. A clicked cell is turned back into a day
 * by reading its label, so the label text is part of the working state and not just display.
 */
#include "ui/controls/calendar.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/tools/util_tools.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace pellomar {

// ---- dates --------------------------------------------------------------------------------------------------------

DateTime DateTime::now() { return CalendarManager::TimeStampToDateTime(static_cast<std::int64_t>(std::time(nullptr))); }

// The month must be 1 to 12. Leap years are handled by the calendar types: 2024 and 2 give 29.
int DateTime::daysInMonth(int year, int month) {
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                                   std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

// Counts from Sunday as 0 to Saturday as 6; startCell relies on that numbering.
int DateTime::weekday(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days d{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                     std::chrono::day{static_cast<unsigned>(day)}};
    return static_cast<int>(std::chrono::weekday{d}.c_encoding());
}

DateTime DateTime::addMonths(int months) const {
    DateTime d = *this;
    // Months are counted in one running number, so crossing a year needs no special case. January
    // 2024 plus 1 is 24289, which splits into 2024 and month 2; minus 1 is 24287, which splits
    // into 2023 and month 12.
    int index = year * 12 + (month - 1) + months;
    d.year = index / 12;
    d.month = index % 12 + 1;
    // 31 January 2024 plus one month becomes 29 February. The shorter day sticks: going back from
    // there gives 29 January.
    d.day = std::min(day, daysInMonth(d.year, d.month));
    return d;
}

Value Codec<DateTime>::to(const DateTime& d) {
    return Value(ValueEntries{{"year", Value(d.year)},
                              {"month", Value(d.month)},
                              {"day", Value(d.day)},
                              {"hour", Value(d.hour)},
                              {"minute", Value(d.minute)},
                              {"second", Value(d.second)}});
}

DateTime Codec<DateTime>::from(const Value& v) {
    DateTime d;
    // Anything but a table gives a default DateTime; in a table, missing parts take the fallbacks
    // below.
    if (v.kind() != Value::Kind::Table) return d;
    auto part = [&](const char* key, int fallback) {
        const Value& x = v[key];
        return x.isNil() ? fallback : static_cast<int>(x.asInt());
    };
    d.year = part("year", 1970);
    // Clamped before the day, whose upper limit depends on year and month: day 31 in February 2023
    // becomes 28.
    d.month = std::clamp(part("month", 1), 1, 12);
    d.day = std::clamp(part("day", 1), 1, DateTime::daysInMonth(d.year, d.month));
    d.hour = part("hour", 0);
    d.minute = part("minute", 0);
    d.second = part("second", 0);
    return d;
}

DateTime CalendarManager::TimeStampToDateTime(std::int64_t timeStamp) {
    // The zone's rules for that very date, summer time included.
    const std::time_t t = static_cast<std::time_t>(timeStamp);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The C structure counts years from 1900 and months from 0; DateTime holds the plain year and
    // months from 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::int64_t CalendarManager::DateTimeToTimeStamp(const DateTime& dt) {
    std::tm tm{};
    tm.tm_year = dt.year - 1900;
    tm.tm_mon = dt.month - 1;
    tm.tm_mday = dt.day;
    tm.tm_hour = dt.hour;
    tm.tm_min = dt.minute;
    tm.tm_sec = dt.second;
    // -1 lets mktime work out whether summer time applies on that date. A fixed 0 or 1 could shift
    // the result by an hour.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

// The number of cells before the 1st in a week that starts on Monday. 1 June 2024 is a Saturday,
// 6, so it gives 5; 1 September 2024 is a Sunday, 0, so it gives 6.
int CalendarManager::startCell(int year, int month) {
    const int w = DateTime::weekday(year, month, 1);
    return w == 0 ? 6 : w - 1;
}

// ---- the calendar -------------------------------------------------------------------------------------------------

void CalendarManager::describe(Type<CalendarManager>& type) {
    // The unary plus turns the lambdas into plain function pointers. ShowCalendar and ShowOrHide
    // are registered in their variants that take a time stamp and a script value for the callback.
    type.field("todaySprite", &CalendarManager::todaySprite)
        .field("leftSprite", &CalendarManager::leftSprite)
        .field("disableRightSprite", &CalendarManager::disableRightSprite)
        .field("OkBtn", &CalendarManager::OkBtn)
        .field("closeBtn", &CalendarManager::closeBtn)
        .field("viewTiemr", &CalendarManager::viewTiemr)
        .field("selectedTiemr", &CalendarManager::selectedTiemr)
        .event("refreshCalendar", &CalendarManager::refreshCalendar)
        .event("clickDay", &CalendarManager::clickDay)
        .event("clickClose", &CalendarManager::clickClose)
        .staticMethod(
            "Get", +[](Ref<Node> panel) { return Ref<CalendarManager>(Get(panel.get())); })
        .staticMethod(
            "OpenSliderMode",
            +[](Ref<Node> panel, float dis) { return Ref<CalendarManager>(OpenSliderMode(panel.get(), dis)); })
        .method("ShowCalendar", &CalendarManager::ShowCalendarStamp)
        .staticMethod("TimeStampToDateTime", &CalendarManager::TimeStampToDateTime)
        .staticMethod("DateTimeToTimeStamp", &CalendarManager::DateTimeToTimeStamp)
        .staticMethod("realTimer", &CalendarManager::realTimer)
        .method("ShowOrHide", &CalendarManager::ShowOrHideScript)
        .method("nextMonth", &CalendarManager::nextMonth)
        .method("previousMonth", &CalendarManager::previousMonth)
        .method("nextYear", &CalendarManager::nextYear)
        .method("previousYear", &CalendarManager::previousYear);
}

CalendarManager* CalendarManager::Get(Node* calendarPanel) {
    if (!calendarPanel) return nullptr;
    // Reuses the panel's calendar if it has one, so repeated calls give the same object.
    if (auto* c = calendarPanel->get<CalendarManager>()) return c;
    return &calendarPanel->add<CalendarManager>();
}

CalendarManager* CalendarManager::OpenSliderMode(Node* calendarPanel, float dis) {
    CalendarManager* calendar = Get(calendarPanel);
    if (!calendar || !calendar->dayGrid) return calendar;
    // Assigned, not added: calling again replaces the handler and with it the distance. With dis
    // 50, a swipe of 80 goes to the previous month, -80 to the next, and 30 does nothing.
    ClickListener::Get(*calendar->dayGrid).onSlider = bind(calendar, [calendar, dis](Node&, glm::vec2 swipe) {
        if (swipe.x > dis) calendar->previousMonth();
        else if (swipe.x < -dis) calendar->nextMonth();
    });
    return calendar;
}

void CalendarManager::findParts() {
    // The search must run just once. placeMark later moves EffectImg out of the first cell, where
    // it is looked up here, and the background's size must be read before a tween changes it.
    if (found_) return;
    found_ = true;
    Node& n = node();
    auto text = [&](const char* path) {
        Node* t = n.find(path);
        return Ref<Text>(t ? t->get<Text>() : nullptr);
    };
    auto button = [&](const char* path) {
        Node* b = n.find(path);
        return Ref<Button>(b ? b->get<Button>() : nullptr);
    };
    yearText = text("Bg/TitleBg/Year/infoText");
    monthText = text("Bg/TitleBg/Month/infoText");
    yearDownBtn = button("Bg/TitleBg/Year/down");
    yearUpBtn = button("Bg/TitleBg/Year/up");
    monthDownBtn = button("Bg/TitleBg/Month/down");
    monthUpBtn = button("Bg/TitleBg/Month/up");
    dayGrid.reset(n.find("Bg/DayGrid"));
    if (dayGrid && dayGrid->childCount() > 0)
        if (Node* mark = dayGrid->child(0).find("EffectImg")) effectImgTrans.reset(RectTransform::of(*mark));
    if (Node* bg = n.find("Bg")) bgRect.reset(RectTransform::of(*bg));
    if (bgRect) {
        // The size from the layout is the open state; the closed one keeps the width and has
        // height 0.
        showSizeDelta = bgRect->sizeDelta();
        hideSizeDelta = {showSizeDelta.x, 0};
    }
}

void CalendarManager::onCreated() {
    findParts();
    // The down buttons go forward in time and the up buttons go back.
    if (yearDownBtn) yearDownBtn->onClick.add(bind(this, &CalendarManager::nextYear));
    if (yearUpBtn) yearUpBtn->onClick.add(bind(this, &CalendarManager::previousYear));
    if (monthDownBtn) monthDownBtn->onClick.add(bind(this, &CalendarManager::nextMonth));
    if (monthUpBtn) monthUpBtn->onClick.add(bind(this, &CalendarManager::previousMonth));
    if (OkBtn) ClickListener::Get(*OkBtn).onClick = bind(this, [this](Node&) { clickDay(viewTiemr); });
    if (closeBtn) ClickListener::Get(*closeBtn).onClick = bind(this, [this](Node&) { clickClose(); });
    if (dayGrid)
        for (std::size_t i = 0; i < dayGrid->childCount(); ++i) {
            Node& cell = dayGrid->child(i);
            ClickListener::Get(cell).onClick = bind(this, [this](Node& clicked) {
                Node* label = clicked.find("Text");
                Text* t = label ? label->get<Text>() : nullptr;
                int day = 0;
                const std::string& s = t ? t->text() : std::string();
                auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), day);
                // The whole label must be a number: "07" gives 7, while an empty text or trailing
                // characters are logged and ignored.
                if (ec != std::errc() || end != s.data() + s.size()) {
                    logError("calendar: \"{}\" is not a day", s);
                    return;
                }
                selectDay(day);
            });
        }
    // Set before the first drawing, so that placeMark finds today selected and shows the mark on
    // it.
    selectedTiemr = DateTime::now();
    ShowCalendar();
    setMonthForward();
}

void CalendarManager::setTitle(const DateTime& d) {
    if (monthText) monthText->setText(std::to_string(d.year) + "年 " + std::to_string(d.month) + "月");
}

void CalendarManager::ShowCalendar(std::optional<DateTime> dt) {
    // Without a date the present moment is shown. selectedTiemr is not touched, so showing another
    // month does not change the pick.
    const DateTime d = dt.value_or(DateTime::now());
    setTitle(d);
    redraw(d);
}

void CalendarManager::ShowCalendarStamp(std::int64_t timeStamp) { ShowCalendar(TimeStampToDateTime(timeStamp)); }

void CalendarManager::redraw(const DateTime& d) {
    // Stored first, because placeMark takes its month from viewTiemr and handlers of
    // refreshCalendar may read it.
    viewTiemr = d;
    if (dayGrid) {
        const int s = startCell(d.year, d.month), n = DateTime::daysInMonth(d.year, d.month);
        const DateTime today = DateTime::now();
        const int cells = static_cast<int>(dayGrid->childCount());
        for (int i = 0; i < cells; ++i) {
            Node& cell = dayGrid->child(static_cast<std::size_t>(i));
            Node* label = cell.find("Text");
            Image* image = cell.get<Image>();
            Text* text = label ? label->get<Text>() : nullptr;
            // The day that falls on cell i. June 2024 has s = 5 and n = 30, so cell 5 is day 1,
            // cell 34 is day 30, and the cells around them are hidden.
            const int k = i - s + 1;
            const bool inMonth = k >= 1 && k <= n;
            if (text) text->setEnabled(inMonth);
            if (image) image->setEnabled(inMonth);
            if (!inMonth) continue;
            // Other days get an empty sprite, which clears today's picture left from the month
            // shown before.
            if (image)
                image->setSprite(today.year == d.year && today.month == d.month && today.day == k ? todaySprite
                                                                                                  : nullptr);
            // Two digits, as in "07"; the click handler reads this text back as the day.
            if (text) text->setText((k < 10 ? "0" : "") + std::to_string(k));
        }
        // The longest case is a month of 31 days beginning on a Sunday, which takes 6 + 31 = 37
        // cells.
        if (s + n > cells) logError("展示错误！！！");
        placeMark(d);
    }
    // Fires even when the panel has no day grid.
    refreshCalendar(d);
}

void CalendarManager::placeMark(const DateTime& d) {
    if (!dayGrid || !effectImgTrans) return;
    const Color grey = UtilTools::hexToColor(kGreyLabel), white = UtilTools::hexToColor(kWhiteLabel);
    // Greys the labels before one is whitened, so the day picked earlier loses its white.
    for (std::size_t i = 0; i < dayGrid->childCount(); ++i)
        if (Node* label = dayGrid->child(i).find("Text"))
            if (auto* t = label->get<Text>()) t->setColor(grey);
    // The same layout as in redraw: 15 June 2024 gives 5 + 15 - 1 = 19. The month comes from
    // viewTiemr and only the day from d, so both must be in the same month.
    const int index = startCell(viewTiemr.year, viewTiemr.month) + d.day - 1;
    if (index < 0 || index >= static_cast<int>(dayGrid->childCount())) {
        logError("展示错误！！！");
        return;
    }
    Node& cell = dayGrid->child(static_cast<std::size_t>(index));
    Node& mark = effectImgTrans->node();
    // There is a single mark for the whole grid, moved from cell to cell. The false drops its old
    // world position, since the anchors and offsets below place it anew.
    mark.setParent(&cell, false);
    mark.setSiblingIndex(0);
    effectImgTrans->setAnchors({0, 0}, {1, 1});
    effectImgTrans->setOffsetMin({0, 0});
    effectImgTrans->setOffsetMax({0, 0});
    if (auto* image = mark.get<Image>()) image->setNativeSize();
    // With 15 June picked, paging to July moves the mark to the 15th there but hides it; paging
    // back to June shows it again.
    const bool selected = d.sameDay(selectedTiemr);
    mark.setActive(selected);
    if (selected)
        if (Node* label = cell.find("Text"))
            if (auto* t = label->get<Text>()) t->setColor(white);
}

// Switches the forward button off while the present month is on view. It reads viewTiemr, so it
// has to run after redraw.
void CalendarManager::setMonthForward() {
    if (!monthDownBtn) return;
    const DateTime now = DateTime::now();
    const bool thisMonth = viewTiemr.year == now.year && viewTiemr.month == now.month;
    monthDownBtn->setInteractable(!thisMonth);
    if (auto* image = monthDownBtn->node().get<Image>()) image->setSprite(thisMonth ? disableRightSprite : leftSprite);
    // The active button shows leftSprite turned half round; the disabled picture is used unturned.
    GameObjectPanelExtend::setRotation(monthDownBtn->node(), thisMonth ? 0.0f : 180.0f);
}

void CalendarManager::nextYear() {
    const DateTime d = viewTiemr.addYears(1);
    setTitle(d);
    redraw(d);
}

void CalendarManager::previousYear() {
    const DateTime d = viewTiemr.addYears(-1);
    setTitle(d);
    redraw(d);
}

void CalendarManager::nextMonth() {
    const DateTime d = viewTiemr.addMonths(1);
    setTitle(d);
    redraw(d);
    // Comes after redraw, which has just stored the new month in viewTiemr.
    setMonthForward();
}

void CalendarManager::previousMonth() {
    const DateTime d = viewTiemr.addMonths(-1);
    setTitle(d);
    redraw(d);
    setMonthForward();
}

void CalendarManager::selectDay(int day) {
    // A day the month on view does not have is ignored.
    if (day < 1 || day > DateTime::daysInMonth(viewTiemr.year, viewTiemr.month)) return;
    viewTiemr.day = day;
    // Updated before placeMark, which shows the mark only when the date equals the selection.
    // There is no redraw here, so picking a day does not fire refreshCalendar.
    selectedTiemr = viewTiemr;
    placeMark(viewTiemr);
}

void CalendarManager::ShowOrHideScript(bool isShow, float time, const Value& endAct) {
    std::function<void()> done;
    // A value that is not a function, nil included, simply means no callback.
    if (endAct.kind() == Value::Kind::Function) done = [f = endAct.asFunction()] { invokeWith(*f); };
    ShowOrHide(isShow, time, std::move(done));
}

void CalendarManager::ShowOrHide(bool isShow, float time, std::function<void()> endAct) {
    // Wrapped so that the paths below can call or hand on `done` without testing for an empty
    // endAct.
    std::function<void()> done = [endAct = std::move(endAct)] {
        if (endAct) endAct();
    };
    // Without a background there is nothing to resize, so the switch is immediate and `done` runs
    // inside this call.
    if (!bgRect) {
        node().setActive(isShow);
        done();
        return;
    }
    if (isShow) {
        // Activated before the tween, so the growing background can be seen.
        node().setActive(true);
        tween::size(*bgRect, showSizeDelta, time).onComplete(detached(done));
    } else {
        node().setActive(false);
        tween::size(*bgRect, hideSizeDelta, time).onComplete(detached(done));
    }
}

} // namespace pellomar
