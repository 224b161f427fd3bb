/*
 * Runs a modal window with two pairs of linked grids, an embedded statement page, and the printing
 * of what they show. In each pair the upper grid decides what the lower one reads: a changed row
 * or a reset of the upper dataset runs ShowEntries or ShowDocumentLines. The hold_ flag mutes that
 * link while an upper dataset is closed and reopened, and the code then refreshes the lower grid
 * itself once the new window is known. Launch sets the opening state, the query handlers replace
 * it, and done() closes the datasets on the way out.
 */
#include "reports/cwzhgl.h"

#include <QCursor>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/catalogue.h"
#include "core/docbalance.h"
#include "core/login.h"
#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/run.h"
#include "platform/ui/shell.h"
#include "reports/fysrhzreport.h"
#include "reports/fysrmxreport.h"
#include "reports/fysz.h"
#include "reports/jyqkpage.h"
#include "reports/srsz.h"
#include "reports/summaries.h"
#include "reports/ysyfhzreport.h"
#include "ui_cwzhgl.h"

TcwzhglForm* cwzhglForm = nullptr;

namespace {

const QString kAllKinds = QStringLiteral("全部项目");
// The day the opening shows the entries and the documents for: a window that holds nothing
// the house wrote.
const QDate kNoDay(2000, 1, 1);

// Looked up through zorvmsDMForm on each call, so nothing is bound to that form while static
// objects are still being set up.
db::Dataset& Documents() { return zorvmsDMForm->ADOQ_ysyfhz; }

const std::vector<int> kDocumentWidths = {70, 100, 50, 70, 70, 70, 70, 150};
const std::vector<QString> kDocumentMoney = {QStringLiteral("应付帐款"), QStringLiteral("已付帐款"),
                                             QStringLiteral("应收帐款"),
                                             QStringLiteral("已收帐款")};

}  // namespace

// The grids work on datasets that belong to zorvmsDMForm, so that form must exist before this
// constructor runs.
TcwzhglForm::TcwzhglForm(QWidget* parent) : QDialog(parent), ui(new Ui::TcwzhglForm) {
    ui->setupUi(this);
    TzorvmsDMForm* dm = zorvmsDMForm;
    summary_ = std::make_unique<query::QueryGrid>(
        dm->ADODS_fysrhz, ui->DBGrid1,
        query::GridLayout{{160, 120, 120, 250}, {}, {QStringLiteral("总金额")}},
        query::WindowFields{ui->DateEdit1, nullptr, ui->DateEdit2, nullptr});
    // This grid gets no window fields of its own: its rows are read for summary_->Shown(), which
    // keeps them in step with the totals above.
    entries_ = std::make_unique<query::QueryGrid>(
        dm->ADOQ_fysrmx, ui->DBGrid2,
        query::GridLayout{{100, 100, 100, 100, 250}, {}, {QStringLiteral("金额")}});
    documents_ = std::make_unique<query::QueryGrid>(
        Documents(), ui->DBGrid5,
        query::GridLayout{kDocumentWidths, {QStringLiteral("单号")}, kDocumentMoney},
        query::WindowFields{ui->DateEdit5, nullptr, ui->DateEdit6, nullptr}, [](int row) {
            return DocumentOpen(Documents(), row) ? QColor(Qt::red) : QColor(Qt::black);
        });
    lines_ = std::make_unique<query::QueryGrid>(
        dm->ADOQ_ysyfmx, ui->DBGrid6,
        query::GridLayout{
            {100, 100, 120, 80, 80, 80, 88}, {}, {QStringLiteral("单价"), QStringLiteral("金额")}});

    // The business-condition tab is a page of its own, filling the tab.
    page_ = new BusinessConditionPage(ui->TabSheet2);
    ui->TabSheet2Layout->addWidget(page_);
    // The page cannot close the dialog itself, so it calls back here; reject() leads to done() and
    // so to FormClose.
    page_->Exit = [this] { reject(); };

    {
        const QSignalBlocker quiet(ui->ComboBox1);
        ui->ComboBox1->addItems({kAllKinds, QStringLiteral("费用"), QStringLiteral("收入")});
    }

    popup_ = new QMenu(this);
    const std::pair<const char*, void (TcwzhglForm::*)()> entries[] = {
        {"费用及收入统计表", &TcwzhglForm::N1Click},
        {"费用及收入明细表", &TcwzhglForm::N2Click},
    };
    int n = 0;
    for (const auto& [caption, handler] : entries) {
        QAction* a = popup_->addAction(QString::fromUtf8(caption));
        // The object names N1 and N2 come from the position in the list, so a new entry belongs at
        // the end if the existing names are to stay.
        a->setObjectName(QStringLiteral("N%1").arg(++n));
        ui::Connect(a, &QAction::triggered, this, handler);
    }

    // The lower grids follow the upper grids' current row however it moves: click, keys,
    // query (a click moves the dataset's current row through the grid's link, so it is read
    // once, on the move).
    const auto follow = [this](db::Dataset* upper, void (TcwzhglForm::*show)()) {
        // hold_ is tested when the signal arrives, not when it is connected, so one flag set
        // around a block mutes both pairs of grids.
        const auto run = [this, show] {
            if (!hold_) ui::Guard([this, show] { (this->*show)(); });
        };
        connect(upper, &db::Dataset::CurrentChanged, this, run);
        connect(upper, &db::Dataset::Reset, this, run);
    };
    follow(&dm->ADODS_fysrhz, &TcwzhglForm::ShowEntries);
    follow(&Documents(), &TcwzhglForm::ShowDocumentLines);

    const std::pair<QAbstractButton*, void (TcwzhglForm::*)()> buttons[] = {
        {ui->SpeedButton1, &TcwzhglForm::SpeedButton1Click},
        {ui->SpeedButton2, &TcwzhglForm::SpeedButton2Click},
        {ui->SpeedButton4, &TcwzhglForm::SpeedButton4Click},
        {ui->BitBtn5, &TcwzhglForm::BitBtn5Click},
        {ui->SpeedButton8, &TcwzhglForm::SpeedButton8Click},
        {ui->SpeedButton10, &TcwzhglForm::SpeedButton10Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
    // Choosing a kind runs the same query as the button. Code that sets the index itself must
    // block the signal, as Launch does, or it starts a query.
    ui::Connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TcwzhglForm::BitBtn5Click);
    for (QAbstractButton* exit : {ui->SpeedButton5, ui->SpeedButton9})
        connect(exit, &QAbstractButton::clicked, this, &QDialog::reject);
}

TcwzhglForm::~TcwzhglForm() = default;

// Prepares each tab before the modal call, which returns when the window is closed. The operator's
// right is checked first, so a refusal leaves fields and datasets untouched. An exception from the
// rebuild leaves this method before ShowModal is reached.
void TcwzhglForm::Launch() {
    if (!CheckOperatorRight(QStringLiteral("财务管理"))) return;
    const QDate today = ui::Now().date();
    summary_->ShowToday();
    documents_->ShowToday();
    {
        // After an earlier session the box may stand on another kind; going back to entry 0 would
        // then run BitBtn5Click in the middle of the opening.
        const QSignalBlocker quiet(ui->ComboBox1);
        ui->ComboBox1->setCurrentIndex(0);
    }
    DropEntries();
    TzorvmsDMForm* dm = zorvmsDMForm;
    {
        // Closing and reopening the summary moves its current row; without the hold, ShowEntries
        // would fill the lower grid with the first type's entries.
        const QScopedValueRollback hold(hold_, true);
        // Both views are handed over because the block rewrites the tables behind both of them.
        query::RebuildTables({&summary_->View(), &dm->ADODS_jyqk}, [&] {
            RebuildFinanceSummary(today, today);
            ClearBusinessCondition();
        });
        // Today's totals are shown without their entries until a type is chosen or queried.
        summary_->Show(query::Window::Days(today, today));
        // Opened with a day and a type that match nothing, so the grid is open without rows.
        // entriesType_ stays empty, which also keeps N2Click from printing.
        db::Reopen(entries_->View(), {{"time1", kNoDay}, {"time2", kNoDay}, {"xmmc", kNoRow}});
        entries_->Show(summary_->Shown());
    }
    page_->ShowEmpty(today);
    const query::Window none = query::Window::Days(kNoDay, kNoDay);
    documents_->Reopen(none, "time1", "time2");
    documents_->Show(none);
    // With no current document this asks for the lines of kNoRow, so lines of an earlier session
    // cannot stay in the grid.
    ShowDocumentLines();
    ui->PageControl1->setCurrentIndex(0);
    ui::ShowModal(this);
}

// Rebuilds the totals for the typed window and the chosen kind, then shows them through
// StatementRefresh. If Query reports false, the statement is not refreshed.
void TcwzhglForm::BitBtn5Click() {
    const QString kind = ui->ComboBox1->currentText();
    const bool read = summary_->Query([&](const query::Window& w) {
        const QScopedValueRollback hold(hold_, true);
        // Done before the rebuild, so if that throws, no entries remain under a summary they no
        // longer belong to.
        DropEntries();
        query::RebuildTables({&summary_->View()},
                             [&] { RebuildFinanceSummary(w.from.date(), w.to.date(), kind); });
    });
    if (read) StatementRefresh(summary_->Shown());
}

// Shared by the query button and by the entry dialogs after a save. The window is passed in
// because the rows were rebuilt for it, whatever the date fields hold by now.
void TcwzhglForm::StatementRefresh(const query::Window& window) {
    // A save calls this while OpenEntry still holds the flag; it is released here so that the
    // lower grid follows the summary again.
    hold_ = false;
    db::Dataset& summary = summary_->View();
    if (!summary.Active()) summary.Open();
    summary_->Show(window);
    if (!summary.IsEmpty()) summary.First();
    // Called outright because First() is skipped for an empty summary, and the entries of the
    // former type must still go.
    ShowEntries();
}

void TcwzhglForm::ShowEntries() {
    db::Dataset& summary = summary_->View();
    if (catalogue::HasCurrentRow(summary))
        entriesType_ = summary.FieldByName(QStringLiteral("项目名称")).AsString();
    else
        entriesType_.reset();
    ui->Panel3->setText(entriesType_ ? QStringLiteral("[") + *entriesType_ + QStringLiteral("]明细")
                                     : QString());
    // The window comes from the last summary shown, not from the date fields: dates typed but not
    // yet queried would give entries that do not add up to the total above.
    const query::Window& w = summary_->Shown();
    // Without a current type, kNoRow stands in for the name and the query returns no entry.
    db::Reopen(entries_->View(), {{"time1", w.from.date()},
                                  {"time2", w.to.date()},
                                  {"xmmc", entriesType_.value_or(kNoRow)}});
    entries_->Show(w);
}

void TcwzhglForm::OpenEntry(FinanceEntryForm* form) {
    query::Window w;
    if (!summary_->ReadWindow(&w)) return;
    form->Prepare(w.from.date(), w.to.date());
    // The window is captured by value, since the callback stays in the form after this method has
    // returned.
    form->StatementRefresh = [this, w] { StatementRefresh(w); };
    // Saving closes and reopens the summary inside the dialog, so the link to the entries is muted
    // until StatementRefresh takes over.
    const QScopedValueRollback hold(hold_, true);
    ui::ShowModal(form);
    // A save that failed left the summary closed: its entries go with it.
    if (!summary_->View().Active()) DropEntries();
}

void TcwzhglForm::DropEntries() {
    ui->Panel3->clear();
    entriesType_.reset();
    entries_->Close();
}

void TcwzhglForm::SpeedButton1Click() { OpenEntry(fyszForm); }

void TcwzhglForm::SpeedButton2Click() { OpenEntry(srszForm); }

void TcwzhglForm::SpeedButton4Click() { popup_->popup(QCursor::pos()); }

void TcwzhglForm::N1Click() { summary_->Print(fysrhzreportForm, query::DateWindowAndPrintTime); }

// Needs a chosen type as well as a current row: after the opening the summary can have rows while
// no type's entries have been read.
void TcwzhglForm::N2Click() {
    if (!catalogue::HasCurrentRow(summary_->View()) || !entriesType_) return;
    fysrmxreportForm->SetLabel(
        QStringLiteral("QRLabel1"),
        QStringLiteral("费用及收入明细表（") + *entriesType_ + QStringLiteral("）"));
    entries_->Print(fysrmxreportForm, query::DateWindowAndPrintTime);
}

void TcwzhglForm::SpeedButton10Click() {
    const bool read = documents_->Query([this](const query::Window& w) {
        // Muted so that the lines are read once, below, and not also while the list is being
        // reopened.
        const QScopedValueRollback hold(hold_, true);
        documents_->Reopen(w, "time1", "time2");
    });
    if (read) ShowDocumentLines();
}

// Reads the lines by the number in 单号 of the current document.
void TcwzhglForm::ShowDocumentLines() {
    db::Dataset& documents = Documents();
    const QString number = catalogue::HasCurrentRow(documents)
                               ? documents.FieldByName(QStringLiteral("单号")).AsString()
                               : kNoRow;
    db::Reopen(lines_->View(), {{"hdbh", number}});
    lines_->Layout();
}

void TcwzhglForm::SpeedButton8Click() {
    documents_->Print(ysyfhzreportForm, query::DateWindowAndPrintTime);
}

// Accepting, rejecting and the close box all pass through here, so the datasets are closed
// whichever way the dialog ends.
void TcwzhglForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TcwzhglForm::FormClose() {
    // Closing an upper dataset would otherwise make its lower grid query again during the
    // shutdown.
    const QScopedValueRollback hold(hold_, true);
    summary_->Close();
    entries_->Close();
    documents_->Close();
    lines_->Close();
    page_->Close();
    entriesType_.reset();
}
