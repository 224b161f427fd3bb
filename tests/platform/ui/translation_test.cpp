// Qt's own texts in Chinese: the question box the program shows reads "确定" and "取消".
#include "platform/ui/translation.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/askbox.h"

namespace {

using testsupport::AskAndCheck;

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

}  // namespace
