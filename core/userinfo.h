// Company information: the business's name and contact data shown in the main window's
// captions and printed on receipts.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class TuserinfoForm;
}

class TuserinfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TuserinfoForm(QWidget* parent = nullptr);
    ~TuserinfoForm() override;

    // The business's name as last read at login or saved here.
    QString CompanyName;

    // Fills the fields from the [用户信息] row.
    void FormShow();
    void BitBtn1Click();  // "保存"
    void BitBtn2Click();  // "取消"

private:
    std::unique_ptr<Ui::TuserinfoForm> ui;
};

extern TuserinfoForm* userinfoForm;

// The menu's "您的公司名称、地址、电话设置".
void OpenCompanyInfo();
// What a saved name changes outside the dialog (the main window's caption and company panel);
// the main window hands it in when it wires the command.
void SetCompanyRenamed(std::function<void(const QString& name)> renamed);
