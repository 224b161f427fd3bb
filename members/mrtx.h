// Birthday reminder: after a login, when the member settings ask for it, lists the members
// whose birthday falls within the next days and shows them in a small window with a blinking
// picture; the window can switch the reminder off for the next logins.
#pragma once

#include <QDate>
#include <QDialog>
#include <memory>

class QTimer;

namespace Ui {
class TmrtxForm;
}

// Empties [生日提醒] and fills it, in one transaction, with every member (in [会员编号] order,
// whatever his card's state) whose birthday, taken in today's year, is today or up to
// daysAhead days later. The window does not wrap into the next year; a 29 February birthday
// counts as 28 February in a year without that day; a member whose birthday cannot be read as
// a date is left out. Returns the rows written.
int FillBirthdayList(int daysAhead, const QDate& today);

class TmrtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TmrtxForm(QWidget* parent = nullptr);
    ~TmrtxForm() override;

    // The login's reminder: fills the list for today and, when it holds a member, shows the
    // window with "软件启动显示本窗口" ticked.
    void ShowReminder(int daysAhead);

    void Timer1Timer();   // every 600 ms: the picture is hidden or shown again
    void BitBtn1Click();  // "关闭": keeps the reminder on or off as the box says
    void FormClose();

    void done(int result) override;

private:
    std::unique_ptr<Ui::TmrtxForm> ui;
    QTimer* Timer1 = nullptr;
};

extern TmrtxForm* mrtxForm;
