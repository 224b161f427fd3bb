// Finance window "财务管理": the expense and income statement (the journal's totals per type of
// a date window, the entries of one type below, the expense and income entry dialogs), the
// business-condition statement, and the stock documents' receivables and payables with their
// lines.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "core/querywindow.h"

class BusinessConditionPage;
class QMenu;
class QModelIndex;
class FinanceEntryForm;

namespace Ui {
class TcwzhglForm;
}

class TcwzhglForm : public QDialog {
    Q_OBJECT
public:
    explicit TcwzhglForm(QWidget* parent = nullptr);
    ~TcwzhglForm() override;

    // The toolbar's "财务管理": the right "财务管理" checked; today's totals rebuilt and the
    // business condition emptied in one transaction; then every tab shown on today (the
    // entries, the statement and the documents empty) and the window shown modally. On a
    // failed write the error goes on to the standard error report and the window stays hidden.
    void Launch();

    void SpeedButton1Click();   // "增加费用"
    void SpeedButton2Click();   // "增加收入"
    void SpeedButton4Click();   // "打印": the print menu at the mouse
    void N1Click();             // "费用及收入统计表"
    void N2Click();             // "费用及收入明细表"
    void BitBtn5Click();        // "查询" (and a new kind chosen)
    void SpeedButton8Click();   // "打印" of the receivables
    void SpeedButton10Click();  // "查询" of the receivables
    void FormClose();

    QMenu* PopupMenu1() const { return popup_; }
    BusinessConditionPage* ConditionPage() const { return page_; }

protected:
    void done(int result) override;

private:
    // The summary rebuilt for the window has been shown: the entries of its first type.
    void StatementRefresh(const query::Window& window);
    // The entries of the summary's current type for the summary's window; the caption bar
    // names the type. An empty or closed summary shows no entry and a blank caption.
    void ShowEntries();
    // No type's entries: the caption bar blank and the entries' view closed, as after a failed
    // rebuild of the summary.
    void DropEntries();
    // The lines of the current document; none for an empty or closed list.
    void ShowDocumentLines();
    // Opens an entry dialog for the statement's typed window; a save shows the statement
    // rebuilt for that window.
    void OpenEntry(FinanceEntryForm* form);

    std::unique_ptr<Ui::TcwzhglForm> ui;
    std::unique_ptr<query::QueryGrid> summary_;
    std::unique_ptr<query::QueryGrid> entries_;
    // The receivables and payables, with the window read by their last "查询" (or the
    // opening's), and the lines of the current document.
    std::unique_ptr<query::QueryGrid> documents_;
    std::unique_ptr<query::QueryGrid> lines_;
    BusinessConditionPage* page_ = nullptr;
    QMenu* popup_ = nullptr;
    // The type whose entries the lower grid shows; none after the opening, for an empty
    // summary and after a failed rebuild.
    std::optional<QString> entriesType_;
    // Set while the upper grids are reopened or closed by a rebuild, the opening, an entry
    // dialog or the closing: the lower grids wait for the window the rows are shown for.
    bool hold_ = false;
};

extern TcwzhglForm* cwzhglForm;
