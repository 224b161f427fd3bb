// Tests of the automatic shift rotation: which shift each schedule row moves to, the rows it
// leaves alone, the switches, and a second start on the same day.
#include "core/rotation.h"

#include <gtest/gtest.h>

#include "core/zorvmsDM.h"
#include "platform/db/value.h"
#include "support/fixture.h"
#include "support/seed.h"

namespace {

// Checks the daily shift rotation by storing schedule rows dated some days back, running the
// rotation for a given day and reading back the schedule and the technician. Both tables must
// agree, since a move writes the new shift and its hours to each. The row's date drives
// everything: it says how many steps are due, and setting it to the day of the run is what keeps a
// repeated run from moving anyone again.
class RotationTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        today = now.date();
        SetSwitches(true, true);
        // The rotation list is 早班, 中班, 晚班; 常白班 between them takes no part.
        AddShift(QStringLiteral("早班"), QStringLiteral("08:00:00"), QStringLiteral("16:00:00"),
                 false);
        AddShift(QStringLiteral("常白班"), QStringLiteral("09:00:00"), QStringLiteral("18:00:00"),
                 true);
        AddShift(QStringLiteral("中班"), QStringLiteral("12:00:00"), QStringLiteral("20:00:00"),
                 false);
        AddShift(QStringLiteral("晚班"), QStringLiteral("16:00:00"), QStringLiteral("23:59:59"),
                 false);
    }
    // The update has no condition, so it sets both switches on whatever rows the table holds.
    void SetSwitches(bool state, bool rotate) {
        Exec(QStringLiteral("update [技师状态] set [启用状态]=?1,[自动排班]=?2"), {state, rotate});
    }
    // Values go in by column position. The last one, fixed, fills [不自动轮班], which takes the shift
    // out of the rotation.
    void AddShift(const QString& name, const QString& from, const QString& to, bool fixed) {
        Exec(QStringLiteral("insert into [班次] values(?1,?2,?3,?4)"), {name, from, to, fixed});
    }
    // Both tables start with the hours 00:00:00 to 23:59:59, which match no shift in SetUp, so a
    // row that was moved can be told from an untouched one even when its shift name stays the
    // same.
    void AddTechnician(const QString& id, const QString& shift, const QVariant& setOn) {
        seed::Technician(id)
            .Name("技师")
            .State("闲")
            .Shift(shift)
            .From("00:00:00")
            .To("23:59:59")
            .Insert(Db());
        Exec(QStringLiteral("insert into [技师排班] values(?1,?2,'00:00:00','23:59:59',?3)"),
             {id, shift, setOn});
    }
    // "shift|start|end|date" of a schedule row, and "shift|start|end" of the technician.
    QString Schedule(const QString& id) {
        return Row(QStringLiteral("select [服务班次],[起始时间],[终止时间],[排班时间] from "
                                  "[技师排班] where [技师编号]=:bh"),
                   id, 4);
    }
    QString Technician(const QString& id) {
        return Row(QStringLiteral("select [服务班次],[起始时间],[终止时间] from [技师] where "
                                  "[编号]=:bh"),
                   id, 3);
    }
    // Reads the first row of the result only; columns must not exceed the number of fields
    // selected.
    QString Row(const QString& sql, const QString& id, int columns) {
        db::Dataset ds(&Db(), sql);
        ds.SetParam(QStringLiteral("bh"), id);
        ds.Open();
        QStringList values;
        for (int c = 0; c < columns; ++c) values << ds.Fields(c).AsString();
        return values.join(u'|');
    }

    QDate today;
};

struct RotationCase {
    const char* shift;
    int daysAgo;
    const char* expected;  // shift|start|end after the rotation
    // Also decides which date is expected: today for a rotated row, the original date for one left
    // alone.
    bool rotated;
};

// A shift at position i of the three moves to (i + days) mod 3. 早班 is at 0, so 4 days give 4 mod 3
// = 1, 中班; 晚班 is at 2, so 1 day gives 3 mod 3 = 0, 早班. 中班 after 30 days gives 31 mod 3 = 1 and
// keeps its name, but still counts as rotated because its hours and date are rewritten.
const RotationCase kCases[] = {
    {"早班", 1, "中班|12:00:00|20:00:00", true},
    {"早班", 2, "晚班|16:00:00|23:59:59", true},
    {"早班", 4, "中班|12:00:00|20:00:00", true},
    {"晚班", 1, "早班|08:00:00|16:00:00", true},
    {"中班", 30, "中班|12:00:00|20:00:00", true},  // 30 days is whole turns of three
    // Not a shift at all: joins the rotation at L[(d - 1) mod 3].
    {"", 1, "早班|08:00:00|16:00:00", true},
    {"已删除的班", 3, "晚班|16:00:00|23:59:59", true},
    // A shift that takes no part in the rotation is never moved.
    {"常白班", 5, "常白班|00:00:00|23:59:59", false},
    // Set today: not before today, so left for tomorrow.
    {"早班", 0, "早班|00:00:00|23:59:59", false},
};

TEST_F(RotationTest, MovesEachRowOnOncePerDayPassed) {
    // Technicians are numbered in table order. The counter is reset and run again below, so each
    // case finds its own row after a single rotation over all of them.
    int n = 0;
    for (const RotationCase& c : kCases)
        AddTechnician(QString::number(++n), QString::fromUtf8(c.shift), today.addDays(-c.daysAgo));
    RunShiftRotation(*zorvmsDMForm, today);
    n = 0;
    for (const RotationCase& c : kCases) {
        const QString id = QString::number(++n);
        SCOPED_TRACE(std::string(c.shift) + " " + std::to_string(c.daysAgo));
        const QString date = db::DateText(c.rotated ? today : today.addDays(-c.daysAgo));
        EXPECT_EQ(Schedule(id), QString::fromUtf8(c.expected) + u'|' + date);
        // A row that was not rotated must leave the technician alone too, with his original shift
        // and the placeholder hours.
        EXPECT_EQ(Technician(id),
                  c.rotated ? QString::fromUtf8(c.expected)
                            : QString::fromUtf8(c.shift) + QStringLiteral("|00:00:00|23:59:59"));
    }
}

TEST_F(RotationTest, RunsOnlyWithBothSwitchesOn) {
    // The case that rotates has to come last: all four share one technician, and once he is moved
    // the others could no longer find him on 早班.
    struct {
        bool state, rotate, rotates;
    } cases[] = {
        {false, true, false}, {true, false, false}, {false, false, false}, {true, true, true}};
    AddTechnician(QStringLiteral("1"), QStringLiteral("早班"), today.addDays(-1));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + std::to_string(c.rotate));
        SetSwitches(c.state, c.rotate);
        EXPECT_EQ(ShiftRotationEnabled(*zorvmsDMForm), c.rotates);
        // Called even with a switch off, which shows that the rotation checks the switches itself
        // and does not rely on its caller.
        RunShiftRotation(*zorvmsDMForm, today);
        EXPECT_EQ(Technician(QStringLiteral("1")), c.rotates
                                                       ? QStringLiteral("中班|12:00:00|20:00:00")
                                                       : QStringLiteral("早班|00:00:00|23:59:59"));
    }
}

TEST_F(RotationTest, ASecondStartOnTheSameDayRotatesNobody) {
    AddTechnician(QStringLiteral("1"), QStringLiteral("早班"), today.addDays(-1));
    AddTechnician(QStringLiteral("2"), QStringLiteral("早班"), today.addDays(-3));
    RunShiftRotation(*zorvmsDMForm, today);
    // Schedule includes the date, so the second run must leave dates as well as shifts unchanged.
    const QString first = Schedule(QStringLiteral("1")) + Schedule(QStringLiteral("2"));
    RunShiftRotation(*zorvmsDMForm, today);
    EXPECT_EQ(Schedule(QStringLiteral("1")) + Schedule(QStringLiteral("2")), first);
    // The next day moves them on by one.
    RunShiftRotation(*zorvmsDMForm, today.addDays(1));
    // Technician 1 went 0 + 1 = 1, 中班, and one more day gives 2, 晚班. Technician 2 went (0 + 3) mod
    // 3 = 0, back to 早班, and one more day gives 1, 中班.
    EXPECT_EQ(Technician(QStringLiteral("1")), QStringLiteral("晚班|16:00:00|23:59:59"));
    EXPECT_EQ(Technician(QStringLiteral("2")), QStringLiteral("中班|12:00:00|20:00:00"));
}

TEST_F(RotationTest, WithNoRotatingShiftEveryRowStaysAsItIs) {
    // Takes every shift out, leaving an empty list, so there is no length to take a remainder by.
    Exec(QStringLiteral("update [班次] set [不自动轮班]=1"));
    AddTechnician(QStringLiteral("1"), QStringLiteral("早班"), today.addDays(-1));
    // A row without a shift would otherwise join the rotation; with nothing to join it must stay
    // blank and keep its old date.
    AddTechnician(QStringLiteral("2"), QStringLiteral(""), today.addDays(-3));
    const QString before = Schedule(QStringLiteral("1")) + Schedule(QStringLiteral("2"));
    RunShiftRotation(*zorvmsDMForm, today);
    EXPECT_EQ(Schedule(QStringLiteral("1")) + Schedule(QStringLiteral("2")), before);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
