/*
 * Lets the user pick goods, collects them as pending lines and adds those to a stock document in
 * one go. Open receives the document's kind and callbacks, empties the pending table and shows the
 * dialog. Chosen goods go through the line dialog, which appends to the same pending dataset that
 * DBGrid2 shows, so nothing is handed back. Until BitBtn2Click copies the pending lines over, the
 * document and its total stay untouched.
 */
#include "goods/cgjhzjsp.h"

#include <QSignalBlocker>

#include "core/catalogue.h"
#include "core/zorvmsDM.h"
#include "goods/cgjhxgsp.h"
#include "goods/stockdoc.h"
#include "platform/db/dataset.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "ui_cgjhzjsp.h"

TcgjhzjspForm* cgjhzjspForm = nullptr;

namespace {

db::Dataset& Goods() { return zorvmsDMForm->ADODS_jhsp; }
db::Dataset& Pending() { return zorvmsDMForm->ADODS_tmpxzhd; }

}  // namespace

TcgjhzjspForm::TcgjhzjspForm(QWidget* parent) : QDialog(parent), ui(new Ui::TcgjhzjspForm) {
    ui->setupUi(this);
    setFixedSize(size());
    ui->CurrencyEdit1->SetName(QStringLiteral("单价"));
    MakeQuantityField(ui->Edit2);
    ui::BindGrid(ui->DBGrid1, &Goods());
    ui::BindGrid(ui->DBGrid2, &Pending());
    ui::Connect(ui->Edit1, &QLineEdit::textChanged, this, &TcgjhzjspForm::Edit1Change);
    ui::Connect(ui->DBGrid1, &QTableView::clicked, this, &TcgjhzjspForm::DBGrid1CellClick);
    ui::Connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TcgjhzjspForm::BitBtn1Click);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn3Click);
    ui::Connect(ui->BitBtn4, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn4Click);
}

TcgjhzjspForm::~TcgjhzjspForm() = default;

void TcgjhzjspForm::Open(LineDocument document) {
    document_ = std::move(document);
    db::Dataset& goods = Goods();
    goods.Close();
    goods.SetFiltered(false);
    goods.Open();
    ui::LayoutGrid(ui->DBGrid1, {60, 95, 60, 60}, {QStringLiteral("单位")},
                   {QStringLiteral("单位成本")});
    {
        // Clearing the text would otherwise run Edit1Change on the open goods list; the one
        // ShowChoice below is enough.
        const QSignalBlocker quiet(ui->Edit1);
        ui->Edit1->clear();
    }
    ShowChoice();

    db::Dataset& pending = Pending();
    pending.Close();
    // Lines from a cancelled opening can still be in the table, and BitBtn2Click would add them to
    // this document.
    db::Run(zorvmsDMForm->mainADOC, QStringLiteral("delete from [临时新增货单]"));
    pending.Open();
    ui::LayoutGrid(ui->DBGrid2, {60, 90, 40, 40, 40, 55}, {QStringLiteral("当前时间")},
                   {QStringLiteral("单价"), QStringLiteral("金额")});

    ui->BitBtn1->setText(S(document_.kind->pickerButton));
    ui::SetPlainText(ui->Panel4, S(document_.kind->pickerHeader));
    ui::ShowModal(this);
}

// Resets the proposal to the current goods row: its unit cost, quantity 1 and its name, or 0, 1
// and an empty name when the search finds nothing. A quantity typed earlier is overwritten.
void TcgjhzjspForm::ShowChoice() {
    db::Dataset& goods = Goods();
    const bool chosen = catalogue::HasCurrentRow(goods);
    ui->CurrencyEdit1->setValue(chosen ? goods.FieldByName(QStringLiteral("单位成本")).AsFloat()
                                       : 0.0);
    ui->Edit2->setText(QStringLiteral("1"));
    ui::SetPlainText(ui->Label2,
                     chosen ? goods.FieldByName(QStringLiteral("项目名称")).AsString() : QString());
}

void TcgjhzjspForm::Edit1Change() {
    db::Dataset& goods = Goods();
    if (!goods.Active()) return;
    // Switched off first, so that empty text or spaces alone show the whole list again.
    goods.SetFiltered(false);
    const QString text = ui->Edit1->text().trimmed();
    if (!text.isEmpty()) {
        // Typed text is matched as text, never read as part of the filter.
        goods.SetFilter(db::FilterContains(QStringLiteral("项目编码"), text) +
                        QStringLiteral(" or ") +
                        db::FilterContains(QStringLiteral("项目名称"), text));
        goods.SetFiltered(true);
    }
    ShowChoice();
}

void TcgjhzjspForm::DBGrid1CellClick() {
    if (catalogue::HasCurrentRow(Goods())) ShowChoice();
}

void TcgjhzjspForm::BitBtn1Click() {
    db::Dataset& goods = Goods();
    if (!catalogue::HasCurrentRow(goods)) return;
    // The unit cost and quantity typed here are proposals; the line dialog decides.
    cgjhxgspForm->OpenNew(goods.FieldByName(QStringLiteral("项目编码")).AsString(),
                          goods.FieldByName(QStringLiteral("项目名称")).AsString(),
                          goods.FieldByName(QStringLiteral("单位")).AsString(),
                          ui->CurrencyEdit1->value(), ui->Edit2->text());
}

void TcgjhzjspForm::BitBtn2Click() {
    const std::vector<StockLine> lines = LinesOf(Pending());
    // With no pending lines the picker closes as accepted and changes nothing.
    if (!lines.empty()) {
        double sum = 0;
        // The total is asked about once for all lines: 120 and 80 ask for 200. A refusal returns
        // with the picker open and the pending lines kept.
        for (const StockLine& line : lines) sum += line.amount;
        const bool raisesTotal = document_.kind->HasTotal();
        if (raisesTotal && !document_.canMoveTotal(sum)) return;
        AppendDocumentLines(lines);
        // The lines must be appended before the reopen for the document to pick them up. The total
        // moves last, so an append that throws leaves it alone.
        document_.reopenLines();
        if (raisesTotal) document_.moveTotal(sum);
    }
    accept();
}

void TcgjhzjspForm::BitBtn3Click() {
    if (catalogue::HasCurrentRow(Pending())) Pending().Delete();
}

void TcgjhzjspForm::BitBtn4Click() { reject(); }

// Runs for accept() and reject() alike, so the goods filter is off and both shared datasets are
// closed whichever way the picker is left.
void TcgjhzjspForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TcgjhzjspForm::FormClose() {
    // Pending lines not saved stay out of the document; the table is emptied at the next
    // opening.
    Goods().SetFiltered(false);
    Goods().Close();
    Pending().Close();
}
