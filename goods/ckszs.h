// Warehouse dialog "仓库设置": adds a warehouse or renames one (never its code).
#pragma once

#include <memory>

#include "core/catalogue.h"

namespace Ui {
class TckszsForm;
}

// A catalogue dialog of [仓库信息]; the register's openers set AddMode.
class TckszsForm : public catalogue::CatalogueDialog {
    Q_OBJECT
public:
    explicit TckszsForm(QWidget* parent = nullptr);
    ~TckszsForm() override;

    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

private:
    std::unique_ptr<Ui::TckszsForm> ui;
};

extern TckszsForm* ckszsForm;
