// Entering a document's lines: the goods picker, the line dialog, and the total and paid
// amount that follow the lines.
#include <QLabel>
#include <QtTest/QTest>

#include "goods/cgjh.h"
#include "goods/goods_fixture.h"
#include "goods/kcdb.h"

namespace {

using testsupport::GoodsTest;

// Works on a purchase that is prepared directly, without the hub. Just the picker and the line
// dialog are shown modally, so a click that opens one of them needs its InModal set beforehand.
class DocumentLines : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        cgjhForm->PrepareEntry();
    }
    // Lines taken in the picker wait here until its save button carries them to the document.
    db::Dataset& Pending() { return zorvmsDMForm->ADODS_tmpxzhd; }
    // The lines of the document being entered. The documents share this dataset, so preparing
    // another one replaces what it holds.
    db::Dataset& Lines() { return zorvmsDMForm->ADODS_tmphd; }
    double Total() { return Money(cgjhForm, "CurrencyEdit1")->value(); }
    double Paid() { return Money(cgjhForm, "CurrencyEdit2")->value(); }
};

TEST_F(DocumentLines, AmountsAreRoundedToCentsHalvesToEven) {
    // 1.25 × 0.5 = 0.625 and 1.75 × 0.5 = 0.875 are exact in binary, so both are true halves: the
    // first goes down to 0.62 and the second up to 0.88. With the third line at 3 × 1 the total is
    // 4.5; rounding halves up would give 4.51.
    AddLines(cgjhForm, {{"A01", 1.25, "0.5"}, {"A02", 1.75, "0.5"}, {"A01", 3, ""}});
    EXPECT_EQ(Column(Lines(), "金额"), QStringList({"0.62", "0.88", "3"}));
    EXPECT_EQ(Column(Lines(), "数量"), QStringList({"0.5", "0.5", "1"}));  // empty means 1
    EXPECT_EQ(Total(), 4.5);
    EXPECT_EQ(Paid(), 4.5);
    EXPECT_EQ(Column(Lines(), "当前时间").first(), QStringLiteral("2024-03-10 10:00:00"));
}

TEST_F(DocumentLines, EditingALineReplacesItsAmountInTheTotal) {
    AddLines(cgjhForm, {{"A01", 3, "2"}, {"A02", 1, "1"}});
    EXPECT_EQ(Total(), 7);
    // A paid amount that differs from the total shows later that the edit sets it again.
    Money(cgjhForm, "CurrencyEdit2")->setValue(5);
    InModal([&] {
        // The dialog shows the line as it stands.
        EXPECT_EQ(Child<QLabel>(cgjhxgspForm, QStringLiteral("Label4"))->text(),
                  QStringLiteral("啤酒"));
        EXPECT_EQ(Money(cgjhxgspForm, "CurrencyEdit1")->value(), 3);
        EXPECT_EQ(Edit(cgjhxgspForm, "Edit1")->text(), QStringLiteral("2"));
        // Compares addresses: the dialog points at the shared entry for purchases and holds no
        // copy of it.
        EXPECT_EQ(cgjhxgspForm->LineKind, &StockKindOf(StockKind::Purchase));
        // The dialog keeps the line's amount from before the edit, so the total can be moved by
        // the difference: 7 - 6 + 9 = 10. Without taking off the old 6 it would end at 16.
        EXPECT_EQ(cgjhxgspForm->LineOldAmount, 6);
        Edit(cgjhxgspForm, "Edit1")->setText(QStringLiteral("3"));
        Click(cgjhxgspForm, "BitBtn1");
    });
    Lines().SetRecNo(1);
    Click(cgjhForm, "BitBtn2");
    EXPECT_EQ(Column(Lines(), "金额"), QStringList({"9", "1"}));
    EXPECT_EQ(Column(Lines(), "项目编码"), QStringList({"A01", "A02"}));
    EXPECT_EQ(Total(), 10);
    EXPECT_EQ(Paid(), 10);

    // A transfer's line changes no total.
    kcdbForm->PrepareEntry();
    // Preparing the transfer has emptied the shared lines, so the one line here is its own. Its
    // amount still follows the edit, 3 × 5 = 15, although the form has no total to update.
    AddLines(kcdbForm, {{"A01", 3, "2"}});
    EditLine(kcdbForm, 1, 3, QStringLiteral("5"));
    EXPECT_EQ(Column(Lines(), "金额"), QStringList({"15"}));
    EXPECT_FALSE(kcdbForm->HasTotal());
}

TEST_F(DocumentLines, EveryAddOrDeleteResetsThePaidAmountToTheTotal) {
    AddLines(cgjhForm, {{"A01", 2, "1"}});
    // The paid amount is set to 1 before each step, so a reset can be told from a value that was
    // merely left alone: adding gives 2 + 3 = 5, and deleting the first line gives 3.
    Money(cgjhForm, "CurrencyEdit2")->setValue(1);
    AddLines(cgjhForm, {{"A02", 3, "1"}});
    EXPECT_EQ(Total(), 5);
    EXPECT_EQ(Paid(), 5);

    Money(cgjhForm, "CurrencyEdit2")->setValue(1);
    Lines().SetRecNo(1);
    AnswerOk();
    Click(cgjhForm, "BitBtn3");
    EXPECT_EQ(LastMessage().text, QStringLiteral("确定删除本记录吗？"));
    EXPECT_EQ(LastMessage().caption, QStringLiteral("删除"));
    EXPECT_EQ(Column(Lines(), "项目编码"), QStringList({"A02"}));
    EXPECT_EQ(Total(), 3);
    EXPECT_EQ(Paid(), 3);

    // Cancel keeps the line and the amounts.
    Money(cgjhForm, "CurrencyEdit2")->setValue(1);
    AnswerCancel();
    Click(cgjhForm, "BitBtn3");
    EXPECT_EQ(Lines().RecordCount(), 1);
    EXPECT_EQ(Paid(), 1);
}

TEST_F(DocumentLines, AQuantityThatIsNoNumberIsRefusedAndNothingChanges) {
    // These texts are put in with setText, which bypasses the filtering of typed keys, so the
    // check made on confirming has to catch them. The last two are the first whole numbers outside
    // the range of -9999 to 9999.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"-", "商品数量“-”不是有效的数字：只能输入数字和一个小数点，负数在前面加“-”！"},
        {".", "商品数量“.”不是有效的数字：只能输入数字和一个小数点，负数在前面加“-”！"},
        {"1.2.3", "商品数量“1.2.3”不是有效的数字：只能输入数字和一个小数点，负数在前面加“-”！"},
        {"nan", "商品数量“nan”不是有效的数字：只能输入数字和一个小数点，负数在前面加“-”！"},
        {"1,5", "商品数量“1,5”不是有效的数字：只能输入数字和一个小数点，负数在前面加“-”！"},
        {"10000", "商品数量不能大于9999！"},
        {"-10000", "商品数量不能小于-9999！"},
    };
    AddLines(cgjhForm, {{"A01", 2, "1"}});
    // Each text is tried twice, as a new line in the picker and as an edit of an existing line,
    // hence two messages per case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        // A new line in the picker.
        InModal([&] {
            // The inner steps are set while the picker is already open, so they apply to the line
            // dialog that its BitBtn1 opens next.
            InModal([&] {
                Edit(cgjhxgspForm, "Edit1")->setText(QString::fromUtf8(c.text));
                Click(cgjhxgspForm, "BitBtn1");
                // InModal sets the result to Rejected before the steps run, so an Accepted left
                // from the earlier valid line cannot hide a refusal here.
                EXPECT_NE(cgjhxgspForm->result(), QDialog::Accepted);
            });
            Click(cgjhzjspForm, "BitBtn1");
            EXPECT_EQ(Pending().RecordCount(), 0);
            Click(cgjhzjspForm, "BitBtn2");
        });
        Click(cgjhForm, "BitBtn1");
        // An edit of the document's line.
        InModal([&] {
            Edit(cgjhxgspForm, "Edit1")->setText(QString::fromUtf8(c.text));
            Click(cgjhxgspForm, "BitBtn1");
            EXPECT_NE(cgjhxgspForm->result(), QDialog::Accepted);
        });
        Click(cgjhForm, "BitBtn2");
        ASSERT_EQ(messages.size(), 2u);
        for (const auto& m : messages) {
            EXPECT_EQ(m.text, QString::fromUtf8(c.message));
            EXPECT_EQ(m.style, ui::MsgStyle::Warning);
        }
        EXPECT_EQ(Column(Lines(), "数量"), QStringList({"1"}));
        EXPECT_EQ(Total(), 2);
    }
}

TEST_F(DocumentLines, QuantityFieldsTakeOnlyWhatANumberCanHold) {
    InModal([&] {
        QLineEdit* quantity = Edit(cgjhzjspForm, "Edit2");
        quantity->clear();
        // The letters are dropped, the minus is refused because a digit already stands before it,
        // and so is the second point, which leaves 12.5.
        QTest::keyClicks(quantity, QStringLiteral("a1-2b.5.x"));
        EXPECT_EQ(quantity->text(), QStringLiteral("12.5"));
        quantity->clear();
        QTest::keyClicks(quantity, QStringLiteral("-0.25"));
        EXPECT_EQ(quantity->text(), QStringLiteral("-0.25"));
        // Left empty, it shows 1.
        quantity->clear();
        QFocusEvent out(QEvent::FocusOut);
        // The event is sent straight to the field, so the check does not depend on the test window
        // really having the focus.
        QCoreApplication::sendEvent(quantity, &out);
        EXPECT_EQ(quantity->text(), QStringLiteral("1"));
        Click(cgjhzjspForm, "BitBtn4");
    });
    Click(cgjhForm, "BitBtn1");
}

TEST_F(DocumentLines, ThePickerListsStockedGoodsAndFiltersTypedTextAsText) {
    seed::Goods("S01").Name("按摩").Stocked(false).Insert(Db());
    seed::Goods("B07").Name("It's 酒").Cost(8).Stocked(true).Insert(Db());
    InModal([&] {
        db::Dataset& goods = zorvmsDMForm->ADODS_jhsp;
        // S01 is missing because it is not stocked.
        EXPECT_EQ(Column(goods, "项目编码"), QStringList({"A01", "A02", "B07"}));
        // The fields beside the list show its current row, which is the first one on opening.
        EXPECT_EQ(Money(cgjhzjspForm, "CurrencyEdit1")->value(), 2.5);
        EXPECT_EQ(Child<QLabel>(cgjhzjspForm, QStringLiteral("Label2"))->text(),
                  QStringLiteral("啤酒"));
        EXPECT_EQ(Child<QPushButton>(cgjhzjspForm, QStringLiteral("BitBtn1"))->text(),
                  QStringLiteral("采购"));
        EXPECT_EQ(Child<QLabel>(cgjhzjspForm, QStringLiteral("Panel4"))->text(),
                  QStringLiteral("商品采购清单"));
        // The filter matches part of a code or name without regard to case, and blanks alone count
        // as no filter. A quote is an ordinary character: the text with "or" in it finds no goods,
        // where it would list them all if it were read as a condition.
        const struct {
            const char* filter;
            QStringList codes;
        } cases[] = {
            {"t's", {"B07"}}, {"'", {"B07"}},      {"a0", {"A01", "A02"}},
            {"按摩", {}},     {"' or '1'='1", {}}, {"  ", {"A01", "A02", "B07"}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.filter);
            // Setting the text filters at once; no button is clicked.
            Edit(cgjhzjspForm, "Edit1")->setText(QString::fromUtf8(c.filter));
            EXPECT_EQ(Column(goods, "项目编码"), c.codes);
        }
        // The filter leaves B07 as the one row, and the fields beside the list have to move to it.
        Edit(cgjhzjspForm, "Edit1")->setText(QStringLiteral("'"));
        EXPECT_EQ(Money(cgjhzjspForm, "CurrencyEdit1")->value(), 8);
        EXPECT_EQ(Child<QLabel>(cgjhzjspForm, QStringLiteral("Label2"))->text(),
                  QStringLiteral("It's 酒"));
        Click(cgjhzjspForm, "BitBtn4");
    });
    Click(cgjhForm, "BitBtn1");
    // Closing the picker switches its filter off.
    EXPECT_FALSE(zorvmsDMForm->ADODS_jhsp.Filtered());
}

TEST_F(DocumentLines, PendingLinesReachTheDocumentOnlyThroughSave) {
    // One item taken twice gives two lines; a pending line deleted never arrives.
    InModal([&] {
        // The amounts are 2, 4 and 5. With the third line deleted, 2 + 4 = 6 reaches the document.
        TakeInPicker({{"A01", 2, "1"}, {"A01", 2, "2"}, {"A02", 5, "1"}});
        EXPECT_EQ(Column(Pending(), "数量"), QStringList({"1", "2", "1"}));
        Pending().SetRecNo(3);
        Click(cgjhzjspForm, "BitBtn3");
        Click(cgjhzjspForm, "BitBtn2");
    });
    Click(cgjhForm, "BitBtn1");
    EXPECT_EQ(Column(Lines(), "项目编码"), QStringList({"A01", "A01"}));
    EXPECT_EQ(Total(), 6);

    // Cancel carries nothing; save with nothing pending leaves the document as it was.
    Money(cgjhForm, "CurrencyEdit2")->setValue(1);
    InModal([&] {
        TakeInPicker({{"A02", 5, "1"}});
        Click(cgjhzjspForm, "BitBtn4");
    });
    Click(cgjhForm, "BitBtn1");
    // This save would bring A02 in if the cancelled line were still pending. The paid amount stays
    // at 1 as well, so an empty save does not count as adding lines.
    InModal([&] { Click(cgjhzjspForm, "BitBtn2"); });
    Click(cgjhForm, "BitBtn1");
    EXPECT_EQ(Lines().RecordCount(), 2);
    EXPECT_EQ(Total(), 6);
    EXPECT_EQ(Paid(), 1);
    // The table behind the lines agrees with what the dataset shows.
    EXPECT_EQ(Count("临时货单"), 2);
}

TEST_F(DocumentLines, ALineOrATotalBeyondTheMoneyFieldsIsRefused) {
    // This line already fills the money field to its limit, so whatever is added to it must go
    // over.
    AddLines(cgjhForm, {{"A01", 99999999.99, "1"}});
    messages.clear();
    // The line's own amount.
    InModal([&] {
        // Twice the limit is too much for the line itself, so the line dialog refuses it and
        // nothing becomes pending.
        InModal([&] {
            Money(cgjhxgspForm, "CurrencyEdit1")->setValue(99999999.99);
            Edit(cgjhxgspForm, "Edit1")->setText(QStringLiteral("2"));
            Click(cgjhxgspForm, "BitBtn1");
        });
        Click(cgjhzjspForm, "BitBtn1");
        EXPECT_EQ(Pending().RecordCount(), 0);
        // A line that fits, but not in the total.
        TakeInPicker({{"A02", 1, "1"}});
        Click(cgjhzjspForm, "BitBtn2");
        EXPECT_NE(cgjhzjspForm->result(), QDialog::Accepted);
        Click(cgjhzjspForm, "BitBtn4");
    });
    Click(cgjhForm, "BitBtn1");
    EXPECT_EQ(MessageTexts(),
              QStringList({"商品金额不能大于99999999.99！", "应付帐款不能大于99999999.99！"}));
    EXPECT_EQ(Lines().RecordCount(), 1);
    EXPECT_EQ(Total(), 99999999.99);
}

}  // namespace
