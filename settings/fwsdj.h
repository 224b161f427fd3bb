// Technician-type dialog: adds a technician type or renames one.
#pragma once

#include <memory>

#include "core/catalogue.h"

namespace Ui {
class TfwsdjForm;
}

// A catalogue dialog of [技师类型]; the type number is the key, names may repeat. A rename is
// not carried to the technicians or commission settings that store the old name.
class TfwsdjForm : public catalogue::CatalogueDialog {
    Q_OBJECT
public:
    explicit TfwsdjForm(QWidget* parent = nullptr);
    ~TfwsdjForm() override;

    // The openers of the technician-type grid: a new type, or the grid's current type
    // (nothing happens when the grid has none); then shown modally.
    void ShowAdd();
    void ShowModify();

    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

private:
    std::unique_ptr<Ui::TfwsdjForm> ui;
};

extern TfwsdjForm* fwsdjForm;
