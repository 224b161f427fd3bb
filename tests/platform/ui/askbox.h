// The program's question box shown for real (no message script), for the tests and the
// picture of Qt's own texts in it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/ui/shell.h"

namespace testsupport {

// Asks the question through the program's one message box and hands the box, once it is up,
// to the check; the check answers it.
inline bool AskAndCheck(const std::function<void(QMessageBox*)>& check) {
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

}  // namespace testsupport
