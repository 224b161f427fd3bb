// Benchmark helper: a generated busy house, the same for every benchmark that needs history.
//
// The house: 300 tags of 20 room types, 400 goods, 60 technicians, 5,000 members, four
// billing types; 150 tags occupied, with 2,000 open lines of which 400 are time-billed, some
// technician and room reminders still to fire and 30 reservations. Its history, one to
// 1,825 days before HouseNow(): about 300 settled bills a day (a year: ~110,000 bills,
// ~900,000 settled lines in [结帐清单] and as many settled [顾客消费] lines, ~120,000
// commission rows, ~60,000 fired technician reminders and ~15,000 fired room reminders), and
// stock documents of every kind on each day (a year: ~650 documents with their numbers,
// ~3,500 lines; stock totals are left as they are).
// Everything follows from the seed: the same seed gives the same file.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "platform/ui/timewindow.h"

namespace benchsupport {

enum class History {
    Today,      // the house as it stands, no history
    Month,      // 30 days
    Tenth,      // a tenth of the year: 36 days
    Year,       // 365 days
    FiveYears,  // 1,825 days: ~550,000 bills, ~4,500,000 settled lines, ~2.1 GB
};

const char* HistoryName(History history);
int HistoryDays(History history);

// The moment every generated house stands at: the evening of its day of business.
QDateTime HouseNow();
// That day of business.
inline QDate HouseToday() { return HouseNow().date(); }

// A window of whole days that ends on the house's day and starts the given number of days
// before it, named as benchmark names show it.
struct DayWindow {
    const char* name;
    int days;
    QDate First() const { return HouseToday().addDays(-days); }
    QDateTime From() const { return ui::DayStart(First()); }
    QDateTime To() const { return ui::DayEnd(HouseToday()); }
};
inline constexpr DayWindow kMonth{"month", 30};
inline constexpr DayWindow kYear{"year", 365};

struct HouseSize {
    static constexpr int kTags = 300;
    static constexpr int kRoomTypes = 20;
    static constexpr int kGoods = 400;
    static constexpr int kTechnicians = 60;
    static constexpr int kMembers = 5000;
    static constexpr int kOccupiedTags = 150;
    static constexpr int kOpenLines = 2000;
    static constexpr int kTimedLines = 400;
};

// The path of a database file of the program (its tables and shipped rows, keyed with the
// program's key) holding the house with the given history. Made once per history, seed and
// program schema and kept in the build folder (bench-data/); a benchmark that writes copies
// it first (PlaceHouse). In the quick mode (mode.h) every history longer than a month gives the
// month's house.
QString HouseFile(History history, quint64 seed = 1);

// Copies the house into programDir/data/zorv.vqd, where TzorvmsDMForm::OpenDatabase opens it.
void PlaceHouse(const QString& programDir, History history, quint64 seed = 1);

// The process's resident memory now and at its peak, in megabytes (0 where unknown).
double ResidentMegabytes();
double PeakResidentMegabytes();

}  // namespace benchsupport
