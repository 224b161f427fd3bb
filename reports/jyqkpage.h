// The business-condition tab of the finance window: income, expense and profit rows of a date
// window beside the same over all dates, built into [经营情况], the records behind a row, and
// the statement's print.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class BusinessConditionPage;
}
namespace db {
class Dataset;
class DatasetModel;
}  // namespace db

class BusinessConditionPage : public QWidget {
    Q_OBJECT
public:
    explicit BusinessConditionPage(QWidget* parent = nullptr);
    ~BusinessConditionPage() override;

    // The finance window's opening, after its writes were committed: the date window set to
    // today, the (emptied) statement shown and the detail grid empty.
    void ShowEmpty(const QDate& today);

    // Closes the statement's view and its detail queries, as the window does when it closes.
    void Close();

    // Runs on the tab's "退出": the finance window closes.
    std::function<void()> Exit;

    void SpeedButton7Click();  // "查询": the statement of the typed window
    void SpeedButton3Click();  // "打印": the statement as shown
    void SpeedButton6Click();  // "退出"

private:
    // The records behind the statement's current row (nothing while it is closed or empty).
    void ShowDetail();
    // The detail grid on one detail query, reopened with the values given.
    void ShowDetail(db::Dataset& query, const QVariant& from, const QVariant& to,
                    const QString& name = {});
    // The detail grid on the sales query with a window that holds nothing.
    void ShowNoDetail();

    std::unique_ptr<Ui::BusinessConditionPage> ui;
    db::DatasetModel* detail_ = nullptr;
    // The window of the statement shown (whole days, both inclusive).
    QDate first_;
    QDate last_;
};

// Empties [经营情况]; the finance window's opening runs it inside its own transaction.
void ClearBusinessCondition();

// Empties [经营情况] and writes the statement of first to last (both inclusive; a start after
// the end is a window that holds nothing) beside the sums over all dates, in one transaction
// (a savepoint within the caller's). Throws with the table as it was.
void RebuildBusinessCondition(const QDate& first, const QDate& last);
