// New-operator dialog: adds an operator with his password and a rights row, switched off, for
// every guarded function.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TgzrysingleForm;
}

class TgzrysingleForm : public QDialog {
    Q_OBJECT
public:
    explicit TgzrysingleForm(QWidget* parent = nullptr);
    ~TgzrysingleForm() override;

    // Empties the three fields (the rights window does this before each show).
    void ClearFields();

    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TgzrysingleForm> ui;
};

extern TgzrysingleForm* gzrysingleForm;
