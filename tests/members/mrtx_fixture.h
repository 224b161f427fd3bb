// Fixture of the birthday reminder's tests and picture: members born on a day, the list the
// reminder fills and its switch.
#pragma once

#include "members/members_support.h"
#include "members/mrtx.h"

namespace testsupport {

class BirthdayReminder : public MembersTest {
protected:
    // A member born on that day (any text, as stored).
    void Born(const QString& number, const QString& birthday, const QString& state = "可用") {
        seed::Member(number)
            .Name(QStringLiteral("会员") + number)
            .Birthday(birthday)
            .Phone(QStringLiteral("tel") + number)
            .Level(QStringLiteral("金卡"))
            .State(state)
            .Insert(Db());
    }
    // The members the work table lists, in its order.
    QStringList Listed() {
        QStringList out;
        db::Dataset q(&Db(), QStringLiteral("select [会员编号] from [生日提醒]"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) out << q.Fields(0).AsString();
        return out;
    }
    void SwitchReminder(bool on, int days) {
        Exec(QStringLiteral("update [会员设置] set [启用提醒]=?1,[生日提醒]=?2"), {on, days});
    }
    bool ReminderOn() {
        return Scalar(QStringLiteral("select [启用提醒] from [会员设置]")).toInt() != 0;
    }
};

}  // namespace testsupport
