// Fixture of the bill merge's tests and picture: three occupied tags with lines and
// commission rows and more open bills, the merge window opened from the menu, and its lists
// read back.
#pragma once

#include <QLineEdit>

#include "frontdesk/btjs.h"
#include "frontdesk/corrections_fixture.h"

namespace testsupport {

class MergeTest : public testsupport::CorrectionsFixture {
protected:
    static inline const QString kQuestion =
        QStringLiteral("合并后，主单将负责支付所有子单的消费款项！\n\n请确认，是否执行该操作？");
    static QString BillOf(const QString& tag) { return QStringLiteral("KD2024031000") + tag; }
    // Tags 5, 7 and 9 occupied, each on a bill of its own with a deposit, a ticket and a
    // massage with its commission row; more open bills on 10, 11 and O'1.
    void SeedHouse() {
        AddRoomType(QStringLiteral("普通区"), QStringLiteral("男"), 0, 20);
        int n = 0;
        for (const char* t : {"5", "7", "9"}) {
            ++n;
            const QString tag = QString::fromLatin1(t);
            AddOccupiedTag(tag, BillOf(tag), 10 * n);
            AddLine(BillOf(tag), tag, "门票", 20, 1);
            const qint64 massage = AddLine(BillOf(tag), tag, "足疗", 88, n, "小张");
            AddCommission(massage, BillOf(tag), tag, "足疗", n, 88);
        }
        for (const char* t : {"10", "11", "O'1"})
            AddOccupiedTag(QString::fromUtf8(t), BillOf(QString::fromUtf8(t).left(2)));
        SetTotalsFromLines();
    }
    static QLineEdit* Search() { return Child<QLineEdit>(btjsForm, QStringLiteral("Edit1")); }
    static QLineEdit* MainTag() { return Child<QLineEdit>(btjsForm, QStringLiteral("Edit2")); }
    static QStringList Tags(db::Dataset& list) {
        QStringList tags;
        for (int r = 0; r < list.RecordCount(); ++r)
            tags << db::AsString(list.ValueAt(r, list.FieldIndex(QStringLiteral("手牌号"))));
        return tags;
    }
    static QStringList Available() { return Tags(zorvmsDMForm->ADODS_hbq1); }
    static QStringList Area() { return Tags(zorvmsDMForm->ADODS_hbq2); }
    static void Add(const QString& tag) {
        ASSERT_TRUE(zorvmsDMForm->ADODS_hbq1.Locate(QStringLiteral("手牌号"), tag));
        btjsForm->SpeedButton1Click();
    }
    static void ClickArea(const QString& tag) {
        ASSERT_TRUE(zorvmsDMForm->ADODS_hbq2.Locate(QStringLiteral("手牌号"), tag));
        btjsForm->DBGrid2CellClick();
    }
    // Runs the steps on the merge form opened from the menu.
    void OnMerge(const std::function<void()>& steps) {
        OnModal([steps](QDialog* d) {
            EXPECT_EQ(d, btjsForm);
            d->setResult(QDialog::Rejected);
            steps();
            return d->result();
        });
        Trigger(Launcher::MergeBills);
    }
    QStringList BillRows() {
        return Rows(
            QStringLiteral("select [帐单号],[手牌号],[押金金额],[消费金额] from [顾客开单] "
                           "where [手牌号] in ('5','7','9') order by [手牌号]"));
    }
};

}  // namespace testsupport
