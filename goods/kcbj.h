// Stock alarm "库存报警": the stocked goods with their stock, alarm level and stock value;
// an item at or below its alarm level is red, and the list can hold only those.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TkcbjForm;
}
namespace query {
class QueryGrid;
}

class TkcbjForm : public QDialog {
    Q_OBJECT
public:
    explicit TkcbjForm(QWidget* parent = nullptr);
    ~TkcbjForm() override;

    // The hub's opening: the category list, the name empty, the box clear, every stocked
    // item; then shown.
    void Launch();

    void BitBtn1Click();    // "查询" (also a category change): filters, does not reread
    void CheckBox1Click();  // "仅显示报警商品": the name emptied, the list reread
    void BitBtn3Click();    // "打印"
    void FormClose();

    void done(int result) override;

private:
    // Reads the list with the statement the box names, filtered by the category.
    void ReadList();

    std::unique_ptr<Ui::TkcbjForm> ui;
    std::unique_ptr<query::QueryGrid> list_;
};

extern TkcbjForm* kcbjForm;
