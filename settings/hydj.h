// Member-level dialog: adds a member level or changes one: the points a new card of the level
// starts with, its discount ratios on goods and on room fees, and its limit of uses a day.
#pragma once

#include <memory>

#include "core/catalogue.h"

namespace Ui {
class ThydjForm;
}

// A catalogue dialog of [会员等级], rows found by their name, which is fixed once the level
// exists. The ratios have no range. A limit of 0 uses is saved as no limit.
class ThydjForm : public catalogue::CatalogueDialog {
    Q_OBJECT
public:
    explicit ThydjForm(QWidget* parent = nullptr);
    ~ThydjForm() override;

    // What the settings window's openers do before showing the dialog; modify works on the
    // level grid's current row and returns false when the level is gone.
    void PrepareAdd();
    bool PrepareModify();

    void CheckBox1Click();  // "限制每天使用": the uses field follows it
    void BitBtn1Click();    // "确定"
    void BitBtn2Click();    // "取消"

private:
    bool Limited() const;

    std::unique_ptr<Ui::ThydjForm> ui;
};

extern ThydjForm* hydjForm;
