// Enter moving to the next field, a refused field, and labels that show values as plain text.
#include "platform/ui/fields.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/dialogs.h"

namespace {

// A dialog of a line edit, a drop-down list, a date edit, a check box, a memo and a button.
struct Form {
    // Declared first because the widgets below take its address as their parent while they are
    // constructed. The dialog owns them and deletes them.
    QDialog dialog;
    QLineEdit* edit = new QLineEdit(&dialog);
    QComboBox* combo = new QComboBox(&dialog);
    QDateEdit* date = new QDateEdit(&dialog);
    QCheckBox* check = new QCheckBox(&dialog);
    QPlainTextEdit* memo = new QPlainTextEdit(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    int accepted = 0;
    Form() {
        combo->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
        // With a default button, Enter in a field would normally accept the dialog, which gives
        // the check for accepted == 0 its meaning.
        ok->setDefault(true);
        QObject::connect(&dialog, &QDialog::accepted, [this] { ++accepted; });
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        ui::EnterMovesToNextField(&dialog);
        // The fields are listed in the order in which the tests expect the focus to move.
        EXPECT_TRUE(testsupport::ShowFields(&dialog, {edit, combo, date, check, memo, ok}));
    }
};

TEST(EnterMovesToNextField, EachFieldPassesTheFocusOnInTabOrder) {
    Form f;
    struct Case {
        QWidget* from;
        QWidget* to;
        Qt::Key key;
    };
    const Case cases[] = {
        {f.edit, f.combo, Qt::Key_Return},
        {f.combo, f.date, Qt::Key_Enter},  // the keypad's Enter too
        {f.date, f.check, Qt::Key_Return},
        {f.check, f.memo, Qt::Key_Return},
    };
    for (const Case& c : cases) {
        c.from->setFocus();
        // The keypad's Enter is sent with KeypadModifier, as a real keyboard does.
        QTest::keyClick(c.from, c.key,
                        c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->metaObject()->className();
    }
    EXPECT_EQ(f.accepted, 0) << "Enter in a field must not press the default button";
}

TEST(EnterMovesToNextField, MemoAndButtonsKeepTheirEnter) {
    Form f;
    f.memo->setFocus();
    // The memo takes Enter as text, so the focus stays and a line break appears.
    QTest::keyClick(f.memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.memo);
    EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("\n"));

    f.ok->setFocus();
    QTest::keyClick(f.ok, Qt::Key_Return);
    // Exactly 1: the focused button is also the default one, yet the key must press it just once.
    EXPECT_EQ(f.accepted, 1);
}

TEST(Refuse, ShowsTheMessageWithItsIconPutsTheFocusOnTheFieldAndStops) {
    Form f;
    testsupport::MessageLog log;
    // A reference to the log's own list, so it shows messages recorded after this line.
    const std::vector<ui::MessageRecord>& shown = log.records;
    // The focus starts on another widget, so finding it on the field proves that Refuse moved it.
    f.ok->setFocus();
    EXPECT_FALSE(ui::Refuse(f.edit, QStringLiteral("名称不能为空！"), ui::MsgStyle::Error));
    EXPECT_EQ(QApplication::focusWidget(), f.edit);
    f.ok->setFocus();
    // Without a style argument the message is a warning, as the last check confirms.
    EXPECT_FALSE(ui::Refuse(f.combo, QStringLiteral("请选择类别！")));
    EXPECT_EQ(QApplication::focusWidget(), f.combo);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("名称不能为空！"));
    EXPECT_EQ(shown[0].style, ui::MsgStyle::Error);
    EXPECT_EQ(shown[0].caption, QStringLiteral("提示信息"));
    EXPECT_EQ(shown[1].style, ui::MsgStyle::Warning);
}

TEST(SetPlainText, MarkupFromTheDatabaseIsShownAsItStands) {
    QLabel label;
    // Under AutoText Qt would take this value for rich text and show a bold name; the call has to
    // switch the format as well as set the text.
    label.setTextFormat(Qt::AutoText);
    const QString value = QStringLiteral("<b>张三</b>&amp;");
    ui::SetPlainText(&label, value);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), value);
}

}  // namespace
