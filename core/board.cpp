/*
 * Draws the state pictures and keeps a tab widget of icon lists whose tiles stand for tags, filled
 * through one shared page query of the data module. A page has no record of its room type beyond
 * its tab caption, which is parsed back whenever its tags are read. Tiles carry a picture number,
 * so counts can come from the tiles or, through the same query, from the database. The selected
 * tag is kept as text and cleared when its page is refilled or freed. The free functions at the
 * end forward to the board given to SetMainBoard and tolerate its absence.
 */
#include "core/board.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabWidget>

#include "core/tagrow.h"
#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/filter.h"
#include "platform/db/run.h"
#include "platform/ui/shell.h"

namespace board {

namespace {

// A state's text, the glyph on its tile and the gradient's top and bottom colours. An entry's
// index in kLooks is its picture number, so the entries must stay in the order of board::Picture.
struct StateLook {
    const QString& state;
    const char* glyph;
    QRgb light;
    QRgb dark;
};

// Available green, occupied red, reserved amber, disabled grey.
const StateLook kLooks[] = {
    {kTagAvailable, "空", qRgb(120, 214, 120), qRgb(30, 140, 50)},
    {kTagOccupied, "客", qRgb(250, 120, 110), qRgb(190, 30, 30)},
    {kTagReserved, "订", qRgb(255, 214, 110), qRgb(215, 140, 10)},
    {kTagDisabled, "停", qRgb(200, 200, 200), qRgb(110, 110, 110)},
};

QPixmap DrawTile(const StateLook& look) {
    const int s = kTileSize;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The tag's body with a hole for the wrist band at the top.
    QPainterPath body;
    body.addRoundedRect(QRectF(5, 3, s - 10, s - 6), 8, 8);
    QPainterPath hole;
    hole.addEllipse(QPointF(s / 2.0, 10), 3.5, 3.5);
    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0, QColor(look.light));
    fill.setColorAt(1, QColor(look.dark));
    p.setPen(QPen(QColor(look.dark).darker(130), 1.5));
    p.setBrush(fill);
    p.drawPath(body.subtracted(hole));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(s / 2.0, 10), 5, 5);
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // With s = 54 the text box is 44 by 34 pixels from y = 16, just below the ring, whose radius
    // ends at 10 + 5 = 15.
    p.drawText(QRectF(5, 16, s - 10, s - 20), Qt::AlignCenter, QString::fromUtf8(look.glyph));
    return pm;
}

}  // namespace

int PictureOfState(const QString& state) {
    for (int i = 0; i < 4; ++i)
        if (state == kLooks[i].state) return i;
    return kNoPicture;
}

QString StateOfPicture(int picture) {
    if (picture < 0 || picture > 3) return {};
    return kLooks[picture].state;
}

QIcon TilePicture(int picture) {
    // Drawn once, on the first call, and not at program start, because a QPixmap needs the GUI
    // application to exist.
    static const QIcon icons[4] = {QIcon(DrawTile(kLooks[0])), QIcon(DrawTile(kLooks[1])),
                                   QIcon(DrawTile(kLooks[2])), QIcon(DrawTile(kLooks[3]))};
    if (picture < 0 || picture > 3) return {};
    return icons[picture];
}

QString PageCaption(const QString& name, const QString& nature) {
    if (nature == QStringLiteral("无")) return name;
    return name + QLatin1Char('(') + nature + QLatin1Char(')');
}

// Must stay in step with PageCaption, since OpenPageTags queries by what this returns. For "包房(大)"
// the bracket is at index 2, giving name "包房" and nature "大".
RoomType ParsePageCaption(const QString& caption) {
    const int open = caption.indexOf(QLatin1Char('('));
    if (open < 0) return {caption, QStringLiteral("无")};
    return {caption.left(open), caption.mid(open + 1, 1)};
}

}  // namespace board

namespace {

// Tiles keep their picture number here, so the counters can be read off the board.
constexpr int kPictureRole = Qt::UserRole + 1;

void SetTilePicture(QListWidgetItem* tile, int picture) {
    tile->setIcon(board::TilePicture(picture));
    tile->setData(kPictureRole, picture);
}

Board* gMainBoard = nullptr;

}  // namespace

int board::PictureOfTile(const QListWidgetItem* tile) {
    const QVariant v = tile->data(kPictureRole);
    // An unset role would convert to 0, which is kAvailable, so it is told apart here.
    return v.isValid() ? v.toInt() : kNoPicture;
}

BoardView::BoardView(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setIconSize(QSize(board::kTileSize, board::kTileSize));
    setGridSize(QSize(board::kTileSize + 26, board::kTileSize + 28));
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
}

QString BoardView::SelectedCaption() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void BoardView::mousePressEvent(QMouseEvent* e) {
    // Done before the base class handles the press, so the handlers of Clicked already see an
    // empty selection.
    if (!itemAt(e->position().toPoint())) {
        clearSelection();
        setCurrentItem(nullptr);
    }
    QListWidget::mousePressEvent(e);
    // Sent on the press, after the base class has moved the selection, so the tile under the
    // cursor is selected before the pop-up is used.
    if (e->button() == Qt::RightButton) emit Clicked(this);
}

void BoardView::mouseReleaseEvent(QMouseEvent* e) {
    QListWidget::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) emit Clicked(this);
}

void BoardView::mouseDoubleClickEvent(QMouseEvent* e) {
    QListWidget::mouseDoubleClickEvent(e);
    // Qt delivers the first press and release before the double click, so Clicked has already been
    // sent for the tile.
    if (e->button() == Qt::LeftButton) emit DoubleClicked(this);
}

void BoardView::keyPressEvent(QKeyEvent* e) {
    const QListWidgetItem* before = currentItem();
    QListWidget::keyPressEvent(e);
    // Compares the current item before and after, so keys that leave it in place report nothing.
    if (currentItem() != before) emit Clicked(this);
}

void BoardView::contextMenuEvent(QContextMenuEvent* e) {
    if (popup_) popup_->popup(e->globalPos());
}

Board::Board(TzorvmsDMForm& dm, QTabWidget* pageControl, QObject* parent)
    : QObject(parent), dm_(dm), pages_(pageControl) {}

Board::~Board() {
    if (gMainBoard == this) gMainBoard = nullptr;
}

// Reaches the pages that exist now; AddPage passes popup_ to later ones, so the menu may be set
// before or after Build.
void Board::SetTilePopupMenu(QMenu* menu) {
    popup_ = menu;
    for (BoardView* v : views_) v->SetPopupMenu(menu);
}

void Board::SetCounterLabels(QLabel* all, QLabel* occupied, QLabel* available, QLabel* reserved,
                             QLabel* disabled) {
    counters_[0] = all;
    counters_[1] = occupied;
    counters_[2] = available;
    counters_[3] = reserved;
    counters_[4] = disabled;
}

BoardView* Board::AddPage(const QString& caption) {
    auto* view = new BoardView;
    view->SetPopupMenu(popup_);
    connect(view, &BoardView::Clicked, this, &Board::TileClicked);
    connect(view, &BoardView::DoubleClicked, this, &Board::TileDoubleClicked);
    pages_->addTab(view, caption);
    views_.push_back(view);
    return view;
}

bool Board::AppendPage(const QString& name, const QString& nature) {
    if (BoardPageCount() >= board::kMaxPages) return false;
    AddPage(board::PageCaption(name, nature));
    return true;
}

void Board::FreePages() {
    selectedTag_.clear();
    // A handler of one of the views may still be running: the views go when control
    // returns to the event loop.
    for (BoardView* v : views_) {
        // removeTab only takes the page out of the tab widget and does not delete it, hence the
        // deferred deletion below.
        pages_->removeTab(pages_->indexOf(v));
        v->hide();
        v->deleteLater();
    }
    views_.clear();
}

// Every page shares this one dataset, so the rows returned last only until the next call. A filter
// left from an earlier fill is dropped first, which CountStoredTags relies on to see all states.
db::Dataset& Board::OpenPageTags(BoardView* view) {
    const board::RoomType type = board::ParsePageCaption(pages_->tabText(pages_->indexOf(view)));
    db::Dataset& q = dm_.ADOQ_spfjmcxzxx;
    q.Close();
    q.SetFiltered(false);
    return db::Reopen(q, {{"mc", type.name}, {"xz", type.nature}});
}

void Board::FillPage(BoardView* view, const QString& state) {
    db::Dataset& q = OpenPageTags(view);
    if (!state.isEmpty()) {
        q.SetFilter(db::FilterEquals(QStringLiteral("状态"), state));
        q.SetFiltered(true);
    }
    view->setUpdatesEnabled(false);
    view->clear();
    const int number = q.FieldIndex(QStringLiteral("编号"));
    const int status = q.FieldIndex(QStringLiteral("状态"));
    for (q.First(); !q.Eof(); q.Next()) {
        // Passing the view to the constructor appends the tile to it and gives the view ownership.
        auto* tile = new QListWidgetItem(q.Fields(number).AsString(), view);
        SetTilePicture(tile, board::PictureOfState(q.Fields(status).AsString()));
    }
    view->setUpdatesEnabled(true);
    q.SetFiltered(false);
}

bool Board::Build(db::Dataset& roomTypes) {
    FreePages();
    roomTypes.Close();
    roomTypes.SetFiltered(false);
    roomTypes.Open();
    bool all = true;
    for (roomTypes.First(); !roomTypes.Eof(); roomTypes.Next()) {
        // Tested before a page is added: 91 room types fit and return true, while a 92nd row stops
        // the loop and returns false.
        if (BoardPageCount() >= board::kMaxPages) {
            all = false;
            break;
        }
        BoardView* view = AddPage(
            board::PageCaption(roomTypes.FieldByName(QStringLiteral("项目名称")).AsString(),
                               roomTypes.FieldByName(QStringLiteral("项目性质")).AsString()));
        FillPage(view, {});
    }
    WriteCounters(CountTiles());
    return all;
}

bool Board::Rebuild() { return Build(dm_.ADODS_listfjlx); }

bool Board::RefillPage(const QString& caption) {
    for (BoardView* view : views_) {
        if (pages_->tabText(pages_->indexOf(view)) != caption) continue;
        // The tag is looked up among the old tiles, so this has to run before FillPage clears
        // them. A tag selected on another page is kept.
        if (!selectedTag_.isEmpty()) {
            for (int i = 0; i < view->count(); ++i)
                if (view->item(i)->text() == selectedTag_) {
                    selectedTag_.clear();
                    break;
                }
        }
        FillPage(view, {});
        return true;
    }
    return false;
}

void Board::RefillAll(const QString& state, bool recount) {
    selectedTag_.clear();
    for (BoardView* view : views_) FillPage(view, state);
    // Counts the tiles just loaded, so after a refill by state the total covers that state alone.
    if (recount) WriteCounters(CountTiles());
}

void Board::SetTagImage(const QString& tag, int picture) {
    for (BoardView* view : views_) {
        for (int i = 0; i < view->count(); ++i) {
            QListWidgetItem* tile = view->item(i);
            if (tile->text() == tag) {
                SetTilePicture(tile, picture);
                // Leaves only the inner loop; the search goes on with the next page, as a tag may
                // have a tile there too. The counters are not touched.
                break;
            }
        }
    }
}

namespace {

// A tile with no known state adds to the total alone, so the four state counts may sum to less
// than all.
void Count(board::Counts& c, int picture) {
    ++c.all;
    switch (picture) {
        case board::kAvailable:
            ++c.available;
            break;
        case board::kOccupied:
            ++c.occupied;
            break;
        case board::kReserved:
            ++c.reserved;
            break;
        case board::kDisabled:
            ++c.disabled;
            break;
        default:
            break;
    }
}

}  // namespace

board::Counts Board::CountTiles() const {
    board::Counts c;
    for (const BoardView* view : views_)
        for (int i = 0; i < view->count(); ++i) Count(c, board::PictureOfTile(view->item(i)));
    return c;
}

// Reads the database page by page without touching tiles, so a state filter on the board does not
// reduce these figures.
board::Counts Board::CountStoredTags() {
    board::Counts c;
    for (BoardView* view : views_) {
        db::Dataset& q = OpenPageTags(view);
        const int status = q.FieldIndex(QStringLiteral("状态"));
        for (q.First(); !q.Eof(); q.Next())
            Count(c, board::PictureOfState(q.Fields(status).AsString()));
    }
    return c;
}

void Board::Refresh() {
    WriteCounters(CountStoredTags());
    if (panelRefresh_) panelRefresh_();
}

void Board::WriteCounters(const board::Counts& c) {
    // The order must match the slots filled by SetCounterLabels, which differs from the order of
    // the picture numbers.
    const int values[5] = {c.all, c.occupied, c.available, c.reserved, c.disabled};
    for (int i = 0; i < 5; ++i)
        if (counters_[i]) counters_[i]->setText(QString::number(values[i]));
}

Board* MainBoard() { return gMainBoard; }
void SetMainBoard(Board* b) { gMainBoard = b; }

void SetBoardTagImage(const QString& tag, int picture) {
    if (gMainBoard) gMainBoard->SetTagImage(tag, picture);
}

int BoardPageCount() { return gMainBoard ? gMainBoard->BoardPageCount() : 0; }

std::vector<BoardView*> BoardViews() {
    return gMainBoard ? gMainBoard->BoardViews() : std::vector<BoardView*>{};
}

QString SelectedTag() { return gMainBoard ? gMainBoard->SelectedTag() : QString(); }

bool AppendBoardPage(const QString& name, const QString& nature) {
    return gMainBoard && gMainBoard->AppendPage(name, nature);
}

void RefillBoardPage(const QString& caption) {
    if (gMainBoard) gMainBoard->RefillPage(caption);
}

void RefillBoard(const QString& state, bool recount) {
    if (gMainBoard) gMainBoard->RefillAll(state, recount);
}

// Without a board this returns true, since no room type was left without a page; AppendBoardPage
// returns false in that case.
bool RebuildBoard() { return !gMainBoard || gMainBoard->Rebuild(); }

void RefreshMainWindow() {
    if (gMainBoard) ui::Guard([] { gMainBoard->Refresh(); });
}
