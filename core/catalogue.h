// Catalogue dialogs: the add-or-modify dialog of one row of a catalogue table (members, room
// types, goods, technicians, suppliers, ...), driven by a table of its fields.
//
// The opener calls StartAdd (fields emptied, key fields enabled, AddMode 1) or, when the grid
// has a current row, StartModify(grid's dataset) (fields filled from that row, key fields and
// fields written only when adding disabled, AddMode 0, EditRowId the row's id). "确定" calls
// Save, which
//   1. refuses an empty required field: "<caption>不能为空！" (error icon, focus on it);
//   2. runs the dialog's own checks (CatalogueTable::check);
//   3. when adding, refuses an existing key: "该<caption>已存在！" (error icon unless the table
//      names another, focus on the last key field);
//   4. fills each empty number field with its default (0 for counts and amounts, 1 for
//      ratios) and reads dates, times and numbers, refusing a bad one with the focus on it;
//   5. closes the grid's dataset and runs one insert (adding) or one update (modifying) with
//      every text trimmed and every value bound, and the table's further writes (alsoWrite),
//      in one transaction;
//   6. reopens the grid with its layout (also when the write fails, before the error goes on)
//      and closes the dialog.
// Nothing is written when any step refuses.
#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "platform/ui/shell.h"

class QLineEdit;
class QWidget;

namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace catalogue {

// What a field holds and how it is read and written.
enum class Kind {
    Text,     // a line edit, a drop-down list (its text) or a memo; written trimmed
    Integer,  // a whole number: a line edit (digits only) or a spin box
    Decimal,  // a number with one ".": a line edit or a currency edit
    Date,     // a masked date line edit ("yyyy-mm-dd"), written as a date
    Time,     // a masked time line edit ("hh:nn:ss"), a time of day written as "hh:mm:ss"
    Flag,     // a check box, written 1/0
};

// When a field is written. A field written only when adding is shown disabled when modifying
// and is neither read nor written then.
enum class Written { Always, OnAdd };

struct Field {
    QString column;   // the table's column: "会员编号"
    QString caption;  // as messages name the field: "会员编号"
    QWidget* field = nullptr;
    bool required = false;    // refused when empty (after trimming)
    bool key = false;         // checked for an existing row when adding; disabled when modifying
    double defaultValue = 0;  // number fields: what an empty field becomes (1 for ratios)
    Kind kind = Kind::Text;
    Written written = Written::Always;
    // Number line edits: the largest value taken; 0 for the kind's bound (ui::kMaxQuantity for
    // whole numbers, ui::kMaxAmount for decimals).
    double max = 0;
};

// A column the dialog works out itself (a hash, today's date, a box read the other way round).
struct Computed {
    QString column;
    std::function<QVariant()> value;
    Written written = Written::Always;
};

// Reads a number line edit by a dialog's own rule, given what an empty field stands for.
using NumberReader = std::function<bool(QLineEdit* field, double empty, double* value)>;

struct CatalogueTable {
    QString table;  // "会员信息"
    std::vector<Field> fields;
    std::vector<Computed> computed;
    // The column that finds the row to modify ("编号", "ID"); empty: the key columns, as the
    // row showed them when the dialog was opened.
    QString rowIdColumn;
    // The message for an existing key; empty: "该<caption of the first key>已存在！".
    QString keyTaken;
    ui::MsgStyle keyTakenStyle = ui::MsgStyle::Error;
    // Reads a number line edit where the dialog has a rule of its own (the settings dialogs);
    // given the field's default for text that stands for an empty field. Shows its message,
    // puts the focus on the field and returns false for text it refuses. Empty: ui::ReadNumber.
    NumberReader readNumber;
    // The dialog's own checks, run after the required fields and before the key; a check
    // that refuses shows its message, puts the focus on its field and returns false.
    std::function<bool()> check;
    // Further rows the dialog writes with its row (a new technician's schedule row), run
    // after the insert or update inside the same transaction; a throw writes nothing.
    std::function<void(db::Connection&)> alsoWrite;
    // The grid's dataset, closed before the write; and what reopens it with its layout
    // (when empty, the dataset is opened again).
    db::Dataset* grid = nullptr;
    std::function<void()> reopen;
    // The connection written to; null: the data module's.
    db::Connection* connection = nullptr;
};

// True when the grid's dataset is open and has a current row, the condition for modify and
// delete to act.
bool HasCurrentRow(const db::Dataset& grid);

class CatalogueDialog : public QDialog {
    Q_OBJECT
public:
    explicit CatalogueDialog(QWidget* parent = nullptr);

    int AddMode = 0;     // 1 add, 0 modify; set by StartAdd / StartModify
    QVariant EditRowId;  // modifying a table with an id column: the row's id

    // Prepares the dialog for a new row: every field emptied (a drop-down list on its first
    // entry, a box cleared, a number 0), the key fields and the fields written only when
    // adding enabled, AddMode 1.
    void StartAdd();
    // Prepares the dialog for the grid's current row: every field filled from it (a
    // drop-down list selects the row's text, none when it is not in the list), the key
    // fields and the fields written only when adding disabled, AddMode 0.
    void StartModify(db::Dataset& grid);
    // "确定": checks, writes, reopens the grid and closes the dialog (see above). Returns
    // true when the row was written; false when a check refused it. A failed write throws,
    // with nothing written.
    bool Save();
    // What reopens the grid after a write: the opener hands in its own refresh when it opens
    // the dialog, so the dialog never reaches back into the window that opened it.
    void SetReopen(std::function<void()> reopen) { table_.reopen = std::move(reopen); }

protected:
    // Sets the dialog's table; the constructor of the dialog calls it once its controls exist.
    // Gives the number line edits their rule (digits only, or digits and one ".") named by
    // their caption.
    void SetCatalogue(CatalogueTable table);

private:
    bool CheckRequired() const;
    bool CheckKey() const;
    bool ReadValues(std::vector<QVariant>* values) const;
    bool Writes(const Field& f) const;
    bool Writes(Written w) const;
    void Write(const std::vector<QVariant>& values);
    db::Connection& Connection() const;

    CatalogueTable table_;
    QVariantList openedKey_;  // the key values of the row being modified
};

}  // namespace catalogue
