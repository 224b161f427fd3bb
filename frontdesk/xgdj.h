// Check-in change ("修改登记"): adds a further deposit to an occupied tag's open bill row and
// replaces its note.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TxgdjForm;
}

class TxgdjForm : public QDialog {
    Q_OBJECT
public:
    explicit TxgdjForm(QWidget* parent = nullptr);
    ~TxgdjForm() override;

    // Readies the form for the tag: its deposit paid and note from the open row, no further
    // deposit. False when the tag has no open row.
    bool Prepare(const QString& tagNo);

    void BitBtn1Click();
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::TxgdjForm> ui;
    void WriteChange(double deposit, const QString& note);
};

extern TxgdjForm* xgdjForm;

// "修改登记" on the selected tile (empty tagNo: none selected): the right, the tile, an
// occupied tag with an open row, then the form.
void LaunchRegistrationChange(const QString& tagNo);
