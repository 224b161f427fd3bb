// Room-type dialog: adds a room type (a page of the board) or changes its fees, capacity and
// billing type.
#pragma once

#include <memory>

#include "core/catalogue.h"

namespace Ui {
class TfjlxForm;
}

// A catalogue dialog of [房间类型], rows found by [编号] (EditRowId). Name and nature are the
// key and are fixed once the type exists.
class TfjlxForm : public catalogue::CatalogueDialog {
    Q_OBJECT
public:
    explicit TfjlxForm(QWidget* parent = nullptr);
    ~TfjlxForm() override;

    // What the settings window's openers do before showing the dialog.
    void PrepareAdd();
    void PrepareModify();

    void FormCreate();
    void CheckBox1Click();  // "指定计费方式：", pressed by the operator
    void BitBtn1Click();    // "确定": saves, then a new type gets its board page
    void BitBtn2Click();    // "取消"

private:
    void FillBillingTypes();
    // The dialog's own checks: no "(" in the name (it would break the page caption), and no
    // type beyond the pages the board holds.
    bool NameAndRoomFit();

    std::unique_ptr<Ui::TfjlxForm> ui;
};

extern TfjlxForm* fjlxForm;
