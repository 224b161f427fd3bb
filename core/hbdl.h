// Shift handover: sums the takings since the last handover, takes the money paid in and the
// float handed down, prints the handover slip, and records the handover once the incoming
// operator has logged in; a second page lists and prints past handovers by day and operator.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <memory>

#include "platform/db/datasetmodel.h"

namespace Ui {
class ThbdlForm;
}
namespace ui {
class CurrencyEdit;
}

class ThbdlForm : public QDialog {
    Q_OBJECT
public:
    explicit ThbdlForm(QWidget* parent = nullptr);
    ~ThbdlForm() override;

    // Reads the shift since the last handover and fills both pages.
    void FormShow();

    void CurrencyEdit1Exit();  // leaving "上交营业款"
    void CurrencyEdit2Exit();  // leaving "下放营业款"
    void BitBtn1Click();       // "打印交班记录"
    void ConfirmClick();       // "确定交班", on either page
    void CancelClick();        // "取消交班", on either page
    void BitBtn4Click();       // "查询"
    void BitBtn5Click();       // "打印"

    // Leaving the window in any way switches the history filter off and closes the list.
    void done(int result) override;

private:
    bool CheckPaidIn();
    bool CheckHandedDown();
    // An amount field of the first page: read, refused with a message, given the focus.
    bool ReadAmount(ui::CurrencyEdit* field, double* value);
    bool RefuseAmount(ui::CurrencyEdit* field, const QString& text);
    void FocusAmount(ui::CurrencyEdit* field);
    double PaidIn() const;
    double HandedDown() const;
    double ShownHandoverAmount() const;
    void ShowHandoverAmount();

    std::unique_ptr<Ui::ThbdlForm> ui;
    db::DatasetModel model_;
    bool checking_ = false;  // a message of an exit check is up

    // The open shift, as read by FormShow.
    QDateTime start_;
    QDateTime end_;
    QString outgoing_;
    double previous_ = 0;  // balance left by the previous shift
    double cash_ = 0;
    double stored_ = 0;  // stored-value cards: shown, not counted
    double vouchers_ = 0;
    double card_ = 0;
    double takings_ = 0;
    double signed_ = 0;
    double deposits_ = 0;  // deposits of the bills still open: shown, not stored
};

extern ThbdlForm* hbdlForm;

// The toolbar's "换班登录": fills the handover window and shows it.
void OpenShiftHandover();
