// Introduction window ("软件简介"): what the program does, in a read-only memo.
#pragma once

#include <QDialog>

namespace Ui {
class TxtjsForm;
}

class TxtjsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget* parent = nullptr);
    ~TxtjsForm() override;

    void BitBtn1Click();  // 关闭

private:
    Ui::TxtjsForm* ui;
};

extern TxtjsForm* xtjsForm;
