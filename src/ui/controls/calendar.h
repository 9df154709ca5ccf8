// A month calendar for picking a day: year and month in the title, buttons a year or a month back and forth, days
// laid out Monday first, a mark on today and on the chosen day, OK and close. A swipe over the days can turn the
// month. It opens and closes by growing and shrinking its background.
#pragma once

#include "platform/base/event.h"
#include "platform/scene/behaviour.h"
#include "platform/script/codec.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>

namespace pellomar {

template <class T>
class Type;
class Button;
class RectTransform;
class Sprite;
class Text;

/// A local calendar date and time of day.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    static DateTime now();
    static int daysInMonth(int year, int month);
    /// Sunday 0 … Saturday 6.
    static int weekday(int year, int month, int day);
    /// The same day, months or years on, no later than the new month's last day.
    DateTime addMonths(int months) const;
    DateTime addYears(int years) const { return addMonths(12 * years); }
    bool sameDay(const DateTime& o) const { return year == o.year && month == o.month && day == o.day; }
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

template <>
struct Codec<DateTime> {
    static Value to(const DateTime& d);
    static DateTime from(const Value& v);
};

using RefreshCalendarDele = Event<DateTime>;
using RefreshCalendarDeleClose = Event<>;

class CalendarManager : public Behaviour {
public:
    static void describe(Type<CalendarManager>& type);
    static constexpr const char* kGreyLabel = "999999";
    static constexpr const char* kWhiteLabel = "FFFFFF";

    std::shared_ptr<Sprite> todaySprite, leftSprite, disableRightSprite;
    Ref<Text> yearText, monthText;
    Ref<Button> yearDownBtn, yearUpBtn, monthDownBtn, monthUpBtn;
    Ref<Node> OkBtn, closeBtn;
    Ref<Node> dayGrid;
    Ref<RectTransform> effectImgTrans;
    DateTime viewTiemr, selectedTiemr;
    RefreshCalendarDele refreshCalendar;
    RefreshCalendarDele clickDay;
    RefreshCalendarDeleClose clickClose;
    Ref<RectTransform> bgRect;
    glm::vec2 showSizeDelta{0}, hideSizeDelta{0};

    /// The calendar on a panel, added when missing.
    static CalendarManager* Get(Node* calendarPanel);
    /// The same, and swipes over the days further than `dis` turn the month.
    static CalendarManager* OpenSliderMode(Node* calendarPanel, float dis);

    void ShowCalendar(std::optional<DateTime> dt = std::nullopt);
    void ShowCalendarStamp(std::int64_t timeStamp);
    /// Local date and time of a Unix time stamp in seconds, in the zone's offset on that date.
    static DateTime TimeStampToDateTime(std::int64_t timeStamp);
    static std::int64_t DateTimeToTimeStamp(const DateTime& dt);
    void ShowOrHide(bool isShow, float time, std::function<void()> endAct = {});
    /// The same for scripts, with a function or nothing.
    void ShowOrHideScript(bool isShow, float time, const Value& endAct);
    static DateTime realTimer() { return DateTime::now(); }

    /// The first cell of a month: Monday first, so a month starting on a Sunday starts in the seventh cell.
    static int startCell(int year, int month);

    // The controls' handlers.
    void nextYear();
    void previousYear();
    void nextMonth();
    void previousMonth();
    void selectDay(int day);

protected:
    void onCreated() override;

private:
    void findParts();
    void redraw(const DateTime& d);
    void placeMark(const DateTime& d);
    void setMonthForward();
    void setTitle(const DateTime& d);
    bool found_ = false;
};

} // namespace pellomar
