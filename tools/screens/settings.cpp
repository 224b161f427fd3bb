// Scenes of the settings windows: the system settings' first and last pages and the board
// after a batch of tags (settings-basic.png, settings-checkout.png, settings-board.png), the
// goods page and the discount-scheme panel (settings-goods.png, settings-schemes.png), and
// the technician management's list and board (technicians.png, technicians-board.png).
#include <QTabWidget>
#include <QtTest/QTest>

#include "screens.h"
#include "settings/jsgl_fixture.h"
#include "settings/plspfj.h"
#include "settings/settings_fixture.h"

namespace {

using testsupport::kService;
using testsupport::SettingsFixture;
using testsupport::TechnicianManagement;

// Deriving an empty class gives these scenes a test suite name of their own, while the set-up and
// helpers stay those of SettingsFixture.
class SettingsScreens : public SettingsFixture {};

TEST_F(SettingsScreens, BasicAndCheckoutPagesAndTheBoard) {
    const struct {
        const char* name;
        int unit;
        double price;
        int slice;
        int free;
        double cap;
        const char* remainder;
        double fee1;
        int after2;
    } billing[] = {
        {"包厢A", 60, 30, 15, 10, 200, "按最小计费单位计费", 5, 1},
        {"大厅", 30, 10, 30, 0, 0, "按一个计费单位计费", 0, 0},
    };
    // The texts are narrow literals, so they pass through fromUtf8; Fee2 is 0 for both rows and
    // therefore has no column in the table.
    for (const auto& b : billing)
        seed::BillingType(QString::fromUtf8(b.name))
            .UnitMinutes(b.unit)
            .UnitPrice(b.price)
            .SliceMinutes(b.slice)
            .FreeMinutes(b.free)
            .Cap(b.cap)
            .Remainder(QString::fromUtf8(b.remainder))
            .Fee1(b.fee1)
            .After2(b.after2)
            .Fee2(0)
            .Insert(Db());
    AddRoomType(QStringLiteral("普通区"), QStringLiteral("男"));
    AddRoomType(QStringLiteral("普通区"), QStringLiteral("女"));
    // This room type names 包厢A, which the loop above has already inserted.
    AddRoomType(QStringLiteral("VIP"), QStringLiteral("无"), QStringLiteral("包厢A"));
    // The state cycles with i % 4: tag 1 is 占用, 2 is 可供, 3 is 预订 and 4 is 可供 again. The twelve
    // tags thus give six 可供, three 占用 and three 预订.
    for (int i = 1; i <= 12; ++i)
        AddTag(QString::number(i), QStringLiteral("普通区"), QStringLiteral("男"),
               QStringList({"可供", "占用", "可供", "预订"})[i % 4]);
    // There is no where clause, so the update reaches every row of the table, and would change
    // nothing if the table were empty.
    Exec(
        QStringLiteral("update [消费设置] set [启用全场打折]=1,[全场打折比率]=0.9,"
                       "[结帐取整]=1"));
    RebuildBoard();
    OpenSettings();
    InDialog("BitBtn7", [&] {
        Edit(plspfjForm, "Edit1")->setText(QStringLiteral("1"));
        Edit(plspfjForm, "Edit2")->setText(QStringLiteral("20"));
        Edit(plspfjForm, "Edit3")->setText(QStringLiteral("V"));
        // A combo box that is not editable ignores a text missing from its list, so the room type
        // VIP has to exist before this step.
        Combo(plspfjForm, "ComboBox1")->setCurrentText(QStringLiteral("VIP"));
        // The form is passed along because BitBtn1 is meant on this dialog, not on the settings
        // window.
        Press("BitBtn1", plspfjForm);
    });

    xtszForm->resize(900, 680);
    auto* pages = Child<QTabWidget>(xtszForm, QStringLiteral("PageControl1"));
    // Both pairs deduce to int and const char*, as the braced list needs one element type. The
    // indexes count from 0, so 4 is the fifth tab.
    for (const auto& [page, name] :
         {std::pair{0, "settings-basic"}, std::pair{4, "settings-checkout"}}) {
        pages->setCurrentIndex(page);
        screens::Photograph(xtszForm, name);
    }
    // Photograph leaves its window shown, so the scene hides it before going on to the main
    // window.
    xtszForm->hide();

    // A maximized or full-screen state is cleared first, so that the size set next applies to a
    // normal window.
    mainForm->setWindowState(Qt::WindowNoState);
    mainForm->resize(1280, 800);
    mainForm->PageControl1->setCurrentIndex(2);
    screens::Photograph(mainForm, "settings-board");
    mainForm->hide();
}

TEST_F(SettingsScreens, GoodsPageAndSchemePanel) {
    seed::GoodsCategory("酒水").Served("不需要").Insert(Db());
    seed::GoodsCategory("足疗类").Served("需要").Insert(Db());
    const struct {
        const char* code;
        const char* category;
        const char* name;
        double price;
        bool stocked;
        double stock;
    } goods[] = {
        {"101", "酒水", "可乐", 5, true, 48},    {"102", "酒水", "绿茶", 6, true, 3},
        {"103", "酒水", "矿泉水", 3, true, 120}, {"201", "足疗类", "足疗", 88, false, 0},
        {"202", "足疗类", "泡脚", 40, false, 0}, {"301", "服务类", "搓澡", 20, false, 0},
    };
    // Stocked goods get an alarm level of 10 and the others 0. With these numbers 102, at 3 in
    // stock, is below its level, while 101 at 48 and 103 at 120 are above theirs.
    for (const auto& g : goods)
        seed::Goods(QString::fromUtf8(g.code))
            .Category(QString::fromUtf8(g.category))
            .Name(QString::fromUtf8(g.name))
            .Price(g.price)
            .Stocked(g.stocked)
            .Stock(g.stock)
            .AlarmStock(g.stocked ? 10 : 0)
            .Insert(Db());
    seed::DiscountScheme("满百").From(100).Members(false).Others(false).Insert(Db());
    seed::DiscountScheme("会员满二百").From(200).Members(true).Others(false).Insert(Db());
    // An item names its scheme by text and repeats the code and name of a goods row, so these
    // strings must match the rows inserted above.
    seed::DiscountItem("满百", "101", "可乐").Ratio(0.8).Insert(Db());
    seed::DiscountItem("满百", "201", "足疗").Ratio(0.9).Insert(Db());
    seed::DiscountItem("会员满二百", "202", "泡脚").Ratio(0.5).Insert(Db());
    OpenSettings(SettingsPage::Goods);
    // The current row becomes 102, the one whose stock is below its alarm level.
    Select(zorvmsDMForm->ADODS_spxx, QStringLiteral("项目编码"), QStringLiteral("102"));

    xtszForm->resize(900, 680);
    screens::Photograph(xtszForm, "settings-goods");
    // This is the same tab index that the first scene photographs as settings-checkout; here
    // SpeedButton1 is pressed before the picture is taken.
    Child<QTabWidget>(xtszForm, QStringLiteral("PageControl1"))->setCurrentIndex(4);
    Press("SpeedButton1");
    screens::Photograph(xtszForm, "settings-schemes");
    xtszForm->hide();
}

// Both pages of the technician management with technicians in the three states.
TEST_F(TechnicianManagement, ListAndBoard) {
    // Codes are padded to three digits, so 4 becomes 004. Multiples of 3 (6, 9 and 12) are 忙 and
    // carry kService; the other six are 闲 with an empty service.
    for (int i = 4; i <= 12; ++i)
        AddTechnician(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                      QStringLiteral("技师%1").arg(i),
                      i % 3 == 0 ? QStringLiteral("忙") : QStringLiteral("闲"),
                      QStringLiteral("晚班"), QStringLiteral("22:00:00"),
                      QStringLiteral("06:00:00"), i % 3 == 0 ? kService : QString());
    InWindow([&] {
        jsglForm->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(jsglForm));
        // The loop above starts at 004, so this row comes from the fixture's own data and the
        // scene depends on it being there.
        Select(QStringLiteral("002"));
        screens::Photograph(jsglForm, "technicians");
        C<QTabWidget>(jsglForm, "PageControl1")->setCurrentIndex(1);
        screens::Photograph(jsglForm, "technicians-board");
        jsglForm->hide();
    });
}

}  // namespace
