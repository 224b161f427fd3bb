// Commission dialog: the commissions technicians earn on one service item, per technician
// type, for a rotation assignment ("轮单") and for a requested technician ("点单"), each a fixed
// amount or a ratio of the item's price. The rows are edited in the work table [临时提成设置]
// and written on "确定" for the item alone or for every item of its category.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TtcszForm;
}
namespace db {
class Dataset;
}

// Writes the rows of the work table [临时提成设置] as the commissions of one item (its code,
// saved under the category) or, with wholeCategory, of every item of the category, replacing
// what those items had; one transaction, nothing written when it fails.
void WriteCommissions(const QString& category, const QString& code, bool wholeCategory);

class TtcszForm : public QDialog {
    Q_OBJECT
public:
    explicit TtcszForm(QWidget* parent = nullptr);
    ~TtcszForm() override;

    QString ItemCode;      // [项目编码] of the item being set
    QString ItemCategory;  // its [项目类别]

    // Prepares the dialog for the current item of a goods grid: the technician types, the
    // item's name and price, and in the work table the rows the technician choice reads for
    // it (its code under its current category). Returns false, with nothing opened, when the
    // category is gone or its items are not served by a technician (a message says so).
    bool Prepare(db::Dataset& items);

    void SpeedButton1Click();  // "添加": adds or replaces the row of the chosen type
    void SpeedButton2Click();  // "删除": the current row
    void BitBtn1Click();       // "确定": writes [提成设置] in one transaction and closes
    void BitBtn2Click();       // "取消"

    void done(int result) override;

private:
    std::unique_ptr<Ui::TtcszForm> ui;
};

extern TtcszForm* tcszForm;
