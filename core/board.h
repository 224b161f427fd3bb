// The board of hand tags and rooms: one page per room type, one tile per tag, each tile's
// picture telling the tag's state. Every change to the board goes through the operations here.
#pragma once

#include <QIcon>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QMenu;
class QTabWidget;
class TzorvmsDMForm;

namespace db {
class Dataset;
}

namespace board {

// Tile pictures, by the state of the tag they stand for.
enum Picture { kNoPicture = -1, kAvailable = 0, kOccupied = 1, kReserved = 2, kDisabled = 3 };

// The board holds at most this many pages (room types).
inline constexpr int kMaxPages = 91;

// Tile pictures are square, this many pixels a side.
inline constexpr int kTileSize = 54;

// The picture of a state text ("可供", "占用", "预订", "停用"); kNoPicture for any other text.
int PictureOfState(const QString& state);

// The state text a picture stands for (empty for kNoPicture).
QString StateOfPicture(int picture);

// The picture of a tile, drawn by the program.
QIcon TilePicture(int picture);

// The picture a tile shows (kNoPicture when it shows none).
int PictureOfTile(const QListWidgetItem* tile);

// A room type's page caption: the name followed by the nature in brackets, or the name alone
// when the nature is "无".
QString PageCaption(const QString& name, const QString& nature);

// A caption read back into a room type: the name is the text before the first "(", the
// nature the one character after it; a caption without "(" names the whole text with "无".
struct RoomType {
    QString name;
    QString nature;
};
RoomType ParsePageCaption(const QString& caption);

// Tiles of the board by state.
struct Counts {
    int all = 0;
    int occupied = 0;
    int available = 0;
    int reserved = 0;
    int disabled = 0;
};

}  // namespace board

// One page's list view: large icons, read-only. It reports every left click, on a tile or on
// the empty background (which clears the selection first), and every double click. A right
// click, and a move of the selection with the keyboard, report a click too, so the tile the
// board holds as selected is always the one highlighted, which the pop-up's functions act on.
class BoardView : public QListWidget {
    Q_OBJECT
public:
    explicit BoardView(QWidget* parent = nullptr);
    void SetPopupMenu(QMenu* menu) { popup_ = menu; }
    // The caption of the selected tile, empty when none is selected.
    QString SelectedCaption() const;

signals:
    void Clicked(BoardView* view);
    void DoubleClicked(BoardView* view);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QMenu* popup_ = nullptr;
};

// The board itself, on the main window's page control. Pages are kept in order in a growable
// list of at most board::kMaxPages views.
class Board : public QObject {
    Q_OBJECT
public:
    Board(TzorvmsDMForm& dm, QTabWidget* pageControl, QObject* parent = nullptr);
    ~Board() override;

    void SetTilePopupMenu(QMenu* menu);
    // The five counters: all tiles, "占用", "可供", "预订", "停用".
    void SetCounterLabels(QLabel* all, QLabel* occupied, QLabel* available, QLabel* reserved,
                          QLabel* disabled);

    const std::vector<BoardView*>& BoardViews() const { return views_; }
    int BoardPageCount() const { return int(views_.size()); }
    QTabWidget* PageControl() const { return pages_; }

    // The tag number of the tile last selected on the board or by the search; empty for none.
    const QString& SelectedTag() const { return selectedTag_; }
    void SetSelectedTag(const QString& tag) { selectedTag_ = tag; }
    void ClearSelectedTag() { selectedTag_.clear(); }

    // Frees every page and builds one page per row of roomTypes (a select of [房间类型] with
    // [项目名称] and [项目性质], read in its order), fills each with its tiles and writes the
    // counters. Room types beyond the page limit get no page; returns false when one did.
    bool Build(db::Dataset& roomTypes);
    // Builds anew from the room types as the settings dialogs list them.
    bool Rebuild();
    // Appends an empty page for a room type. Refuses (returns false, changes nothing) when
    // the board already holds board::kMaxPages pages.
    bool AppendPage(const QString& name, const QString& nature);
    // Refills the first page of that caption with the tiles of its room type; the selected
    // tag is cleared when its tile lay on that page. The counters stay. Returns false when no
    // page has the caption.
    bool RefillPage(const QString& caption);
    // Refills every page, with all tiles or only those of one state ("可供", "占用", "预订",
    // "停用"), and clears the selected tag. Recounts the counters when asked to.
    void RefillAll(const QString& state = {}, bool recount = false);
    // Gives the first tile of that tag number on every page the picture (0 to 3).
    void SetTagImage(const QString& tag, int picture);

    board::Counts CountTiles() const;
    // The tags of every page's room type by state, as the database holds them now: what the
    // tiles count once every page is refilled with all its tiles.
    board::Counts CountStoredTags();
    void WriteCounters(const board::Counts& counts);

    // The main window's reading of its info panel and line grid again (for the tag they show).
    void SetPanelRefresh(std::function<void()> refresh) { panelRefresh_ = std::move(refresh); }
    // The counters from the database, then the info panel and its line grid read again.
    void Refresh();

signals:
    void TileClicked(BoardView* view);
    void TileDoubleClicked(BoardView* view);

private:
    BoardView* AddPage(const QString& caption);
    void FillPage(BoardView* view, const QString& state);
    // The page's tags in number order (the page query, opened for the page's room type).
    db::Dataset& OpenPageTags(BoardView* view);
    void FreePages();

    TzorvmsDMForm& dm_;
    QTabWidget* pages_;
    QMenu* popup_ = nullptr;
    std::vector<BoardView*> views_;
    QString selectedTag_;
    QLabel* counters_[5] = {};
    std::function<void()> panelRefresh_;
};

// The board operations for the rest of the program: they act on the main window's board and
// do nothing when there is none (a form tested on its own).
Board* MainBoard();
void SetMainBoard(Board* board);

// Gives the tile of a tag number its state picture on every page.
void SetBoardTagImage(const QString& tag, int picture);
int BoardPageCount();
// The pages' list views in page order (empty without a board).
std::vector<BoardView*> BoardViews();
// The selected tag number; empty for none.
QString SelectedTag();
// Appends a page for a new room type; false when the board is full (or absent).
bool AppendBoardPage(const QString& name, const QString& nature);
// Refills the page of a room-type caption.
void RefillBoardPage(const QString& caption);
// Refills every page (all tiles, or one state's) and optionally recounts the counters.
void RefillBoard(const QString& state = {}, bool recount = false);
// Frees every page and builds the board anew from the room types, with its counters.
// Returns false when room types beyond the page limit got no page.
bool RebuildBoard();
// The main window after a commit that changed a tag's state or an open bill (an order opened,
// lines booked, cancelled, given or moved, a check-in changed, a swap, a merge, a reservation,
// a tag's status, a settlement): the counters recounted from the database, and the info panel
// and its line grid read again for the tag they show, so a settled tag shows its bill gone.
// The selection, the tiles and a state filter stay. Call it after the commit, never before it
// and never after a failure; a read that fails here is reported and the commit stands.
void RefreshMainWindow();
