// Every write of the goods windows is whole or nothing: a failure forced at each statement of
// a save, of the picker's "保存" and of a supplier's delete leaves the database as it was and
// the window as the operator left it, and the next good attempt writes once.
#include <QComboBox>

#include "goods/cgjh.h"
#include "goods/ghsxx.h"
#include "goods/goods_fixture.h"
#include "goods/kcdb.h"
#include "platform/db/connection.h"

namespace {

using testsupport::GoodsTest;

using StockFault = GoodsTest;

// The first lambda is one attempt and reports whether it succeeded; the second checks what a
// failed attempt left behind. The return value counts the failures met before the save went
// through.
TEST_F(StockFault, AThreeLinePurchase) {
    seed::WarehouseStock("A01", "主仓库", 10).Insert(Db());
    cgjhForm->PrepareEntry();
    // Each entry is code, price, quantity, so the total is 2×3 + 1.5×2 + 1×1 = 10.
    AddLines(cgjhForm, {{"A01", 2, "3"}, {"A02", 1.5, "2"}, {"A01", 1, "1"}});
    const int failures = FailEachWrite([&] { return Save(cgjhForm); },
                                       [&] {
                                           EXPECT_EQ(zorvmsDMForm->ADODS_tmphd.RecordCount(), 3);
                                           EXPECT_EQ(cgjhForm->Total(), 10);
                                           EXPECT_NE(cgjhForm->result(), QDialog::Accepted);
                                       });
    // Number register, header, and per line the total stock, the warehouse and the line.
    EXPECT_EQ(failures, 11);
    EXPECT_EQ(Count("单据汇总"), 1);
    EXPECT_EQ(Count("单据明细"), 3);
    EXPECT_EQ(Count("进货单号"), 1);
    // A01 comes in twice, 3 + 1 = 4. The seeded 10 counts in the warehouse balance but not in the
    // item's own stock, hence 14 below. Anything kept from a failed attempt would push these
    // figures up.
    EXPECT_EQ(Stock(QStringLiteral("A01")), 4);
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("主仓库")).toDouble(), 14);
    EXPECT_EQ(Balance(QStringLiteral("A02"), QStringLiteral("主仓库")).toDouble(), 2);
}

TEST_F(StockFault, ATwoLineTransfer) {
    seed::WarehouseStock("A01", "主仓库", 10).Insert(Db());
    kcdbForm->PrepareEntry();
    // With this choice the goods go from 主仓库 to 二号库, as the final balances show: 10 − 4 = 6 and 0
    // + 4 = 4.
    Child<QComboBox>(kcdbForm, QStringLiteral("ComboBox1"))->setCurrentIndex(1);
    AddLines(kcdbForm, {{"A01", 2, "4"}, {"A02", 1, "1"}});
    const int failures = FailEachWrite([&] { return Save(kcdbForm); },
                                       [&] {
                                           EXPECT_EQ(zorvmsDMForm->ADODS_tmphd.RecordCount(), 2);
                                           EXPECT_NE(kcdbForm->result(), QDialog::Accepted);
                                       });
    EXPECT_EQ(failures, 8);
    EXPECT_EQ(Count("单据汇总"), 1);
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("主仓库")).toDouble(), 6);
    EXPECT_EQ(Balance(QStringLiteral("A01"), QStringLiteral("二号库")).toDouble(), 4);
}

TEST_F(StockFault, ThePickersSave) {
    cgjhForm->PrepareEntry();
    AddLines(cgjhForm, {{"A01", 1, "1"}});
    // A value other than zero, so that a failed picker save that reset the field would be noticed.
    Money(cgjhForm, "CurrencyEdit2")->setValue(0.5);
    int failures = 0;
    // Stored now and run when the click on BitBtn1 below opens the picker, which is why failures
    // is declared outside and checked after that click.
    InModal([&] {
        TakeInPicker({{"A01", 2, "3"}, {"A02", 1, "2"}});
        failures = FailEachWrite(
            [&] {
                Click(cgjhzjspForm, "BitBtn2");
                return cgjhzjspForm->result() == QDialog::Accepted;
            },
            [&] {
                EXPECT_EQ(zorvmsDMForm->ADODS_tmpxzhd.RecordCount(), 2);
                EXPECT_EQ(zorvmsDMForm->ADODS_tmphd.RecordCount(), 1);
                EXPECT_EQ(cgjhForm->Total(), 1);
                EXPECT_EQ(Money(cgjhForm, "CurrencyEdit2")->value(), 0.5);
            });
    });
    Click(cgjhForm, "BitBtn1");
    // One write per picked line. The entry line already there makes three rows, and the total is 1
    // + 2×3 + 1×2 = 9.
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(Count("临时货单"), 3);
    EXPECT_EQ(zorvmsDMForm->ADODS_tmphd.RecordCount(), 3);
    EXPECT_EQ(cgjhForm->Total(), 9);
}

TEST_F(StockFault, ASupplierDelete) {
    seed::Supplier("001", "东方酒业").Insert(Db());
    seed::StockDocument("JH202403100001", "进货", "东方酒业").Insert(Db());
    seed::StockDocumentLine("JH202403100001", "进货", "A01").Insert(Db());
    // Closes the window as soon as it shows, so that Launch returns and the attempts below can
    // drive the form.
    OnModal([](QDialog*) { return int(QDialog::Rejected); });
    ghsxxForm->Launch();
    db::Dataset& suppliers = zorvmsDMForm->ADODS_ghs;
    const int failures = FailEachWrite(
        [&] {
            // Located anew in every attempt, since a failed delete may leave another row current.
            // Finding it also proves the row is still listed.
            EXPECT_TRUE(suppliers.Locate(QStringLiteral("单位编号"), QStringLiteral("001")));
            AnswerOk();
            Click(ghsxxForm, "SpeedButton3");
            return Count("供货商") == 1;
        },
        [&] { EXPECT_EQ(suppliers.RecordCount(), 2); });
    // Three tables lose rows: 供货商, 单据汇总 and 单据明细. The supplier's documents go with it, in the same
    // unit of work.
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(Count("单据汇总"), 0);
    EXPECT_EQ(Count("单据明细"), 0);
}

}  // namespace
