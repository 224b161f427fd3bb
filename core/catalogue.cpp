/*
 * Drives add and modify dialogs from a table description: which widget holds which column, and
 * when that column is written. SetCatalogue comes first, then StartAdd or StartModify, then Save,
 * which checks the entries, reads them into values and writes one row. AddMode, openedKey_ and
 * EditRowId carry the choice made at the start over to the save: insert or update, and of which
 * row. When the description names a grid, it is closed for the write and reopened whether the
 * write succeeds or throws.
 */
#include "core/catalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>

#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/timewindow.h"

namespace catalogue {

namespace {

// The text a field shows, trimmed: a line edit's, a drop-down list's current entry, a memo's.
QString TextOf(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().trimmed();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().trimmed();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText().trimmed();
    // A spin box's text includes its prefix and suffix, so ReadNumberField takes the number from
    // value() instead.
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->text().trimmed();
    return {};
}

void Clear(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
    // Goes back to the first entry; an empty list has none, hence -1.
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(c->count() ? 0 : -1);
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->clear();
    if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(false);
    if (auto* s = qobject_cast<QSpinBox*>(w)) s->setValue(0);
    if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) d->setValue(0);
}

void ShowText(QWidget* w, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    // A text missing from the list gives index -1, which leaves no entry selected instead of
    // showing a wrong one.
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(c->findText(text));
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(text);
}

// Shows a stored value in its field.
void Show(const Field& f, const QVariant& v) {
    QWidget* w = f.field;
    switch (f.kind) {
        case Kind::Text:
            ShowText(w, db::AsString(v));
            break;
        case Kind::Integer:
            if (auto* s = qobject_cast<QSpinBox*>(w))
                s->setValue(int(db::AsInteger(v)));
            else
                ShowText(w, QString::number(db::AsInteger(v)));
            break;
        case Kind::Decimal:
            if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
                d->setValue(db::AsFloat(v));
            else
                ShowText(w, db::AsString(db::AsFloat(v)));
            break;
        case Kind::Date: {
            // A value that does not read as a date is shown as stored, so it stays visible in the
            // field.
            const QDateTime dt = db::AsDateTime(v);
            ShowText(w, dt.isValid() ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                     : db::AsString(v));
            break;
        }
        case Kind::Time:
            ShowText(w, db::AsString(v));
            break;
        case Kind::Flag:
            if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(db::AsBoolean(v));
            break;
    }
}

// Puts a number field's default into it when it is empty.
void FillDefault(const Field& f) {
    if (f.kind != Kind::Integer && f.kind != Kind::Decimal) return;
    if (!TextOf(f.field).isEmpty()) return;
    // Fifteen significant digits keep larger defaults out of exponent form: 2500000 is put in as
    // 2500000, where the default precision of six would give 2.5e+06.
    if (auto* e = qobject_cast<QLineEdit*>(f.field))
        e->setText(QString::number(f.defaultValue, 'g', 15));
    else if (auto* s = qobject_cast<QSpinBox*>(f.field))
        s->setValue(int(f.defaultValue));
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(f.field))
        d->setValue(f.defaultValue);
}

// Reads a number field by its rule (a line edit by the dialog's reader when it has one);
// false (message shown, focus on it) when it is refused.
bool ReadNumberField(const Field& f, const NumberReader& read, QVariant* value) {
    // Every widget is read through a double, and an Integer field is cut toward zero at the end,
    // so 2.9 would become 2. A widget of none of these types leaves 0.
    double v = 0;
    if (auto* e = qobject_cast<QLineEdit*>(f.field)) {
        if (!(read ? read(e, f.defaultValue, &v) : ui::ReadNumber(e, &v))) return false;
    } else if (auto* c = qobject_cast<ui::CurrencyEdit*>(f.field)) {
        if (!ui::ReadNumber(c, &v)) return false;
    } else if (auto* s = qobject_cast<QSpinBox*>(f.field)) {
        v = s->value();
    } else if (auto* d = qobject_cast<QDoubleSpinBox*>(f.field)) {
        v = d->value();
    }
    *value = f.kind == Kind::Integer ? QVariant(qint64(v)) : QVariant(v);
    return true;
}

// Brackets let a column or table name stand in the SQL even when it is a keyword or contains a
// space.
QString Bracketed(const QString& column) { return QLatin1Char('[') + column + QLatin1Char(']'); }

}  // namespace

// The order matters: emptiness is asked only of an open dataset.
bool HasCurrentRow(const db::Dataset& grid) { return grid.Active() && !grid.IsEmpty(); }

CatalogueDialog::CatalogueDialog(QWidget* parent) : QDialog(parent) {}

void CatalogueDialog::SetCatalogue(CatalogueTable table) {
    table_ = std::move(table);
    // Only line edits and currency fields need preparing. A max of 0 or less means the field has
    // no limit of its own and takes the general one for quantities or amounts.
    for (const Field& f : table_.fields) {
        auto* edit = qobject_cast<QLineEdit*>(f.field);
        if (edit && f.kind == Kind::Integer)
            ui::MakeIntegerField(edit, f.caption, f.max > 0 ? f.max : ui::kMaxQuantity);
        else if (edit && f.kind == Kind::Decimal)
            ui::MakeDecimalField(edit, f.caption, f.max > 0 ? f.max : ui::kMaxAmount);
        else if (edit && f.kind == Kind::Date)
            ui::MakeDateField(edit);
        else if (edit && f.kind == Kind::Time)
            ui::MakeTimeField(edit);
        else if (auto* money = qobject_cast<ui::CurrencyEdit*>(f.field))
            money->SetName(f.caption);
    }
}

void CatalogueDialog::StartAdd() {
    for (const Field& f : table_.fields) {
        Clear(f.field);
        // StartModify disables these fields, so a dialog used again for adding must enable them.
        if (f.key || f.written == Written::OnAdd) f.field->setEnabled(true);
    }
    openedKey_.clear();
    EditRowId = QVariant();
    AddMode = 1;
}

// The grid must stand on a row, which HasCurrentRow tells beforehand.
void CatalogueDialog::StartModify(db::Dataset& grid) {
    openedKey_.clear();
    for (const Field& f : table_.fields) {
        const QVariant v = grid.FieldByName(f.column).Value();
        Show(f, v);
        // Keeps the grid's own value, not the widget's text, so the update looks for exactly what
        // was read. Keys are recorded in field order, which Write relies on.
        if (f.key) openedKey_ << v;
        // An update leaves these columns out, so the user cannot type into them.
        if (f.key || f.written == Written::OnAdd) f.field->setEnabled(false);
    }
    // Stays null for a table without a row id column; Write then finds the row by openedKey_.
    EditRowId =
        table_.rowIdColumn.isEmpty() ? QVariant() : grid.FieldByName(table_.rowIdColumn).Value();
    AddMode = 0;
}

// Adding writes everything; modifying writes only what is marked Always.
bool CatalogueDialog::Writes(Written w) const { return AddMode == 1 || w == Written::Always; }

bool CatalogueDialog::Writes(const Field& f) const { return Writes(f.written); }

db::Connection& CatalogueDialog::Connection() const {
    return table_.connection ? *table_.connection : zorvmsDMForm->mainADOC;
}

// Fields the save will not write are skipped, so an empty add-only field does not block a
// modification. It stops at the first empty field.
bool CatalogueDialog::CheckRequired() const {
    for (const Field& f : table_.fields)
        if (f.required && Writes(f) && TextOf(f.field).isEmpty())
            return ui::Refuse(f.field, f.caption + QStringLiteral("不能为空！"),
                              ui::MsgStyle::Error);
    return true;
}

bool CatalogueDialog::CheckKey() const {
    // When modifying, the key cannot change, and the query would find the very row being edited.
    if (AddMode != 1) return true;
    QStringList where;
    db::Params params;
    std::vector<const Field*> keys;
    for (const Field& f : table_.fields) {
        if (!f.key) continue;
        // Numbered by the keys collected so far, before this one is added: two key columns give
        // [a]=:k0 and [b]=:k1. Only the combination has to be new, not each part.
        const QString name = QStringLiteral("k%1").arg(keys.size());
        where << Bracketed(f.column) + QStringLiteral("=:") + name;
        params.emplace_back(name, TextOf(f.field));
        keys.push_back(&f);
    }
    // Without key fields there is nothing to compare, and the where clause would be empty.
    if (keys.empty()) return true;
    // Compared as the database compares text, so "a001" finds "A001".
    const QString sql = QStringLiteral("select 1 from %1 where %2")
                            .arg(Bracketed(table_.table), where.join(QStringLiteral(" and ")));
    // The select yields 1 for a match, so null means that no row has this key.
    if (db::ReadValue(Connection(), sql, params).isNull()) return true;
    const QString text = !table_.keyTaken.isEmpty() ? table_.keyTaken
                                                    : QStringLiteral("该") + keys.front()->caption +
                                                          QStringLiteral("已存在！");
    // The default text names the first key field, while the refusal points at the last.
    return ui::Refuse(keys.back()->field, text, table_.keyTakenStyle);
}

bool CatalogueDialog::ReadValues(std::vector<QVariant>* values) const {
    // One slot per field, in the same order, because Write picks values by field index. Fields
    // that are not written keep a null in their slot.
    values->assign(table_.fields.size(), QVariant());
    for (size_t i = 0; i < table_.fields.size(); ++i) {
        const Field& f = table_.fields[i];
        if (!Writes(f)) continue;
        QVariant& v = (*values)[i];
        switch (f.kind) {
            case Kind::Text:
                v = TextOf(f.field);
                break;
            case Kind::Integer:
            case Kind::Decimal:
                // The default goes into the widget before reading, so an empty number field is not
                // refused for being empty and the user sees what is saved.
                FillDefault(f);
                if (!ReadNumberField(f, table_.readNumber, &v)) return false;
                break;
            case Kind::Date: {
                const QDate d = ui::DateOf(TextOf(f.field));
                if (!d.isValid())
                    return ui::Refuse(f.field,
                                      f.caption + QStringLiteral("不是有效的日期，请重新输入！"));
                v = d;
                break;
            }
            case Kind::Time: {
                QTime t;
                auto* edit = qobject_cast<QLineEdit*>(f.field);
                if (!edit || !ui::ReadTime(edit, f.caption, &t)) return false;
                v = t;
                break;
            }
            case Kind::Flag: {
                auto* b = qobject_cast<QCheckBox*>(f.field);
                v = b && b->isChecked();
                break;
            }
        }
    }
    return true;
}

void CatalogueDialog::Write(const std::vector<QVariant>& values) {
    // Column names come from the dialog's table, never from what was typed; values are bound.
    QStringList columns, names, sets;
    db::Params params;
    // Builds the insert and update pieces side by side, and the mode picks which are used. The
    // name is taken before the value is appended, so the first two columns bind as :v0 and :v1.
    auto add = [&](const QString& column, const QVariant& value) {
        const QString name = QStringLiteral("v%1").arg(params.size());
        columns << Bracketed(column);
        names << QLatin1Char(':') + name;
        sets << Bracketed(column) + QStringLiteral("=:") + name;
        params.emplace_back(name, value);
    };
    for (size_t i = 0; i < table_.fields.size(); ++i) {
        const Field& f = table_.fields[i];
        // A key is what finds the row when modifying; it is never changed.
        if (Writes(f) && (AddMode == 1 || !f.key)) add(f.column, values[i]);
    }
    // Computed values are worked out only now, after all checks and reads have passed.
    for (const Computed& c : table_.computed)
        if (Writes(c.written)) add(c.column, c.value());

    QString sql;
    if (AddMode == 1) {
        sql = QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(Bracketed(table_.table), columns.join(','), names.join(','));
    } else {
        // The row opened: by its id, or by the key it showed then.
        QStringList where;
        // The w prefix keeps these parameters apart from the v ones in the same list, since the
        // count starts again at 0.
        auto find = [&](const QString& column, const QVariant& value) {
            const QString name = QStringLiteral("w%1").arg(where.size());
            where << Bracketed(column) + QStringLiteral("=:") + name;
            params.emplace_back(name, value);
        };
        if (!table_.rowIdColumn.isEmpty()) {
            find(table_.rowIdColumn, EditRowId);
        } else {
            // Walks the fields in the same order as StartModify, so the k-th key column meets its
            // own opened value.
            int k = 0;
            for (const Field& f : table_.fields)
                if (f.key) find(f.column, openedKey_[k++]);
        }
        sql =
            QStringLiteral("update %1 set %2 where %3")
                .arg(Bracketed(table_.table), sets.join(','), where.join(QStringLiteral(" and ")));
    }
    // The row and the dialog's additional writes share one transaction; Commit is reached only
    // when both went through without throwing.
    db::Transaction tx(Connection());
    db::Run(Connection(), sql, params);
    if (table_.alsoWrite) table_.alsoWrite(Connection());
    tx.Commit();
}

// Returns false with the dialog still open when an entry is refused. The dialog's own check runs
// after the required fields are known to be filled and before the key query.
bool CatalogueDialog::Save() {
    if (!CheckRequired()) return false;
    if (table_.check && !table_.check()) return false;
    if (!CheckKey()) return false;
    std::vector<QVariant> values;
    // Everything is read before the grid is closed, so a refused entry leaves the grid as it was.
    if (!ReadValues(&values)) return false;

    // The table's own reopen function takes precedence over simply opening the grid; with neither,
    // nothing happens.
    const auto reopen = [this] {
        if (table_.reopen)
            table_.reopen();
        else if (table_.grid)
            table_.grid->Open();
    };
    // The update does not need the open grid: StartModify has already copied the row's id and key.
    if (table_.grid) table_.grid->Close();
    try {
        Write(values);
    } catch (...) {
        // Nothing was written: show the grid as the database holds it.
        reopen();
        // The caller receives the exception, and accept is not reached, so the dialog keeps the
        // typed entries.
        throw;
    }
    reopen();
    // Comes after the reopening, so whoever waits for the dialog finds the grid already refreshed.
    accept();
    return true;
}

}  // namespace catalogue
