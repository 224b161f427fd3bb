// Technician dialog: adds a technician, with his schedule row, or changes a technician's
// details.
#pragma once

#include <memory>

#include "core/catalogue.h"

namespace Ui {
class TjsszForm;
}

// A catalogue dialog of [技师]; the number is the key. A new technician is idle ("闲"),
// without shift, on duty all day, with one schedule row ([技师排班]) dated today, written in
// the same transaction as his row. A modify changes only the details the dialog shows: state,
// shift, on-duty window, current service and schedule row stay.
class TjsszForm : public catalogue::CatalogueDialog {
    Q_OBJECT
public:
    explicit TjsszForm(QWidget* parent = nullptr);
    ~TjsszForm() override;

    // The openers of the technician grid: a new technician, or the grid's current one
    // (nothing happens when the grid has none); the type list is filled afresh, then the
    // dialog is shown modally.
    void ShowAdd();
    void ShowModify();

    void FormCreate();
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

private:
    void FillTypes();
    void WriteScheduleRow(db::Connection& c);

    std::unique_ptr<Ui::TjsszForm> ui;
};

extern TjsszForm* jsszForm;
