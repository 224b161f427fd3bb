/*
 * Sets up the reminder window, a small grid over a data module dataset that stays on top of other
 * windows, and moves it into place. The painter fills each cell's background and leaves the text
 * to Qt's standard delegate. ShowReminderPopup expects a form already constructed, and fixes the
 * columns before the slide begins.
 */
#include "frontdesk/txck.h"

#include <QHeaderView>
#include <QPainter>

#include "core/zorvmsDM.h"
#include "platform/db/datasetmodel.h"
#include "platform/ui/grid.h"
#include "ui_txck.h"

TtxckForm* txckForm = nullptr;

const QColor TxckCellPainter::kCellFill(165, 230, 140);
const QColor TxckCellPainter::kCellText(255, 0, 0);
const QColor TxckCellPainter::kSelectedFill(50, 50, 250);
const QColor TxckCellPainter::kSelectedText(165, 230, 140);
const QColor TxckCellPainter::kLine(255, 150, 50);

void TxckCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    const bool selected = opt.state & QStyle::State_Selected;
    // The selection is remembered first, then both flags are cleared; otherwise the base class
    // would draw its own highlight and focus frame over the fill.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    painter->fillRect(opt.rect, selected ? kSelectedFill : kCellFill);
    const QColor text = selected ? kSelectedText : kCellText;
    // Setting a role without a colour group covers the active, inactive and disabled groups, so
    // the text keeps its colour when the window loses focus.
    opt.palette.setColor(QPalette::Text, text);
    opt.palette.setColor(QPalette::WindowText, text);
    QStyledItemDelegate::paint(painter, opt, index);
    if (selected) return;
    painter->save();
    painter->setPen(kLine);
    const QRect r = opt.rect;
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

TtxckForm::TtxckForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui(new Ui::TtxckForm) {
    ui->setupUi(this);
    setFixedSize(382, 146);
    model_ = new db::DatasetModel(&zorvmsDMForm->ADODS_jstx, this);
    QTableView* grid = ui->DBGrid1;
    grid->setModel(model_);
    grid->setItemDelegate(new TxckCellPainter(grid));
    // The delegate draws the lines itself, so the view's own grid is turned off to avoid a second
    // set.
    grid->setShowGrid(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->verticalHeader()->setVisible(true);
}

TtxckForm::~TtxckForm() = default;

QTableView* TtxckForm::Grid() const { return ui->DBGrid1; }

void ShowReminderPopup(TtxckForm& form, const QSize& mainWindowSize) {
    ui::SetColumnLayout(form.Grid(), {30, 60, 250});
    // The window's outer size, frame included, is known once its native window exists.
    form.winId();
    const QSize own = form.frameGeometry().size();
    const int left = mainWindowSize.width() - own.width() - 5;
    const int lowest = mainWindowSize.height() - own.height() - 10;
    // With a main window of 1024x768 and an own size of 390x180, left is 629 and top runs from 768
    // down to 578. When the distance is not a multiple of 5 the slide stops up to 4 pixels short:
    // at height 182 the limit is 576, but the last position is still 578.
    for (int top = mainWindowSize.height(); top >= lowest; top -= 5) {
        form.move(left, top);
        form.show();
    }
}
