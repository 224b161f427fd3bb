// The one rule of typed numbers: what reads as a number, what is refused and with which
// message, what a number field keeps while typing, and the currency edit that reads by the
// same rule.
#include "platform/ui/number.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <cmath>

#include "platform/ui/shell.h"
#include "support/dialogs.h"

namespace {

using ui::NumberFault;

// A rule holds the field's name for messages, the lowest and highest value, and whether a decimal
// point is allowed.
const ui::NumberRule kCount{QStringLiteral("宾客人数"), 0, ui::kMaxQuantity, false};
const ui::NumberRule kQuantity{QStringLiteral("消费数量"), 0, ui::kMaxQuantity, true};
// The one rule here with a lowest value below 0. That also decides whether a minus is part of a
// number at all: "-5" is NotANumber under kQuantity, not TooSmall, while "-100000000" under kMoney
// is TooSmall.
const ui::NumberRule kMoney{QStringLiteral("宾客支付"), -ui::kMaxAmount, ui::kMaxAmount, true};
const ui::NumberRule kPoints{QStringLiteral("当前积分"), 0, 999999999, false};

// Form is judged before size. "1,500" is refused for its comma and not read as 1500, whereas
// twenty plain digits count as a number that is too large.
TEST(NumberRule, ReadsDigitsOnePointAndALeadingMinusAndNothingElse) {
    const struct {
        const char* text;
        // A reference to one of the constants above, which outlive the table.
        const ui::NumberRule& rule;
        NumberFault fault;
        double value;
    } cases[] = {
        {"12", kCount, NumberFault::None, 12},
        {" 12 ", kCount, NumberFault::None, 12},
        {"", kCount, NumberFault::None, 0},
        {"007", kCount, NumberFault::None, 7},
        {"1.5", kQuantity, NumberFault::None, 1.5},
        {".5", kQuantity, NumberFault::None, 0.5},
        {"5.", kQuantity, NumberFault::None, 5},
        {"-12.5", kMoney, NumberFault::None, -12.5},
        {"9999", kCount, NumberFault::None, 9999},
        {"99999999.99", kMoney, NumberFault::None, 99999999.99},
        {"-99999999.99", kMoney, NumberFault::None, -99999999.99},
        // Never reinterpreted.
        {"1,5", kQuantity, NumberFault::NotANumber, 0},
        {"1,500", kCount, NumberFault::NotANumber, 0},
        {"1.5", kCount, NumberFault::NotANumber, 0},
        {"1.2.3", kQuantity, NumberFault::NotANumber, 0},
        {"+3", kQuantity, NumberFault::NotANumber, 0},
        {"1e3", kQuantity, NumberFault::NotANumber, 0},
        {"0x10", kCount, NumberFault::NotANumber, 0},
        {"1 5", kCount, NumberFault::NotANumber, 0},
        {"１２", kCount, NumberFault::NotANumber, 0},
        {"inf", kMoney, NumberFault::NotANumber, 0},
        {".", kQuantity, NumberFault::NotANumber, 0},
        {"-", kMoney, NumberFault::NotANumber, 0},
        {"--5", kMoney, NumberFault::NotANumber, 0},
        {"5-", kMoney, NumberFault::NotANumber, 0},
        {"-5", kQuantity, NumberFault::NotANumber, 0},
        // Bounds.
        {"10000", kCount, NumberFault::TooLarge, 0},
        {"9999.01", kQuantity, NumberFault::TooLarge, 0},
        {"100000000", kMoney, NumberFault::TooLarge, 0},
        {"-100000000", kMoney, NumberFault::TooSmall, 0},
        {"12345678901234567890", kPoints, NumberFault::TooLarge, 0},
        {"1000000000", kPoints, NumberFault::TooLarge, 0},
    };
    for (const auto& c : cases) {
        // No case expects -1, so it reveals whether ParseNumber wrote to the result: a good text
        // must replace it, an empty one with 0, and a refused text must leave it.
        double value = -1;
        EXPECT_EQ(ui::ParseNumber(QString::fromUtf8(c.text), c.rule, &value), c.fault) << c.text;
        if (c.fault == NumberFault::None)
            EXPECT_EQ(value, c.value) << c.text;
        else
            EXPECT_EQ(value, -1) << c.text << ": nothing read";
    }
}

// The hint for NotANumber has three forms, chosen by the rule: digits alone, digits with a point,
// and digits with a point and a leading minus. The quoted text is trimmed, so " 1,5 " appears as
// “1,5”. The two bounds messages name the limit and don't use the text, which is why it may be
// empty there.
TEST(NumberRule, EachRefusalSaysWhatTheFieldTakes) {
    const struct {
        NumberFault fault;
        const ui::NumberRule& rule;
        const char* text;
        const char* message;
    } cases[] = {
        {NumberFault::NotANumber, kCount, "1,5", "宾客人数“1,5”不是有效的数字：只能输入数字！"},
        {NumberFault::NotANumber, kQuantity, " 1,5 ",
         "消费数量“1,5”不是有效的数字：只能输入数字和一个小数点！"},
        {NumberFault::NotANumber, kMoney, "1,5",
         "宾客支付“1,5”不是有效的数字：只能输入数字和一个小数点，负数在前面加“-”！"},
        {NumberFault::TooLarge, kCount, "10000", "宾客人数不能大于9999！"},
        {NumberFault::TooLarge, kMoney, "", "宾客支付不能大于99999999.99！"},
        {NumberFault::TooSmall, kMoney, "", "宾客支付不能小于-99999999.99！"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::NumberFaultText(c.fault, c.rule, QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.message))
            << c.message;
}

// Puts one field of each kind in a shown dialog, with a neutral fourth field to move the focus to,
// and logs the messages that would otherwise appear on screen.
class NumberFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fields take their names from the rules above, so the expected messages match in both
        // halves of the file.
        ui::MakeIntegerField(count, kCount.name);
        ui::MakeDecimalField(quantity, kQuantity.name);
        money->SetName(kMoney.name);
        // The currency edit gets its bounds through its spin box range, negative ones included,
        // which is what lets a minus be typed.
        money->setRange(-ui::kMaxAmount, ui::kMaxAmount);
        ASSERT_TRUE(testsupport::ShowFields(&dialog, {count, quantity, money, other}));
    }
    // Types into an emptied field key by key, so the typing filter applies as it does for a user,
    // and returns what is left. Text set in whole takes another path, as the 20-digit test below
    // shows.
    static QString Typed(QWidget* field, const QString& keys) {
        field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            edit->clear();
            QTest::keyClicks(edit, keys);
            return edit->text();
        }
        // The cast is unchecked: a field that is not a QLineEdit must be a CurrencyEdit, which
        // holds for the callers here.
        auto* box = static_cast<ui::CurrencyEdit*>(field);
        box->clear();
        QTest::keyClicks(box, keys);
        // cleanText gives the text without any prefix or suffix of the spin box.
        return box->cleanText();
    }

    QDialog dialog;
    QLineEdit* count = new QLineEdit(&dialog);
    QLineEdit* quantity = new QLineEdit(&dialog);
    ui::CurrencyEdit* money = new ui::CurrencyEdit(&dialog);
    QLineEdit* other = new QLineEdit(&dialog);
    testsupport::MessageLog log;
    // An alias for the log's list, so log has to be declared before it.
    QStringList& messages = log.texts;
};

// Keys that can't belong to the number are dropped: "1.2.3" becomes 1.23 by losing the second
// point. The comma stays, because dropping it would turn "1,5" into 15 unnoticed; the reading
// refuses it instead. The count takes five digits, so 10000 can be typed and then refused with a
// message. Decimals stop at four for the quantity and two for money.
TEST_F(NumberFieldTest, TypingKeepsWhatCanBecomeANumberAndTheCommaForTheReadingToRefuse) {
    const struct {
        QWidget* field;
        const char* keys;
        const char* shown;
    } cases[] = {
        {count, "1a2", "12"},
        {count, "1.5", "15"},
        {count, "-3", "3"},
        {count, "123456", "12345"},
        {count, "1,5", "1,5"},
        {quantity, "1.2.3", "1.23"},
        {quantity, "0.12345", "0.1234"},
        {quantity, "1,5", "1,5"},
        {money, "-12.345", "-12.34"},
        {money, "+3", "3"},
        {money, "1e3", "13"},
        {money, "1,5", "1,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Typed(c.field, QString::fromLatin1(c.keys)), QString::fromLatin1(c.shown))
            << c.keys;
    // Dropping keys is silent; a message belongs to reading the field.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(NumberFieldTest, ReadingRefusesWithTheMessageAndTheFocusOnTheField) {
    double value = -1;
    // setText passes by the limit of five digits on typing, so the full text reaches the range
    // check rather than a shortened number that might pass.
    count->setText(QStringLiteral("12345678901234567890"));
    EXPECT_EQ(count->text().size(), 20) << "text put in whole is never cut";
    EXPECT_FALSE(ui::ReadNumber(count, &value));
    EXPECT_EQ(messages, QStringList("宾客人数不能大于9999！"));
    EXPECT_TRUE(count->hasFocus());
    // The refused text is selected as a whole, so the next key typed replaces it.
    EXPECT_EQ(count->selectedText(), count->text());
    EXPECT_EQ(value, -1);

    messages.clear();
    // Spaces around the number are ignored, as in ParseNumber.
    quantity->setText(QStringLiteral(" 2.5 "));
    EXPECT_TRUE(ui::ReadNumber(quantity, &value));
    EXPECT_EQ(value, 2.5);
    quantity->clear();
    EXPECT_TRUE(ui::ReadNumber(quantity, &value));
    // The variable still held 2.5 from the reading before, so the 0 was really written.
    EXPECT_EQ(value, 0) << "an empty field reads as 0";
    EXPECT_TRUE(messages.isEmpty());

    // The figure shown while typing follows the same rule.
    quantity->setText(QStringLiteral("1,5"));
    // A text the rule refuses is shown as 0, not as the 1 before the comma or as 15.
    EXPECT_EQ(ui::ShownNumber(quantity), 0);
    quantity->setText(QStringLiteral("1.5"));
    EXPECT_EQ(ui::ShownNumber(quantity), 1.5);
}

TEST_F(NumberFieldTest, ACurrencyEditNeverReadsACommaAsAGroupSeparator) {
    // A starting value of 1 tells the outcomes apart: 15 would mean the comma was skipped, 0 that
    // the text was taken as empty.
    money->setValue(1);
    Typed(money, QStringLiteral("1,5"));
    EXPECT_EQ(money->value(), 1) << "a spin box of Qt's own reads 15";
    // Leaving the field, or Enter in it, keeps the text as typed.
    other->setFocus();
    // The key goes straight to the edit although the focus is on the other field, so both ways of
    // finishing an entry are tried on the same text.
    QTest::keyClick(money, Qt::Key_Return);
    EXPECT_EQ(money->cleanText(), QStringLiteral("1,5"));
    double value = -1;
    EXPECT_FALSE(ui::ReadNumber(money, &value));
    EXPECT_EQ(messages, QStringList("宾客支付“1,5”不是有效的数字：只能输入数字和一个小数点，"
                                    "负数在前面加“-”！"));
    // The focus was on the other field before the reading, so the refusal itself brought it back.
    EXPECT_TRUE(money->hasFocus());
    EXPECT_EQ(value, -1);

    // A number the rule takes is the value, and an emptied field reads as 0.
    Typed(money, QStringLiteral("12.5"));
    EXPECT_EQ(money->value(), 12.5);
    EXPECT_TRUE(ui::ReadNumber(money, &value));
    EXPECT_EQ(value, 12.5);
    Typed(money, QString());
    EXPECT_TRUE(ui::ReadNumber(money, &value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(money->value(), 0);
    // Reading an emptied edit also fills it in: it shows its value of 0 with two decimals.
    EXPECT_EQ(money->cleanText(), QStringLiteral("0.00"));
}

TEST_F(NumberFieldTest, ACurrencyEditShowsThePointWhateverTheDesktopsLocale) {
    // A default-built QLocale is a copy of the current default, kept here to be restored below.
    const QLocale before;
    // German writes a decimal comma and groups with points, so 1234.5 would come out as 1.234,50
    // if the edit followed the locale. The edit is created after the change so that it starts out
    // under it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ui::CurrencyEdit box;
    box.setValue(1234.5);
    EXPECT_EQ(box.cleanText(), QStringLiteral("1234.50"));
    // The default locale applies to the whole process and would reach later tests. The check above
    // is an EXPECT, so this line runs even when it fails.
    QLocale::setDefault(before);
}

}  // namespace
