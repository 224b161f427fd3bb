// Scenes of core's windows: the main window's board.
#include "core/main_fixture.h"
#include "screens.h"

namespace {

using testsupport::MainWindowTest;

// The window with a few pages of tiles in all four states and a selected tag (main.png).
TEST_F(MainWindowTest, Board) {
    SeedHouse();
    for (int i = 12; i <= 40; ++i)
        seed::Tag(QString::number(i))
            .Type("普通区")
            .Nature("男")
            .State(QStringList({"可供", "占用", "可供", "预订", "停用"})[i % 5])
            .Insert(Db());
    TmainForm f(dm());
    f.SetStatusPanelText(1, QStringLiteral(" 操作人员：超级用户"));
    f.SetStatusPanelText(2, QStringLiteral(" 本软件使用单位：碧水云天"));
    f.setWindowState(Qt::WindowNoState);
    f.resize(1280, 800);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    Click(f, f.board().BoardViews()[0], QStringLiteral("8"));
    screens::Photograph(&f, "main");
}

}  // namespace
