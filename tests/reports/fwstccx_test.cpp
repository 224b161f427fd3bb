// Tests of the commission query: each technician's total and one technician's priced services,
// their rounding, the name filter, the detail following a click, and their printed lists.
#include "reports/fwstccx.h"

#include <QItemSelectionModel>

#include "reports/reports_support.h"
#include "reports/ygtcmxreport.h"
#include "reports/ygtctjreport.h"
#include "support/golden.h"

namespace {

using testsupport::ReportsTest;

class CommissionQuery : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        const struct {
            const char* no;
            const char* name;
            const char* item;
            int kind;
            double rate, quantity, price, ratio;
            const char* at;
        } records[] = {
            {"T02", "技师乙", "推拿", 2, 0.2, 1, 88, 0.9, "2024-03-10 09:00:00"},
            {"T01", "技师甲", "足疗", 1, 15, 2, 68, 1, "2024-03-10 08:00:00"},
            {"T03", "技师丙", "修脚", 1, 0.25, 1, 30, 1, "2024-03-10 08:10:00"},
            {"T03", "技师丙", "修脚", 1, 0.125, 1, 30, 1, "2024-03-10 08:20:00"},
            {"T01", "技师甲", "足疗", 1, 15, 1, 68, 1, "2024-03-09 22:00:00"},  // the day before
        };
        for (const auto& r : records)
            seed::Commission(QString::fromLatin1(r.no))
                .Name(QString::fromUtf8(r.name))
                .Item(QString::fromUtf8(r.item))
                .Kind(r.kind)
                .Rate(r.rate)
                .Quantity(r.quantity)
                .Price(r.price)
                .Ratio(r.ratio)
                .At(QString::fromLatin1(r.at))
                .Insert(Db());
        Open(fwstccxForm);
    }
    QStringList Summary() {
        return Rows(zorvmsDMForm->ADODS_ygtchz, {"技师编号", "技师姓名", "提成金额"});
    }
    QStringList Detail() {
        return Rows(zorvmsDMForm->ADODS_ygtcmx,
                    {"服务时间", "服务项目", "提成类型", "消费总额", "提成比例", "提成金额"});
    }
    QTableView* SummaryGrid() { return Child<QTableView>(fwstccxForm, QStringLiteral("DBGrid1")); }
    // A mouse click on a row of the summary, as the grid reports it.
    void ClickRow(int row) { emit SummaryGrid()->clicked(SummaryGrid()->model()->index(row, 0)); }
};

TEST_F(CommissionQuery, TotalsAndServicesFollowTheRecordsRoundedInTheirOrder) {
    EXPECT_TRUE(Summary().isEmpty());
    Click(fwstccxForm, "SpeedButton1");
    // In the order first seen; the fixed kind pays rate x quantity, the ratio kind rate x value;
    // the total rounds after each record (0.25 + 0.125 = 0.38).
    EXPECT_EQ(Summary(), QStringList({"T02|技师乙|15.84", "T01|技师甲|30.00", "T03|技师丙|0.38"}));
    EXPECT_EQ(Detail(), QStringList({"2024-03-10 09:00:00|推拿|按比例提成|79.20|0.20|15.84"}));
    ClickRow(2);
    // Each service rounds on its own: 0.25 and 0.12, which sum below the total.
    EXPECT_EQ(Detail(), QStringList({"2024-03-10 08:10:00|修脚|按金额提成|30.00|0.00|0.25",
                                     "2024-03-10 08:20:00|修脚|按金额提成|30.00|0.00|0.12"}));
    ClickRow(1);
    EXPECT_EQ(Detail(), QStringList({"2024-03-10 08:00:00|足疗|按金额提成|136.00|0.00|30.00"}));
}

TEST_F(CommissionQuery, TheNameFilterAndRefresh) {
    Edit(fwstccxForm, "Edit1")->setText(QStringLiteral(" 丙 "));
    Click(fwstccxForm, "SpeedButton1");
    EXPECT_EQ(Summary(), QStringList({"T03|技师丙|0.38"}));
    EXPECT_EQ(Detail().size(), 2);

    Edit(fwstccxForm, "Edit1")->setText(QStringLiteral("无此人"));
    Click(fwstccxForm, "SpeedButton1");
    EXPECT_TRUE(Summary().isEmpty());
    EXPECT_TRUE(zorvmsDMForm->ADODS_ygtcmx.Active());
    EXPECT_TRUE(Detail().isEmpty());
    const int previews = PreviewCount();
    Click(fwstccxForm, "SpeedButton3");  // "列清单" of no rows does nothing
    EXPECT_EQ(PreviewCount(), previews);

    Click(fwstccxForm, "SpeedButton2");  // "刷新": every technician, the first one's services
    EXPECT_EQ(Summary().size(), 3);
    EXPECT_EQ(Detail(), QStringList({"2024-03-10 09:00:00|推拿|按比例提成|79.20|0.20|15.84"}));
}

TEST_F(CommissionQuery, TheDetailAndItsTitleBelongToTheTechnicianClicked) {
    Click(fwstccxForm, "SpeedButton1");
    ClickRow(1);
    // Moving through the summary by keyboard does not rebuild the detail.
    QTableView* grid = SummaryGrid();
    grid->selectionModel()->setCurrentIndex(
        grid->model()->index(2, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(zorvmsDMForm->ADODS_ygtchz.RecNo(), 3);
    EXPECT_EQ(Detail().size(), 1);
    Click(fwstccxForm, "SpeedButton3");
    EXPECT_EQ(ItemText(ygtcmxreportForm->Rendered(), QStringLiteral("QRLabel1")),
              QStringLiteral("技师甲（T01）提成明细表"));
    EXPECT_TRUE(
        testsupport::MatchesGolden(ygtcmxreportForm->Rendered(), QStringLiteral("ygtcmxreport")));
    Click(fwstccxForm, "SpeedButton4");
    EXPECT_TRUE(
        testsupport::MatchesGolden(ygtctjreportForm->Rendered(), QStringLiteral("ygtctjreport")));
}

TEST_F(CommissionQuery, AWindowWithoutRecordsGivesEmptyGrids) {
    TypeWindow(fwstccxForm, "DateEdit1", "MaskEdit1", "DateEdit2", "MaskEdit2",
               QStringLiteral("2024-03-11"), QStringLiteral("00:00:00"),
               QStringLiteral("2024-03-11"), QStringLiteral("23:59:59"));
    Click(fwstccxForm, "SpeedButton1");
    EXPECT_TRUE(Summary().isEmpty());
    EXPECT_TRUE(Detail().isEmpty());
    const int previews = PreviewCount();
    Click(fwstccxForm, "SpeedButton3");
    EXPECT_EQ(PreviewCount(), previews);
}

}  // namespace

namespace {

class CommissionClickFault : public CommissionQuery {};

TEST_F(CommissionClickFault, AFailedDetailOfAClickKeepsTheDetailAndLeavesItsViewClosed) {
    Click(fwstccxForm, "SpeedButton1");
    const QStringList before = TableRows(QStringLiteral("员工提成明细"), QStringLiteral("*"));
    ASSERT_EQ(before.size(), 1);
    for (int write = 1;; ++write) {
        ASSERT_LT(write, 10);
        messages.clear();
        Db().FailAfterWrites(write);
        ClickRow(2);  // 技师丙: an emptying and two rows
        Db().FailAfterWrites(0);
        if (messages.empty()) {
            EXPECT_EQ(write, 4);
            EXPECT_EQ(Detail().size(), 2);
            break;
        }
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
        EXPECT_EQ(TableRows(QStringLiteral("员工提成明细"), QStringLiteral("*")), before);
        EXPECT_FALSE(zorvmsDMForm->ADODS_ygtcmx.Active());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        const int previews = PreviewCount();
        Click(fwstccxForm, "SpeedButton3");
        EXPECT_EQ(PreviewCount(), previews);
        // The summary is left as it was.
        EXPECT_EQ(Summary().size(), 3);
    }
}

}  // namespace
