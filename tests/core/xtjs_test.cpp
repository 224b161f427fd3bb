// Introduction window: its caption, title, read-only description and the close button.
#include "core/xtjs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "support/controls.h"
#include "support/qt_print.h"

using testsupport::Child;

// Builds the introduction window without the application fixture or a database, checks its fixed
// texts and then closes it through its button. The description is searched for topic words rather
// than compared whole, so its wording may change.
TEST(IntroductionTest, DescribesTheProductAndCloses) {
    TxtjsForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("软件简介"));
    EXPECT_EQ(Child<QLabel>(&form, "Label1")->text(), QStringLiteral("桑拿洗浴管理系统介绍"));
    EXPECT_TRUE(Child<QPlainTextEdit>(&form, "Memo1")->isReadOnly());
    const QString memo = Child<QPlainTextEdit>(&form, "Memo1")->toPlainText();
    for (const char* topic : {"前台", "员工", "会员", "财务", "报表"})
        EXPECT_TRUE(memo.contains(QString::fromUtf8(topic))) << topic;
    EXPECT_EQ(Child<QPushButton>(&form, "BitBtn1")->text(), QStringLiteral("关闭"));
    // Shown first, because a window that was never visible would pass the last check without the
    // button doing anything.
    form.show();
    Child<QPushButton>(&form, "BitBtn1")->click();
    EXPECT_FALSE(form.isVisible());
}
