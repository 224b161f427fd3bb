// Schedule dialog: assigns the technician management list's current technician a shift and
// an on-duty window.
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QTime>
#include <memory>

namespace db {
class Connection;
}
namespace Ui {
class TjspbForm;
}

// Gives the technician the shift and window, re-dates every schedule row to today (the
// automatic rotation counts its days from there) and gives the technician's own schedule row
// the same shift and window, all in one transaction. A technician without a schedule row
// keeps only the change of his own row. Throws db::Error with nothing written.
void AssignShift(db::Connection& c, const QString& technician, const QString& shift,
                 const QTime& from, const QTime& to, const QDate& today);

class TjspbForm : public QDialog {
    Q_OBJECT
public:
    explicit TjspbForm(QWidget* parent = nullptr);
    ~TjspbForm() override;

    // "排班" of the technician management window: fills the dialog for the list's current
    // technician (every shift in table order, his shift selected, none when it is not in the
    // list; his window) and shows it; Accepted when the shift was assigned. Does nothing
    // (Rejected) when the list has no current row.
    int ShowForCurrent();

    void ComboBox1Change();  // a shift chosen: its hours fill the window
    void BitBtn1Click();     // "确定": both times checked, the shift assigned
    void BitBtn2Click();     // "取消"

private:
    std::unique_ptr<Ui::TjspbForm> ui;
    QString technician_;  // the number of the technician being scheduled
};

extern TjspbForm* jspbForm;
