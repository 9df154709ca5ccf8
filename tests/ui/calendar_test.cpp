/*
 * Checks the calendar's month layout, its date steps and its conversion between time stamps and
 * local time. The time test changes the time zone of the whole process and puts it back at its
 * end, and it uses no assertion that returns early, so the restoring lines are reached when a
 * check fails.
 */
#include "ui/controls/calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace pellomar;

namespace {

TEST(Calendar, MonthsStartInTheirWeekdaysCellMondayFirst) {
    struct Case {
        int year, month, cell, days;
    };
    // Cell 0 is Monday: 1 February 2024 is a Thursday, so cell 3. 2100 has no leap day because it
    // divides by 100 but not by 400; 2000 has one.
    for (const Case& c : {Case{2024, 2, 3, 29}, Case{2025, 2, 5, 28}, Case{2024, 9, 6, 30} /* a Sunday */,
                          Case{2024, 1, 0, 31} /* a Monday */, Case{2100, 2, 0, 28}, Case{2000, 2, 1, 29}}) {
        EXPECT_EQ(CalendarManager::startCell(c.year, c.month), c.cell) << c.year << "-" << c.month;
        EXPECT_EQ(DateTime::daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    }
}

TEST(Calendar, StepsKeepTheDayWithinTheNewMonth) {
    const DateTime jan31{2024, 1, 31};
    EXPECT_EQ(jan31.addMonths(1), (DateTime{2024, 2, 29}));
    EXPECT_EQ((DateTime{2025, 1, 31}).addMonths(1), (DateTime{2025, 2, 28}));
    EXPECT_EQ((DateTime{2024, 2, 29}).addYears(1), (DateTime{2025, 2, 28}));
    EXPECT_EQ((DateTime{2024, 12, 5}).addMonths(1), (DateTime{2025, 1, 5}));
    EXPECT_EQ((DateTime{2024, 1, 5}).addMonths(-1), (DateTime{2023, 12, 5}));
}

TEST(Calendar, TimeStampsUseTheOffsetOfTheirOwnDate) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the text that getenv points to.
    const std::string saved = old ? old : "";
    // In this notation -1 means one hour ahead of UTC.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1); // central European time, without the zone files
    tzset();
    // 2024-07-01 10:00 UTC is noon in Berlin's summer time, though Berlin was one hour ahead in January 1970.
    const std::int64_t summer = 1719828000;
    const DateTime local = CalendarManager::TimeStampToDateTime(summer);
    EXPECT_EQ(local, (DateTime{2024, 7, 1, 12, 0, 0}));
    EXPECT_EQ(CalendarManager::DateTimeToTimeStamp(local), summer);
    // The last two are 01:00 and 00:59:59 on 29 February in local time, so the way back must
    // handle a leap day.
    for (std::int64_t t : {std::int64_t{0}, std::int64_t{951782400}, std::int64_t{1709164799}})
        EXPECT_EQ(CalendarManager::DateTimeToTimeStamp(CalendarManager::TimeStampToDateTime(t)), t);
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

} // namespace
