// Fixture of the cancel dialog's tests and picture: a foot massage booked twice on tag 8 with
// a unit already cancelled and the commission rows, and the cancel through the dialog.
#pragma once

#include <QLineEdit>

#include "frontdesk/corrections_fixture.h"
#include "frontdesk/gktc.h"

namespace testsupport {

class CancelTest : public CorrectionsFixture {
protected:
    // On tag 8: 足疗 booked twice (2 by 小张, 1 by 小李) at 88.00 and one unit already
    // cancelled, its commission taken off the first line's row.
    void SeedFootMassage() {
        Exec(QStringLiteral("delete from [顾客消费] where [消费项目] like '足疗%'"));
        Exec(QStringLiteral("delete from [员工提成]"));
        first_ = AddLine(kBill, "8", "足疗", 88, 2, "小张");
        second_ = AddLine(kBill, "8", "足疗", 88, 1, "小李");
        AddLine(kBill, "8", "足疗(退)", 88, -1, "小张");
        AddCommission(first_, kBill, "8", "足疗", 1, 88, "小张");
        AddCommission(second_, kBill, "8", "足疗", 1, 88, "小李");
        SetTotalsFromLines();
    }
    static QLineEdit* Quantity() { return Child<QLineEdit>(gktcForm, QStringLiteral("Edit1")); }
    // Cancels n of the line through the dialog; the dialog's messages are left in messages.
    void Cancel(qint64 lineId, const QString& n) {
        OnLine(lineId, &TzjxfForm::BitBtn2Click, [&](QDialog* d) {
            EXPECT_EQ(d, gktcForm);
            Quantity()->setText(n);
            gktcForm->BitBtn1Click();
        });
    }
    QStringList LastLine() {
        return Rows(QStringLiteral(
            "select [帐单号],[手牌号],[消费项目],[项目单价],[打折比例],[消费数量],[消费金额],"
            "[服务生],[消费时间],[记帐人],[计费方式],[结帐标志] from [顾客消费] order by [编号] "
            "desc limit 1"));
    }
    qint64 first_ = 0;
    qint64 second_ = 0;
};

}  // namespace testsupport
