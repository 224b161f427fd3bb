// The board against bare list views: building it and refilling it with 91 pages and 1,500
// tiles read from the database, per tile, against 91 plain QListWidgets filled with the same
// captions and pictures in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "common/figures.h"
#include "common/folder.h"
#include "common/ratio.h"
#include "core/board.h"
#include "core/schema.h"
#include "core/zorvmsDM.h"
#include "platform/db/transaction.h"

namespace {

// 1,500 tiles over 91 pages is 16 each with 44 left over, so pages 0 to 43 hold 17 tiles and the
// other 47 hold 16.
constexpr int kPages = 91;
constexpr int kTiles = 1500;

// The order of the members matters, as they are destroyed in reverse: board goes before the dm and
// pages it was given, and dir, with the database file in it, goes last.
struct House {
    QTemporaryDir dir;
    TzorvmsDMForm dm;
    QTabWidget pages;
    std::unique_ptr<Board> board;
    // What the bare lists are filled with: per page, the tiles' captions and pictures.
    std::vector<std::vector<std::pair<QString, int>>> tiles;

    House() {
        benchsupport::WriteNewDatabase(dir.path());
        dm.OpenDatabase(dir.path());
        // The index of a state is also kept as the tile's picture number, so this order must agree
        // with the pictures the board chooses. Otherwise the bare lists would record other figures
        // than the board.
        const char* states[] = {"可供", "占用", "预订", "停用"};
        tiles.resize(kPages);
        db::Transaction t(dm.mainADOC);
        for (int p = 0; p < kPages; ++p)
            dm.mainADOC.Exec("insert into [房间类型] ([项目名称],[项目性质]) values (?1,?2)",
                             {QStringLiteral("区%1").arg(p),
                              p % 2 ? QStringLiteral("男") : QStringLiteral("女")});
        for (int i = 0; i < kTiles; ++i) {
            // Tiles are dealt out in turn: i = 0 and i = 91 give tags 1000 and 1091, both on page
            // 0. The nature is worked out from p by the same rule as for the room types, so each
            // tag matches a type.
            const int p = i % kPages;
            // The states differ from one run of the program to the next, but all benchmarks of a
            // run share this House and so show the same tiles.
            const int s = QRandomGenerator::global()->bounded(4);
            const QString number = QString::number(1000 + i);
            dm.mainADOC.Exec(
                "insert into [手牌房间] ([编号],[名称],[性质],[状态]) values (?1,?2,?3,?4)",
                {number, QStringLiteral("区%1").arg(p),
                 p % 2 ? QStringLiteral("男") : QStringLiteral("女"),
                 QString::fromUtf8(states[s])});
            tiles[p].emplace_back(number, s);
        }
        t.Commit();
        // Made after the commit, when all types and tags are in the tables.
        board = std::make_unique<Board>(dm, &pages);
    }
};

House& Shared() {
    static House h;
    return h;
}

// What the pages show: each page's tiles, caption and picture, the picture read by picture().
template <class Picture>
QString Shown(const QTabWidget& pages, Picture picture) {
    QString out;
    for (int p = 0; p < pages.count(); ++p) {
        // A page that is not a QListWidget gives a null view and adds no lines.
        const auto* view = qobject_cast<const QListWidget*>(pages.widget(p));
        for (int i = 0; view && i < view->count(); ++i)
            out += QStringLiteral("%1|%2|%3\n")
                       .arg(p)
                       .arg(view->item(i)->text())
                       .arg(picture(p, i, view->item(i)));
    }
    return out;
}

QString BoardShown(const House& h) {
    // The picture is read back from the tile itself, so a wrong picture on the board shows up in
    // the recorded figures.
    return Shown(h.pages,
                 [](int, int, const QListWidgetItem* tile) { return board::PictureOfTile(tile); });
}

void PerTile(benchmark::State& state) {
    // The two flags turn the count into time divided by (1,500 x iterations): a build of 3 ms
    // shows as 2 microseconds per tile.
    state.counters["per_tile"] = benchmark::Counter(
        kTiles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BoardBuild(benchmark::State& state) {
    House& h = Shared();
    for (auto _ : state) {
        // No event loop runs between the turns, so pages released with deleteLater would pile up
        // unless their deferred deletes are sent by hand. Freeing them is part of the measured
        // time.
        h.board->Build(h.dm.ADODS_fjlx);
        // The freed pages go as the event loop would free them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A board lacking pages or tiles would look fast, so it is reported as an error instead of a
    // time.
    if (h.board->BoardPageCount() != kPages || h.board->CountTiles().all != kTiles)
        state.SkipWithError("board incomplete");
    benchsupport::Record(state, BoardShown(h));
    PerTile(state);
}

void BoardRefill(benchmark::State& state) {
    House& h = Shared();
    // An untimed build, so that there are pages to refill even when BoardBuild was filtered out.
    h.board->Build(h.dm.ADODS_fjlx);
    for (auto _ : state) h.board->RefillAll({}, true);
    benchsupport::Record(state, BoardShown(h));
    PerTile(state);
}

// The 91 widgets are made once, before the timing; a turn only clears and fills them. BoardBuild
// is compared with this same floor although it rebuilds its pages too.
void BareListWidgets(benchmark::State& state) {
    House& h = Shared();
    QTabWidget pages;
    std::vector<QListWidget*> views;
    for (int p = 0; p < kPages; ++p) {
        auto* v = new QListWidget;
        v->setViewMode(QListView::IconMode);
        pages.addTab(v, QStringLiteral("区%1").arg(p));
        views.push_back(v);
    }
    for (auto _ : state) {
        for (int p = 0; p < kPages; ++p) {
            views[p]->clear();
            // Each item adds itself to the list passed as its parent, which then owns it; the next
            // turn's clear() deletes it.
            for (const auto& [caption, picture] : h.tiles[p])
                new QListWidgetItem(board::TilePicture(picture), caption, views[p]);
        }
    }
    // These items carry an icon but no picture number, so the number comes from h.tiles. That
    // works because the items were added in the order of that table.
    benchsupport::Record(state, Shown(pages, [&h](int p, int i, const QListWidgetItem*) {
                             return h.tiles[size_t(p)][size_t(i)].second;
                         }));
    PerTile(state);
}

BENCHMARK(BoardBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BoardRefill)->Unit(benchmark::kMillisecond);
BENCHMARK(BareListWidgets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Lets the widgets be built on a machine without a display; it has no effect once QApplication
    // exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchsupport::RunAndPrintRatios(
        argc, argv, {{"BoardBuild", "BareListWidgets", 0}, {"BoardRefill", "BareListWidgets", 0}});
}
