// Stored-value transfer: moves balance from one stored-value card to another, with the
// sending card's password.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class ThyzzForm;
}

class ThyzzForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyzzForm(QWidget* parent = nullptr);
    ~ThyzzForm() override;

    // What the opener refreshes after the write (written) or a failed one.
    using Refresh = std::function<void(bool written)>;

    // The opener's part: the sending card and its balance, and the opener's refresh; password,
    // receiver and amount empty.
    void Prepare(const QString& cardNo, double balance, Refresh refresh);

    void Edit2Change();   // the receiver's number names the receiver
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

    void done(int result) override;

private:
    Refresh refresh_;
    std::unique_ptr<Ui::ThyzzForm> ui;
};

extern ThyzzForm* hyzzForm;
