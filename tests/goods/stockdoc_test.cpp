// Saving stock documents: their numbers, the header and lines each kind writes, the stock it
// posts, and the refusals that write nothing.
#include <QComboBox>
#include <QLabel>

#include "goods/bsby.h"
#include "goods/cgjh.h"
#include "goods/cgjhreport.h"
#include "goods/cgth.h"
#include "goods/goods_fixture.h"
#include "goods/kcdb.h"
#include "support/golden.h"

namespace {

using testsupport::GoodsTest;

// A document goes through the same steps in all these tests: PrepareEntry resets the form, the
// header fields and lines are entered, and Save writes everything. Purchase does this for the
// commonest kind, Header reads the result back, and ExpectNothingWritten checks a save that was
// refused.
class StockDocuments : public GoodsTest {
protected:
    QComboBox* Combo(QWidget* form, const char* name) {
        return Child<QComboBox>(form, QString::fromLatin1(name));
    }
    QString Number(QWidget* form) { return Child<QLabel>(form, QStringLiteral("Label3"))->text(); }
    // A purchase of the lines, saved; returns its number.
    QString Purchase(const std::vector<Picked>& lines, const QString& date = {}) {
        cgjhForm->PrepareEntry();
        // The date comes after PrepareEntry, which puts the form back on today, and before the
        // number is read, because the number follows the date.
        if (!date.isEmpty()) Edit(cgjhForm, "DateEdit1")->setText(date);
        AddLines(cgjhForm, lines);
        // Read before the save, so the value returned is the number the form promised; the tests
        // then look for the saved document under it.
        const QString number = Number(cgjhForm);
        EXPECT_TRUE(Save(cgjhForm));
        return number;
    }
    QVariantMap Header(const QString& number) {
        return RowOf(QStringLiteral("select * from [单据汇总] where [单号]=:p1"), {number});
    }
    // Whether saving wrote nothing and kept the form open.
    void ExpectNothingWritten(StockDocumentForm* form, const QString& before) {
        // The dump to compare with must be taken after the lines are entered, since entering them
        // already writes rows to 临时货单.
        EXPECT_EQ(testsupport::DumpRows(Db()), before);
        EXPECT_NE(form->result(), QDialog::Accepted);
    }
};

// Purchases, returns and stock corrections count separately, so the first return is 0001 after two
// purchases. Loss and overage both draw from 损溢单号, which gives SY…0001 to the loss and SY…0002 to
// the overage.
TEST_F(StockDocuments, NumbersCountPerKindAndDocumentDate) {
    EXPECT_EQ(Purchase({{"A01", 1, "1"}}), QStringLiteral("JH202403100001"));
    EXPECT_EQ(Purchase({{"A01", 1, "1"}}), QStringLiteral("JH202403100002"));

    cgthForm->PrepareEntry();
    EXPECT_EQ(Number(cgthForm), QStringLiteral("TH202403100001"));
    AddLines(cgthForm, {{"A01", 1, "1"}});
    ASSERT_TRUE(Save(cgthForm));

    // Loss and overage share one sequence.
    for (int kind : {0, 1}) {
        // The form is prepared again for each round. Index 0 of the kind list is 报损 and index 1 is
        // 报溢.
        bsbyForm->PrepareEntry();
        Combo(bsbyForm, "ComboBox1")->setCurrentIndex(kind);
        AddLines(bsbyForm, {{"A01", 1, "1"}});
        ASSERT_TRUE(Save(bsbyForm));
    }
    EXPECT_EQ(Texts(QStringLiteral("select [单号]||[类型] from [单据汇总] order by rowid")),
              QStringList({"JH202403100001进货", "JH202403100002进货", "TH202403100001退货",
                           "SY202403100001报损", "SY202403100002报溢"}));
    // Every saved document leaves one row in the register of its kind: two purchases, one return,
    // and the loss and the overage together in one register.
    for (const char* reg : {"进货单号", "退货单号", "损溢单号"})
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [%1] where [开单日期]='2024-03-10'")
                             .arg(QString::fromUtf8(reg)))
                      .toInt(),
                  QString::fromUtf8(reg) == QStringLiteral("退货单号") ? 1 : 2);
}

// The day before already has the numbers 0001 to 0003. Moving the form to that date changes the
// number shown from today's 0001 to 0004, and the save uses the same one.
TEST_F(StockDocuments, BackDatedPurchaseIsNumberedUnderItsOwnDate) {
    for (int n = 1; n <= 3; ++n)
        Exec(QStringLiteral("insert into [进货单号] ([开单日期],[单据号]) values('2024-03-09',?1)"),
             {QStringLiteral("JH2024030900%1").arg(n, 2, 10, QLatin1Char('0'))});
    cgjhForm->PrepareEntry();
    EXPECT_EQ(Number(cgjhForm), QStringLiteral("JH202403100001"));
    Edit(cgjhForm, "DateEdit1")->setText(QStringLiteral("2024-03-09"));
    EXPECT_EQ(Number(cgjhForm), QStringLiteral("JH202403090004"));
    AddLines(cgjhForm, {{"A01", 1, "1"}});
    ASSERT_TRUE(Save(cgjhForm));
    const QVariantMap h = Header(QStringLiteral("JH202403090004"));
    EXPECT_EQ(h.value(QStringLiteral("日期")).toString(), QStringLiteral("2024-03-09"));
    // The register row must carry the document's date as well. Filed under today, it would be
    // missed when the next number for 2024-03-09 is worked out.
    EXPECT_EQ(Scalar(QStringLiteral("select [开单日期] from [进货单号] where "
                                    "[单据号]='JH202403090004'"))
                  .toString(),
              QStringLiteral("2024-03-09"));
}

// The count has four digits, so 9999 is the last number of a date. The form then shows no number
// but still takes lines, and the refusal comes at the save.
TEST_F(StockDocuments, TheTenThousandthNumberOfADateIsRefused) {
    Exec(
        QStringLiteral("insert into [进货单号] ([开单日期],[单据号]) "
                       "values('2024-03-10','JH202403109999')"));
    cgjhForm->PrepareEntry();
    EXPECT_EQ(Number(cgjhForm), QString());
    AddLines(cgjhForm, {{"A01", 2.5, "4"}});
    // Taken after the line is added, so that the pending row is in the dump and is not mistaken
    // for something the save wrote.
    const QString before = testsupport::DumpRows(Db());
    messages.clear();
    EXPECT_FALSE(Save(cgjhForm));
    ExpectNothingWritten(cgjhForm, before);
    EXPECT_EQ(LastMessage().style, ui::MsgStyle::Error);
    EXPECT_TRUE(LastMessage().text.contains(QStringLiteral("9999")));
    // The entered line is still in the form after the refusal: 2.5 × 4 = 10.
    EXPECT_EQ(cgjhForm->Total(), 10);
}

TEST_F(StockDocuments, PurchaseWritesItsHeaderLineAndStock) {
    cgjhForm->PrepareEntry();
    AddLines(cgjhForm, {{"A01", 2.5, "4"}});
    EXPECT_EQ(Money(cgjhForm, "CurrencyEdit1")->value(), 10);
    EXPECT_EQ(Money(cgjhForm, "CurrencyEdit2")->value(), 10);
    // The clock moves ten minutes between entry and save. This separates the two times: the line
    // keeps 10:00:00, when it was entered, and the header is recorded at 10:10:00.
    now = now.addSecs(600);  // saved later than the line was entered
    ASSERT_TRUE(Save(cgjhForm));
    EXPECT_EQ(messages.back().text, QStringLiteral("确定保存进货单吗？"));

    const QVariantMap h = Header(QStringLiteral("JH202403100001"));
    // Values are compared as text, so a number read from the database and the expected double
    // agree when they print alike. The remark is the form's own note, here empty, followed by a
    // semicolon and the warehouse.
    const struct {
        const char* column;
        QVariant value;
    } expected[] = {
        {"日期", QStringLiteral("2024-03-10")},
        {"类型", QStringLiteral("进货")},
        {"单位名称", QStringLiteral("普通供货商")},
        {"经手员工", QStringLiteral("超级用户")},
        {"应付帐款", 10.0},
        {"已付帐款", 10.0},
        {"应收帐款", 0.0},
        {"已收帐款", 0.0},
        {"记录人", QStringLiteral("超级用户")},
        {"登记时间", QStringLiteral("2024-03-10 10:10:00")},
        {"备注", QStringLiteral(";进货仓库:主仓库")},
    };
    for (const auto& e : expected)
        EXPECT_EQ(h.value(QString::fromUtf8(e.column)).toString(), e.value.toString()) << e.column;
    const QVariantMap line =
        RowOf(QStringLiteral("select * from [单据明细] where [货单编号]='JH202403100001'"));
    EXPECT_EQ(line.value(QStringLiteral("单据类型")).toString(), QStringLiteral("进货"));
    EXPECT_EQ(line.value(QStringLiteral("项目名称")).toString(), QStringLiteral("啤酒"));
    EXPECT_EQ(line.value(QStringLiteral("单位")).toString(), QStringLiteral("瓶"));
    EXPECT_EQ(line.value(QStringLiteral("金额")).toDouble(), 10);
    EXPECT_EQ(line.value(QStringLiteral("时间")).toString(), QStringLiteral("2024-03-10 10:00:00"));
    EXPECT_EQ(line.value(QStringLiteral("单位名称")).toString(), QStringLiteral("普通供货商"));
    // One purchase changes the stock in two places, the item's total and the warehouse balance.
    // The balance row did not exist before and was created by the save.
    EXPECT_EQ(Stock(QStringLiteral("A01")), 4);
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("主仓库")).toDouble(), 4);
    EXPECT_EQ(Count("商品库存"), 1);
    // The unit cost of the item is never changed by a document.
    EXPECT_EQ(Scalar(QStringLiteral("select [单位成本] from [商品信息] where [项目编码]='A01'"))
                  .toDouble(),
              2.5);
}

// Lines of the same item add up and do not overwrite each other: 10 + 3 + 2 = 15. The negative
// line takes A02 to −1.5 and lowers the amount owed: 6 + 4 − 1.5 = 8.5.
TEST_F(StockDocuments, EveryLineIsPostedTwoOfOneItemAndANegativeOne) {
    seed::WarehouseStock("A01", "主仓库", 10).Insert(Db());
    // The item's total is set along with the warehouse balance, because a document adjusts each
    // from its own old value.
    Exec(QStringLiteral("update [商品信息] set [当前库存]=10 where [项目编码]='A01'"));
    Purchase({{"A01", 2, "3"}, {"A01", 2, "2"}, {"A02", 1, "-1.5"}});
    EXPECT_EQ(Stock(QStringLiteral("A01")), 15);
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("主仓库")).toDouble(), 15);
    EXPECT_EQ(Stock(QStringLiteral("A02")), -1.5);
    EXPECT_EQ(Balance(QStringLiteral("A02"), QStringLiteral("主仓库")).toDouble(), -1.5);
    EXPECT_EQ(Count("单据明细"), 3);
    EXPECT_EQ(Scalar(QStringLiteral("select [应付帐款] from [单据汇总]")).toDouble(), 8.5);
}

// A return is not held back by missing stock: 3 − 5 leaves −2 in both places. Its amount of 2 × 5
// = 10 is owed to the house, so it goes to the receivable columns and the payable ones stay 0.
TEST_F(StockDocuments, ReturnLowersStockBelowZeroAndIsReceivable) {
    seed::WarehouseStock("A01", "主仓库", 3).Insert(Db());
    Exec(QStringLiteral("update [商品信息] set [当前库存]=3 where [项目编码]='A01'"));
    cgthForm->PrepareEntry();
    AddLines(cgthForm, {{"A01", 2, "5"}});
    // Set after the lines, since adding a line puts this box back to the total.
    Money(cgthForm, "CurrencyEdit2")->setValue(6);
    ASSERT_TRUE(Save(cgthForm));
    EXPECT_EQ(messages.back().text, QStringLiteral("确定保存退货单吗？"));
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("主仓库")).toDouble(), -2);
    EXPECT_EQ(Stock(QStringLiteral("A01")), -2);
    const QVariantMap h = Header(QStringLiteral("TH202403100001"));
    EXPECT_EQ(h.value(QStringLiteral("应付帐款")).toDouble(), 0);
    EXPECT_EQ(h.value(QStringLiteral("已付帐款")).toDouble(), 0);
    EXPECT_EQ(h.value(QStringLiteral("应收帐款")).toDouble(), 10);
    EXPECT_EQ(h.value(QStringLiteral("已收帐款")).toDouble(), 6);
    EXPECT_EQ(h.value(QStringLiteral("备注")).toString(), QStringLiteral(";退货仓库:主仓库"));
}

// The quantity leaves ComboBox2's warehouse and enters ComboBox1's: 10 − 4 = 6 and 0 + 4 = 4. The
// item's total stays 10, since nothing came into or left the house.
TEST_F(StockDocuments, TransferMovesBetweenWarehousesAndKeepsTheTotal) {
    seed::WarehouseStock("A01", "主仓库", 10).Insert(Db());
    Exec(QStringLiteral("update [商品信息] set [当前库存]=10 where [项目编码]='A01'"));
    kcdbForm->PrepareEntry();
    // No receiving warehouse is proposed; the user has to choose one, and a save without it is
    // refused.
    EXPECT_EQ(Combo(kcdbForm, "ComboBox1")->currentIndex(), -1);
    EXPECT_EQ(Combo(kcdbForm, "ComboBox2")->currentText(), QStringLiteral("主仓库"));
    Combo(kcdbForm, "ComboBox1")->setCurrentText(QStringLiteral("二号库"));
    // The blanks around the note are trimmed before the semicolon and the two warehouse names are
    // appended.
    Edit(kcdbForm, "Edit2")->setText(QStringLiteral(" 补货 "));
    AddLines(kcdbForm, {{"A01", 2.5, "4"}});
    ASSERT_TRUE(Save(kcdbForm));
    EXPECT_EQ(messages.back().text, QStringLiteral("确定保存调拨单吗？"));
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("主仓库")).toDouble(), 6);
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("二号库")).toDouble(), 4);
    EXPECT_EQ(Stock(QStringLiteral("A01")), 10);
    const QVariantMap h = Header(QStringLiteral("DB202403100001"));
    EXPECT_EQ(h.value(QStringLiteral("单位名称")).toString(), QStringLiteral("本单位"));
    EXPECT_EQ(h.value(QStringLiteral("备注")).toString(),
              QStringLiteral("补货;从主仓库调入二号库"));
    // The line has an amount of 10, but a transfer neither owes nor earns anything, so no money
    // column may take it.
    for (const char* money : {"应付帐款", "已付帐款", "应收帐款", "已收帐款"})
        EXPECT_EQ(h.value(QString::fromUtf8(money)).toDouble(), 0) << money;
    EXPECT_EQ(Scalar(QStringLiteral("select [单位名称] from [单据明细]")).toString(),
              QStringLiteral("本单位"));
}

// Taking out and putting in hit the same balance row. A01 goes 10 − 4 + 4 and ends at 10, so the
// second step must start from the result of the first.
TEST_F(StockDocuments, TransferWithinOneWarehouseChangesNoBalance) {
    seed::WarehouseStock("A01", "主仓库", 10).Insert(Db());
    kcdbForm->PrepareEntry();
    Combo(kcdbForm, "ComboBox1")->setCurrentText(QStringLiteral("主仓库"));
    AddLines(kcdbForm, {{"A01", 1, "4"}, {"A02", 1, "3"}});
    ASSERT_TRUE(Save(kcdbForm));
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("主仓库")).toDouble(), 10);
    // A missing row is made, holding 0.
    EXPECT_EQ(Balance(QStringLiteral("A02"), QStringLiteral("主仓库")), QVariant(0.0));
    EXPECT_EQ(Header(QStringLiteral("DB202403100001")).value(QStringLiteral("备注")).toString(),
              QStringLiteral(";从主仓库调入主仓库"));
}

// The loss takes 2 from 主仓库, giving −2. The overage adds 5 to 二号库, so that warehouse holds 5 and
// the item's total becomes −2 + 5 = 3.
TEST_F(StockDocuments, LossAndOverageFollowTheKindList) {
    bsbyForm->PrepareEntry();
    QLabel* title = Child<QLabel>(bsbyForm, QStringLiteral("Label1"));
    EXPECT_EQ(title->text(), QStringLiteral("商品报损"));
    AddLines(bsbyForm, {{"A01", 2.5, "2"}});
    ASSERT_TRUE(Save(bsbyForm));
    EXPECT_EQ(messages.back().text, QStringLiteral("确定保存损溢单吗？"));
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("主仓库")).toDouble(), -2);
    EXPECT_EQ(Stock(QStringLiteral("A01")), -2);
    EXPECT_EQ(Header(QStringLiteral("SY202403100001")).value(QStringLiteral("备注")).toString(),
              QStringLiteral(";报损仓库:主仓库"));

    bsbyForm->PrepareEntry();
    Combo(bsbyForm, "ComboBox2")->setCurrentText(QStringLiteral("二号库"));
    AddLines(bsbyForm, {{"A01", 2.5, "5"}});
    // The lines do not fix the direction of the posting. The kind chosen at the moment of saving
    // decides it, along with the type and the remark.
    Combo(bsbyForm, "ComboBox1")->setCurrentIndex(1);  // switched after the lines
    EXPECT_EQ(title->text(), QStringLiteral("商品报溢"));
    ASSERT_TRUE(Save(bsbyForm));
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("二号库")).toDouble(), 5);
    EXPECT_EQ(Stock(QStringLiteral("A01")), 3);
    const QVariantMap h = Header(QStringLiteral("SY202403100002"));
    EXPECT_EQ(h.value(QStringLiteral("类型")).toString(), QStringLiteral("报溢"));
    EXPECT_EQ(h.value(QStringLiteral("备注")).toString(), QStringLiteral(";报溢仓库:二号库"));
    EXPECT_EQ(h.value(QStringLiteral("应付帐款")).toDouble(), 0);
}

// The first part covers faults found before the question is asked, the second part a user who
// answers Cancel. Both have to leave the tables and the form as they were.
TEST_F(StockDocuments, RefusalsAndCancelWriteNothingAndKeepTheForm) {
    struct Case {
        const char* name;
        // Brings a form to the point just before the save, with one fault in it, and returns it so
        // that the loop can treat every kind alike.
        std::function<StockDocumentForm*()> prepare;
        const char* message;  // empty: the question, answered Cancel
        ui::MsgStyle style;
    };
    const Case cases[] = {
        {"no lines",
         [] {
             cgjhForm->PrepareEntry();
             return static_cast<StockDocumentForm*>(cgjhForm);
         },
         "货单内容不能为空！", ui::MsgStyle::Error},
        {"no receiving warehouse",
         [&] {
             kcdbForm->PrepareEntry();
             // The line is there but ComboBox1 is left unchosen, so the receiving warehouse is the
             // one thing missing.
             AddLines(kcdbForm, {{"A01", 1, "1"}});
             return static_cast<StockDocumentForm*>(kcdbForm);
         },
         "调入仓库不能为空！", ui::MsgStyle::Error},
        {"no date",
         [&] {
             cgjhForm->PrepareEntry();
             AddLines(cgjhForm, {{"A01", 1, "1"}});
             // February 2024 has 29 days, so this text has the right shape but names no day.
             Edit(cgjhForm, "DateEdit1")->setText(QStringLiteral("2024-02-30"));
             return static_cast<StockDocumentForm*>(cgjhForm);
         },
         "填单日期不是有效的日期，请重新输入！", ui::MsgStyle::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StockDocumentForm* form = c.prepare();
        // Taken after prepare, whose lines are already stored as pending rows.
        const QString before = testsupport::DumpRows(Db());
        messages.clear();
        Click(form, "BitBtn5");
        // Exactly one message means that the refusal came alone and the question to save was never
        // asked.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, c.style);
        ExpectNothingWritten(form, before);
    }

    // Cancel at each kind's question.
    const std::pair<StockDocumentForm*, const char*> questions[] = {
        {cgjhForm, "确定保存进货单吗？"},
        {cgthForm, "确定保存退货单吗？"},
        {kcdbForm, "确定保存调拨单吗？"},
        {bsbyForm, "确定保存损溢单吗？"},
    };
    for (const auto& [form, question] : questions) {
        SCOPED_TRACE(question);
        form->PrepareEntry();
        // A transfer needs its receiving warehouse, or the refusal for that would appear in place
        // of the question.
        if (form == kcdbForm) Combo(kcdbForm, "ComboBox1")->setCurrentIndex(1);
        AddLines(form, {{"A01", 1, "2"}});
        const QString before = testsupport::DumpRows(Db());
        messages.clear();
        AnswerCancel();
        Click(form, "BitBtn5");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(question));
        ExpectNothingWritten(form, before);
        // The pending line is still there, so the user can go on and save later.
        EXPECT_EQ(zorvmsDMForm->ADODS_tmphd.RecordCount(), 1);
    }
}

// Printing works from the entered lines, without a saved document. The purchase has the amounts 10
// and 0.88, the loss 5, and both kinds come out through the same report form.
TEST_F(StockDocuments, PrintBeforeSavingShowsTheLinesAndWritesNothing) {
    const struct {
        StockDocumentForm* form;
        std::vector<Picked> lines;
        const char* golden;
    } cases[] = {
        {cgjhForm, {{"A01", 2.5, "4"}, {"A02", 1.75, "0.5"}}, "cgjhreport_purchase"},
        {bsbyForm, {{"A01", 2.5, "2"}}, "cgjhreport_loss"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        c.form->PrepareEntry();
        AddLines(c.form, c.lines);
        const QString before = testsupport::DumpRows(Db());
        Click(c.form, "BitBtn4");
        EXPECT_TRUE(
            testsupport::MatchesGolden(cgjhreportForm->Rendered(), QString::fromUtf8(c.golden)));
        // The unchanged dump means that printing stored no header, used up no number and moved no
        // stock.
        EXPECT_EQ(testsupport::DumpRows(Db()), before);
    }
}

}  // namespace
