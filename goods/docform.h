// The entry form the four stock documents share: the lines in [临时货单] with their add, edit
// and delete, the number of the document date, the total and the amount paid or received, the
// print and the save. Each form only names its controls and its kind.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "goods/lineentry.h"
#include "goods/stockdoc.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace ui {
class CurrencyEdit;
}

// The controls of a document form; the supplier, its picker and the amounts are null on the
// forms without them.
struct DocumentControls {
    QLabel* title = nullptr;
    QLabel* number = nullptr;
    QLineEdit* date = nullptr;
    QTableView* lines = nullptr;
    QLineEdit* remark = nullptr;
    QComboBox* employee = nullptr;
    QComboBox* warehouse = nullptr;         // the chosen one; the transfer's receiving one
    QComboBox* issuing = nullptr;           // the transfer's issuing one
    std::array<QPushButton*, 6> buttons{};  // add, edit, delete, print, save, close
    ui::CurrencyEdit* total = nullptr;
    ui::CurrencyEdit* paid = nullptr;
    QLineEdit* supplier = nullptr;
    QAbstractButton* supplierButton = nullptr;
    QWidget* supplierPanel = nullptr;
    QTableView* supplierGrid = nullptr;
    QPushButton* supplierOk = nullptr;
    QPushButton* supplierCancel = nullptr;
};

// The controls every document form names alike.
template <class Ui>
DocumentControls CommonControls(Ui& ui) {
    DocumentControls c;
    c.title = ui.Label1;
    c.number = ui.Label3;
    c.date = ui.DateEdit1;
    c.lines = ui.DBGrid1;
    c.remark = ui.Edit2;
    c.buttons = {ui.BitBtn1, ui.BitBtn2, ui.BitBtn3, ui.BitBtn4, ui.BitBtn5, ui.BitBtn6};
    return c;
}

// The controls of the purchase and the return, which name a supplier and carry money.
template <class Ui>
DocumentControls SupplierControls(Ui& ui) {
    DocumentControls c = CommonControls(ui);
    c.warehouse = ui.ComboBox1;
    c.employee = ui.ComboBox2;
    c.total = ui.CurrencyEdit1;
    c.paid = ui.CurrencyEdit2;
    c.supplier = ui.Edit1;
    c.supplierButton = ui.SpeedButton1;
    c.supplierPanel = ui.Panel5;
    c.supplierGrid = ui.DBGrid2;
    c.supplierOk = ui.BitBtn7;
    c.supplierCancel = ui.BitBtn8;
    return c;
}

namespace db {
class Dataset;
}

// A saved document as the document query opens it: its header's texts and, for the purchase
// and the return, the total and the amount paid or received.
struct SavedDocument {
    StockKind kind = StockKind::Purchase;
    QString number;
    QString counterparty;
    QString employee;
    QString remark;
    QDate date;
    double total = 0;
    double paid = 0;
};

class StockDocumentForm : public QDialog {
    Q_OBJECT
public:
    // The kind the document is saved as now.
    virtual StockKind Kind() const = 0;
    const StockKindRow& KindRow() const { return StockKindOf(Kind()); }

    // Entry, as the goods hub prepares it: the warehouse and employee lists filled and
    // selected, the supplier "普通供货商", the remark empty, today's date and its number, no
    // lines, the total and the paid amount 0, the entry buttons enabled, the supplier picker
    // hidden.
    void PrepareEntry();
    // The read-only view of a saved document: the lists filled as for entry (the warehouse on
    // the first entry, the employee the document's), the header's texts and amounts, the
    // lines copied into [临时货单] in one transaction (lines walks from its first row and is
    // left there); adding, editing, deleting, printing and saving are off, the double-click
    // edit too. Closing writes nothing.
    void PrepareView(const SavedDocument& doc, db::Dataset& lines);
    bool ViewOnly() const { return viewOnly_; }

    // The total, for the forms that carry one (purchase and return).
    bool HasTotal() const;
    double Total() const { return total_; }

    void BitBtn1Click();  // add lines: the goods picker
    void BitBtn2Click();  // edit the current line (also a double-click on it)
    void BitBtn3Click();  // delete the current line
    void BitBtn4Click();  // print the document
    void BitBtn5Click();  // save
    void BitBtn6Click();  // close
    void DateEdit1Change();
    void SpeedButton1Click();  // the supplier picker (also a click on the supplier field)
    void BitBtn7Click();       // the picker's "确定" (also a double-click on a supplier)
    void BitBtn8Click();       // the picker's "取消"
    void FormClose();

    void done(int result) override;

protected:
    explicit StockDocumentForm(QWidget* parent = nullptr);
    // Connects the controls to the shared handlers; the constructor calls it after setupUi.
    void Bind(const DocumentControls& c);
    // The form's own part of the entry state (its lists' selection), after the shared part.
    virtual void PrepareOwnFields() {}
    // The form's own part of the view of a saved document of the kind.
    virtual void PrepareOwnView(StockKind) { PrepareOwnFields(); }
    // The kind's own check before the lines are checked (the transfer's receiving warehouse).
    virtual bool CheckOwnFields() { return true; }
    // Shows the kind's title and its number; the loss and overage form calls it when its kind
    // changes.
    void ShowKind();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The warehouse and employee lists, the supplier picker hidden.
    void FillLists(const QString& employee);
    bool HasLines() const;
    void ShowNumber();
    void SetTotal(double total);
    // False, with the message, when moving the total by delta would take it out of its field's
    // bounds.
    bool CanMoveTotal(double delta) const;
    // Moves the total by delta, rounded to cents; the paid or received amount follows it.
    void MoveTotal(double delta);
    // The lines grid opened again with its layout (after lines were added).
    void ReopenLines();
    // The form as the picker and the line dialog see it.
    LineDocument AsLineDocument();
    StockDocument Collect(const QDate& date, double paid) const;

    DocumentControls c_;
    double total_ = 0;
    bool viewOnly_ = false;
};
