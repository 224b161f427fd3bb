// Supplier register "供货商信息": the suppliers with their search and print, and for the
// current supplier every stock document naming it ("往来帐务").
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TghsxxForm;
}

class TghsxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TghsxxForm(QWidget* parent = nullptr);
    ~TghsxxForm() override;

    // The hub's opening: the suppliers with their layout, the documents of the first, the
    // search field empty; then shown.
    void Launch();
    // The supplier grid opened again with its layout, its search still applied.
    void ReopenSuppliers();
    // The documents naming a supplier (a name no document has shows none).
    void ShowDocuments(const QString& name);

    void SpeedButton1Click();  // "增加"
    void SpeedButton2Click();  // "修改" (also a double-click on a supplier)
    void SpeedButton3Click();  // "删除"
    void BitBtn1Click();       // "查询"
    void BitBtn3Click();       // "打印"
    void DBGrid1CellClick();   // a supplier: its documents
    void FormClose();

    void done(int result) override;

private:
    // The documents of the current supplier.
    void ShowCurrentDocuments();

    std::unique_ptr<Ui::TghsxxForm> ui;
};

extern TghsxxForm* ghsxxForm;
