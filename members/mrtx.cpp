/*
 * Rebuilds the table of coming birthdays and shows it in a modal dialog when at least one row was
 * written. The login form's BirthdayReminderDue signal starts the path: ShowReminder calls
 * FillBirthdayList, reopens the shared dataset ADODS_srtx that the grid is bound to, and runs the
 * dialog. Leaving through done closes that dataset again. The data module form must exist before
 * this form is constructed, because the constructor binds the grid to its dataset.
 */
#include "members/mrtx.h"

#include <QTimer>

#include "core/login.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "ui_mrtx.h"

TmrtxForm* mrtxForm = nullptr;

namespace {

db::Connection& Db() { return zorvmsDMForm->mainADOC; }

// A birthday's month and day as a date of the year; 29 February becomes 28 February in a
// year without it. Invalid when the stored text is not a date.
QDate BirthdayIn(int year, const QString& stored) {
    // Ten characters cut off a time after the date: "1990-05-17 00:00:00" is read as "1990-05-17".
    const QDate born = ui::DateOf(stored.trimmed().left(10));
    if (!born.isValid()) return {};
    if (born.month() == 2 && born.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, born.month(), born.day());
}

}  // namespace

int FillBirthdayList(int daysAhead, const QDate& today) {
    db::Transaction tx(Db());
    db::Run(Db(), QStringLiteral("delete from [生日提醒]"));
    db::Dataset members(&Db(), QStringLiteral("select [生日],[会员编号],[会员姓名],[电话],"
                                              "[会员等级] from [会员信息] order by [会员编号]"));
    members.Open();
    int written = 0;
    for (members.First(); !members.Eof(); members.Next()) {
        const QDate birthday = BirthdayIn(today.year(), members.Fields(0).AsString());
        // With today 20 December and daysAhead 15, 28 December is 8 days off and is kept; 3
        // January is taken in the same year, lies before today and is skipped.
        if (!birthday.isValid() || birthday < today || today.daysTo(birthday) > daysAhead) continue;
        // The insert names no columns, so the five values must stay in the table's own column
        // order.
        db::Run(Db(), QStringLiteral("insert into [生日提醒] values(:sr,:hybh,:hyxm,:dh,:hydj)"),
                {{"sr", members.Fields(0).Value()},
                 {"hybh", members.Fields(1).Value()},
                 {"hyxm", members.Fields(2).Value()},
                 {"dh", members.Fields(3).Value()},
                 {"hydj", members.Fields(4).Value()}});
        ++written;
    }
    tx.Commit();
    return written;
}

TmrtxForm::TmrtxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TmrtxForm) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid1, &zorvmsDMForm->ADODS_srtx);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TmrtxForm::BitBtn1Click);
    if (LoginForm)
        connect(LoginForm, &TLoginForm::BirthdayReminderDue, this,
                [this](int daysAhead) { ui::Guard([&] { ShowReminder(daysAhead); }); });
    // The picture blinks as long as the window exists.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(600);
    ui::Connect(Timer1, &QTimer::timeout, this, &TmrtxForm::Timer1Timer);
    Timer1->start();
}

TmrtxForm::~TmrtxForm() = default;

void TmrtxForm::ShowReminder(int daysAhead) {
    if (FillBirthdayList(daysAhead, ui::Now().date()) == 0) return;
    db::Dataset& list = zorvmsDMForm->ADODS_srtx;
    list.Close();
    list.Open();
    ui::LayoutGrid(ui->DBGrid1, {70, 60, 60, 80, 60});
    ui->CheckBox1->setChecked(true);
    ui::ShowModal(this);
}

// isHidden reads the picture's own flag, so it alternates even while the dialog itself is not
// shown; isVisible would stay false then.
void TmrtxForm::Timer1Timer() { ui->Image1->setHidden(!ui->Image1->isHidden()); }

void TmrtxForm::BitBtn1Click() {
    db::Run(Db(), QStringLiteral("update [会员设置] set [启用提醒]=:qytx"),
            {{"qytx", ui->CheckBox1->isChecked()}});
    // Reached after the update has succeeded; an exception from it leaves the dialog open.
    accept();
}

void TmrtxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TmrtxForm::FormClose() { zorvmsDMForm->ADODS_srtx.Close(); }
