// Personal consumption "个人消费明细查询": a tree of the occupied tags by room type and the
// open lines of the chosen tag with their total, read only, with their printed list.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class TxfmxForm;
}

class TxfmxForm : public QDialog {
    Q_OBJECT
public:
    explicit TxfmxForm(QWidget* parent = nullptr);
    ~TxfmxForm() override;

    // The launcher's part for an occupied tag: the count of guests in the house, the tree
    // built afresh with the tag selected, the tag's open lines and total, then the window.
    // Nothing is shown when the tag has no open bill.
    void Launch(const QString& tagNo);

    void TreeView1Click();  // a tag's node: its lines
    void Edit1KeyPress();   // Enter in "指定手牌：": finds the tag and shows it
    void BitBtn1Click();    // "打印"
    void FormClose();

    void done(int result) override;

private:
    void BuildTree();
    void SelectNode(QTreeWidgetItem* node);
    void ShowNode(QTreeWidgetItem* node);
    // The tag's open lines and total; false (nothing changed) when it has no open bill.
    bool ShowLines(const QString& tagNo);

    std::unique_ptr<Ui::TxfmxForm> ui;
};

extern TxfmxForm* xfmxForm;

// "消费明细" on the selected tile (empty tagNo: none selected): a tile, an occupied tag, then
// the window.
void LaunchGuestConsumption(const QString& tagNo);
