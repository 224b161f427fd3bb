// Card password change: a member card's password is replaced after the old one is given.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class TxgmmForm;
}

class TxgmmForm : public QDialog {
    Q_OBJECT
public:
    explicit TxgmmForm(QWidget* parent = nullptr);
    ~TxgmmForm() override;

    // The opener's part: the member's number, and what refreshes the opener's member list
    // after a change; the three password fields empty.
    void Prepare(const QString& memberNo, std::function<void()> changed);

    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

    void done(int result) override;

private:
    void ClearPasswords();
    std::function<void()> changed_;
    std::unique_ptr<Ui::TxgmmForm> ui;
};

extern TxgmmForm* xgmmForm;
