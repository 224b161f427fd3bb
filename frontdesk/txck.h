// Reminder window ("提醒窗口"): lists the room and technician reminders that have fallen due,
// as the minute tick records them; it rises into the lower right corner when one fires.
#pragma once

#include <QColor>
#include <QDialog>
#include <QSize>
#include <QStyledItemDelegate>
#include <memory>

class QTableView;

namespace Ui {
class TtxckForm;
}

namespace db {
class DatasetModel;
}

// The grid's cell painting (DBGrid1DrawColumnCell): a cell that is not selected is light green
// with red text and the grid's lines on its bottom and right edges; a selected cell is blue with
// light-green text.
class TxckCellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    static const QColor kCellFill;      // RGB(165,230,140)
    static const QColor kCellText;      // red
    static const QColor kSelectedFill;  // RGB(50,50,250)
    static const QColor kSelectedText;  // RGB(165,230,140)
    static const QColor kLine;          // RGB(255,150,50)

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

class TtxckForm : public QDialog {
    Q_OBJECT
public:
    explicit TtxckForm(QWidget* parent = nullptr);
    ~TtxckForm() override;

    // The grid showing [即时提醒] through the data module's ADODS_jstx.
    QTableView* Grid() const;

private:
    std::unique_ptr<Ui::TtxckForm> ui;
    db::DatasetModel* model_ = nullptr;
};

extern TtxckForm* txckForm;

// Sets the reminder grid's column layout, then slides the window up in steps of 5 pixels from
// the main window's bottom edge into its lower right corner (5 pixels from the right edge,
// 10 from the bottom) and shows it, not modally.
void ShowReminderPopup(TtxckForm& form, const QSize& mainWindowSize);
