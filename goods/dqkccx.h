// Current stock "当前库存查询": the stocked goods with their stock and stock value, over all
// warehouses or in one, and for the chosen item how much of it each kind of stock document
// moved in a time window.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TdqkccxForm;
}
namespace db {
class Dataset;
}
namespace query {
class QueryGrid;
}

class TdqkccxForm : public QDialog {
    Q_OBJECT
public:
    explicit TdqkccxForm(QWidget* parent = nullptr);
    ~TdqkccxForm() override;

    // The hub's opening: the lists, today's window, every stocked item over all warehouses
    // with the figures of the first; then shown.
    void Launch();

    void BitBtn1Click();      // "查询" (also a change of the warehouse or the category)
    void DBGrid1CellClick();  // a row: its figures
    void BitBtn3Click();      // "打印": the list on screen
    void FormClose();

    void done(int result) override;

private:
    // The list the warehouse choice names.
    db::Dataset& List() const;
    void ResetFigures();
    // The figures of the list's current row over the window typed; false when the window is
    // refused.
    bool ShowFigures();

    std::unique_ptr<Ui::TdqkccxForm> ui;
    // One grid over either list, with the window of the movement figures.
    std::unique_ptr<query::QueryGrid> stock_;
};

extern TdqkccxForm* dqkccxForm;
