// Fixture of the technician management window's tests and picture: three shifts and three
// technicians in the three states, the window opened as its launcher does, and its list and
// board read back.
#pragma once

#include <QAbstractButton>
#include <QListWidget>

#include "settings/jsgl.h"
#include "settings/technicians_fixture.h"

namespace testsupport {

const QString kService = QStringLiteral("正在为8:做足疗服务");

class TechnicianManagement : public testsupport::TechniciansFixture {
protected:
    void SetUp() override {
        TechniciansFixture::SetUp();
        AddShift(QStringLiteral("早班"), QStringLiteral("08:00:00"), QStringLiteral("16:00:00"));
        AddShift(QStringLiteral("晚班"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
        AddShift(QStringLiteral("中班"), QStringLiteral("12:00:00"), QStringLiteral("20:00:00"));
        AddTechnician(QStringLiteral("001"), QStringLiteral("小张"), QStringLiteral("闲"),
                      QStringLiteral("早班"), QStringLiteral("08:00:00"),
                      QStringLiteral("16:00:00"), kService);
        AddTechnician(QStringLiteral("002"), QStringLiteral("小李"), QStringLiteral("忙"),
                      QStringLiteral("中班"), QStringLiteral("12:00:00"),
                      QStringLiteral("20:00:00"), kService);
        AddTechnician(QStringLiteral("003"), QStringLiteral("O'Brien"), QStringLiteral("停工"),
                      QStringLiteral("早班"), QStringLiteral("08:00:00"),
                      QStringLiteral("16:00:00"));
    }

    // Opens the window as its launcher does, runs the steps while it is up, then closes it.
    void InWindow(const std::function<void()>& steps) {
        OnModal([steps](QDialog* d) {
            EXPECT_EQ(d, jsglForm);
            steps();
            jsglForm->reject();  // the window closed
            return int(QDialog::Rejected);
        });
        jsglForm->Launch();
    }
    static db::Dataset& List() { return zorvmsDMForm->ADODS_jsgl; }
    static void Select(const QString& number) {
        ASSERT_TRUE(List().Locate(QStringLiteral("编号"), number)) << number.toStdString();
    }
    static QStringList Listed() {
        QStringList numbers;
        for (int r = 0; r < List().RecordCount(); ++r)
            numbers << db::AsString(List().ValueAt(r, 0));
        return numbers;
    }
    static QListWidget* Board() { return C<QListWidget>(jsglForm, "ListView1"); }
    // The board as "caption:picture", in order.
    static QStringList BoardItems() {
        QStringList items;
        for (int i = 0; i < Board()->count(); ++i)
            items << Board()->item(i)->text() + QLatin1Char(':') +
                         QString::number(Board()->item(i)->data(TjsglForm::kPictureRole).toInt());
        return items;
    }
    static void Click(const char* button) { C<QAbstractButton>(jsglForm, button)->click(); }
    QStringList Technicians() {
        return Rows(QStringLiteral("select [编号],[当前状态],[当前服务对象] from [技师]"));
    }
};

}  // namespace testsupport
