// Billing-type dialog: adds an hourly room-fee rule or changes one, its two opening fees,
// its price per unit, the rule for a started unit and its cap.
#pragma once

#include <memory>

#include "core/catalogue.h"

namespace Ui {
class TjflxForm;
}

// A catalogue dialog of [钟点计费], rows found by their name, which is fixed once the type
// exists. The two (minutes, fee) rows are taken in either order: the row with more minutes
// is stored as the first opening time and fee, the other as the second (the second row
// wins when both minutes are equal).
class TjflxForm : public catalogue::CatalogueDialog {
    Q_OBJECT
public:
    explicit TjflxForm(QWidget* parent = nullptr);
    ~TjflxForm() override;

    // What the settings window's openers do before showing the dialog; modify works on the
    // billing-type grid's current row.
    void PrepareAdd();
    void PrepareModify();

    void Edit1Change();  // the two minutes fields: at least 1, and the unit group's title
    void Edit2Change();
    void Edit4Change();  // "计费单位：" and "最小计费单位：": at least 1
    void Edit5Change();
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

private:
    struct OpeningFees {
        qint64 minutes1 = 0;  // 进店后多久开始计费(分钟)
        double fee1 = 0;      // 费用1
        qint64 minutes2 = 0;  // 开单时间2
        double fee2 = 0;      // 费用2
    };
    // The dialog's own checks: the minimum unit not above the unit, and the two fee rows read
    // into fees_ by the pair rule.
    bool UnitsAndFees();
    void Retitle();

    std::unique_ptr<Ui::TjflxForm> ui;
    OpeningFees fees_;
};

extern TjflxForm* jflxForm;
