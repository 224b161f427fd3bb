// Qt's own texts in Chinese: the question box the program shows reads "确定" and "取消".
// Screenshot of it: xvfb-run -a env QT_QPA_PLATFORM=xcb ZORV_SCREENSHOT=/tmp/question.png
// build/bin/zorvms_tests --gtest_filter=QtTranslation.QuestionBoxScreenshot
#include "platform/ui/translation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/shell.h"

namespace {

// Asks the question through the program's one message box and hands the box, once it is up,
// to the check; the check answers it.
bool AskAndCheck(const std::function<void(QMessageBox*)>& check) {
    ui::SetMessageScript({});
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no question box is up";
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        check(box);
        checked = true;
    });
    const bool ok = ui::Ask(QStringLiteral("确定要结帐吗？"));
    EXPECT_TRUE(checked);
    return ok;
}

TEST(QtTranslation, TheQuestionBoxReadsOkAndCancelInChinese) {
    ASSERT_TRUE(ui::LoadQtTranslations());
    EXPECT_TRUE(ui::LoadQtTranslations()) << "a second call keeps the one translation";
    const bool ok = AskAndCheck([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("提示信息"));
        EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
        EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(ok);
}

TEST(QtTranslation, QuestionBoxScreenshot) {
    const QString path = qEnvironmentVariable("ZORV_SCREENSHOT");
    if (path.isEmpty()) GTEST_SKIP() << "ZORV_SCREENSHOT names no file";
    ASSERT_TRUE(ui::LoadQtTranslations());
    AskAndCheck([&](QMessageBox* box) {
        QTest::qWait(200);
        EXPECT_TRUE(box->grab().save(path, "PNG"));
        box->button(QMessageBox::Ok)->click();
    });
}

}  // namespace
