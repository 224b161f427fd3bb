// Compacting: rewrites the database file without its unused space and swaps it in.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TsjysForm;
}

class TsjysForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjysForm(QWidget* parent = nullptr);
    ~TsjysForm() override;

    void BitBtn1Click();  // "开始压缩"

private:
    std::unique_ptr<Ui::TsjysForm> ui;
};

extern TsjysForm* sjysForm;

// The menu's "数据压缩", after its rights check.
void OpenDataCompact();
