// Commission query "服务生提成查询": what each technician earned from his commission records in a
// time window (the summary, filtered by name), the priced services of one technician (the
// detail, for the first technician shown or the one clicked), and both printed lists.
#pragma once

#include <QDialog>
#include <memory>

#include "core/querywindow.h"

class QModelIndex;

namespace Ui {
class TfwstccxForm;
}

class TfwstccxForm : public QDialog {
    Q_OBJECT
public:
    explicit TfwstccxForm(QWidget* parent = nullptr);
    ~TfwstccxForm() override;

    // The hub's "服务生提成查询": today's window, the name emptied, both work tables emptied (in
    // one transaction), then the window shown with empty grids.
    void Launch();

    void SpeedButton1Click();  // "查询": the summary with the name filter, then the detail
    void SpeedButton2Click();  // "刷新": the same for every technician
    void SpeedButton3Click();  // "列清单": the detail's list
    void SpeedButton4Click();  // "打印": the summary's list
    // A click in the summary: the detail of the technician clicked, for the summary's window.
    void DBGrid1CellClick(const QModelIndex& index);
    void FormClose();

protected:
    void done(int result) override;

private:
    // Rebuilds the summary for the typed window, then the detail of the first technician
    // shown; with the name filter when byName.
    void QuerySummary(bool byName);

    std::unique_ptr<Ui::TfwstccxForm> ui;
    std::unique_ptr<query::QueryGrid> summary_;
    std::unique_ptr<query::QueryGrid> detail_;
    // The technician whose services the detail holds: his number and name.
    QString detailNumber_;
    QString detailName_;
};

extern TfwstccxForm* fwstccxForm;
