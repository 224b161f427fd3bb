// The document query: headers by date with their lines, the red open documents, payments and
// receipts, the read-only view in the entry form, lines by the moment of entry, the reports.
#include "goods/djcx.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

#include "core/zorvmsDM.h"
#include "goods/bsby.h"
#include "goods/djhzreport.h"
#include "goods/djmxreport.h"
#include "goods/goods_fixture.h"
#include "goods/spgl.h"
#include "goods/yfys.h"
#include "support/golden.h"

namespace {

using testsupport::GoodsTest;

// The steps passed to InQuery run while the query dialog is open, so a test seeds its rows before
// calling it. The dataset accessors read what the grids show, while Paid reads the table itself,
// so a test can tell a refreshed screen from a stored change.
class DocumentQuery : public GoodsTest {
protected:
    // A header dated day, with its amounts.
    void Document(const char* number, const char* kind, const char* day, double payable = 0,
                  double paid = 0, double receivable = 0, double received = 0,
                  const char* remark = "") {
        seed::StockDocument(QString::fromUtf8(number), QString::fromUtf8(kind),
                            QStringLiteral("普通供货商"))
            .Day(QString::fromUtf8(day))
            .Payable(payable)
            .Receivable(receivable)
            .Insert(Db());
        // The seed call sets the amounts due, and this update adds the settled ones. It selects by
        // document number, so a second call with the same number also rewrites the earlier row.
        Exec(QStringLiteral("update [单据汇总] set [已付帐款]=?1,[已收帐款]=?2,[备注]=?3,"
                            "[经手员工]='超级用户' where [单号]=?4"),
             {paid, received, QString::fromUtf8(remark), QString::fromUtf8(number)});
    }
    // A line of a document entered at the moment.
    void DocLine(const char* number, const char* kind, const char* code, double quantity,
                 const char* at) {
        seed::StockDocumentLine(QString::fromUtf8(number), QString::fromUtf8(kind),
                                QString::fromUtf8(code))
            .Quantity(quantity)
            .Amount(quantity * 2)
            .Insert(Db());
        // last_insert_rowid() names the line just inserted, so no other insert may come between
        // the two statements. The item name is copied from the goods table because the text filter
        // is tested against it: "可" must find A02, which the fixture names 可乐.
        Exec(QStringLiteral("update [单据明细] set [时间]=?1,[项目名称]=(select [项目名称] from "
                            "[商品信息] where [项目编码]=?2) where rowid=last_insert_rowid()"),
             {QString::fromUtf8(at), QString::fromUtf8(code)});
    }
    // Reads the text colour from column 0 of the header grid. If the model gave no colour, the
    // result would be an invalid QColor, which equals neither kRed nor kBlack, so a missing colour
    // fails the check too.
    static QColor Colour(int row) {
        auto* grid = Child<QTableView>(djcxForm, QStringLiteral("DBGrid1"));
        return grid->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
    }
    // Moves the header grid's current row as the arrow keys do.
    static void MoveTo(const char* grid, int row) {
        // Rows here count from 0, while RecNo() on the datasets counts from 1: MoveTo row 1 is
        // record 2.
        auto* view = Child<QTableView>(djcxForm, QString::fromLatin1(grid));
        view->setCurrentIndex(view->model()->index(row, 1));
    }
    db::Dataset& Headers() { return zorvmsDMForm->ADOQ_djhz; }
    db::Dataset& HeaderLines() { return zorvmsDMForm->ADOQ_djhzmx; }
    db::Dataset& Lines() { return zorvmsDMForm->ADOQ_djmx; }
    db::Dataset& LineHeader() { return zorvmsDMForm->ADOQ_djhzdh; }
    // Runs the steps in the query opened from the hub.
    void InQuery(std::function<void()> steps) {
        // The steps must be registered before the click, because the click returns only after the
        // dialog has ended. For the same reason the steps may capture the test's locals by
        // reference.
        InModal(std::move(steps));
        Click(spglForm, "BitBtn5");
    }
    // Pays (button BitBtn3) or receives (BitBtn4) the amount in the dialog; the outstanding
    // amount it offered.
    QString Book(const char* button, double amount) {
        // Filled inside the modal steps, before the new amount is typed, and returned once the
        // click is over. It stays empty if the button opens no payment dialog.
        QString offered;
        InModal([&] {
            offered = Child<QLabel>(yfysForm, QStringLiteral("Label5"))->text();
            Money(yfysForm, "CurrencyEdit1")->setValue(amount);
            Click(yfysForm, "BitBtn1");
        });
        Click(djcxForm, button);
        return offered;
    }
    // A column name can't be a bound parameter, so it is put into the text of the select, while
    // the number is bound. The default column is the paid amount; pass the received one for a
    // return.
    double Paid(const char* number, const char* column = "已付帐款") {
        return Scalar(QStringLiteral("select [%1] from [单据汇总] where [单号]=?1")
                          .arg(QString::fromUtf8(column)),
                      {QString::fromUtf8(number)})
            .toDouble();
    }
};

const QColor kRed(Qt::red), kBlack(Qt::black);

TEST_F(DocumentQuery, APaymentIsBookedAsEnteredAndTheColourFollows) {
    struct Case {
        double amount;
        double paid;
        QColor colour;
    };
    // With 100 due and 30 paid, 70 is open. Booking 70 gives 100 and turns the row black; 80 gives
    // 110, and an overpaid document is red as well; 0 leaves 30; -10 takes the paid amount down to
    // 20. The amount is stored as entered, with no limit at the open sum.
    for (const Case& c :
         {Case{70, 100, kBlack}, Case{80, 110, kRed}, Case{0, 30, kRed}, Case{-10, 20, kRed}}) {
        SCOPED_TRACE(c.amount);
        // The cases share one database and one document number. Without the delete the second case
        // would have two headers with that number, and a booking must change exactly one row.
        Exec(QStringLiteral("delete from [单据汇总]"));
        Document("JH202403100001", "进货", "2024-03-10", 100, 30);
        InQuery([&] {
            EXPECT_EQ(Colour(0), kRed);
            EXPECT_EQ(Book("BitBtn3", c.amount), QStringLiteral("70.00"));
            EXPECT_EQ(yfysForm->windowTitle(), QStringLiteral("应付帐款"));
            // The open dataset must show the new amount without a new query; the check after the
            // dialog has closed reads the stored one.
            EXPECT_DOUBLE_EQ(Headers().FieldByName(QStringLiteral("已付帐款")).AsFloat(), c.paid);
            EXPECT_EQ(Colour(0), c.colour);
        });
        EXPECT_DOUBLE_EQ(Paid("JH202403100001"), c.paid);
    }
}

TEST_F(DocumentQuery, OnlyTheSideThatCarriesAmountsTakesAPaymentOrReceipt) {
    Document("TH202403100001", "退货", "2024-03-10", 0, 0, 50, 20);
    Document("DB202403100001", "调拨", "2024-03-10");
    Document("SY202403100001", "报损", "2024-03-10");
    Document("SY202403100002", "报溢", "2024-03-10");
    InQuery([&] {
        // In date and number order: the transfer, the loss, the overage, the return.
        for (int row = 0; row <= 2; ++row) {
            // These documents carry no amounts, so due and settled are both zero and the row
            // counts as settled.
            EXPECT_EQ(Colour(row), kBlack);
            MoveTo("DBGrid1", row);
            messages.clear();
            Click(djcxForm, "BitBtn3");
            Click(djcxForm, "BitBtn4");
            EXPECT_EQ(MessageTexts(), QStringList({"本项目无需付款！", "本项目无需收款！"}));
        }
        MoveTo("DBGrid1", 3);
        EXPECT_EQ(Colour(3), kRed);
        messages.clear();
        Click(djcxForm, "BitBtn3");
        // An ASSERT in a lambda leaves only the lambda. The dialog then ends and the test goes on
        // with the checks after InQuery.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("本项目无需付款！"));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
        // 50 receivable less 20 received leaves 30.
        EXPECT_EQ(Book("BitBtn4", 30), QStringLiteral("30.00"));
        EXPECT_EQ(yfysForm->windowTitle(), QStringLiteral("应收账款"));
        EXPECT_EQ(Child<QLabel>(yfysForm, QStringLiteral("Label3"))->text(),
                  QStringLiteral("本次收款："));
        EXPECT_EQ(Colour(3), kBlack);
    });
    EXPECT_DOUBLE_EQ(Paid("TH202403100001", "已收帐款"), 50);
    // One payment dialog in the list shows that the refused clicks ended at their message and
    // opened nothing.
    EXPECT_EQ(shownDialogs, QStringList({"TdjcxForm", "TyfysForm"}));
}

TEST_F(DocumentQuery, CentsDecideTheColourNotFloatNoise) {
    // As doubles, 0.1 + 0.2 is slightly more than 0.30, so a plain comparison would call this paid
    // document open and colour it red.
    Document("JH202403100001", "进货", "2024-03-10", 0.30, 0.1 + 0.2);
    InQuery([&] { EXPECT_EQ(Colour(0), kBlack); });
}

TEST_F(DocumentQuery, TheLowerGridFollowsTheCurrentHeaderAndPaymentsActOnIt) {
    Document("JH202403100001", "进货", "2024-03-10", 10, 0);
    Document("JH202403100002", "进货", "2024-03-10", 20, 0);
    DocLine("JH202403100001", "进货", "A01", 1, "2024-03-10 08:00:00");
    DocLine("JH202403100002", "进货", "A02", 2, "2024-03-10 08:00:00");
    InQuery([&] {
        EXPECT_EQ(Column(HeaderLines(), "项目编码"), QStringList({"A01"}));
        MoveTo("DBGrid1", 1);
        EXPECT_EQ(Column(HeaderLines(), "项目编码"), QStringList({"A02"}));
        EXPECT_EQ(Book("BitBtn3", 5), QStringLiteral("20.00"));
        // Booking must keep the current record. If the refresh jumped back to the first header,
        // the lower grid would show A01 and the next payment would go to the wrong document.
        EXPECT_EQ(Headers().RecNo(), 2);
        EXPECT_EQ(Column(HeaderLines(), "项目编码"), QStringList({"A02"}));
        // Second page: the header of the current line.
        MoveTo("DBGrid3", 1);
        EXPECT_EQ(Column(LineHeader(), "单号"), QStringList({"JH202403100002"}));
    });
    EXPECT_DOUBLE_EQ(Paid("JH202403100001"), 0);
    EXPECT_DOUBLE_EQ(Paid("JH202403100002"), 5);
}

TEST_F(DocumentQuery, FiltersMatchTypedTextLiterally) {
    Document("JH202403100001", "进货", "2024-03-10");
    Document("TH202403100001", "退货", "2024-03-10");
    Document("DB202403102024", "调拨", "2024-03-10");
    Document("SY202403090001", "报损", "2024-03-09");
    InQuery([&] {
        // The loss is dated a day earlier and falls outside the window the query opens with, which
        // leaves three of the four documents.
        EXPECT_EQ(Headers().RecordCount(), 3);
        auto* kind = Child<QComboBox>(djcxForm, QStringLiteral("ComboBox1"));
        kind->setCurrentText(QStringLiteral("退货"));
        EXPECT_EQ(Column(Headers(), "单号"), QStringList({"TH202403100001"}));
        // Index 0 lifts the kind filter. Otherwise the number filters below would be tried on
        // returns only.
        kind->setCurrentIndex(0);
        // Four digits: the counter or a part of the date, of any kind.
        struct Case {
            const char* text;
            QStringList numbers;
        };
        // "0001" is found in the counters of the purchase and the return, but nowhere in the
        // transfer's number. "2024" is in the date part of all three. The last two texts hold
        // quotes, which must be compared as plain characters, so they match no number and cause no
        // SQL error.
        for (const Case& c : {Case{"0001", {"JH202403100001", "TH202403100001"}},
                              Case{"2024", {"DB202403102024", "JH202403100001", "TH202403100001"}},
                              Case{"'", {}}, Case{"x' or '1'='1", {}}}) {
            Edit(djcxForm, "Edit1")->setText(QString::fromUtf8(c.text));
            Click(djcxForm, "BitBtn1");
            EXPECT_EQ(Column(Headers(), "单号"), c.numbers) << c.text;
        }
        // The last filter left no header, so the lower grid must not keep the lines of the one
        // shown before.
        EXPECT_TRUE(HeaderLines().IsEmpty());
    });
}

TEST_F(DocumentQuery, ALineIsFoundByItsMomentOfEntryAndItsDocumentByItsDate) {
    // The header is dated one day after its lines were entered. That separates the two searches:
    // the first page goes by the header's date, the second by the line's time.
    Document("JH202403110001", "进货", "2024-03-11", 4, 4);
    DocLine("JH202403110001", "进货", "A01", 2, "2024-03-10 22:00:00");
    DocLine("JH202403110001", "进货", "A02", 3, "2024-03-10 22:30:00");
    InQuery([&] {
        // Today: no document, both lower grids on the first page empty.
        EXPECT_TRUE(Headers().IsEmpty());
        EXPECT_TRUE(HeaderLines().IsEmpty());
        EXPECT_EQ(Column(Lines(), "项目编码"), QStringList({"A01", "A02"}));
        // The header of the current line is looked up even though the first page's date window
        // leaves it out.
        EXPECT_EQ(Column(LineHeader(), "单号"), QStringList({"JH202403110001"}));
        Edit(djcxForm, "Edit2")->setText(QStringLiteral("可"));
        Click(djcxForm, "BitBtn7");
        EXPECT_EQ(Column(Lines(), "项目编码"), QStringList({"A02"}));
        // The handler is called directly while the text filter is on, so the report is rendered
        // with A02 as the only line in the grid.
        djcxForm->BitBtn9Click();
        EXPECT_TRUE(testsupport::MatchesGolden(djmxreportForm->Rendered(), "djmxreport"));
        // Choosing a kind takes effect at once, without the search button that the text filter
        // needs.
        Child<QComboBox>(djcxForm, QStringLiteral("ComboBox2"))
            ->setCurrentText(QStringLiteral("报损"));
        EXPECT_TRUE(Lines().IsEmpty());
        EXPECT_TRUE(LineHeader().IsEmpty());

        Edit(djcxForm, "DateEdit2")->setText(QStringLiteral("2024-03-11"));
        Click(djcxForm, "BitBtn1");
        EXPECT_EQ(Column(Headers(), "单号"), QStringList({"JH202403110001"}));
        // Both lines appear although the second page still has "可" and 报损 set: its filters don't
        // touch the lines below a header.
        EXPECT_EQ(Column(HeaderLines(), "项目编码"), QStringList({"A01", "A02"}));
        // A window with no document empties both grids again.
        Edit(djcxForm, "DateEdit1")->setText(QStringLiteral("2024-03-12"));
        Edit(djcxForm, "DateEdit2")->setText(QStringLiteral("2024-03-12"));
        Click(djcxForm, "BitBtn1");
        EXPECT_TRUE(Headers().IsEmpty());
        EXPECT_TRUE(HeaderLines().IsEmpty());
        djcxForm->reject();
    });
    // The datasets belong to the shared data module and outlive the dialog, so closing must also
    // close the header query and drop its filter, or the next user of the dataset would inherit
    // them.
    EXPECT_FALSE(Headers().Active());
    EXPECT_FALSE(Headers().Filtered());
}

TEST_F(DocumentQuery, TheHeaderReportSumsTheFilteredRows) {
    Document("JH202403100001", "进货", "2024-03-10", 100, 30);
    Document("JH202403100002", "进货", "2024-03-10", 12.5, 12.5);
    Document("TH202403100001", "退货", "2024-03-10", 0, 0, 40, 0);
    InQuery([&] {
        // The filter leaves the two purchases, with 112.50 payable (100 + 12.50) and 42.50 paid
        // (30 + 12.50). The return's 40 receivable must stay out of the sums.
        Child<QComboBox>(djcxForm, QStringLiteral("ComboBox1"))
            ->setCurrentText(QStringLiteral("进货"));
        djcxForm->BitBtn6Click();
        EXPECT_TRUE(testsupport::MatchesGolden(djhzreportForm->Rendered(), "djhzreport"));
    });
}

TEST_F(DocumentQuery, ViewingALossShowsItReadOnlyAndWritesNothing) {
    Document("JH202403100001", "进货", "2024-03-10", 8, 8);
    Document("SY202403100001", "报损", "2024-03-10", 0, 0, 0, 0, "破损;报损仓库:二号库");
    // Entered with A02 first and at the same moment, so the view's order of A01, A02 can't come
    // from insertion or time.
    DocLine("SY202403100001", "报损", "A02", 2, "2024-03-10 09:00:00");
    DocLine("SY202403100001", "报损", "A01", 1, "2024-03-10 09:00:00");
    // A row left over from earlier work. The view must replace it, not add to it.
    Exec(QStringLiteral("insert into [临时货单] ([项目编码]) values ('OLD')"));
    // Every row but the work table's, which the view refills.
    const auto dump = [&] {
        QStringList rows = testsupport::DumpRows(Db()).split(QLatin1Char('\n'));
        rows.removeIf([](const QString& r) { return r.startsWith(QStringLiteral("临时货单|")); });
        return rows;
    };
    const QStringList before = dump();
    InQuery([&] {
        MoveTo("DBGrid1", 1);
        InModal([&] {
            EXPECT_EQ(Child<QComboBox>(bsbyForm, QStringLiteral("ComboBox1"))->currentText(),
                      QStringLiteral("报损"));
            EXPECT_EQ(Child<QLabel>(bsbyForm, QStringLiteral("Label1"))->text(),
                      QStringLiteral("商品报损"));
            EXPECT_EQ(Child<QLabel>(bsbyForm, QStringLiteral("Label3"))->text(),
                      QStringLiteral("SY202403100001"));
            EXPECT_EQ(Child<QComboBox>(bsbyForm, QStringLiteral("ComboBox2"))->currentIndex(), 0);
            EXPECT_EQ(Child<QComboBox>(bsbyForm, QStringLiteral("ComboBox3"))->currentText(),
                      QStringLiteral("超级用户"));
            EXPECT_EQ(Edit(bsbyForm, "Edit2")->text(), QStringLiteral("破损;报损仓库:二号库"));
            EXPECT_EQ(Edit(bsbyForm, "DateEdit1")->text(), QStringLiteral("2024-03-10"));
            EXPECT_EQ(Column(zorvmsDMForm->ADODS_tmphd, "项目编码"), QStringList({"A01", "A02"}));
            for (const char* b : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5"})
                EXPECT_FALSE(Child<QPushButton>(bsbyForm, QString::fromLatin1(b))->isEnabled())
                    << b;
            auto* grid = Child<QTableView>(bsbyForm, QStringLiteral("DBGrid1"));
            // A click on a disabled button does nothing, so the double click and the direct call
            // of the save handler take the ways in that disabling doesn't close. Neither may open
            // a dialog or write.
            emit grid->doubleClicked(grid->model()->index(0, 0));
            bsbyForm->BitBtn5Click();
            Click(bsbyForm, "BitBtn6");
        });
        Click(djcxForm, "BitBtn2");
        // Copying the lines into the view must leave the lower grid on its first record, not at
        // the end of the set.
        EXPECT_EQ(HeaderLines().RecNo(), 1);
    });
    EXPECT_EQ(shownDialogs, QStringList({"TdjcxForm", "TbsbyForm"}));
    EXPECT_EQ(dump(), before);
    // The next entry opening enables the buttons again and starts empty.
    InModal([&] {
        EXPECT_TRUE(Child<QPushButton>(bsbyForm, QStringLiteral("BitBtn1"))->isEnabled());
        EXPECT_EQ(zorvmsDMForm->ADODS_tmphd.RecordCount(), 0);
    });
    Click(spglForm, "BitBtn4");
}

TEST_F(DocumentQuery, AFailedRefillOfTheViewLeavesTheWorkTableAsItWas) {
    Document("JH202403100001", "进货", "2024-03-10", 8, 8);
    DocLine("JH202403100001", "进货", "A01", 1, "2024-03-10 09:00:00");
    DocLine("JH202403100001", "进货", "A02", 1, "2024-03-10 09:00:00");
    Exec(QStringLiteral("insert into [临时货单] ([项目编码]) values ('OLD')"));
    const QString before = testsupport::DumpRows(Db());
    InQuery([&] {
        // The delete and two inserts.
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            Db().FailAfterWrites(n);
            messages.clear();
            Click(djcxForm, "BitBtn2");
            // Reset before the database is read and the next round starts, so that the failure
            // strikes only inside the click.
            Db().FailAfterWrites(0);
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_EQ(testsupport::DumpRows(Db()), before);
        }
    });
    // The entry form must not be shown after a failed refill.
    EXPECT_EQ(shownDialogs, QStringList({"TdjcxForm"}));
}

TEST_F(DocumentQuery, ABookingThatWouldChangeOtherThanOneRowWritesNothing) {
    Document("JH202403100001", "进货", "2024-03-10", 10, 0);
    Document("JH202403100001", "进货", "2024-03-10", 10, 0);
    const QString before = testsupport::DumpRows(Db());
    // Two headers share this number, so the update would hit two rows; the unknown number below
    // would hit none. Both must throw and leave the database as it was.
    EXPECT_THROW(BookPayment(1, QStringLiteral("JH202403100001"), 5), std::exception);
    EXPECT_THROW(BookPayment(2, QStringLiteral("NOSUCH"), 5), std::exception);
    EXPECT_EQ(testsupport::DumpRows(Db()), before);
}

// One wrong entry: the field that gets the text, the message expected and the search button of the
// page the field is on.
struct BadBound {
    const char* field;
    const char* text;
    const char* message;
    const char* button;
};
// Besides plain nonsense the texts include near misses: month 13, 30 February, hour 24, minute 60
// and an empty date. Date and time of a bound are checked together, so DateEdit3 and MaskEdit1
// give the same message.
const BadBound kBadBounds[] = {
    {"DateEdit1", "2024-13-01", "起始日期不是有效的日期，请重新输入！", "BitBtn1"},
    {"DateEdit2", "abc", "终止日期不是有效的日期，请重新输入！", "BitBtn1"},
    {"DateEdit3", "2024-02-30", "起始时间不是有效的日期和时间，请重新输入！", "BitBtn7"},
    {"MaskEdit1", "24:00:00", "起始时间不是有效的日期和时间，请重新输入！", "BitBtn7"},
    {"DateEdit4", "", "终止时间不是有效的日期和时间，请重新输入！", "BitBtn7"},
    {"MaskEdit2", "12:60:00", "终止时间不是有效的日期和时间，请重新输入！", "BitBtn7"},
};

TEST_F(DocumentQuery, ABadBoundIsRefusedAndNothingIsQueried) {
    Document("JH202403100001", "进货", "2024-03-10");
    DocLine("JH202403100001", "进货", "A01", 1, "2024-03-10 09:00:00");
    for (const BadBound& bad : kBadBounds) {
        SCOPED_TRACE(bad.field);
        // The query is opened anew for each case, so the bad text of one case isn't there to be
        // refused in the next.
        InQuery([&] {
            // "XX" matches neither the document nor the line. Had the refused search still run,
            // the counts below would be 0 instead of 1.
            Edit(djcxForm, "Edit1")->setText(QStringLiteral("XX"));
            Edit(djcxForm, "Edit2")->setText(QStringLiteral("XX"));
            Edit(djcxForm, bad.field)->setText(QString::fromUtf8(bad.text));
            messages.clear();
            Click(djcxForm, bad.button);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromUtf8(bad.message));
            EXPECT_EQ(Headers().RecordCount(), 1);
            EXPECT_EQ(Lines().RecordCount(), 1);
        });
    }
}

}  // namespace
