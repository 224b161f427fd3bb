// Payment dialog "应付应收": books an amount paid to a supplier (PaymentMode 1) or received
// from him (PaymentMode 2) on a stock document's header.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TyfysForm;
}

// Adds the amount, as entered, to the stored [已付帐款] (mode 1) or [已收帐款] (mode 2) of
// the document, rounded to cents, in one transaction that must change exactly one row;
// throws with nothing written otherwise.
void BookPayment(int mode, const QString& number, double amount);

class TyfysForm : public QDialog {
    Q_OBJECT
public:
    explicit TyfysForm(QWidget* parent = nullptr);
    ~TyfysForm() override;

    // 1 payment to the supplier, 2 money received; 0 after creation (nothing is booked).
    int PaymentMode = 0;

    // Fills the dialog for a document and the mode: its captions, the number, the outstanding
    // amount and the amount field 0.
    void Prepare(int mode, const QString& number, double outstanding);

    void BitBtn1Click();  // "确定": books the amount and closes
    void BitBtn2Click();  // "取消"

private:
    std::unique_ptr<Ui::TyfysForm> ui;
    QString number_;
};

extern TyfysForm* yfysForm;
