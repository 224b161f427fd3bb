// About window ("版权信息"): the maker's picture, name, address, telephone, web and e-mail
// addresses, which open in the browser or the mail program when clicked.
#pragma once

#include <QDialog>

namespace Ui {
class TbqxxForm;
}

class TbqxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TbqxxForm(QWidget* parent = nullptr);
    ~TbqxxForm() override;

    void Label4Click();  // web address
    void Label5Click();  // e-mail addresses
    void Label6Click();
    void Label7Click();
    void Label8Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Ui::TbqxxForm* ui;
};

extern TbqxxForm* bqxxForm;
