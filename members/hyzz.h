// Stored-value transfer: moves balance from one stored-value card to another, with the
// sending card's password.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class ThyzzForm;
}

class ThyzzForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyzzForm(QWidget* parent = nullptr);
    ~ThyzzForm() override;

    // The opener's part: the sending card and its balance; password, receiver and amount empty.
    void Prepare(const QString& cardNo, double balance);

    void Edit2Change();   // the receiver's number names the receiver
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

    void done(int result) override;

private:
    std::unique_ptr<Ui::ThyzzForm> ui;
};

extern ThyzzForm* hyzzForm;
