// Shift dialog: adds a shift or changes a shift's hours and whether it takes part in the
// automatic rotation.
#pragma once

#include <memory>

#include "core/catalogue.h"

namespace Ui {
class TfwbcForm;
}

// A catalogue dialog of [班次]; the name is the key. The hours must be times of day; a start
// after the end (a night shift) is stored as typed.
class TfwbcForm : public catalogue::CatalogueDialog {
    Q_OBJECT
public:
    explicit TfwbcForm(QWidget* parent = nullptr);
    ~TfwbcForm() override;

    // The openers of the shift grid: a new shift ("00:00:00" to "23:59:59", rotating), or
    // the grid's current shift (nothing happens when the grid has none); then shown modally.
    void ShowAdd();
    void ShowModify();

    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

private:
    std::unique_ptr<Ui::TfwbcForm> ui;
};

extern TfwbcForm* fwbcForm;
