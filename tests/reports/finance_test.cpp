// The expense and income summary per type, rebuilt from the finance journal, and the
// dialogs that book entries and edit their types.
#include <gtest/gtest.h>

#include <QTest>

#include "core/login.h"
#include "platform/ui/number.h"
#include "reports/fysz.h"
#include "reports/fyxm.h"
#include "reports/srsz.h"
#include "reports/summaries.h"
#include "reports_support.h"

namespace {

// These tests book journal entries, rebuild the summary table for a window of days and compare
// that table row by row. Arrange fills the catalogues and the journal directly, and Rows reads
// back what RebuildFinanceSummary stored. The derived fixture goes through the entry dialogs
// instead: Book fills one in and saves, which writes the journal and rebuilds the same summary,
// while Journal shows the stored entries. The dialogs are shared objects that outlive a single
// booking, so their result has to be reset before each attempt.
class FinanceSummaryTest : public testsupport::ReportsTest {
protected:
    // The summary rows in table order, as "name|total|kind|description".
    QStringList Rows() {
        QStringList rows;
        // Reading by rowid gives the order in which the rebuild inserted its rows, so the
        // expectations check that order too.
        db::Dataset q(&Db(), QStringLiteral("select * from [费用收入汇总] order by rowid"));
        q.Open();
        for (int r = 0; r < q.RecordCount(); ++r)
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(db::AsString(q.ValueAt(r, 0)),
                             money::Format(db::AsFloat(q.ValueAt(r, 1))),
                             db::AsString(q.ValueAt(r, 2)), db::AsString(q.ValueAt(r, 3)));
        return rows;
    }
    // Within 1 to 10 March 场租费 sums to 80 + 0.1 = 80.10 and 水电 to -120.5 - 30 = -150.50; the -999
    // counts only when the window reaches the 20th.
    void Arrange() {
        Type("费用项目", "水电", "水费和电费");
        Type("收入项目", "场租费", "场地出租");
        Entry("2024-03-01", "水电", "费用", -120.5);
        Entry("2024-03-05", "场租费", "收入", 80);
        Entry("2024-03-08", "水电", "收入", -30);   // the newer entry of 水电 decides its kind
        Entry("2024-03-09", "工资", "费用", -500);  // a type no longer in its catalogue
        Entry("2024-03-09", "场租费", "收入", 0.1);
        Entry("2024-03-20", "水电", "费用", -999);  // outside the window
    }
};

TEST_F(FinanceSummaryTest, OneRowPerTypeNewestFirstWithTheNewerKind) {
    Arrange();
    // The kind also picks the catalogue for the description: 水电 ends as 收入, the income catalogue
    // has no such name, and its description stays empty.
    RebuildFinanceSummary(QDate(2024, 3, 1), QDate(2024, 3, 10));
    // Newest first: 场租费 written last on 03-09 comes before 工资 of the same day.
    EXPECT_EQ(Rows(), QStringList({"场租费|80.10|收入|场地出租", "工资|-500.00|费用|",
                                   "水电|-150.50|收入|"}));
}

// The filter works on entries before they are grouped. With 费用 the -30 booked as 收入 drops out, so
// 水电 totals -120.50, keeps the kind 费用 and finds its description again.
TEST_F(FinanceSummaryTest, KindFilterAndEmptyWindow) {
    Arrange();
    struct Case {
        const char* kind;
        QDate first, last;
        QStringList rows;
    } cases[] = {
        {"费用",
         {2024, 3, 1},
         {2024, 3, 10},
         {"工资|-500.00|费用|", "水电|-120.50|费用|水费和电费"}},
        {"收入", {2024, 3, 1}, {2024, 3, 7}, {"场租费|80.00|收入|场地出租"}},
        {"全部项目", {2024, 3, 20}, {2024, 3, 20}, {"水电|-999.00|费用|水费和电费"}},
        {"", {2024, 3, 11}, {2024, 3, 19}, {}},
        {"", {2024, 3, 10}, {2024, 3, 1}, {}},  // a start after the end reads nothing
    };
    // Nothing is cleared between cases, so each rebuild must replace the rows of the one before;
    // the first empty window follows a case that leaves one row.
    for (const Case& c : cases) {
        RebuildFinanceSummary(c.first, c.last, QString::fromUtf8(c.kind));
        EXPECT_EQ(Rows(), c.rows) << c.kind << " " << c.first.toString().toStdString();
    }
}

// Letter case is ignored, so gAs finds Gas, and the earlier row 燃气费 wins over GAS. The income row
// gas is passed over because the entry is an expense.
TEST_F(FinanceSummaryTest, DescriptionIsThatOfTheFirstCatalogueRowOfTheNameAsTheDatabaseCompares) {
    Type("费用项目", "Gas", "燃气费");
    Type("费用项目", "GAS", "后来的");
    Type("收入项目", "gas", "收入的说明");
    Entry("2024-03-02", "gAs", "费用", -10);
    Entry("2024-03-03", "Gas ", "费用", -1);  // a blank makes another name
    RebuildFinanceSummary(QDate(2024, 3, 1), QDate(2024, 3, 10));
    EXPECT_EQ(Rows(), QStringList({"Gas |-1.00|费用|", "gAs|-10.00|费用|燃气费"}));
}

class FinanceEntryTest : public FinanceSummaryTest {
protected:
    void SetUp() override {
        FinanceSummaryTest::SetUp();
        AddOperator(QStringLiteral("张三"), QStringLiteral("1"));
        // This name is expected in the sixth journal column, separate from 张三, who is chosen in
        // the dialog.
        CurrentOperator = QStringLiteral("超级用户");
        Type("费用项目", "水电", "水费和电费");
        Type("收入项目", "场租费", "场地出租");
    }
    // Opens the dialog for the first ten days of March, types the amount and saves.
    void Book(FinanceEntryForm* form, const QString& amount) {
        // An Accepted left by an earlier booking would otherwise make a refused save look
        // successful.
        form->setResult(QDialog::Rejected);
        form->Prepare(QDate(2024, 3, 1), QDate(2024, 3, 10));
        auto* field = Child<ui::CurrencyEdit>(form, QStringLiteral("CurrencyEdit1"));
        // The text goes into the inner line edit, so that input such as abc or an empty string can
        // be tried as well.
        field->findChild<QLineEdit*>()->setText(amount);
        Child<QComboBox>(form, QStringLiteral("ComboBox2"))->setCurrentText(QStringLiteral("张三"));
        // The blanks around the note must be gone in the journal, which is expected to hold 三月.
        Child<QLineEdit>(form, QStringLiteral("Edit1"))->setText(QStringLiteral(" 三月 "));
        Click(form, "BitBtn2");
    }
    // Column 3 is the amount and is formatted as money, so it compares with two decimals; the
    // other cells are compared as plain text.
    QStringList Journal() {
        QStringList rows;
        db::Dataset q(&Db(), QStringLiteral("select * from [费用收入] order by rowid"));
        q.Open();
        for (int r = 0; r < q.RecordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < q.FieldCount(); ++c)
                cells << (c == 3 ? money::Format(db::AsFloat(q.ValueAt(r, c)))
                                 : db::AsString(q.ValueAt(r, c)));
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};

// The expense dialog negates what is typed and the income dialog keeps it. The total of 水电 is
// therefore -120.50 + 5.00 = -115.50, and it comes first because its latest entry was booked last.
TEST_F(FinanceEntryTest, SavesTheSignedAmountWithTodayAndRebuildsTheStatement) {
    Book(fyszForm, QStringLiteral("120.50"));
    EXPECT_EQ(fyszForm->result(), QDialog::Accepted);
    Book(srszForm, QStringLiteral("80"));
    Book(fyszForm, QStringLiteral("-5"));  // minus a negative: stored positive, still 费用
    EXPECT_EQ(Journal(), QStringList({"2024-03-10|水电|费用|-120.50|张三|超级用户|三月",
                                      "2024-03-10|场租费|收入|80.00|张三|超级用户|三月",
                                      "2024-03-10|水电|费用|5.00|张三|超级用户|三月"}));
    EXPECT_EQ(Rows(), QStringList({"水电|-115.50|费用|水费和电费", "场租费|80.00|收入|场地出租"}));
    EXPECT_TRUE(zorvmsDMForm->ADODS_fysrhz.Active());
}

TEST_F(FinanceEntryTest, RefusesAnAmountThatIsNotANonZeroNumber) {
    for (const char* typed : {"0", "0.001", ""}) {
        messages.clear();
        Book(fyszForm, QString::fromUtf8(typed));
        EXPECT_EQ(MessageTexts(), QStringList({"金额不能为零！"})) << typed;
        EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
        EXPECT_NE(fyszForm->result(), QDialog::Accepted);
    }
    EXPECT_TRUE(Journal().isEmpty());
}

// The amount as typed key by key and as put in whole (pasted): a leading "-" is taken, the
// money rule's bounds hold, and text that is no number is refused as such, nothing written.
TEST_F(FinanceEntryTest, TheAmountIsReadByTheMoneyRuleWithItsSign) {
    const struct {
        bool expense;
        bool typed;  // key by key; else put in whole
        const char* text;
        const char* stored;   // kind|amount of the entry written; empty: refused
        const char* message;  // the refusal
    } cases[] = {
        {true, true, "-50", "费用|50.00", ""},  // minus a negative
        {false, true, "-50", "收入|-50.00", ""},
        {true, true, "99999999.99", "费用|-99999999.99", ""},
        {false, false, "-99999999.99", "收入|-99999999.99", ""},
        {true, true, "999999999", "", "费用金额不能大于99999999.99！"},
        {false, true, "-999999999", "", "收入金额不能小于-99999999.99！"},
        {true, false, "99999999999", "", "费用金额不能大于99999999.99！"},
        {true, false, "12345678901234567890", "", "费用金额不能大于99999999.99！"},
        {true, false, "abc", "",
         "费用金额“abc”不是有效的数字：只能输入数字和一个小数点，负数在前面加“-”！"},
        {false, true, "1,5", "",
         "收入金额“1,5”不是有效的数字：只能输入数字和一个小数点，负数在前面加“-”！"},
    };
    for (const auto& c : cases) {
        FinanceEntryForm* form = c.expense ? static_cast<FinanceEntryForm*>(fyszForm) : srszForm;
        Exec(QStringLiteral("delete from [费用收入]"));
        messages.clear();
        form->setResult(QDialog::Rejected);
        form->Prepare(QDate(2024, 3, 1), QDate(2024, 3, 10));
        form->show();
        auto* field = Child<ui::CurrencyEdit>(form, QStringLiteral("CurrencyEdit1"));
        field->clear();
        if (c.typed)
            QTest::keyClicks(field, QString::fromUtf8(c.text));
        else
            field->findChild<QLineEdit*>()->setText(QString::fromUtf8(c.text));
        Click(form, "BitBtn2");
        const QString stored = db::AsString(Scalar(QStringLiteral(
            "select group_concat([项目类型]||'|'||printf('%.2f',[金额])) from [费用收入]")));
        EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << c.text;
        EXPECT_EQ(MessageTexts(), *c.message ? QStringList({QString::fromUtf8(c.message)})
                                             : QStringList())
            << c.text;
        EXPECT_EQ(form->result() == QDialog::Accepted, !*c.message) << c.text;
        form->hide();
    }
}

TEST_F(FinanceEntryTest, AFailedSaveWritesNothingAndKeepsTheDialogOpen) {
    // The first function makes one attempt and tells whether it was saved; the second checks the
    // dialog after a failed one.
    const int failures = FailEachWrite(
        [&] {
            Book(srszForm, QStringLiteral("80"));
            return srszForm->result() == QDialog::Accepted;
        },
        [&] { EXPECT_NE(srszForm->result(), QDialog::Accepted); });
    EXPECT_GE(failures, 3);  // the entry, emptying the summary, its row
    // Only the attempt that succeeds may leave an entry; a failed one that kept its entry would
    // raise this count.
    EXPECT_EQ(Journal().size(), 1);
}

TEST_F(FinanceEntryTest, TypeEditorAddsDeletesAndHandsBackItsList) {
    auto add = [&](const char* name, const char* description) {
        messages.clear();
        Child<QLineEdit>(fyxmForm, QStringLiteral("Edit1"))->setText(QString::fromUtf8(name));
        Child<QLineEdit>(fyxmForm, QStringLiteral("Edit2"))
            ->setText(QString::fromUtf8(description));
        Click(fyxmForm, "SpeedButton1");
    };
    fyszForm->Prepare(QDate(2024, 3, 1), QDate(2024, 3, 10));
    // The handler has to be set before the click below, because it works on the editor while that
    // is open as a modal dialog.
    OnModal([&](QDialog*) {
        add("  ", "");
        EXPECT_EQ(MessageTexts(), QStringList({"类型名称不能为空！"}));
        // The name is trimmed before it is compared, so the blanks do not get it past the check
        // for duplicates.
        add(" 水电 ", "");
        EXPECT_EQ(MessageTexts(), QStringList({"该类型名称已存在！"}));
        add("场租费", "");  // a name of the income catalogue
        EXPECT_EQ(MessageTexts(), QStringList({"该类型名称已存在！"}));
        add(" 工资 ", " 员工工资 ");
        EXPECT_TRUE(MessageTexts().isEmpty());
        // The grid's current row is the first: 水电. Cancel keeps it, OK deletes it.
        zorvmsDMForm->ADODS_fyxm.First();
        AnswerCancel();
        Click(fyxmForm, "SpeedButton2");
        AnswerOk();
        Click(fyxmForm, "SpeedButton2");
        Click(fyxmForm, "SpeedButton3");
        return fyxmForm->result();
    });
    Click(fyszForm, "SpeedButton1");
    EXPECT_EQ(
        Scalar(QStringLiteral("select group_concat([类型名称]||'/'||[附加说明]) from [费用项目]")),
        QStringLiteral("工资/员工工资"));
    // The expense dialog has reloaded its list after the editor closed: the deleted 水电 is gone and
    // the new type is selected.
    auto* types = Child<QComboBox>(fyszForm, QStringLiteral("ComboBox1"));
    EXPECT_EQ(types->count(), 1);
    EXPECT_EQ(types->currentText(), QStringLiteral("工资"));
    EXPECT_FALSE(zorvmsDMForm->ADODS_fyxm.Active());

    // Entries of a deleted type stay and keep their summary row, without a description.
    Book(fyszForm, QStringLiteral("10"));
    Exec(QStringLiteral("delete from [费用项目]"));
    RebuildFinanceSummary(QDate(2024, 3, 10), QDate(2024, 3, 10));
    EXPECT_EQ(Rows(), QStringList({"工资|-10.00|费用|"}));
}

}  // namespace
