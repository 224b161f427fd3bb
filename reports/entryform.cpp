/*
 * Takes one expense or income from the user, writes it to the journal and has the totals rebuilt
 * for the caller's window. One dialog class serves both kinds, told apart by catalogueKind_, which
 * picks the wording, the type table and the sign of the amount. Prepare must run before each
 * showing, because it fills the lists and stores the window that a save hands to BookFinanceEntry.
 * After a successful save StatementRefresh runs first and the dialog closes after it.
 */
#include "reports/entryform.h"

#include "core/login.h"
#include "core/operators.h"
#include "core/querywindow.h"
#include "core/zorvmsDM.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "reports/fyxm.h"
#include "reports/summaries.h"
#include "ui_fysz.h"

void BookFinanceEntry(const QString& name, const QString& kind, double amount,
                      const QString& handler, const QString& remark, const QDate& from,
                      const QDate& to) {
    query::RebuildTables({&zorvmsDMForm->ADODS_fysrhz}, [&] {
        db::Run(zorvmsDMForm->mainADOC,
                QStringLiteral("insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],"
                               "[经办人],[操作员],[备注]) values(:rq,:xmmc,:xmlx,:je,:jbr,:czy,"
                               ":bz)"),
                {{"rq", ui::Now().date()},
                 {"xmmc", name},
                 {"xmlx", kind},
                 {"je", amount},
                 {"jbr", handler},
                 {"czy", CurrentOperator},
                 {"bz", remark}});
        // Runs after the insert so that the new row is counted. The row is dated today: with a
        // window that ended yesterday it is stored, but the totals shown stay the same.
        RebuildFinanceSummary(from, to);
    });
}

FinanceEntryForm::FinanceEntryForm(const QString& kind, int catalogueKind, QWidget* parent)
    : QDialog(parent), ui(new Ui::TfyszForm), kind_(kind), catalogueKind_(catalogueKind) {
    ui->setupUi(this);
    const bool expense = catalogueKind == 1;
    setWindowTitle(expense ? QStringLiteral("增加费用") : QStringLiteral("增加收入"));
    ui->Label2->setText(expense ? QStringLiteral("费用金额：") : QStringLiteral("收入金额："));
    ui->CurrencyEdit1->SetName(expense ? QStringLiteral("费用金额") : QStringLiteral("收入金额"));
    setFixedSize(size());
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &FinanceEntryForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &FinanceEntryForm::BitBtn3Click);
    ui::Connect(ui->SpeedButton1, &QToolButton::clicked, this,
                &FinanceEntryForm::SpeedButton1Click);
}

FinanceEntryForm::~FinanceEntryForm() = default;

// Replaces the whole list and selects its first name, so an earlier choice is not kept; an empty
// list leaves nothing selected.
void FinanceEntryForm::FillTypes(const QStringList& names) {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(names);
    ui->ComboBox1->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

void FinanceEntryForm::Prepare(const QDate& from, const QDate& to) {
    db::Connection& c = zorvmsDMForm->mainADOC;
    // A table name cannot be a bound parameter, so it is put into the text from one of two fixed
    // literals.
    FillTypes(db::ReadTexts(c, QStringLiteral("select [类型名称] from %1 order by rowid")
                                   .arg(catalogueKind_ == 1 ? QStringLiteral("[费用项目]")
                                                            : QStringLiteral("[收入项目]"))));
    const QStringList operators = OperatorNames();
    ui->ComboBox2->clear();
    ui->ComboBox2->addItems(operators);
    ui->ComboBox2->setCurrentIndex(operators.isEmpty() ? -1 : 0);
    ui->Edit1->clear();
    ui->CurrencyEdit1->setValue(0);
    SummaryFromDate = from;
    SummaryToDate = to;
}

// Checks, rounds and signs the amount before anything is written. If the booking throws, neither
// the refresh nor accept() is reached.
void FinanceEntryForm::BitBtn2Click() {
    // Either sign is taken: an expense typed negative is stored positive, still of its kind.
    double typed = 0;
    if (!ui::ReadNumber(ui->CurrencyEdit1, &typed)) return;
    // Rounded before the test for zero, so a typed 0.004 becomes 0 and is refused.
    const double amount = money::Round(typed);
    if (amount == 0) {
        ui::Refuse(ui->CurrencyEdit1, QStringLiteral("金额不能为零！"), ui::MsgStyle::Error);
        return;
    }
    // An expense changes sign and an income does not: 120.50 is stored as -120.50 for an expense
    // and as 120.50 for an income.
    BookFinanceEntry(ui->ComboBox1->currentText(), kind_, catalogueKind_ == 1 ? -amount : amount,
                     ui->ComboBox2->currentText(), ui->Edit1->text().trimmed(), SummaryFromDate,
                     SummaryToDate);
    if (StatementRefresh) StatementRefresh();
    accept();
}

void FinanceEntryForm::BitBtn3Click() { reject(); }

void FinanceEntryForm::SpeedButton1Click() {
    // Both entry dialogs share this editor, so it is pointed at this dialog's catalogue each time.
    fyxmForm->Attach(catalogueKind_);
    // The list is refilled only when the editor is accepted; otherwise the names and the selection
    // stay as they were.
    if (ui::ShowModal(fyxmForm) == QDialog::Accepted) FillTypes(fyxmForm->Names());
}
