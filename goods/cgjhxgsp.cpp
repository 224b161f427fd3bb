/*
 * Takes the unit cost and quantity of one stock document line, works out its amount and writes the
 * line through a shared dataset. OpenNew and OpenEdit set up the state and show the dialog;
 * LineKind, null or not, then tells BitBtn1Click whether to append a pending line or change the
 * document's current one. When an edited document has a total, its callbacks are asked before the
 * write and told of the change after it.
 */
#include "goods/cgjhxgsp.h"

#include "core/zorvmsDM.h"
#include "goods/stockdoc.h"
#include "platform/db/dataset.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_cgjhxgsp.h"

TcgjhxgspForm* cgjhxgspForm = nullptr;

namespace {

db::Dataset& Lines() { return zorvmsDMForm->ADODS_tmphd; }
db::Dataset& Pending() { return zorvmsDMForm->ADODS_tmpxzhd; }

// Writes the dataset's edit or insert through; on a failure the row is left as it was.
void PostOrCancel(db::Dataset& ds) {
    try {
        ds.Post();
    } catch (...) {
        // Cancel ends the edit state a failed Post leaves behind, and the rethrow keeps the caller
        // from moving the total or closing the dialog.
        ds.Cancel();
        throw;
    }
}

}  // namespace

TcgjhxgspForm::TcgjhxgspForm(QWidget* parent) : QDialog(parent), ui(new Ui::TcgjhxgspForm) {
    ui->setupUi(this);
    setFixedSize(size());
    ui->CurrencyEdit1->SetName(QStringLiteral("单位成本"));
    MakeQuantityField(ui->Edit1);
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TcgjhxgspForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TcgjhxgspForm::BitBtn2Click);
    FormCreate();
}

TcgjhxgspForm::~TcgjhxgspForm() = default;

void TcgjhxgspForm::FormCreate() {
    LineKind = nullptr;
    LineGoodsCode.clear();
    LineUnit.clear();
    LineOldAmount = 0;
}

void TcgjhxgspForm::Fill(const QString& name, double unitCost, const QString& quantity) {
    ui::SetPlainText(ui->Label4, name);
    ui->CurrencyEdit1->setValue(unitCost);
    ui->Edit1->setText(quantity);
    ui->CurrencyEdit1->setFocus();
}

void TcgjhxgspForm::OpenNew(const QString& code, const QString& name, const QString& unit,
                            double unitCost, const QString& quantity) {
    // Drops the callbacks of an earlier edit, so a new line holds nothing of that document.
    document_ = {};
    LineKind = nullptr;
    LineGoodsCode = code;
    LineUnit = unit;
    LineOldAmount = 0;
    Fill(name, unitCost, quantity);
    ui::ShowModal(this);
}

void TcgjhxgspForm::OpenEdit(LineDocument document) {
    db::Dataset& line = Lines();
    document_ = std::move(document);
    LineKind = document_.kind;
    LineGoodsCode = line.FieldByName(QStringLiteral("项目编码")).AsString();
    LineUnit = line.FieldByName(QStringLiteral("单位")).AsString();
    // Kept from before the entry, because the total is later moved by the difference and not by
    // the new amount.
    LineOldAmount = line.FieldByName(QStringLiteral("金额")).AsFloat();
    Fill(line.FieldByName(QStringLiteral("项目名称")).AsString(),
         line.FieldByName(QStringLiteral("单价")).AsFloat(),
         db::AsString(line.FieldByName(QStringLiteral("数量")).AsFloat()));
    ui::ShowModal(this);
}

void TcgjhxgspForm::BitBtn1Click() {
    double quantity = 0, unitCost = 0;
    // Each check that fails returns with the dialog open and nothing written.
    if (!ReadQuantity(ui->Edit1, &quantity)) return;
    if (!ui::ReadNumber(ui->CurrencyEdit1, &unitCost)) return;
    const double amount = LineAmount(unitCost, quantity);
    if (!ui::CheckBounds(amount, ui::NumberRule{QStringLiteral("商品金额"), -ui::kMaxAmount,
                                                ui::kMaxAmount, true}))
        return;

    if (!LineKind) {
        db::Dataset& pending = Pending();
        pending.Append();
        const std::pair<const char*, QVariant> values[] = {
            {"项目编码", LineGoodsCode}, {"项目名称", ui->Label4->text()},
            {"单位", LineUnit},          {"单价", unitCost},
            {"数量", quantity},          {"金额", amount},
            {"当前时间", ui::Now()},
        };
        for (const auto& [column, value] : values)
            pending.FieldByName(QString::fromUtf8(column)).SetValue(value);
        PostOrCancel(pending);
    } else {
        // The purchase and the return carry the change into their total.
        const bool movesTotal = LineKind->HasTotal();
        // A line going from 120 to 150 gives 30, one cut to 100 gives -20. canMoveTotal can still
        // refuse at this point, as the line is untouched.
        const double delta = amount - LineOldAmount;
        if (movesTotal && !document_.canMoveTotal(delta)) return;
        db::Dataset& line = Lines();
        line.Edit();
        line.FieldByName(QStringLiteral("单价")).SetValue(unitCost);
        line.FieldByName(QStringLiteral("数量")).SetValue(quantity);
        line.FieldByName(QStringLiteral("金额")).SetValue(amount);
        PostOrCancel(line);
        // Comes after the post, so a write that fails leaves the total matching the old line.
        if (movesTotal) document_.moveTotal(delta);
    }
    accept();
}

void TcgjhxgspForm::BitBtn2Click() { reject(); }
