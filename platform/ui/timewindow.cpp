#include "platform/ui/timewindow.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTableView>

#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"

namespace ui {

void MakeDateField(QLineEdit* edit) { edit->setInputMask(QStringLiteral("9999-99-99;_")); }

void MakeTimeField(QLineEdit* edit) { edit->setInputMask(QStringLiteral("99:99:99;_")); }

QDate DateOf(const QString& text) {
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

QTime TimeOf(const QString& text) {
    return QTime::fromString(text.trimmed(), QStringLiteral("hh:mm:ss"));
}

QDateTime DayStart(const QDate& day) { return QDateTime(day, QTime(0, 0, 0)); }

QDateTime DayEnd(const QDate& day) { return QDateTime(day, QTime(23, 59, 59)); }

void ShowDateTime(QLineEdit* date, QLineEdit* time, const QDateTime& at) {
    date->setText(at.date().toString(QStringLiteral("yyyy-MM-dd")));
    time->setText(at.time().toString(QStringLiteral("hh:mm:ss")));
}

bool ReadTimeWindow(QLineEdit* startDate, QLineEdit* startTime, QLineEdit* endDate,
                    QLineEdit* endTime, QDateTime* from, QDateTime* to) {
    struct Bound {
        QLineEdit* date;
        QLineEdit* time;
        QDateTime* out;
        const char* message;
    };
    const Bound bounds[] = {
        {startDate, startTime, from, "起始时间不是有效的日期和时间，请重新输入！"},
        {endDate, endTime, to, "终止时间不是有效的日期和时间，请重新输入！"},
    };
    for (const Bound& b : bounds) {
        const QDate d = DateOf(b.date->text());
        const QTime t = TimeOf(b.time->text());
        if (!d.isValid() || !t.isValid()) {
            Warn(QString::fromUtf8(b.message));
            (d.isValid() ? b.time : b.date)->setFocus();
            return false;
        }
        *b.out = QDateTime(d, t);
    }
    return true;
}

db::DatasetModel* BindGrid(QTableView* view, db::Dataset* ds) {
    auto* model = new db::DatasetModel(ds, view);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    UseStandardCellPainting(view);

    FollowCurrentRow(view, ds);
    return model;
}

void LayoutGrid(QTableView* view, const std::vector<int>& widths,
                const std::vector<QString>& hidden, const std::vector<QString>& money) {
    auto* model = qobject_cast<db::DatasetModel*>(view->model());
    db::Dataset* ds = model ? model->GetDataset() : nullptr;
    if (ds && ds->Active()) {
        for (int c = 0; c < ds->FieldCount(); ++c) view->setColumnHidden(c, false);
        for (const QString& name : hidden) {
            const int c = ds->FieldIndex(name);
            if (c >= 0) view->setColumnHidden(c, true);
        }
        for (const QString& name : money) {
            const int c = ds->FieldIndex(name);
            if (c >= 0) model->SetColumnFormat(c, QStringLiteral("0.00"));
        }
    }
    ui::SetColumnLayout(view, widths);
}

}  // namespace ui
