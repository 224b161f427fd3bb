/*
 * Drives a modal window that shows technicians twice: in a grid bound to a shared dataset, and as
 * icons on a board filled from a second dataset that is open only while it is read. Launch has to
 * run first, since it opens the list and builds the board, and closing the window in the usual
 * ways ends in done, which closes the list again. Every state button goes through ChangeState,
 * which writes the grid's current row and then patches the matching board item, so the board needs
 * no new query. List filter and board filter are independent of each other.
 */
#include "settings/jsgl.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "core/catalogue.h"
#include "core/technicianstate.h"
#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "settings/fwsxxreport.h"
#include "settings/jspb.h"
#include "ui_jsgl.h"

TjsglForm* jsglForm = nullptr;

namespace {

// Sits at index 0 of the shift box. The query tests that index and not this text.
const QString kAllShifts = QStringLiteral("所有班次");
// Used both for drawing the pictures and as the board's icon size, so the two stay equal.
constexpr int kPictureSize = 48;

// The schedule dialog reads its technician from the current row of this same dataset, so moving
// that row changes whom it schedules.
db::Dataset& List() { return zorvmsDMForm->ADODS_jsgl; }

// A technician's figure in the colour of his state, with its glyph on the chest: idle green,
// busy red, off work grey.
QPixmap DrawTechnician(QColor light, QColor dark, const char* glyph) {
    // With a size of 48 the head spans y 3 to 19 and the body is 34 wide and 25 high from y 21.
    // The head radius and the offsets are fixed numbers, so another size needs them adjusted too.
    const int s = kPictureSize;
    QPixmap pm(s, s);
    // A new pixmap has undefined contents; without this fill the area around the figure could show
    // garbage.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(dark.darker(130), 1.5));
    p.setBrush(light);
    p.drawEllipse(QPointF(s / 2.0, 11), 8, 8);
    QPainterPath body;
    body.addRoundedRect(QRectF(7, 21, s - 14, s - 23), 10, 10);
    p.setBrush(dark);
    p.drawPath(body);
    QFont f = p.font();
    // Sized in pixels, not points, so the glyph keeps fitting the body at any screen resolution.
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(7, 23, s - 14, s - 26), Qt::AlignCenter, QString::fromUtf8(glyph));
    return pm;
}

// The icons are drawn once, on the first call, because pixmaps need a running application. Their
// order must match the numbers TechnicianPicture returns.
QIcon PictureIcon(int picture) {
    static const QIcon icons[3] = {
        QIcon(DrawTechnician(QColor(150, 225, 150), QColor(30, 140, 50), "闲")),
        QIcon(DrawTechnician(QColor(250, 150, 140), QColor(190, 30, 30), "忙")),
        QIcon(DrawTechnician(QColor(215, 215, 215), QColor(120, 120, 120), "停")),
    };
    // A number outside 0 to 2 falls back to the idle picture instead of reading past the array.
    return icons[picture >= 0 && picture < 3 ? picture : 0];
}

// Takes the state from the row being painted, not from the dataset's current row, so painting does
// not move the cursor.
QColor ListColour(int row) {
    db::Dataset& list = List();
    return TechnicianStateColour(
        db::AsString(list.ValueAt(row, list.FieldIndex(QStringLiteral("当前状态")))));
}

}  // namespace

// The comparison is exact: a state with a stray space counts as idle.
int TechnicianPicture(const QString& state) {
    if (state == kTechnicianBusy) return 1;
    if (state == kTechnicianOff) return 2;
    return 0;
}

// Sets up the widgets and connections only; no dataset is opened here, that waits for Launch.
TjsglForm::TjsglForm(QWidget* parent) : QDialog(parent), ui(new Ui::TjsglForm) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid1, &List(), ListColour, QColor(50, 50, 255));
    // A narrow column clips its text, as the other lists do, instead of growing the rows.
    ui->DBGrid1->setWordWrap(false);
    ui->ListView1->setViewMode(QListView::IconMode);
    ui->ListView1->setIconSize(QSize(kPictureSize, kPictureSize));
    ui->ListView1->setResizeMode(QListView::Adjust);
    ui->ListView1->setMovement(QListView::Static);
    ui->ListView1->setSpacing(6);
    ui->ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The window is the menu's parent and deletes it, so the plain pointer needs no delete.
    menu_ = new QMenu(this);
    const std::pair<const char*, void (TjsglForm::*)()> items[] = {
        {"所有服务生", &TjsglForm::N1Click},
        {"空闲服务生", &TjsglForm::N2Click},
        {"繁忙服务生", &TjsglForm::N3Click},
        {"停工服务生", &TjsglForm::N4Click},
    };
    int n = 0;
    for (const auto& [caption, handler] : items) {
        QAction* a = menu_->addAction(QString::fromUtf8(caption));
        // Names the actions N1 to N4 in table order, matching their handlers; reordering the table
        // would break that match.
        a->setObjectName(QStringLiteral("N%1").arg(++n));
        ui::Connect(a, &QAction::triggered, this, handler);
    }

    const std::pair<QAbstractButton*, void (TjsglForm::*)()> buttons[] = {
        {ui->SpeedButton4, &TjsglForm::SpeedButton4Click},
        {ui->SpeedButton5, &TjsglForm::SpeedButton5Click},
        {ui->SpeedButton6, &TjsglForm::SpeedButton6Click},
        {ui->BitBtn4, &TjsglForm::BitBtn4Click},
        {ui->BitBtn5, &TjsglForm::BitBtn5Click},
        {ui->BitBtn6, &TjsglForm::BitBtn6Click},
        {ui->BitBtn7, &TjsglForm::BitBtn7Click},
        {ui->BitBtn8, &TjsglForm::BitBtn8Click},
        {ui->SpeedButton1, &TjsglForm::SpeedButton1Click},
        {ui->SpeedButton2, &TjsglForm::SpeedButton2Click},
        {ui->SpeedButton3, &TjsglForm::SpeedButton3Click},
        {ui->SpeedButton7, &TjsglForm::SpeedButton7Click},
        {ui->SpeedButton8, &TjsglForm::SpeedButton8Click},
    };
    for (const auto& [button, handler] : buttons)
        ui::Connect(button, &QAbstractButton::clicked, this, handler);
}

TjsglForm::~TjsglForm() = default;

// The old filter goes off before the list is reopened, so a condition left from an earlier use
// cannot hide rows. The shifts are read afresh at each opening.
void TjsglForm::Launch() {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(kAllShifts);
    ui->ComboBox1->addItems(
        db::ReadTexts(zorvmsDMForm->mainADOC, QStringLiteral("select [班次] from [班次]")));
    ui->ComboBox1->setCurrentIndex(0);
    ui->Edit1->clear();
    List().SetFiltered(false);
    ReopenList();
    FillBoard({});
    ui->PageControl1->setCurrentIndex(0);
    ui::ShowModal(this);
}

// The widths are applied after the reopen, never before it.
void TjsglForm::ReopenList() {
    db::Reopen(List());
    LayoutList();
}

void TjsglForm::LayoutList() {
    ui::LayoutGrid(ui->DBGrid1, {50, 60, 60, 40, 65, 65, 60, 60, 180, 100, 120, 150});
}

// Accepting, rejecting and closing a dialog all arrive here in Qt, which makes it the one place
// for the cleanup.
void TjsglForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

// The dataset outlives the window, so it is left closed and unfiltered.
void TjsglForm::FormClose() {
    List().SetFiltered(false);
    List().Close();
}

// List page ---------------------------------------------------------------------------

void TjsglForm::SpeedButton4Click() {
    // The previous filter is dropped first, so with no shift and no name the early return leaves
    // all rows showing. With both given, two conditions are joined by "and" and a row must meet
    // both.
    db::Dataset& list = List();
    list.SetFiltered(false);
    QStringList conditions;
    if (ui->ComboBox1->currentIndex() > 0)
        conditions << db::FilterEquals(QStringLiteral("服务班次"), ui->ComboBox1->currentText());
    const QString name = ui->Edit1->text().trimmed();
    if (!name.isEmpty()) conditions << db::FilterContains(QStringLiteral("姓名"), name);
    if (conditions.isEmpty()) return;
    list.SetFilter(conditions.join(QStringLiteral(" and ")));
    list.SetFiltered(true);
}

void TjsglForm::SpeedButton5Click() {
    ui->ComboBox1->setCurrentIndex(0);
    ui->Edit1->clear();
    List().SetFiltered(false);
}

void TjsglForm::SpeedButton6Click() { fwsxxreportForm->Preview(); }

void TjsglForm::BitBtn4Click() {
    // Also ends here when the list had no current row, as the dialog then returns Rejected without
    // being shown.
    if (jspbForm->ShowForCurrent() != QDialog::Accepted) return;
    // The list shows what was written, on the same row, laid out as at the opening.
    List().Refresh();
    LayoutList();
}

// Does nothing without a current row or when the question is declined. The dataset is written
// first and the board second, so a failed write leaves the board as it was.
void TjsglForm::ChangeState(const QString& state, bool emptiesService) {
    db::Dataset& list = List();
    if (!catalogue::HasCurrentRow(list)) return;
    if (!ui::Ask(QStringLiteral("确定要改变技师状态吗？"))) return;
    // Read before the write, so the board search does not depend on which row is current after
    // Post.
    const QString number = list.FieldByName(QStringLiteral("编号")).AsString();
    list.Edit();
    list.FieldByName(QStringLiteral("当前状态")).SetValue(state);
    if (emptiesService)
        list.FieldByName(QStringLiteral("当前服务对象")).SetValue(QStringLiteral(""));
    try {
        list.Post();
    } catch (...) {
        // Drops the pending edit so the dataset does not stay in edit mode, then passes the error
        // on.
        list.Cancel();
        throw;
    }
    // His item on the board, found by the number it carries.
    const int picture = TechnicianPicture(state);
    // A board filtered to another state may hold no such item, and the loop then ends without a
    // change. A found item gets a new picture but stays on the board until the next FillBoard,
    // even if its new state no longer fits the filter.
    for (int i = 0; i < ui->ListView1->count(); ++i) {
        QListWidgetItem* item = ui->ListView1->item(i);
        if (item->data(kNumberRole).toString() != number) continue;
        item->setIcon(PictureIcon(picture));
        item->setData(kPictureRole, picture);
        break;
    }
}

void TjsglForm::BitBtn5Click() { ChangeState(kTechnicianOff, true); }
// Writes the same as the idle button below: state idle, current service emptied.
void TjsglForm::BitBtn6Click() { ChangeState(kTechnicianIdle, true); }
void TjsglForm::BitBtn7Click() { ChangeState(kTechnicianIdle, true); }
void TjsglForm::BitBtn8Click() { ChangeState(kTechnicianBusy, false); }

// Board page --------------------------------------------------------------------------

void TjsglForm::FillBoard(const QString& state) {
    ui->ListView1->clear();
    db::Dataset& board = zorvmsDMForm->ADODS_listjs;
    board.Close();
    board.SetFiltered(false);
    if (!state.isEmpty()) {
        board.SetFilter(db::FilterEquals(QStringLiteral("当前状态"), state));
        board.SetFiltered(true);
    }
    board.Open();
    for (int row = 0; row < board.RecordCount(); ++row) {
        // Columns are read by position: 0 is the number, 1 the text in brackets, 2 the state. A
        // row of "08", "小王", "忙" becomes "08(小王)" with picture 1. Changing the column order of the
        // query breaks this.
        const QString number = db::AsString(board.ValueAt(row, 0));
        const int picture = TechnicianPicture(db::AsString(board.ValueAt(row, 2)));
        // Passing the list as parent appends the item and hands over ownership; clear() deletes it
        // later.
        auto* item = new QListWidgetItem(
            PictureIcon(picture),
            number + QLatin1Char('(') + db::AsString(board.ValueAt(row, 1)) + QLatin1Char(')'),
            ui->ListView1);
        item->setData(kNumberRole, number);
        item->setData(kPictureRole, picture);
    }
    board.Close();
    board.SetFiltered(false);
}

void TjsglForm::SpeedButton1Click() { FillBoard(kTechnicianIdle); }
void TjsglForm::SpeedButton2Click() { FillBoard(kTechnicianBusy); }
void TjsglForm::SpeedButton3Click() { FillBoard(kTechnicianOff); }
// popup returns at once; the choice arrives later through the triggered signal of the action.
void TjsglForm::SpeedButton7Click() { menu_->popup(QCursor::pos()); }
void TjsglForm::SpeedButton8Click() { FillBoard({}); }
// The menu entries reuse the board buttons, so both ways of filtering give the same result.
void TjsglForm::N1Click() { SpeedButton8Click(); }
void TjsglForm::N2Click() { SpeedButton1Click(); }
void TjsglForm::N3Click() { SpeedButton2Click(); }
void TjsglForm::N4Click() { SpeedButton3Click(); }
