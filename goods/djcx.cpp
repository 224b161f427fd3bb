/*
 * Shows stock documents from two sides, each with an upper list that is queried and a lower grid
 * that follows its current row. On the first page the headers lead to their lines, on the second
 * the lines lead to their header. The four lists are shared datasets of zorvmsDMForm, each driven
 * by its own QueryGrid. Signals of the upper datasets reopen the lower ones, so the query handlers
 * touch only the upper list. From the current header the dialog also opens the read-only view and
 * books payments and receipts.
 */
#include "goods/djcx.h"

#include <QSignalBlocker>

#include "core/catalogue.h"
#include "core/docbalance.h"
#include "core/querywindow.h"
#include "core/zorvmsDM.h"
#include "goods/bsby.h"
#include "goods/cgjh.h"
#include "goods/cgth.h"
#include "goods/djhzreport.h"
#include "goods/djmxreport.h"
#include "goods/kcdb.h"
#include "goods/yfys.h"
#include "platform/db/dataset.h"
#include "platform/db/run.h"
#include "platform/db/value.h"
#include "platform/text.h"
#include "platform/ui/shell.h"
#include "ui_djcx.h"

TdjcxForm* djcxForm = nullptr;

namespace {

const QString kAllKinds = QStringLiteral("全部");
// The header grids' layout: the twelve columns of [单据汇总], its four amounts as money.
const query::GridLayout kHeaderLayout = {{70, 95, 45, 100, 60, 60, 60, 60, 60, 60, 120, 200},
                                         {},
                                         {QStringLiteral("应付帐款"), QStringLiteral("已付帐款"),
                                          QStringLiteral("应收帐款"), QStringLiteral("已收帐款")}};

db::Dataset& Headers() { return zorvmsDMForm->ADOQ_djhz; }
db::Dataset& HeaderLines() { return zorvmsDMForm->ADOQ_djhzmx; }
db::Dataset& Lines() { return zorvmsDMForm->ADOQ_djmx; }
db::Dataset& LineHeader() { return zorvmsDMForm->ADOQ_djhzdh; }

// The column comes as a UTF-8 literal, which lets callers pick between the payable and the
// receivable column with a plain conditional.
double Amount(db::Dataset& ds, const char* column) {
    return ds.FieldByName(QString::fromUtf8(column)).AsFloat();
}

// A document is red while it has money open.
QColor HeaderColour(int row) {
    return DocumentOpen(Headers(), row) ? QColor(Qt::red) : QColor(Qt::black);
}

// The entry form of a kind and the kind it is viewed as; null for a kind of no form.
StockDocumentForm* FormOf(const QString& kind, StockKind* as) {
    // Loss and overage share bsbyForm, so the returned form alone does not tell which one is
    // meant; the kind written to *as does. For a name outside kStockKinds, *as is left as it was
    // and the caller must test for null.
    for (const StockKindRow& row : kStockKinds)
        if (kind == S(row.name)) {
            *as = row.kind;
            switch (row.kind) {
                case StockKind::Purchase:
                    return cgjhForm;
                case StockKind::Return:
                    return cgthForm;
                case StockKind::Transfer:
                    return kcdbForm;
                case StockKind::Loss:
                case StockKind::Overage:
                    return bsbyForm;
            }
        }
    return nullptr;
}

}  // namespace

TdjcxForm::TdjcxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TdjcxForm) {
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // The kind lists are filled before their change signals are connected below, and before a
    // query reads their text.
    FormCreate();
    // The headers are bounded by two dates only, so both time fields are null; the lines grid
    // further down also takes a time for each end.
    headers_ = std::make_unique<query::QueryGrid>(
        Headers(), ui->DBGrid1, kHeaderLayout,
        query::WindowFields{ui->DateEdit1, nullptr, ui->DateEdit2, nullptr}, HeaderColour);
    headerLines_ = std::make_unique<query::QueryGrid>(
        HeaderLines(), ui->DBGrid2,
        query::GridLayout{{110, 100, 150, 80, 80, 80, 100},
                          {QStringLiteral("时间")},
                          {QStringLiteral("单价"), QStringLiteral("金额")}});
    lines_ = std::make_unique<query::QueryGrid>(
        Lines(), ui->DBGrid3,
        query::GridLayout{{95, 60, 80, 100, 60, 60, 60, 70, 120},
                          {QStringLiteral("单位名称")},
                          {QStringLiteral("单价"), QStringLiteral("金额")}},
        query::WindowFields{ui->DateEdit3, ui->MaskEdit1, ui->DateEdit4, ui->MaskEdit2});
    lineHeader_ = std::make_unique<query::QueryGrid>(LineHeader(), ui->DBGrid4, kHeaderLayout);
    // The lower grids follow the current row however it moves: click, keys, query, filter.
    const auto follow = [this](db::Dataset* upper, void (TdjcxForm::*show)()) {
        const auto run = [this, show] { ui::Guard([this, show] { (this->*show)(); }); };
        connect(upper, &db::Dataset::CurrentChanged, this, run);
        connect(upper, &db::Dataset::Reset, this, run);
    };
    follow(&Headers(), &TdjcxForm::ShowHeaderLines);
    follow(&Lines(), &TdjcxForm::ShowLineHeader);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TdjcxForm::BitBtn1Click);
    // A new kind queries at once through the button's handler, so the number typed in Edit1 still
    // counts.
    ui::Connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TdjcxForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TdjcxForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TdjcxForm::BitBtn3Click);
    ui::Connect(ui->BitBtn4, &QPushButton::clicked, this, &TdjcxForm::BitBtn4Click);
    ui::Connect(ui->BitBtn6, &QPushButton::clicked, this, &TdjcxForm::BitBtn6Click);
    ui::Connect(ui->BitBtn7, &QPushButton::clicked, this, &TdjcxForm::BitBtn7Click);
    ui::Connect(ui->ComboBox2, &QComboBox::currentIndexChanged, this, &TdjcxForm::BitBtn7Click);
    ui::Connect(ui->BitBtn9, &QPushButton::clicked, this, &TdjcxForm::BitBtn9Click);
}

TdjcxForm::~TdjcxForm() = default;

// The entry for all kinds comes first and the kinds follow in the order of kStockKinds. Launch
// relies on this when it selects index 0 to drop the kind filter. The signals are blocked because
// clearing and filling a box changes its current index.
void TdjcxForm::FormCreate() {
    for (QComboBox* box : {ui->ComboBox1, ui->ComboBox2}) {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(kAllKinds);
        for (const StockKindRow& row : kStockKinds) box->addItem(S(row.name));
    }
}

// Resets both pages before querying either. With the box signals blocked, setCurrentIndex(0)
// starts no query of its own, which would run while the other page still holds its old filter; the
// two calls below then query each list once.
void TdjcxForm::Launch() {
    headers_->ShowToday();
    lines_->ShowToday();
    ui->Edit1->clear();
    ui->Edit2->clear();
    for (QComboBox* box : {ui->ComboBox1, ui->ComboBox2}) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(0);
    }
    BitBtn1Click();
    BitBtn7Click();
    ui->PageControl1->setCurrentIndex(0);
    ui::ShowModal(this);
}

// Passes the way to reopen the headers for the chosen period and, separately, the filter built
// from kind and number. kAllKinds is handed to IfChosen as the entry that means no choice.
void TdjcxForm::BitBtn1Click() {
    headers_->Query(
        [this](const query::Window& w) { headers_->Reopen(w, "time1", "time2"); },
        query::IfChosen(QStringLiteral("类型"), ui->ComboBox1->currentText(), kAllKinds) +
            query::IfTyped(QStringLiteral("单号"), ui->Edit1->text()));
}

void TdjcxForm::ShowHeaderLines() {
    db::Dataset& headers = Headers();
    // Without a current header the lines are still reopened, with kNoRow as the number, so that
    // the lines of the document shown before do not stay in the grid.
    const QString number = catalogue::HasCurrentRow(headers)
                               ? headers.FieldByName(QStringLiteral("单号")).AsString()
                               : kNoRow;
    db::Reopen(HeaderLines(), {{"hdbh", number}});
    headerLines_->Layout();
}

// The second page's counterpart of BitBtn1Click: here the filter works on the lines' own kind and
// goods name, and the period has times as well as dates.
void TdjcxForm::BitBtn7Click() {
    lines_->Query(
        [this](const query::Window& w) { lines_->Reopen(w, "time1", "time2"); },
        query::IfChosen(QStringLiteral("单据类型"), ui->ComboBox2->currentText(), kAllKinds) +
            query::IfTyped(QStringLiteral("项目名称"), ui->Edit2->text()));
}

// Runs the relation the other way round from ShowHeaderLines: the current line's document number
// selects its header, and kNoRow again replaces it when the list is empty.
void TdjcxForm::ShowLineHeader() {
    db::Dataset& lines = Lines();
    const QString number = catalogue::HasCurrentRow(lines)
                               ? lines.FieldByName(QStringLiteral("货单编号")).AsString()
                               : kNoRow;
    db::Reopen(LineHeader(), {{"dh", number}});
    lineHeader_->Layout();
}

void TdjcxForm::BitBtn2Click() {
    db::Dataset& h = Headers();
    if (!catalogue::HasCurrentRow(h)) return;
    SavedDocument doc;
    // The form and doc.kind come from the same lookup; a kind without an entry form ends the click
    // silently.
    StockDocumentForm* form = FormOf(h.FieldByName(QStringLiteral("类型")).AsString(), &doc.kind);
    if (!form) return;
    doc.number = h.FieldByName(QStringLiteral("单号")).AsString();
    doc.counterparty = h.FieldByName(QStringLiteral("单位名称")).AsString();
    doc.employee = h.FieldByName(QStringLiteral("经手员工")).AsString();
    doc.remark = h.FieldByName(QStringLiteral("备注")).AsString();
    doc.date = db::AsDateTime(h.FieldByName(QStringLiteral("日期")).Value()).date();
    // A return is money to be received, so its amounts stand in the receivable columns. The other
    // kinds read the payable ones, which matters for the purchase only, as PrepareView ignores the
    // amounts on a form without a total.
    const bool receivable = doc.kind == StockKind::Return;
    doc.total = Amount(h, receivable ? "应收帐款" : "应付帐款");
    doc.paid = Amount(h, receivable ? "已收帐款" : "已付帐款");
    // HeaderLines already holds this document's lines, because it follows the current header; no
    // query of its own is needed here.
    form->PrepareView(doc, HeaderLines());
    ui::ShowModal(form);
}

// Mode 1 works on the payable pair of columns, any other mode on the receivable pair. With 500
// owed and 200 settled, yfysForm is prepared with 300.
void TdjcxForm::Book(int mode) {
    db::Dataset& h = Headers();
    if (!catalogue::HasCurrentRow(h)) return;
    const bool pay = mode == 1;
    const double owed = Amount(h, pay ? "应付帐款" : "应收帐款");
    const double done = Amount(h, pay ? "已付帐款" : "已收帐款");
    // Both amounts at 0 mean the document has nothing on this side. A document settled in full,
    // say 500 of 500, is not stopped here and goes on with a remainder of 0.
    if (owed == 0 && done == 0) {
        ui::Warn(pay ? QStringLiteral("本项目无需付款！") : QStringLiteral("本项目无需收款！"));
        return;
    }
    yfysForm->Prepare(mode, h.FieldByName(QStringLiteral("单号")).AsString(), owed - done);
    if (ui::ShowModal(yfysForm) != QDialog::Accepted) return;
    // The header list shows the stored amount on the same row; its colour follows.
    h.Refresh();
}

void TdjcxForm::BitBtn3Click() { Book(1); }
void TdjcxForm::BitBtn4Click() { Book(2); }

// The lists print as they are shown, with the dates as they stand in the fields.
void TdjcxForm::BitBtn6Click() {
    query::Preview(djhzreportForm,
                   query::PeriodAndPrintTime(QStringLiteral("查询日期："), ui->DateEdit1->text(),
                                             ui->DateEdit2->text()));
}

void TdjcxForm::BitBtn9Click() {
    query::Preview(djmxreportForm,
                   query::PeriodAndPrintTime(QStringLiteral("查询日期："), ui->DateEdit3->text(),
                                             ui->DateEdit4->text()));
}

// Accepting, rejecting and closing the window all pass through done, so the four datasets do not
// stay open behind the dialog.
void TdjcxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

// Each upper list is closed before the one that follows it. Should closing an upper list signal a
// reset, the follower reopens the lower list, and the later Close still ends it.
void TdjcxForm::FormClose() {
    headers_->Close();
    headerLines_->Close();
    lines_->Close();
    lineHeader_->Close();
}
