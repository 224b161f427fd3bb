// The goods hub: its rights checks, the entry state it prepares, the main window's button and
// pictures of the hub and of a purchase with two lines.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QtTest/QTest>

#include "core/login.h"
#include "core/main.h"
#include "goods/bsby.h"
#include "goods/cgjh.h"
#include "goods/cgth.h"
#include "goods/cksz.h"
#include "goods/ghsxx.h"
#include "goods/goods_fixture.h"
#include "goods/kcdb.h"
#include "goods/spgl.h"

namespace {

using testsupport::GoodsTest;

// Ties a hub button's object name to the right its click requires and to the class name that
// shownDialogs records for the window it opens. The right is Chinese text and is read with
// fromUtf8; the other two are plain ASCII and are read with fromLatin1.
struct HubButton {
    const char* button;
    const char* right;
    const char* form;
};
// The rights test clicks in table order and builds its expected window list in the same order, so
// rows may be moved, but a row's form has to be the one its own button opens.
const HubButton kButtons[] = {
    {"BitBtn1", "采购进货", "TcgjhForm"},         {"BitBtn2", "采购退货", "TcgthForm"},
    {"BitBtn3", "库存调拨", "TkcdbForm"},         {"BitBtn4", "报损报溢", "TbsbyForm"},
    {"BitBtn5", "单据查询", "TdjcxForm"},         {"BitBtn6", "库存查询", "TdqkccxForm"},
    {"BitBtn7", "成本分析", "TcbfxForm"},         {"BitBtn8", "库存报警", "TkcbjForm"},
    {"SpeedButton2", "供货商信息", "TghsxxForm"}, {"SpeedButton3", "仓库设置", "TckszForm"},
    {"SpeedButton1", "商品设置", "TxtszForm"},
};

class GoodsHub : public GoodsTest {
protected:
    QString Number(QWidget* form) { return Child<QLabel>(form, QStringLiteral("Label3"))->text(); }
    // Clicks a hub button and closes the window it opens at once.
    void OpenAndClose(const char* button) {
        // The handler is set before the click because the window is shown and closed while the
        // click is still running.
        OnModal([](QDialog* d) {
            d->reject();
            return int(QDialog::Rejected);
        });
        Click(spglForm, button);
    }
};

TEST_F(GoodsHub, TheMainWindowOpensTheHubWithoutARightsCheck) {
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CurrentOperator = QStringLiteral("小王");
    QAction* goods = mainForm->LauncherAction(Launcher::Goods);
    ASSERT_TRUE(goods->isEnabled());
    // The operator has been granted nothing, yet the buttons are enabled: the hub leaves the
    // refusal to the click, which the next test covers.
    InModal([&] {
        for (const HubButton& b : kButtons)
            EXPECT_TRUE(Child<QPushButton>(spglForm, QString::fromLatin1(b.button))->isEnabled());
    });
    goods->trigger();
    EXPECT_EQ(shownDialogs, QStringList({"TspglForm"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(GoodsHub, EachButtonChecksTheRightOfItsCaptionBeforeAnythingIsPrepared) {
    AddOperator(QStringLiteral("小王"), QStringLiteral("1"));
    CurrentOperator = QStringLiteral("小王");
    // The draft line gives the row dump something to lose. Opening a document empties its lines,
    // so a button that prepared its window before checking the right would change the dump.
    seed::DraftDocumentLine("A01").Amount(5).Insert(Db());
    const QString before = testsupport::DumpRows(Db());
    for (const HubButton& b : kButtons) {
        SCOPED_TRACE(b.right);
        messages.clear();
        // No dialog handler is set here, since a refused click must stop at the message box;
        // shownDialogs is checked after the loop.
        Click(spglForm, b.button);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text,
                  QStringLiteral("对不起，您无权进行%1操作！").arg(QString::fromUtf8(b.right)));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    }
    EXPECT_TRUE(shownDialogs.isEmpty());
    EXPECT_EQ(testsupport::DumpRows(Db()), before);

    // With the right, and for an operator without a rights row, the window opens.
    for (const HubButton& b : kButtons) SetRight(QStringLiteral("小王"), b.right, true);
    seed::Operator("小李").Password("").Insert(Db());
    // Three operators pass the check: one with the rights granted above, one without a rights row,
    // and the super user. The list is cleared for each of them, so each has to open the eleven
    // windows alone.
    for (const char* who : {"小王", "小李", "超级用户"}) {
        CurrentOperator = QString::fromUtf8(who);
        shownDialogs.clear();
        for (const HubButton& b : kButtons) OpenAndClose(b.button);
        QStringList forms;
        for (const HubButton& b : kButtons) forms << QString::fromLatin1(b.form);
        EXPECT_EQ(shownDialogs, forms) << who;
    }
}

TEST_F(GoodsHub, ADocumentOpensEmptyOnTodayWithTheListsChosen) {
    seed::Operator("小李").Password("").Insert(Db());
    CurrentOperator = QStringLiteral("小李");
    // The first opening leaves a line worth 2 × 3 = 6, a paid amount, a note and an older date
    // behind without saving. The second opening must show none of it, and the number still ends in
    // 0001 because no document was stored.
    InModal([&] {
        AddLines(cgjhForm, {{"A01", 2, "3"}});
        Money(cgjhForm, "CurrencyEdit2")->setValue(1);
        Edit(cgjhForm, "Edit2")->setText(QStringLiteral("备注"));
        Edit(cgjhForm, "DateEdit1")->setText(QStringLiteral("2024-03-01"));
    });
    Click(spglForm, "BitBtn1");
    InModal([&] {
        EXPECT_EQ(zorvmsDMForm->ADODS_tmphd.RecordCount(), 0);
        EXPECT_EQ(Money(cgjhForm, "CurrencyEdit1")->value(), 0);
        EXPECT_EQ(Money(cgjhForm, "CurrencyEdit2")->value(), 0);
        EXPECT_EQ(Edit(cgjhForm, "Edit1")->text(), QStringLiteral("普通供货商"));
        EXPECT_TRUE(Edit(cgjhForm, "Edit2")->text().isEmpty());
        EXPECT_EQ(Edit(cgjhForm, "DateEdit1")->text(), QStringLiteral("2024-03-10"));
        EXPECT_EQ(Number(cgjhForm), QStringLiteral("JH202403100001"));
        auto* warehouses = Child<QComboBox>(cgjhForm, QStringLiteral("ComboBox1"));
        // The two entries are the main warehouse and the one the fixture seeds.
        EXPECT_EQ(warehouses->count(), 2);
        EXPECT_EQ(warehouses->currentText(), QStringLiteral("主仓库"));
        EXPECT_EQ(Child<QComboBox>(cgjhForm, QStringLiteral("ComboBox2"))->currentText(),
                  QStringLiteral("小李"));
        EXPECT_TRUE(Child<QWidget>(cgjhForm, QStringLiteral("Panel5"))->isHidden());
    });
    Click(spglForm, "BitBtn1");

    // An operator missing from the list: no employee chosen.
    CurrentOperator = QStringLiteral("旧员工");
    // The loss document is opened by an operator who is not in the employee list. Index -1 means
    // no choice, so a document is not silently put down to the first employee in the list.
    InModal([&] {
        EXPECT_EQ(Child<QComboBox>(bsbyForm, QStringLiteral("ComboBox3"))->currentIndex(), -1);
        EXPECT_EQ(Child<QComboBox>(bsbyForm, QStringLiteral("ComboBox1"))->currentText(),
                  QStringLiteral("报损"));
        EXPECT_EQ(Child<QLabel>(bsbyForm, QStringLiteral("Label1"))->text(),
                  QStringLiteral("商品报损"));
        EXPECT_EQ(Number(bsbyForm), QStringLiteral("SY202403100001"));
    });
    Click(spglForm, "BitBtn4");
}

// A number is a prefix, the date and a four-digit counter. One saved purchase moves the next
// purchase to 0002, while the return and the transfer still start at 0001, so the prefixes count
// separately.
TEST_F(GoodsHub, TheNumberShownMovesOnAfterASave) {
    InModal([&] {
        EXPECT_EQ(Number(cgjhForm), QStringLiteral("JH202403100001"));
        AddLines(cgjhForm, {{"A01", 1, "1"}});
        EXPECT_TRUE(Save(cgjhForm));
    });
    Click(spglForm, "BitBtn1");
    InModal([&] { EXPECT_EQ(Number(cgjhForm), QStringLiteral("JH202403100002")); });
    Click(spglForm, "BitBtn1");
    InModal([&] { EXPECT_EQ(Number(cgthForm), QStringLiteral("TH202403100001")); });
    Click(spglForm, "BitBtn2");
    InModal([&] { EXPECT_EQ(Number(kcdbForm), QStringLiteral("DB202403100001")); });
    Click(spglForm, "BitBtn3");
}

TEST_F(GoodsHub, TheSupplierPickerTakesTheChosenSupplier) {
    seed::Supplier("001", "东方酒业").Contact("张").Insert(Db());
    cgjhForm->PrepareEntry();
    auto* panel = Child<QWidget>(cgjhForm, QStringLiteral("Panel5"));
    Child<QAbstractButton>(cgjhForm, QStringLiteral("SpeedButton1"))->click();
    // isHidden asks about the panel itself. isVisible would also depend on the form being shown,
    // and this test prepares the form without opening it.
    ASSERT_FALSE(panel->isHidden());
    auto* grid = Child<QTableView>(cgjhForm, QStringLiteral("DBGrid2"));
    // The dataset's field index serves as the grid's column index, so the grid has to keep its
    // columns in field order.
    EXPECT_TRUE(grid->isColumnHidden(zorvmsDMForm->ADODS_ghs.FieldIndex(QStringLiteral("联系人"))));
    // Record numbers start at 1; record 2 is the supplier seeded above, as the name taken below
    // shows.
    zorvmsDMForm->ADODS_ghs.SetRecNo(2);
    Click(cgjhForm, "BitBtn7");
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(Edit(cgjhForm, "Edit1")->text(), QStringLiteral("东方酒业"));
    EXPECT_FALSE(zorvmsDMForm->ADODS_ghs.Active());

    AddLines(cgjhForm, {{"A01", 1, "1"}});
    ASSERT_TRUE(Save(cgjhForm));
    // The supplier is stored twice, in the document's summary row and in its line, and both must
    // carry the chosen name.
    EXPECT_EQ(Scalar(QStringLiteral("select [单位名称] from [单据汇总]")).toString(),
              QStringLiteral("东方酒业"));
    EXPECT_EQ(Scalar(QStringLiteral("select [单位名称] from [单据明细]")).toString(),
              QStringLiteral("东方酒业"));
}

}  // namespace
