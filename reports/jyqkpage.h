// The business-condition tab of the finance window: income, expense and profit rows of a date
// window beside the same over all dates, built into [经营情况], the records behind a row, and
// the statement's print.
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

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
};

// Empties [经营情况]; the finance window's opening runs it inside its own transaction.
void ClearBusinessCondition();
