// Cost analysis "成本分析": per goods item, what the settled bill lines of a time window sold,
// what it cost at the item's unit cost and the gross profit, rebuilt into [成本分析].
#pragma once

#include <QDateTime>
#include <QDialog>
#include <memory>

namespace Ui {
class TcbfxForm;
}
namespace query {
class QueryGrid;
}

// Empties [成本分析] and refills it, in one transaction, from the settled lines entered in
// the window (both bounds included): one row per goods item met. Throws with the table as it
// was.
void RebuildCostAnalysis(const QDateTime& from, const QDateTime& to);

class TcbfxForm : public QDialog {
    Q_OBJECT
public:
    explicit TcbfxForm(QWidget* parent = nullptr);
    ~TcbfxForm() override;

    // The hub's opening: the category list, today's window, the name empty, the box clear,
    // [成本分析] emptied and shown empty; then shown.
    void Launch();

    void BitBtn1Click();     // "核算"
    void ComboBox1Change();  // the category: filters without rebuilding
    void CheckBox1Click();   // "只显示库存中的商品": the name emptied, then filtered
    void BitBtn3Click();     // "打印"
    void FormClose();

    void done(int result) override;

private:
    // The category, the typed name and the box's stock flag.
    QStringList Conditions() const;

    std::unique_ptr<Ui::TcbfxForm> ui;
    std::unique_ptr<query::QueryGrid> table_;
};

extern TcbfxForm* cbfxForm;
