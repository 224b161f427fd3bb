// Time-range dialog: asks for a window of date-times and filters a list to the rows whose
// time falls in it (both bounds included): the guest list by arrival or departure, the
// reservation list by expected arrival.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TsjcxForm;
}
namespace db {
class Dataset;
}

// Replaces a list's filter by another (an empty one: no filter).
void SetListFilter(db::Dataset& list, const QString& filter);

class TsjcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjcxForm(QWidget* parent = nullptr);
    ~TsjcxForm() override;

    // What "确定" filters: 1 the guest list by [进店时间], 2 the guest list by [离店时间],
    // 3 the reservation list by [预抵时间]; 0 (at creation) only closes.
    int TimeQueryMode = 0;

    // Fills the window (the kind of time beside the bounds, the caption, both bounds) and
    // shows it modally for a mode.
    void Ask(int mode, const QString& kind, const QString& caption, const QDateTime& from,
             const QDateTime& to);

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::TsjcxForm> ui;
};

extern TsjcxForm* sjcxForm;
