#include "goods/djcx.h"

#include <QSignalBlocker>

#include "core/catalogue.h"
#include "core/docbalance.h"
#include "core/zorvmsDM.h"
#include "goods/bsby.h"
#include "goods/cgjh.h"
#include "goods/cgth.h"
#include "goods/djhzreport.h"
#include "goods/djmxreport.h"
#include "goods/kcdb.h"
#include "goods/stockquery.h"
#include "goods/yfys.h"
#include "platform/db/dataset.h"
#include "platform/db/run.h"
#include "platform/db/value.h"
#include "platform/text.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "ui_djcx.h"

TdjcxForm* djcxForm = nullptr;

namespace {

const QString kAllKinds = QStringLiteral("全部");
const std::vector<int> kHeaderWidths = {70, 95, 45, 100, 60, 60, 60, 60, 60, 60, 120, 200};
const std::vector<QString> kHeaderMoney = {QStringLiteral("应付帐款"), QStringLiteral("已付帐款"),
                                           QStringLiteral("应收帐款"), QStringLiteral("已收帐款")};

db::Dataset& Headers() { return zorvmsDMForm->ADOQ_djhz; }
db::Dataset& HeaderLines() { return zorvmsDMForm->ADOQ_djhzmx; }
db::Dataset& Lines() { return zorvmsDMForm->ADOQ_djmx; }
db::Dataset& LineHeader() { return zorvmsDMForm->ADOQ_djhzdh; }

double Amount(db::Dataset& ds, const char* column) {
    return ds.FieldByName(QString::fromUtf8(column)).AsFloat();
}

// A document is red while it has money open.
QColor HeaderColour(int row) {
    return DocumentOpen(Headers(), row) ? QColor(Qt::red) : QColor(Qt::black);
}

// The entry form of a kind and the kind it is viewed as; null for a kind of no form.
StockDocumentForm* FormOf(const QString& kind, StockKind* as) {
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
    FormCreate();
    for (QLineEdit* date : {ui->DateEdit1, ui->DateEdit2, ui->DateEdit3, ui->DateEdit4})
        ui::MakeDateField(date);
    for (QLineEdit* time : {ui->MaskEdit1, ui->MaskEdit2}) ui::MakeTimeField(time);
    ui::BindGrid(ui->DBGrid1, &Headers(), HeaderColour);
    ui::BindGrid(ui->DBGrid2, &HeaderLines());
    ui::BindGrid(ui->DBGrid3, &Lines());
    ui::BindGrid(ui->DBGrid4, &LineHeader());
    // The lower grids follow the current row however it moves: click, keys, query, filter.
    const auto follow = [this](db::Dataset* upper, void (TdjcxForm::*show)()) {
        const auto run = [this, show] { ui::Guard([this, show] { (this->*show)(); }); };
        connect(upper, &db::Dataset::CurrentChanged, this, run);
        connect(upper, &db::Dataset::Reset, this, run);
    };
    follow(&Headers(), &TdjcxForm::ShowHeaderLines);
    follow(&Lines(), &TdjcxForm::ShowLineHeader);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TdjcxForm::BitBtn1Click);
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

void TdjcxForm::FormCreate() {
    for (QComboBox* box : {ui->ComboBox1, ui->ComboBox2}) {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(kAllKinds);
        for (const StockKindRow& row : kStockKinds) box->addItem(S(row.name));
    }
}

void TdjcxForm::Launch() {
    const QDate today = ui::Now().date();
    ui::ShowWholeDay(today, ui->DateEdit1, nullptr, ui->DateEdit2, nullptr);
    ui::ShowWholeDay(today, ui->DateEdit3, ui->MaskEdit1, ui->DateEdit4, ui->MaskEdit2);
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

void TdjcxForm::BitBtn1Click() {
    QDateTime from, to;
    if (!ui::ReadDateWindow(ui->DateEdit1, ui->DateEdit2, &from, &to)) return;
    db::Dataset& headers = Headers();
    headers.SetFiltered(false);
    db::Reopen(headers, {{"time1", from.date()}, {"time2", to.date()}});
    ApplyFilter(headers, ChoiceAndTextFilter(QStringLiteral("类型"), ui->ComboBox1->currentText(),
                                             kAllKinds, QStringLiteral("单号"), ui->Edit1->text()));
    ui::LayoutGrid(ui->DBGrid1, kHeaderWidths, {}, kHeaderMoney);
}

void TdjcxForm::ShowHeaderLines() {
    db::Dataset& headers = Headers();
    const QString number = catalogue::HasCurrentRow(headers)
                               ? headers.FieldByName(QStringLiteral("单号")).AsString()
                               : kNoRow;
    db::Reopen(HeaderLines(), {{"hdbh", number}});
    ui::LayoutGrid(ui->DBGrid2, {110, 100, 150, 80, 80, 80, 100}, {QStringLiteral("时间")},
                   {QStringLiteral("单价"), QStringLiteral("金额")});
}

void TdjcxForm::BitBtn7Click() {
    QDateTime from, to;
    if (!ui::ReadTimeWindow(ui->DateEdit3, ui->MaskEdit1, ui->DateEdit4, ui->MaskEdit2, &from, &to))
        return;
    db::Dataset& lines = Lines();
    lines.SetFiltered(false);
    db::Reopen(lines, {{"time1", from}, {"time2", to}});
    ApplyFilter(lines,
                ChoiceAndTextFilter(QStringLiteral("单据类型"), ui->ComboBox2->currentText(),
                                    kAllKinds, QStringLiteral("项目名称"), ui->Edit2->text()));
    ui::LayoutGrid(ui->DBGrid3, {95, 60, 80, 100, 60, 60, 60, 70, 120},
                   {QStringLiteral("单位名称")}, {QStringLiteral("单价"), QStringLiteral("金额")});
}

void TdjcxForm::ShowLineHeader() {
    db::Dataset& lines = Lines();
    const QString number = catalogue::HasCurrentRow(lines)
                               ? lines.FieldByName(QStringLiteral("货单编号")).AsString()
                               : kNoRow;
    db::Reopen(LineHeader(), {{"dh", number}});
    ui::LayoutGrid(ui->DBGrid4, kHeaderWidths, {}, kHeaderMoney);
}

void TdjcxForm::BitBtn2Click() {
    db::Dataset& h = Headers();
    if (!catalogue::HasCurrentRow(h)) return;
    SavedDocument doc;
    StockDocumentForm* form = FormOf(h.FieldByName(QStringLiteral("类型")).AsString(), &doc.kind);
    if (!form) return;
    doc.number = h.FieldByName(QStringLiteral("单号")).AsString();
    doc.counterparty = h.FieldByName(QStringLiteral("单位名称")).AsString();
    doc.employee = h.FieldByName(QStringLiteral("经手员工")).AsString();
    doc.remark = h.FieldByName(QStringLiteral("备注")).AsString();
    doc.date = db::AsDateTime(h.FieldByName(QStringLiteral("日期")).Value()).date();
    const bool receivable = doc.kind == StockKind::Return;
    doc.total = Amount(h, receivable ? "应收帐款" : "应付帐款");
    doc.paid = Amount(h, receivable ? "已收帐款" : "已付帐款");
    form->PrepareView(doc, HeaderLines());
    ui::ShowModal(form);
}

void TdjcxForm::Book(int mode) {
    db::Dataset& h = Headers();
    if (!catalogue::HasCurrentRow(h)) return;
    const bool pay = mode == 1;
    const double owed = Amount(h, pay ? "应付帐款" : "应收帐款");
    const double done = Amount(h, pay ? "已付帐款" : "已收帐款");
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

void TdjcxForm::BitBtn6Click() {
    djhzreportForm->SetLabel(QStringLiteral("QRLabel2"),
                             QStringLiteral("查询日期：") + ui->DateEdit1->text() +
                                 QStringLiteral(" 至 ") + ui->DateEdit2->text());
    djhzreportForm->SetLabel(QStringLiteral("QRLabel3"), PrintTimeText());
    djhzreportForm->Preview();
}

void TdjcxForm::BitBtn9Click() {
    djmxreportForm->SetLabel(QStringLiteral("QRLabel2"),
                             QStringLiteral("查询日期：") + ui->DateEdit3->text() +
                                 QStringLiteral(" 至 ") + ui->DateEdit4->text());
    djmxreportForm->SetLabel(QStringLiteral("QRLabel3"), PrintTimeText());
    djmxreportForm->Preview();
}

void TdjcxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TdjcxForm::FormClose() {
    Headers().SetFiltered(false);
    Lines().SetFiltered(false);
    for (db::Dataset* ds : {&Headers(), &HeaderLines(), &Lines(), &LineHeader()}) ds->Close();
}
