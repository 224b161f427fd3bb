// The supplier and warehouse registers: their dialogs, the reserved rows, the supplier's
// documents, its search and print, and what a delete takes with it.
#include <QPlainTextEdit>
#include <QTableView>

#include "goods/cksz.h"
#include "goods/ckszs.h"
#include "goods/ghsxx.h"
#include "goods/ghsxxreport.h"
#include "goods/ghsxxs.h"
#include "goods/goods_fixture.h"
#include "support/golden.h"

namespace {

using testsupport::GoodsTest;

// The tests open a register, then work on its form and its datasets from outside while it is still
// open. Suppliers and Documents belong together: the second shows the documents that carry the
// current supplier's name.
class Registers : public GoodsTest {
protected:
    db::Dataset& Suppliers() { return zorvmsDMForm->ADODS_ghs; }
    db::Dataset& Documents() { return zorvmsDMForm->ADOQ_djhzxx; }
    db::Dataset& Warehouses() { return zorvmsDMForm->ADODS_ckxx; }
    // Opens the supplier register (left open: the modal show returns at once).
    void OpenSuppliers() {
        // The handler returns a result but does not close the dialog, so the register's closing
        // steps do not run and its datasets stay open for the test.
        OnModal([](QDialog*) { return int(QDialog::Rejected); });
        ghsxxForm->Launch();
    }
    void OpenWarehouses() {
        OnModal([](QDialog*) { return int(QDialog::Rejected); });
        ckszForm->Launch();
    }
    void Select(db::Dataset& ds, const char* column, const QString& value) {
        // A failed ASSERT in here leaves this helper only; the test that called it goes on with
        // whatever row is current.
        ASSERT_TRUE(ds.Locate(QString::fromUtf8(column), value));
    }
    // A purchase of a supplier with its lines, as saved documents hold it.
    void AddDocument(const QString& number, const QString& kind, const QString& counterparty,
                     int lines) {
        // The header goes straight into the tables, without the entry forms. The minute of the
        // recording time comes from the last two digits of the number: JH202403100003 is recorded
        // at 09:03:00, so documents with different endings get different times.
        seed::StockDocument(number, kind, counterparty)
            .Day("2024-03-10")
            .Recorded(QStringLiteral("2024-03-10 09:%1:00").arg(number.right(2)))
            .Insert(Db());
        // The lines carry the counterparty's name as the header does, so both tables can be
        // checked after a supplier is deleted.
        for (int i = 0; i < lines; ++i)
            seed::StockDocumentLine(number, kind, "A01")
                .Quantity(1)
                .Counterparty(counterparty)
                .Insert(Db());
    }
    // Runs the steps in the supplier dialog opened by the button.
    void InSupplierDialog(const char* button, std::function<void()> steps) {
        // The steps are registered before the click, since the click does not return until the
        // dialog is done.
        InModal(std::move(steps));
        Click(ghsxxForm, button);
    }
};

// Codes must be unique, names need not be. The refused cases show that the checks run on trimmed
// text: two blanks count as an empty code, and “ 001 ” counts as the existing 001.
TEST_F(Registers, SupplierDialogRefusesEachFaultAndAddsWithADuplicateName) {
    seed::Supplier("001", "东方酒业").Insert(Db());
    OpenSuppliers();
    const struct {
        const char* code;
        const char* name;
        const char* message;
        const char* focus;
    } cases[] = {
        {"  ", "东方", "单位编号不能为空！", "Edit1"},
        {"002", " ", "单位名称不能为空！", "Edit2"},
        {" 001 ", "东方", "重复的单位编号！", "Edit1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        // Taken anew for each case, just before the dialog opens, and compared once it has been
        // refused.
        const QString before = testsupport::DumpRows(Db());
        InSupplierDialog("SpeedButton1", [&] {
            Edit(ghsxxsForm, "Edit1")->setText(QString::fromUtf8(c.code));
            Edit(ghsxxsForm, "Edit2")->setText(QString::fromUtf8(c.name));
            Click(ghsxxsForm, "BitBtn1");
            EXPECT_NE(ghsxxsForm->result(), QDialog::Accepted);
        });
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
        EXPECT_EQ(testsupport::DumpRows(Db()), before);
    }

    AddDocument(QStringLiteral("JH202403100001"), QStringLiteral("进货"),
                QStringLiteral("东方酒业"), 1);
    // This supplier has the name of 001 under a new code. Each field is given blanks around its
    // text, except the contact, to see them trimmed on saving.
    InSupplierDialog("SpeedButton1", [&] {
        Edit(ghsxxsForm, "Edit1")->setText(QStringLiteral(" 002 "));
        Edit(ghsxxsForm, "Edit2")->setText(QStringLiteral(" 东方酒业 "));
        Edit(ghsxxsForm, "Edit3")->setText(QStringLiteral("王"));
        // Trimming applies to the ends of the note only; the line break in the middle has to come
        // back unchanged.
        Child<QPlainTextEdit>(ghsxxsForm, QStringLiteral("Memo1"))
            ->setPlainText(QStringLiteral("  第一行\n第二行 "));
        Click(ghsxxsForm, "BitBtn1");
        EXPECT_EQ(ghsxxsForm->result(), QDialog::Accepted);
    });
    const QVariantMap row = RowOf(QStringLiteral("select * from [供货商] where [单位编号]='002'"));
    EXPECT_EQ(row.value(QStringLiteral("单位名称")).toString(), QStringLiteral("东方酒业"));
    EXPECT_EQ(row.value(QStringLiteral("联系人")).toString(), QStringLiteral("王"));
    EXPECT_EQ(row.value(QStringLiteral("备注")).toString(), QStringLiteral("第一行\n第二行"));
    // The register shows the new row and the documents of the saved name, which are the
    // namesake's too.
    EXPECT_EQ(Column(Suppliers(), "单位编号"), QStringList({"000", "001", "002"}));
    // The purchase was entered for 001, yet it appears under 002, because documents are tied to a
    // supplier by name and not by code.
    EXPECT_EQ(Column(Documents(), "单号"), QStringList({"JH202403100001"}));
}

// Row 000 is the reserved one in both registers. Each of the four actions has to stop with a
// single warning, before a dialog or a question appears.
TEST_F(Registers, TheGeneralSupplierAndTheMainWarehouseAreKept) {
    OpenSuppliers();
    Select(Suppliers(), "单位编号", QStringLiteral("000"));
    OpenWarehouses();
    Select(Warehouses(), "仓库编号", QStringLiteral("000"));
    // The dump is taken once, after both rows are selected, and must still hold after all four
    // refusals.
    const QString before = testsupport::DumpRows(Db());
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { ghsxxForm->SpeedButton2Click(); }, "普通供货商是系统保留名称，不能被修改！"},
        {[] { ghsxxForm->SpeedButton3Click(); }, "普通供货商是系统保留名称，不能被删除！"},
        {[] { ckszForm->BitBtn2Click(); }, "主仓库是系统保留名称，不能被修改！"},
        {[] { ckszForm->BitBtn3Click(); }, "主仓库是系统保留名称，不能被删除！"},
    };
    for (const auto& [action, message] : cases) {
        messages.clear();
        action();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(message));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Warning);
    }
    // The two names are the registers themselves; no editing dialog was added to the list.
    EXPECT_EQ(shownDialogs, QStringList({"TghsxxForm", "TckszForm"}));
    EXPECT_EQ(testsupport::DumpRows(Db()), before);
}

// A new name is written to the supplier's row alone. The saved header keeps 东方酒业, and because
// documents are found by the current name, the renamed supplier shows none.
TEST_F(Registers, ModifyingASupplierKeepsItsCodeAndItsOldDocuments) {
    seed::Supplier("001", "东方酒业").Phone("123").Insert(Db());
    AddDocument(QStringLiteral("JH202403100001"), QStringLiteral("进货"),
                QStringLiteral("东方酒业"), 1);
    OpenSuppliers();
    Select(Suppliers(), "单位编号", QStringLiteral("001"));
    InSupplierDialog("SpeedButton2", [&] {
        // The code field is disabled for a change, since the code is what identifies the row.
        EXPECT_FALSE(Edit(ghsxxsForm, "Edit1")->isEnabled());
        EXPECT_EQ(Edit(ghsxxsForm, "Edit4")->text(), QStringLiteral("123"));
        Edit(ghsxxsForm, "Edit2")->setText(QStringLiteral("东方商贸"));
        Click(ghsxxsForm, "BitBtn1");
    });
    EXPECT_EQ(
        Scalar(QStringLiteral("select [单位名称] from [供货商] where [单位编号]='001'")).toString(),
        QStringLiteral("东方商贸"));
    EXPECT_EQ(Scalar(QStringLiteral("select [单位名称] from [单据汇总]")).toString(),
              QStringLiteral("东方酒业"));
    EXPECT_EQ(Documents().RecordCount(), 0);
}

// Six documents are set up: three purchases and one return of 东方酒业, one transfer of 本单位 and one
// purchase of 普通供货商. The delete removes the first four with their lines and leaves the other two.
TEST_F(Registers, DeletingASupplierTakesItsPurchasesAndReturnsButNotStock) {
    seed::Supplier("001", "东方酒业").Insert(Db());
    // The stock is kept twice, as a balance per warehouse and as the item's total, so both are set
    // to 9 and both are checked after the delete.
    seed::WarehouseStock("A01", "主仓库", 9).Insert(Db());
    Exec(QStringLiteral("update [商品信息] set [当前库存]=9 where [项目编码]='A01'"));
    // The argument pads n to two digits with zeros, so the numbers run from JH202403100001 to
    // JH202403100003.
    for (int n = 1; n <= 3; ++n)
        AddDocument(QStringLiteral("JH2024031000%1").arg(n, 2, 10, QLatin1Char('0')),
                    QStringLiteral("进货"), QStringLiteral("东方酒业"), 2);
    AddDocument(QStringLiteral("TH202403100001"), QStringLiteral("退货"),
                QStringLiteral("东方酒业"), 1);
    // Documents of the house's own name and of other suppliers stay.
    AddDocument(QStringLiteral("DB202403100001"), QStringLiteral("调拨"), QStringLiteral("本单位"),
                1);
    AddDocument(QStringLiteral("JH202403100004"), QStringLiteral("进货"),
                QStringLiteral("普通供货商"), 1);
    // The number register has its own row for the first purchase. It survives the delete, so the
    // number counts as used even when its document is gone.
    Exec(
        QStringLiteral("insert into [进货单号] ([开单日期],[单据号]) "
                       "values('2024-03-10','JH202403100001')"));
    OpenSuppliers();
    Select(Suppliers(), "单位编号", QStringLiteral("001"));
    // This stands in for the user's click on the row, which Select replaced by moving the record
    // directly.
    ghsxxForm->DBGrid1CellClick();
    EXPECT_EQ(Documents().RecordCount(), 4);

    AnswerCancel();
    ghsxxForm->SpeedButton3Click();
    // After Cancel all six headers are still there: 3 + 1 + 1 + 1.
    EXPECT_EQ(Count("单据汇总"), 6);

    AnswerOk();
    ghsxxForm->SpeedButton3Click();
    EXPECT_EQ(LastMessage().text,
              QStringLiteral("删除该供货商其往来业务明细将一并删除，确定删除吗？"));
    EXPECT_EQ(Texts(QStringLiteral("select [单号] from [单据汇总] order by [单号]")),
              QStringList({"DB202403100001", "JH202403100004"}));
    // Seven of the nine lines go with their headers, 3 × 2 of the purchases and 1 of the return.
    EXPECT_EQ(Texts(QStringLiteral("select [货单编号] from [单据明细] order by rowid")),
              QStringList({"DB202403100001", "JH202403100004"}));
    EXPECT_EQ(Column(Suppliers(), "单位编号"), QStringList({"000"}));
    EXPECT_EQ(Stock(QStringLiteral("A01")), 9);
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("主仓库")).toDouble(), 9);
    EXPECT_EQ(Count("进货单号"), 1);
    // The documents shown are the now current supplier's.
    EXPECT_EQ(Column(Documents(), "单号"), QStringList({"JH202403100004"}));
}

// While another supplier uses the same name, its documents cannot be told apart, so the delete
// asks a different question, keeps them all and removes the one row by its code.
TEST_F(Registers, ASupplierSharingItsNameIsDeletedAloneByItsCode) {
    seed::Supplier("001", "东方酒业").Insert(Db());
    seed::Supplier("002", "东方酒业").Insert(Db());
    AddDocument(QStringLiteral("JH202403100001"), QStringLiteral("进货"),
                QStringLiteral("东方酒业"), 2);
    OpenSuppliers();
    Select(Suppliers(), "单位编号", QStringLiteral("002"));
    AnswerOk();
    ghsxxForm->SpeedButton3Click();
    EXPECT_EQ(LastMessage().text,
              QStringLiteral("另有供货商使用该名称，其往来业务明细将予保留，确定删除该供货商吗？"));
    EXPECT_EQ(Texts(QStringLiteral("select [单位编号] from [供货商] order by rowid")),
              QStringList({"000", "001"}));
    EXPECT_EQ(Count("单据汇总"), 1);
    EXPECT_EQ(Count("单据明细"), 2);
}

// “'b” finds O'Brien, so a quote is an ordinary character and case is ignored. “00” is part of
// every code here, “东方” matches a name, and blanks alone bring back the full list.
TEST_F(Registers, SearchMatchesCodeOrNameAsTextAndThePrintFollowsIt) {
    seed::Supplier("001", "O'Brien 酒行").Contact("奥").Phone("555-1").Insert(Db());
    seed::Supplier("002", "东方酒业").Address("东街").Note("月结").Insert(Db());
    OpenSuppliers();
    const struct {
        const char* text;
        QStringList codes;
    } cases[] = {
        {"'b", {"001"}},       {"00", {"000", "001", "002"}}, {"东方", {"002"}},
        {"' or 1=1 or '", {}}, {" ", {"000", "001", "002"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Edit(ghsxxForm, "Edit1")->setText(QString::fromUtf8(c.text));
        // Unlike the goods picker, this list is searched on the button and not while typing.
        Click(ghsxxForm, "BitBtn1");
        EXPECT_EQ(Column(Suppliers(), "单位编号"), c.codes);
    }
    // The lone quote leaves supplier 001 as the single row, so the printed page shows whether the
    // report follows the search or lists everyone.
    Edit(ghsxxForm, "Edit1")->setText(QStringLiteral("'"));
    Click(ghsxxForm, "BitBtn1");
    Click(ghsxxForm, "BitBtn3");
    EXPECT_TRUE(
        testsupport::MatchesGolden(ghsxxreportForm->Rendered(), QStringLiteral("ghsxxreport")));
    // Closing switches the search off.
    ghsxxForm->reject();
    EXPECT_FALSE(Suppliers().Filtered());
    EXPECT_FALSE(Suppliers().Active());
}

// Stock is filed under the warehouse's name, not its code. Warehouse 001 is renamed and then
// deleted, and the balance of 5 stays under 二号库, the name it was entered with.
TEST_F(Registers, WarehousesAreAddedRenamedAndDeletedWithoutTouchingStock) {
    seed::WarehouseStock("A01", "二号库", 5).Insert(Db());
    OpenWarehouses();
    // Messages are cleared at the start of each call, so what is counted afterwards belongs to
    // this attempt alone.
    const auto add = [&](const char* code, const char* name) {
        messages.clear();
        InModal([&] {
            Edit(ckszsForm, "Edit1")->setText(QString::fromUtf8(code));
            Edit(ckszsForm, "Edit2")->setText(QString::fromUtf8(name));
            Click(ckszsForm, "BitBtn1");
        });
        Click(ckszForm, "BitBtn1");
    };
    // The third case takes the code 001, which is already in use, together with a free name, so
    // the code alone causes the refusal.
    const struct {
        const char* code;
        const char* name;
        const char* message;
    } refused[] = {
        {"", "三号库", "仓库编号不能为空！"},
        {"003", "", "仓库名称不能为空！"},
        {"001", "三号库", "重复的仓库编号！"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        add(c.code, c.name);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].style, ui::MsgStyle::Error);
    }
    add("003", "二号库");  // a name may repeat
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Column(Warehouses(), "仓库编号"), QStringList({"000", "001", "003"}));

    Select(Warehouses(), "仓库编号", QStringLiteral("001"));
    InModal([&] {
        EXPECT_FALSE(Edit(ckszsForm, "Edit1")->isEnabled());
        Edit(ckszsForm, "Edit2")->setText(QStringLiteral("冷库"));
        Click(ckszsForm, "BitBtn1");
    });
    Click(ckszForm, "BitBtn2");
    // The rows stay in code order. 003 keeps the name 二号库, which shows that the change went to the
    // row with code 001 and not to all rows of that name.
    EXPECT_EQ(Column(Warehouses(), "仓库名称"), QStringList({"主仓库", "冷库", "二号库"}));

    // The row is selected again, so that the delete does not depend on where the rename left the
    // current record.
    Select(Warehouses(), "仓库编号", QStringLiteral("001"));
    AnswerOk();
    Click(ckszForm, "BitBtn3");
    EXPECT_EQ(LastMessage().text, QStringLiteral("删除后将不能恢复，真的要删除？"));
    EXPECT_EQ(Texts(QStringLiteral("select [仓库编号] from [仓库信息] order by rowid")),
              QStringList({"000", "003"}));
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("二号库")).toDouble(), 5);
    // Still one row: neither the rename nor the delete added or removed a balance.
    EXPECT_EQ(Count("商品库存"), 1);
}

}  // namespace
