// Scenes of the front desk's windows: the bill merge, the cancel dialog over the sheet, the
// tag status, the personal consumption, and the reservation entry and list.
#include <QGuiApplication>
#include <QScreen>

#include "frontdesk/btjs_fixture.h"
#include "frontdesk/gktc_fixture.h"
#include "frontdesk/reservations.h"
#include "frontdesk/spzt.h"
#include "frontdesk/xfmx_fixture.h"
#include "frontdesk/zjxf.h"
#include "screens.h"

namespace {

using testsupport::CancelTest;
using testsupport::GuestConsumptionTest;
using testsupport::MergeTest;
using testsupport::ReservationFixture;

// The merge window with both lists filled (merge.png).
TEST_F(MergeTest, BothLists) {
    SeedHouse();
    CreateForms();
    OnMerge([&] {
        Add("5");
        Add("7");
        Add("9");
        ClickArea("9");
        screens::Photograph(btjsForm, "merge");
        btjsForm->BitBtn2Click();
    });
}

// The sheet with a cancel and a gift line and the cancel dialog over it, the whole screen
// (cancel.png).
TEST_F(CancelTest, DialogOverTheSheet) {
    SeedOccupiedTag();
    SeedFootMassage();
    AddLine(kBill, "8", "可乐(赠)", 0, 2);
    AddLine(kBill, "8", "Hot Tea", 12.5, 1);
    SetTotalsFromLines();
    CreateForms();
    ASSERT_TRUE(zjxfForm->Prepare(QStringLiteral("8")));
    zjxfForm->move(20, 20);
    zjxfForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zjxfForm));
    SelectLine(first_);
    OnModal([&](QDialog* d) {
        d->move(zjxfForm->geometry().center() - QPoint(d->width() / 2, d->height() / 2));
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        QTest::qWait(300);
        EXPECT_TRUE(
            QGuiApplication::primaryScreen()->grabWindow(0).save(screens::File("cancel"), "PNG"));
        d->hide();
        return int(QDialog::Rejected);
    });
    zjxfForm->BitBtn2Click();
    zjxfForm->BitBtn6Click();
}

// The consumption window with its tree and a tag's lines (consumption.png).
TEST_F(GuestConsumptionTest, TreeAndLines) {
    CreateForms();
    InWindow(QStringLiteral("8"), [&] { screens::Photograph(xfmxForm, "consumption"); });
}

class Reservations : public ReservationFixture {
protected:
    void SetUp() override {
        ReservationFixture::SetUp();
        SeedRooms();
    }
};

// The tag-status window on a disabled tag (tagstatus.png).
TEST_F(Reservations, TagStatus) {
    CreateForms();
    SelectTile(QStringLiteral("7"));
    OnForm(spztForm, [&] {
        screens::Photograph(spztForm, "tagstatus");
        spztForm->reject();
    });
    Trigger(Launcher::TagStatus);
}

// The entry with two rooms listed and the chosen room's reservations
// (reservation-entry.png).
TEST_F(Reservations, Entry) {
    Reserve(QStringLiteral("9"), QStringLiteral("李四"), At("14:00:00"), At("16:00:00"));
    Reserve(QStringLiteral("9"), QStringLiteral("王五"), At("18:00:00"), At("20:00:00"));
    CreateForms();
    SelectTile(QStringLiteral("5"));
    OnEntry([&] {
        E<QLineEdit>("Edit2")->setText(QStringLiteral("张三"));
        E<QLineEdit>("Edit3")->setText(QStringLiteral("13800000000"));
        E<QLineEdit>("Edit4")->setText(QStringLiteral("碧水公司"));
        PickRoom(QStringLiteral("贵宾房"), QStringLiteral("9"));
        yddjlrForm->SpeedButton1Click();
        screens::Photograph(yddjlrForm, "reservation-entry");
        yddjlrForm->BitBtn2Click();
    });
    Trigger(Launcher::ReservationEntry);
}

// The list with a pending (blue) and a cancelled (grey) row (reservation-list.png).
TEST_F(Reservations, List) {
    Reserve(QStringLiteral("5"), QStringLiteral("张三"), At("14:00:00"), At("16:00:00"));
    Reserve(QStringLiteral("9"), QStringLiteral("李四"), At("12:00:00"), At("15:00:00"),
            QStringLiteral("已取消"));
    Reserve(QStringLiteral("12"), QStringLiteral("王五"), At("11:00:00"), At("13:00:00"));
    CreateForms();
    OnList([] {
        ydglForm->resize(1100, 360);
        zorvmsDMForm->ADODS_ydbj.SetRecNo(3);
        screens::Photograph(ydglForm, "reservation-list");
        ydglForm->reject();
    });
    Trigger(Launcher::ReservationList);
}

}  // namespace
