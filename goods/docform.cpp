/*
 * Runs entry and read-only view for the stock document forms over one shared set of pending lines,
 * ADODS_tmphd. A derived form hands its controls to Bind once; PrepareEntry or PrepareView then
 * fills them before each showing. During entry the goods picker and the line dialog work through
 * the callbacks of AsLineDocument, which keep total_ in step with the lines, until saving passes
 * header and lines to WriteStockDocument. In a view, viewOnly_ turns the handlers that change,
 * print or save into no-ops. Controls a form does not have are null, and the code branches on
 * that.
 */
#include "goods/docform.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "core/catalogue.h"
#include "core/login.h"
#include "core/operators.h"
#include "core/querywindow.h"
#include "core/zorvmsDM.h"
#include "goods/cgjhreport.h"
#include "goods/cgjhxgsp.h"
#include "goods/cgjhzjsp.h"
#include "goods/stockquery.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"

namespace {

// The reserved general supplier, every new purchase's and return's default.
const QString kGeneralSupplier = QStringLiteral("普通供货商");

db::Dataset& Lines() { return zorvmsDMForm->ADODS_tmphd; }
db::Dataset& Suppliers() { return zorvmsDMForm->ADODS_ghs; }

// Fills a drop-down list with the names and selects the first; none when there is none.
void FillList(QComboBox* box, const QStringList& names) {
    // With no names the index is -1, so currentText is empty and Collect delivers an empty
    // warehouse.
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(box->count() ? 0 : -1);
}

}  // namespace

StockDocumentForm::StockDocumentForm(QWidget* parent) : QDialog(parent) {}

// Must run in the derived constructor and not in this class's own: KindRow calls the virtual Kind,
// which has no implementation until the derived part is being built.
void StockDocumentForm::Bind(const DocumentControls& c) {
    c_ = c;
    setFixedSize(size());
    ui::MakeDateField(c.date);
    ui::BindGrid(c.lines, &Lines());
    ui::Connect(c.lines, &QTableView::doubleClicked, this, &StockDocumentForm::BitBtn2Click);
    ui::Connect(c.date, &QLineEdit::textChanged, this, &StockDocumentForm::DateEdit1Change);
    void (StockDocumentForm::*const handlers[])() = {
        &StockDocumentForm::BitBtn1Click, &StockDocumentForm::BitBtn2Click,
        &StockDocumentForm::BitBtn3Click, &StockDocumentForm::BitBtn4Click,
        &StockDocumentForm::BitBtn5Click, &StockDocumentForm::BitBtn6Click,
    };
    // Button and handler are paired by index, so the order in DocumentControls::buttons is
    // binding, and a further button needs a further entry in handlers.
    for (size_t i = 0; i < c.buttons.size(); ++i)
        ui::Connect(c.buttons[i], &QPushButton::clicked, this, handlers[i]);
    if (c.total) {
        c.total->SetName(S(KindRow().totalCaption));
        c.total->setReadOnly(true);
        c.paid->SetName(S(KindRow().paidCaption));
    }
    if (c.supplierPanel) {
        // The picker lies over the middle of the form, outside its layout.
        if (layout()) layout()->removeWidget(c.supplierPanel);
        c.supplierPanel->hide();
        ui::BindGrid(c.supplierGrid, &Suppliers());
        // A line edit has no clicked signal, so presses on the supplier field are caught by the
        // event filter.
        c.supplier->installEventFilter(this);
        ui::Connect(c.supplierButton, &QAbstractButton::clicked, this,
                    &StockDocumentForm::SpeedButton1Click);
        ui::Connect(c.supplierOk, &QPushButton::clicked, this, &StockDocumentForm::BitBtn7Click);
        ui::Connect(c.supplierGrid, &QTableView::doubleClicked, this,
                    &StockDocumentForm::BitBtn7Click);
        ui::Connect(c.supplierCancel, &QPushButton::clicked, this,
                    &StockDocumentForm::BitBtn8Click);
    }
}

// Opens the picker on a press in the supplier field, then leaves the event to the base class, so
// the press is not swallowed here.
bool StockDocumentForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == c_.supplier && event->type() == QEvent::MouseButtonPress)
        ui::Guard([this] { SpeedButton1Click(); });
    return QDialog::eventFilter(watched, event);
}

void StockDocumentForm::FillLists(const QString& employee) {
    const QStringList warehouses = WarehouseNames();
    for (QComboBox* box : {c_.warehouse, c_.issuing})
        if (box) FillList(box, warehouses);
    c_.employee->clear();
    c_.employee->addItems(OperatorNames());
    // findText gives -1 for a name no longer among the operators, which leaves the box without a
    // selection; unlike the warehouses, it does not fall back to the first entry.
    c_.employee->setCurrentIndex(c_.employee->findText(employee));
    if (c_.supplierPanel) c_.supplierPanel->hide();
}

// Clears viewOnly_ first, because the same form object may have served as a view and
// DateEdit1Change would otherwise skip the number.
void StockDocumentForm::PrepareEntry() {
    viewOnly_ = false;
    FillLists(CurrentOperator);
    if (c_.supplier) c_.supplier->setText(kGeneralSupplier);
    SetTotal(0);
    c_.remark->clear();

    // Nothing entered earlier and not saved survives.
    Lines().Close();
    db::Run(zorvmsDMForm->mainADOC, QStringLiteral("delete from [临时货单]"));
    ReopenLines();
    // Only the first five buttons are switched; the sixth, close, works in both modes.
    for (size_t i = 0; i < 5; ++i) c_.buttons[i]->setEnabled(true);

    // Comes before the number is shown, since a form's own selection can decide its kind, and the
    // kind decides title and numbering.
    PrepareOwnFields();
    c_.date->setText(ui::Now().date().toString(QStringLiteral("yyyy-MM-dd")));
    // Also when the date already showed today: a document saved since has moved the number.
    ShowKind();
}

void StockDocumentForm::PrepareView(const SavedDocument& doc, db::Dataset& lines) {
    viewOnly_ = true;
    for (size_t i = 0; i < 5; ++i) c_.buttons[i]->setEnabled(false);
    FillLists(doc.employee);
    // The own part goes first because it sets what Kind returns on a form that serves two kinds;
    // the title below depends on it.
    PrepareOwnView(doc.kind);
    if (c_.supplier) c_.supplier->setText(doc.counterparty);
    if (HasTotal()) {
        // SetTotal writes the total into the paid field as well, so the stored paid amount has to
        // follow. With total 800 and paid 300 the field holds 800 for a moment, then 300.
        SetTotal(doc.total);
        c_.paid->setValue(doc.paid);
    }
    c_.remark->setText(doc.remark);

    Lines().Close();
    LoadDocumentLines(lines);
    ReopenLines();
    // The date first: a change of the date shows the number it would give, the view the
    // document's own.
    c_.title->setText(S(KindRow().title));
    c_.date->setText(doc.date.toString(QStringLiteral("yyyy-MM-dd")));
    ui::SetPlainText(c_.number, doc.number);
}

void StockDocumentForm::ShowKind() {
    c_.title->setText(S(KindRow().title));
    ShowNumber();
}

// In a view the number belongs to the saved document, so setting its date must not compute a new
// one.
void StockDocumentForm::DateEdit1Change() {
    if (!viewOnly_) ShowNumber();
}

void StockDocumentForm::ShowNumber() {
    // The number the save will give under the document's date, as long as no other document
    // of the kind is saved in between.
    const QDate date = ui::DateOf(c_.date->text());
    // Stays empty for an invalid date, which is common while one is being typed, as this runs on
    // each change of the text.
    QString number;
    if (date.isValid()) {
        try {
            number = NextDocumentNumber(KindRow().numbering, date);
        } catch (const DocumentNumberError&) {
            // The date's numbers are used up; the save says so.
        }
    }
    ui::SetPlainText(c_.number, number);
}

void StockDocumentForm::ReopenLines() {
    db::Dataset& lines = Lines();
    lines.Close();
    lines.Open();
    ui::LayoutGrid(c_.lines, {100, 140, 80, 80, 80, 80}, {QStringLiteral("当前时间")},
                   {QStringLiteral("单价"), QStringLiteral("金额")});
}

bool StockDocumentForm::HasLines() const { return catalogue::HasCurrentRow(Lines()); }

bool StockDocumentForm::HasTotal() const { return c_.total != nullptr; }

// Checks the same rounded sum that MoveTotal would set, so it has to be asked before the lines are
// changed. A form without a total accepts any delta.
bool StockDocumentForm::CanMoveTotal(double delta) const {
    return !HasTotal() || ui::CheckBounds(money::Round(total_ + delta), c_.total->Rule());
}

void StockDocumentForm::MoveTotal(double delta) { SetTotal(money::Round(total_ + delta)); }

// total_ is the value that later changes and the save build on; the field only displays it. A paid
// amount typed earlier is replaced: with total 100 and paid 40, a new line of 20 puts 120 in both
// fields.
void StockDocumentForm::SetTotal(double total) {
    total_ = total;
    if (!HasTotal()) return;
    c_.total->setValue(total);
    // The paid or received amount follows every change of the total.
    c_.paid->setValue(total);
}

// Lines ------------------------------------------------------------------------------------

LineDocument StockDocumentForm::AsLineDocument() {
    // The callbacks hold this form's pointer, so they may be used only while it exists. The kind
    // row is the one valid at the call, which is why the value is built anew for each dialog.
    return {&KindRow(), [this](double delta) { return CanMoveTotal(delta); },
            [this](double delta) { MoveTotal(delta); }, [this] { ReopenLines(); }};
}

void StockDocumentForm::BitBtn1Click() {
    if (!viewOnly_) cgjhzjspForm->Open(AsLineDocument());
}

void StockDocumentForm::BitBtn2Click() {
    // The double-click on the grid does not depend on the disabled button, so the view is ruled
    // out here too.
    if (!viewOnly_ && HasLines()) cgjhxgspForm->OpenEdit(AsLineDocument());
}

void StockDocumentForm::BitBtn3Click() {
    if (viewOnly_ || !HasLines()) return;
    if (!ui::Ask(QStringLiteral("确定删除本记录吗？"), ui::kCaptionDelete)) return;
    // The amount is read while the row still exists. The bounds are checked before the deletion
    // and the total is moved after it, so a refusal leaves both untouched: deleting a line of 20
    // from a total of 120 gives 100.
    const double amount = Lines().FieldByName(QStringLiteral("金额")).AsFloat();
    if (!CanMoveTotal(-amount)) return;
    Lines().Delete();
    if (HasTotal()) MoveTotal(-amount);
}

// Print and save ---------------------------------------------------------------------------

void StockDocumentForm::BitBtn4Click() {
    if (viewOnly_) return;
    // The lines as they stand, with the number the save would give: printable before saving.
    TcgjhreportForm& report = *cgjhreportForm;
    // The labels are set on every print, since cgjhreportForm is one shared object and the title
    // depends on the kind.
    report.SetLabel(QStringLiteral("QRLabel1"), S(KindRow().printTitle));
    report.SetLabel(QStringLiteral("QRLabel2"), QStringLiteral("填单日期：") + c_.date->text());
    report.SetLabel(QStringLiteral("QRLabel3"),
                    QStringLiteral("货单编号：") + c_.number->text() + QStringLiteral("    "));
    report.SetLabel(QStringLiteral("QRLabel14"), QStringLiteral("制 表 人：") + CurrentOperator);
    report.SetLabel(QStringLiteral("QRLabel15"), query::PrintTime(QStringLiteral("制表时间：")));
    report.Preview();
}

// Takes the total from total_ and not from its field. Where supplier or issuing warehouse has no
// control, the document keeps its default.
StockDocument StockDocumentForm::Collect(const QDate& date, double paid) const {
    StockDocument doc;
    doc.kind = Kind();
    doc.date = date;
    if (c_.supplier) doc.supplier = c_.supplier->text().trimmed();
    doc.employee = c_.employee->currentText().trimmed();
    doc.remark = c_.remark->text().trimmed();
    doc.warehouse = c_.warehouse->currentText().trimmed();
    if (c_.issuing) doc.issuing = c_.issuing->currentText().trimmed();
    doc.total = total_;
    doc.paid = paid;
    return doc;
}

// Each failed check returns before anything is written and leaves the form open for correction;
// the question comes last, once all input is usable.
void StockDocumentForm::BitBtn5Click() {
    if (viewOnly_) return;
    if (!CheckOwnFields()) return;
    if (!HasLines()) {
        ui::Fail(QStringLiteral("货单内容不能为空！"));
        return;
    }
    const QDate date = ui::DateOf(c_.date->text());
    if (!date.isValid()) {
        ui::Refuse(c_.date, QStringLiteral("填单日期不是有效的日期，请重新输入！"));
        return;
    }
    double paid = 0;
    // ReadNumber is skipped on forms without a paid field, whose documents then carry 0.
    if (c_.paid && !ui::ReadNumber(c_.paid, &paid)) return;
    if (!ui::Ask(S(KindRow().question))) return;
    // Written whole or not at all; on a failure the form stays open with its lines and total.
    WriteStockDocument(Collect(date, paid), LinesOf(Lines()), ui::Now());
    accept();
}

void StockDocumentForm::BitBtn6Click() { reject(); }

void StockDocumentForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

// Only closes the datasets; PrepareEntry is what clears leftover pending rows before the next
// entry.
void StockDocumentForm::FormClose() {
    Lines().Close();
    if (c_.supplierPanel) Suppliers().Close();
}

// The supplier picker -------------------------------------------------------------------------

void StockDocumentForm::SpeedButton1Click() {
    QWidget* panel = c_.supplierPanel;
    // A click while the picker is open does nothing, so its current supplier is not lost by
    // reopening the list.
    if (!panel || !panel->isHidden()) return;
    Suppliers().Close();
    Suppliers().Open();
    ui::LayoutGrid(c_.supplierGrid, {70, 90, 80, 120, 160}, {QStringLiteral("联系人")});
    const QSize size(540, 240);
    // Centres the picker in the form, whose size Bind has fixed: a form of 800 by 600 puts it at
    // 130, 180.
    panel->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                       size.height());
    panel->show();
    panel->raise();
}

// The name is copied before BitBtn8Click closes the dataset it comes from. With no supplier to
// choose, the picker simply stays open.
void StockDocumentForm::BitBtn7Click() {
    if (!catalogue::HasCurrentRow(Suppliers())) return;
    c_.supplier->setText(Suppliers().FieldByName(QStringLiteral("单位名称")).AsString());
    BitBtn8Click();
}

void StockDocumentForm::BitBtn8Click() {
    Suppliers().Close();
    c_.supplierPanel->hide();
}
