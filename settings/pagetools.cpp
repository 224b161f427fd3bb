/*
 * Holds steps the settings pages share, of which the guarded delete has an order to keep: check,
 * question, then a second check and the delete inside one transaction.
 */
#include "settings/pagetools.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/zorvmsDM.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/shell.h"

bool DeleteUnlessInUse(const GuardedDelete& d) {
    const auto inUse = [&d] { return d.inUse && d.inUse(); };
    if (inUse()) {
        ui::Warn(d.refusal);
        return false;
    }
    if (!ui::Ask(d.question, d.caption)) return false;
    bool deleted = false;
    try {
        db::Transaction tx(zorvmsDMForm->mainADOC);
        if (!inUse()) {
            d.remove();
            tx.Commit();
            deleted = true;
        }
    } catch (...) {
        d.reopen();
        throw;
    }
    // Still false only when the second check found the rows in use; the transaction has ended
    // without a commit by then.
    if (!deleted) {
        d.reopen();
        ui::Warn(d.refusal);
    }
    return deleted;
}

void FillFilterList(QComboBox* list, const QString& first, const QStringList& entries) {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(first);
    list->addItems(entries);
}

QString NumberText(const QVariant& v) {
    // Fifteen significant digits hide binary rounding: a stored 0.1 + 0.2 shows as 0.3.
    return db::IsNull(v) ? QString() : QString::number(db::AsFloat(v), 'g', 15);
}

void ReportSettingsSaved(bool saved) {
    if (saved)
        ui::Warn(QString::fromUtf8("设置保存成功！"));
    else
        ui::Fail(QString::fromUtf8("设置记录不存在，保存失败！"));
}
