// Pictures of the settings window's first and last pages and of the board after a batch, for
// a look by eye: ZORV_SCREENSHOT names the start of the files' paths ("/tmp/s-" writes
// /tmp/s-basic.png, /tmp/s-checkout.png, /tmp/s-board.png). Run under a display (xcb).
#include <QtTest/QTest>

#include "settings/plspfj.h"
#include "settings_fixture.h"

namespace {

using testsupport::SettingsFixture;

class SettingsScreens : public SettingsFixture {};

// Rows are inserted first, then the board is rebuilt and the settings window loaded, so both show
// the data. The pictures are not compared with anything; the test fails only if a step or a save
// fails.
TEST_F(SettingsScreens, Screenshot) {
    const QString prefix = qEnvironmentVariable("ZORV_SCREENSHOT");
    // Without the variable the test ends here, before it touches the database or shows a window.
    if (prefix.isEmpty()) GTEST_SKIP() << "ZORV_SCREENSHOT names no files";
    Exec(QStringLiteral(
        "insert into [钟点计费] values ('包厢A',60,30,15,10,200,'按最小计费单位计费',5,1,0),"
        "('大厅',30,10,30,0,0,'按一个计费单位计费',0,0,0)"));
    AddRoomType(QStringLiteral("普通区"), QStringLiteral("男"));
    AddRoomType(QStringLiteral("普通区"), QStringLiteral("女"));
    AddRoomType(QStringLiteral("VIP"), QStringLiteral("无"), QStringLiteral("包厢A"));
    // The index i % 4 spreads the states: 1 gives 占用, 2 可供, 3 预订 and 4 可供 again, so twelve tags
    // make six 可供, three 占用 and three 预订.
    for (int i = 1; i <= 12; ++i)
        AddTag(QString::number(i), QStringLiteral("普通区"), QStringLiteral("男"),
               QStringList({"可供", "占用", "可供", "预订"})[i % 4]);
    Exec(
        QStringLiteral("update [消费设置] set [启用全场打折]=1,[全场打折比率]=0.9,"
                       "[结帐取整]=1"));
    RebuildBoard();
    OpenSettings();
    InDialog("BitBtn7", [&] {
        Edit(plspfjForm, "Edit1")->setText(QStringLiteral("1"));
        Edit(plspfjForm, "Edit2")->setText(QStringLiteral("20"));
        Edit(plspfjForm, "Edit3")->setText(QStringLiteral("V"));
        Combo(plspfjForm, "ComboBox1")->setCurrentText(QStringLiteral("VIP"));
        Press("BitBtn1", plspfjForm);
    });

    // OpenSettings leaves the window loaded but not on screen, so it is shown here without a modal
    // loop, which would block the grabs.
    xtszForm->resize(900, 680);
    xtszForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(xtszForm));
    auto* pages = Child<QTabWidget>(xtszForm, QStringLiteral("PageControl1"));
    for (const auto& [page, name] : {std::pair{0, "basic"}, std::pair{4, "checkout"}}) {
        pages->setCurrentIndex(page);
        // Runs the event loop for 200 ms so the new page is laid out and painted before the grab.
        QTest::qWait(200);
        EXPECT_TRUE(xtszForm->grab().save(prefix + QString::fromLatin1(name) + ".png", "PNG"));
    }
    xtszForm->hide();

    // A maximized window would not keep the size set next, so its state is cleared first.
    mainForm->setWindowState(Qt::WindowNoState);
    mainForm->resize(1280, 800);
    mainForm->PageControl1->setCurrentIndex(2);
    mainForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainForm));
    QTest::qWait(200);
    EXPECT_TRUE(mainForm->grab().save(prefix + QStringLiteral("board.png"), "PNG"));
    mainForm->hide();
}

}  // namespace
