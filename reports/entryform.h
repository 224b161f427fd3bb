// The finance journal's entry dialogs: "增加费用" books an expense (stored negative, kind
// "费用"), "增加收入" an income (stored as typed, kind "收入"). Both share this one dialog.
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class TfyszForm;
}

class FinanceEntryForm : public QDialog {
    Q_OBJECT
public:
    ~FinanceEntryForm() override;

    // The statement window the finance window showed when the dialog was opened; a save
    // rebuilds the statement for it.
    QDate SummaryFromDate;
    QDate SummaryToDate;

    // Runs after a save's commit: the finance window shows the rebuilt statement.
    std::function<void()> StatementRefresh;

    // Fills the type list from the catalogue and the handler list from the operators (each
    // on its first entry), empties the remark, sets the amount 0 and keeps the window.
    void Prepare(const QDate& from, const QDate& to);

    void BitBtn2Click();       // "保存"
    void BitBtn3Click();       // "退出"
    void SpeedButton1Click();  // opens the type editor on the catalogue

protected:
    // kind "费用" or "收入"; catalogueKind the type editor's CatalogKind (1 or 2).
    FinanceEntryForm(const QString& kind, int catalogueKind, QWidget* parent);

private:
    void FillTypes(const QStringList& names);

    std::unique_ptr<Ui::TfyszForm> ui;
    QString kind_;
    int catalogueKind_;
};

// Writes one journal entry dated today and rebuilds [费用收入汇总] for from to to, in one
// transaction with the summary's view closed; throws with nothing written on a failure.
// amount is stored as given.
void BookFinanceEntry(const QString& name, const QString& kind, double amount,
                      const QString& handler, const QString& remark, const QDate& from,
                      const QDate& to);
