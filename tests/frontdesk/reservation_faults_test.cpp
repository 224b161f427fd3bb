// A failure at any statement of a reservation, a delete or cancel with its tag's release, a
// restore and a tag's switch to disabled leaves every row, tag state, picture and counter as
// it was; the action then succeeds when nothing fails.
#include <gtest/gtest.h>

#include "frontdesk/reservations.h"
#include "frontdesk/spzt.h"

namespace {

class ReservationFaultTest : public testsupport::ReservationFixture {
protected:
    void SetUp() override {
        ReservationFixture::SetUp();
        SeedRooms();
    }
    // Runs the action once per statement, the n-th failing, until it succeeds; each failure
    // is reported and changes no row, tag picture or counter. Returns the number of failures.
    int FailEachWrite(const std::function<bool()>& act) {
        const QStringList counters = {mainForm->Label24->text(), mainForm->Label26->text()};
        std::map<QString, int> pictures;
        for (const char* tag : {"5", "6", "7", "9", "12"})
            pictures[QString::fromLatin1(tag)] = Picture(QString::fromLatin1(tag));
        bool succeeded = false;
        const int failures = AppFixture::FailEachWrite(
            [&] { return succeeded = act(); },
            [&] {
                EXPECT_EQ(QStringList({mainForm->Label24->text(), mainForm->Label26->text()}),
                          counters);
                for (const auto& [tag, picture] : pictures)
                    EXPECT_EQ(Picture(tag), picture) << tag.toStdString();
            });
        if (!succeeded) ADD_FAILURE() << "the action never succeeded";
        return failures;
    }
    // Runs an action of the reservation list on the guest's row, the question answered OK.
    int FailEachWriteInList(const QString& guest, void (TydglForm::*action)()) {
        int failures = 0;
        OnList([&] {
            failures = FailEachWrite([&] {
                EXPECT_TRUE(zorvmsDMForm->ADODS_ydbj.Locate(QStringLiteral("宾客姓名"), guest));
                AnswerOk();
                (ydglForm->*action)();
                return messages.size() == 1;  // the question alone
            });
            ydglForm->reject();
        });
        Trigger(Launcher::ReservationList);
        return failures;
    }
};

TEST_F(ReservationFaultTest, ATwoRoomReservation) {
    CreateForms();
    SelectTile(QStringLiteral("5"));
    int failures = 0;
    OnEntry([&] {
        PickRoom(QStringLiteral("贵宾房"), QStringLiteral("7"));
        yddjlrForm->SpeedButton1Click();
        E<QLineEdit>("Edit3")->setText(QStringLiteral("13900000000"));
        failures = FailEachWrite([] {
            yddjlrForm->BitBtn1Click();
            return yddjlrForm->result() == QDialog::Accepted;
        });
    });
    Trigger(Launcher::ReservationEntry);
    // Per room its row and its tag's state.
    EXPECT_EQ(failures, 4);
    EXPECT_EQ(Count(QStringLiteral("预订包间")), 2);
    EXPECT_EQ(State(QStringLiteral("7")), QStringLiteral("预订"));
    EXPECT_EQ(Picture(QStringLiteral("7")), board::kReserved);
}

TEST_F(ReservationFaultTest, ADeleteWithItsRelease) {
    Reserve(QStringLiteral("12"), QStringLiteral("甲"), At("14:00:00"), At("16:00:00"));
    CreateForms();
    EXPECT_EQ(FailEachWriteInList(QStringLiteral("甲"), &TydglForm::SpeedButton3Click), 2);
    EXPECT_EQ(Count(QStringLiteral("预订包间")), 0);
    EXPECT_EQ(State(QStringLiteral("12")), QStringLiteral("可供"));
    EXPECT_EQ(Picture(QStringLiteral("12")), board::kAvailable);
}

TEST_F(ReservationFaultTest, ACancelWithItsRelease) {
    Reserve(QStringLiteral("12"), QStringLiteral("甲"), At("14:00:00"), At("16:00:00"));
    CreateForms();
    EXPECT_EQ(FailEachWriteInList(QStringLiteral("甲"), &TydglForm::N4Click), 2);
    EXPECT_EQ(Count(QStringLiteral("预订包间"), QStringLiteral("[预订状态]='已取消'")), 1);
    EXPECT_EQ(State(QStringLiteral("12")), QStringLiteral("可供"));
}

TEST_F(ReservationFaultTest, ARestoreWithItsTag) {
    Reserve(QStringLiteral("5"), QStringLiteral("甲"), At("14:00:00"), At("16:00:00"),
            QStringLiteral("已取消"));
    CreateForms();
    EXPECT_EQ(FailEachWriteInList(QStringLiteral("甲"), &TydglForm::N5Click), 2);
    EXPECT_EQ(Count(QStringLiteral("预订包间"), QStringLiteral("[预订状态]='预订中'")), 1);
    EXPECT_EQ(State(QStringLiteral("5")), QStringLiteral("预订"));
    EXPECT_EQ(Picture(QStringLiteral("5")), board::kReserved);
}

TEST_F(ReservationFaultTest, ASwitchToDisabled) {
    CreateForms();
    SelectTile(QStringLiteral("5"));
    int failures = 0;
    OnModal([&](QDialog* d) {
        d->setResult(0);
        failures = FailEachWrite([] {
            spztForm->SpeedButton4Click();
            return spztForm->result() == QDialog::Accepted;
        });
        return d->result();
    });
    Trigger(Launcher::TagStatus);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(State(QStringLiteral("5")), QStringLiteral("停用"));
    EXPECT_EQ(Picture(QStringLiteral("5")), board::kDisabled);
}

}  // namespace
