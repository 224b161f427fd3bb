// A failure forced at each data-changing statement of a cancel, a gift, a transfer, a
// check-in change, a tag swap and a bill merge leaves every table as it was, shows the error
// and leaves the dialog open; the operation then goes through.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "frontdesk/btjs.h"
#include "frontdesk/corrections_fixture.h"
#include "frontdesk/gktc.h"
#include "frontdesk/thsp.h"
#include "frontdesk/xfzd.h"
#include "frontdesk/xgdj.h"
#include "platform/ui/number.h"

namespace {

class CorrectionFaultTest : public testsupport::CorrectionsFixture {
protected:
    static inline const QString kOther = QStringLiteral("KD202403100002");

    // Tag 8 with 足疗 twice and a cancelled unit (two commission rows), a line to give and one
    // to move; tag 9 occupied on another bill; 5 and 7 on bills of their own; 30 available.
    void SetUp() override {
        CorrectionsFixture::SetUp();
        SeedOccupiedTag();
        Exec(QStringLiteral("delete from [手牌房间] where [编号]='9'"));
        AddOccupiedTag("9", kOther);
        first_ = AddLine(kBill, "8", "足疗", 88, 2, "小张");
        second_ = AddLine(kBill, "8", "足疗", 88, 1, "小李");
        AddLine(kBill, "8", "足疗(退)", 88, -1);
        AddCommission(first_, kBill, "8", "足疗", 1, 88);
        AddCommission(second_, kBill, "8", "足疗", 1, 88);
        gift_ = AddLine(kBill, "8", "X", 30, 2, "小张");
        AddCommission(gift_, kBill, "8", "X", 2, 30);
        fruit_ = AddLine(kBill, "8", "果盘", 50, 1, "小张");
        AddCommission(fruit_, kBill, "8", "果盘", 1, 50);
        for (const char* t : {"5", "7"}) {
            const QString tag = QString::fromLatin1(t);
            AddOccupiedTag(tag, "KD20240310000" + tag, 10);
            const qint64 line = AddLine("KD20240310000" + tag, tag, "足疗", 88, 1, "小张");
            AddCommission(line, "KD20240310000" + tag, tag, "足疗", 1, 88);
        }
        AddTag("30", QStringLiteral("普通区"), QStringLiteral("男"), QStringLiteral("可供"));
        SetTotalsFromLines();
        CreateForms();
    }

    // The shared run with a failure at each data-changing statement until the attempt goes
    // through (each failure: the error shown, every row as before); then the rows changed.
    int FailEachWrite(const std::function<bool()>& attempt) {
        const QStringList before = Snapshot();
        const int failures = AppFixture::FailEachWrite(attempt);
        EXPECT_NE(Snapshot(), before) << "the operation went through at last";
        return failures;
    }

    qint64 first_ = 0, second_ = 0, gift_ = 0, fruit_ = 0;
};

TEST_F(CorrectionFaultTest, ACancelTouchingTwoCommissionRows) {
    int failures = 0;
    OnSheet("8", [&] {
        OnLine(second_, &TzjxfForm::BitBtn2Click, [&](QDialog*) {
            Child<QLineEdit>(gktcForm, QStringLiteral("Edit1"))->setText(QStringLiteral("2"));
            failures = FailEachWrite([] {
                gktcForm->BitBtn1Click();
                return gktcForm->Confirmed;
            });
        });
    });
    // The line, its slip row, the total and two commission rows.
    EXPECT_EQ(failures, 5);
    EXPECT_EQ(CommissionQuantities({first_, second_}), QStringList({"0", "0"}));
}

TEST_F(CorrectionFaultTest, AGift) {
    int failures = 0;
    OnSheet("8", [&] {
        failures = FailEachWrite([&] {
            AnswerOk();
            OnLine(gift_, &TzjxfForm::BitBtn3Click);
            return zorvmsDMForm->ADOQ_gkxf.Locate(QStringLiteral("消费项目"),
                                                  QStringLiteral("X(赠)"));
        });
    });
    // The line, its slip row, the total and the commission row.
    EXPECT_EQ(failures, 4);
}

TEST_F(CorrectionFaultTest, ATransfer) {
    int failures = 0;
    OnSheet("8", [&] {
        OnLine(fruit_, &TzjxfForm::BitBtn5Click, [&](QDialog*) {
            auto* target = Child<QComboBox>(xfzdForm, QStringLiteral("ComboBox1"));
            target->setCurrentIndex(target->findText(QStringLiteral("9")));
            failures = FailEachWrite([&] {
                AnswerCancel();
                xfzdForm->BitBtn1Click();
                return xfzdForm->Confirmed;
            });
        });
    });
    // The line, its commission row and both totals.
    EXPECT_EQ(failures, 4);
    EXPECT_DOUBLE_EQ(Total(kOther, "9"), 50);
}

TEST_F(CorrectionFaultTest, ACheckInChange) {
    int failures = 0;
    SelectTile("8");
    OnModal([&](QDialog*) {
        ui::CurrencyEdit* further =
            Child<ui::CurrencyEdit>(xgdjForm, QStringLiteral("CurrencyEdit2"));
        further->setValue(50);
        failures = FailEachWrite([] {
            xgdjForm->BitBtn1Click();
            return xgdjForm->result() == QDialog::Accepted;
        });
        // The success is told only after the row was written.
        EXPECT_EQ(MessageTexts(), QStringList("修改信息成功！"));
        return xgdjForm->result();
    });
    Trigger(Launcher::RegistrationChange);
    EXPECT_EQ(failures, 1);
}

TEST_F(CorrectionFaultTest, ATagSwap) {
    int failures = 0;
    SelectTile("8");
    OnModal([&](QDialog*) {
        auto* target = Child<QComboBox>(thspForm, QStringLiteral("ComboBox1"));
        target->setCurrentIndex(target->findText(QStringLiteral("30")));
        failures = FailEachWrite([&] {
            thspForm->BitBtn1Click();
            const bool done = thspForm->result() == QDialog::Accepted;
            // The tiles change only after the commit.
            if (!done) {
                EXPECT_EQ(Picture("8"), board::kOccupied);
                EXPECT_EQ(Picture("30"), board::kAvailable);
            }
            return done;
        });
        return thspForm->result();
    });
    Trigger(Launcher::TagSwap);
    // The bill row, the commission rows, the lines and the two tags' states.
    EXPECT_EQ(failures, 5);
    EXPECT_EQ(Picture("30"), board::kOccupied);
}

TEST_F(CorrectionFaultTest, AMergeOfThreeTags) {
    int failures = 0;
    OnModal([&](QDialog*) {
        for (const char* tag : {"9", "5", "7"}) {
            EXPECT_TRUE(zorvmsDMForm->ADODS_hbq1.Locate(QStringLiteral("手牌号"),
                                                        QString::fromLatin1(tag)));
            btjsForm->SpeedButton1Click();
        }
        failures = FailEachWrite([&] {
            AnswerOk();
            btjsForm->BitBtn1Click();
            return btjsForm->result() == QDialog::Accepted;
        });
        return btjsForm->result();
    });
    Trigger(Launcher::MergeBills);
    // Each of the two other tags: its bill row, its commission rows and its lines.
    EXPECT_EQ(failures, 6);
    EXPECT_EQ(Count(QStringLiteral("顾客开单"), QStringLiteral("[帐单号]='KD202403100002'")), 3);
}

}  // namespace
