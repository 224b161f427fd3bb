/*
 * Runs the main window: it shows the board of tags, fills the info panel and consumption grid for
 * one tag, and starts the program's functions through launchers. Menu, toolbar and pop-up actions
 * look up their handler in one map, which the window fills first and the outside wiring extends.
 * Clicks, double clicks and the quick search set the board's selection, while the panel remembers
 * its own tag so that it can be read again after a change. The window is fully built, and its
 * minute timer started, before the login form's signal shows it. Closing it asks once, makes the
 * backup and then ends the program.
 */
#include "core/main.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>
#include <QTimer>
#include <cmath>

#include "core/bqxx.h"
#include "core/changemm.h"
#include "core/czysz.h"
#include "core/databackup.h"
#include "core/datarestore.h"
#include "core/dbfiles.h"
#include "core/hbdl.h"
#include "core/hourly.h"
#include "core/login.h"
#include "core/sjql.h"
#include "core/sjys.h"
#include "core/srf.h"
#include "core/tagrow.h"
#include "core/userinfo.h"
#include "core/xtjs.h"
#include "core/zorvmsDM.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/money.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/shell.h"
#include "platform/ui/shellopen.h"
#include "ui_main.h"

TmainForm* mainForm = nullptr;

namespace {

const QString kTitle = QStringLiteral("手牌(包间)信息");
// The same title with full-width brackets, used after a click on the board; creation, search and
// filters use the half-width one.
const QString kTitleOnClick = QStringLiteral("手牌（包间）信息");

// Where each launcher sits: its action in the layout (menus, toolbar and tile pop-up share
// it). The tile double click has no action.
struct LauncherPlace {
    Launcher id;
    QAction* Ui::TmainForm::*action;
};
// Launcher::TileDoubleClick is left out on purpose, so LauncherAction returns null for it. A
// launcher added to the enum needs a row here before its action is enabled or connected.
const LauncherPlace kLaunchers[] = {
    {Launcher::OpenOrder, &Ui::TmainForm::actOpenOrder},
    {Launcher::AddConsumption, &Ui::TmainForm::actAddConsumption},
    {Launcher::Checkout, &Ui::TmainForm::actCheckout},
    {Launcher::ReservationList, &Ui::TmainForm::actReservationList},
    {Launcher::Members, &Ui::TmainForm::actMembers},
    {Launcher::Technicians, &Ui::TmainForm::actTechnicians},
    {Launcher::BusinessQuery, &Ui::TmainForm::actBusinessQuery},
    {Launcher::Goods, &Ui::TmainForm::actGoods},
    {Launcher::Finance, &Ui::TmainForm::actFinance},
    {Launcher::Settings, &Ui::TmainForm::actSettings},
    {Launcher::ShiftHandover, &Ui::TmainForm::actShiftHandover},
    {Launcher::TagSwap, &Ui::TmainForm::actTagSwap},
    {Launcher::RegistrationChange, &Ui::TmainForm::actRegistrationChange},
    {Launcher::TagStatus, &Ui::TmainForm::actTagStatus},
    {Launcher::MergeBills, &Ui::TmainForm::actMergeBills},
    {Launcher::BillsOnAccount, &Ui::TmainForm::actBillsOnAccount},
    {Launcher::Vouchers, &Ui::TmainForm::actVouchers},
    {Launcher::Rights, &Ui::TmainForm::actRights},
    {Launcher::Backup, &Ui::TmainForm::actBackup},
    {Launcher::Restore, &Ui::TmainForm::actRestore},
    {Launcher::Compact, &Ui::TmainForm::actCompact},
    {Launcher::Cleanup, &Ui::TmainForm::actCleanup},
    {Launcher::CompanyInfo, &Ui::TmainForm::actCompanyInfo},
    {Launcher::PasswordChange, &Ui::TmainForm::actPasswordChange},
    {Launcher::About, &Ui::TmainForm::actAbout},
    {Launcher::Introduction, &Ui::TmainForm::actIntroduction},
    {Launcher::InputMethod, &Ui::TmainForm::actInputMethod},
    {Launcher::Manual, &Ui::TmainForm::actManual},
    {Launcher::Exit, &Ui::TmainForm::actExit},
    {Launcher::ReservationEntry, &Ui::TmainForm::actReservationEntry},
    {Launcher::GuestConsumption, &Ui::TmainForm::actGuestConsumption},
    {Launcher::SplitCheckout, &Ui::TmainForm::actSplitCheckout},
};

// Column widths of the consumption grid.
const std::vector<int> kGridWidths = {110, 80, 80, 80, 80, 140, 80, 80, 100};

// A toolbar picture: a rounded plate in the function's colour with one character on it.
QIcon ToolbarPicture(QRgb colour, const QString& glyph) {
    // The 36-pixel plate starts at x = 12 so that it sits in the middle of the 60-pixel width: 12
    // + 36 + 12.
    QPixmap pm(60, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 40);
    fill.setColorAt(0, QColor(colour).lighter(150));
    fill.setColorAt(1, QColor(colour));
    p.setPen(QPen(QColor(colour).darker(140), 1.2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(12, 2, 36, 36), 9, 9);
    QFont f = p.font();
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(12, 2, 36, 36), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

// The animated picture at the foot of the info panel: steam rising from a tub.
class SteamPicture : public QWidget {
public:
    explicit SteamPicture(QWidget* parent) : QWidget(parent) {
        setMinimumSize(160, 90);
        auto* t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] {
            // 24 steps of 150 ms make a cycle of 3.6 seconds. The count has to fit the drawing:
            // the sway has a period of 24 steps and the opacity one of 3, so the wrap from 23 to 0
            // shows no jump.
            phase_ = (phase_ + 1) % 24;
            update();
        });
        t->start(150);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width(), h = height();
        // The tub.
        QPainterPath tub;
        // All points are fractions of the widget's size, so the tub scales with the panel.
        tub.moveTo(w * 0.15, h * 0.62);
        tub.lineTo(w * 0.85, h * 0.62);
        tub.quadTo(w * 0.82, h * 0.95, w * 0.5, h * 0.95);
        tub.quadTo(w * 0.18, h * 0.95, w * 0.15, h * 0.62);
        p.setPen(QPen(QColor(60, 110, 170), 2));
        p.setBrush(QColor(150, 200, 240));
        p.drawPath(tub);
        // Three wisps of steam, each swaying with its own offset.
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 3; ++k) {
            const double x0 = w * (0.35 + 0.15 * k);
            // Each wisp runs 8 steps, a third of the cycle, ahead of the one before. The sway
            // reaches 5 pixels to either side.
            const double shift = std::sin((phase_ + 8 * k) * M_PI / 12) * 5;
            QPainterPath wisp;
            wisp.moveTo(x0, h * 0.58);
            wisp.cubicTo(x0 - 8 + shift, h * 0.45, x0 + 8 + shift, h * 0.3, x0 + shift, h * 0.08);
            // The opacity steps through 110, 150 and 190, which stays within the 255 a colour
            // allows.
            QColor c(160, 160, 170, 110 + 40 * ((phase_ + 4 * k) % 3));
            p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(wisp);
        }
    }

private:
    int phase_ = 0;
};

// Holds the outside wiring in a static inside the function, so it exists from the first call on,
// whichever code asks first. It stays empty until SetMainWindowWiring is called.
std::function<void(TmainForm&)>& MainWindowWiring() {
    static std::function<void(TmainForm&)> wire;
    return wire;
}

// A number in its shortest decimal form: 30 reads "30", 2.5 reads "2.5".
QString ShortestNumber(double v) { return QString::number(v, 'g', 15); }

}  // namespace

// Needs the global data module to exist already, since it is dereferenced here.
TmainForm::TmainForm(QWidget* parent) : TmainForm(*zorvmsDMForm, parent) {}

// Builds the window in an order the steps depend on: the board first, because menus, labels and
// handlers attach to it; then the menus and launchers; then FormCreate, which loads the data; and
// last the minute tick, which works on the filled board.
TmainForm::TmainForm(TzorvmsDMForm& dm, QWidget* parent)
    : QMainWindow(parent), dm_(dm), ui(std::make_unique<Ui::TmainForm>()) {
    ui->setupUi(this);
    // The public pointers are aliases of the controls in the layout, which owns them. They must be
    // set before the board is created on PageControl1.
    PageControl1 = ui->PageControl1;
    Label22 = ui->Label22;
    Label23 = ui->Label23;
    Label24 = ui->Label24;
    Label25 = ui->Label25;
    Label26 = ui->Label26;
    Label27 = ui->Label27;
    board_ = std::make_unique<Board>(dm, PageControl1);
    mainForm = this;
    SetMainBoard(board_.get());
    // Takes effect when ShowAfterLogin shows the window; nothing is visible yet.
    setWindowState(windowState() | Qt::WindowMaximized);

    PageControl1->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { border: 1px solid #8fa6c0; border-radius: 3px; padding: 4px 14px;"
        " margin: 2px; background: #eef3f9; }"
        " QTabBar::tab:selected { background: #9cc8f0; font-weight: bold; }"));
    // Extra space goes to the first pane, while the second keeps its size when the window grows.
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    ui->Splitter1->setSizes({600, 180});

    auto* animator = new QHBoxLayout(ui->AnimatorPanel);
    animator->setContentsMargins(0, 0, 0, 0);
    animator->addWidget(new SteamPicture(ui->AnimatorPanel));

    auto* clock = new QTimer(this);
    auto tick = [this] {
        ui->RxClock1->setText(ui::Now().toString(QStringLiteral("yyyy-MM-dd\nhh:mm:ss")));
    };
    connect(clock, &QTimer::timeout, this, tick);
    // Called once directly, otherwise the clock would stay blank for its first second.
    tick();
    clock->start(1000);

    // The grid is bound to this one dataset for good; what it shows changes by reopening the
    // dataset with other parameters, as OpenConsumptionGrid does.
    gridModel_ = new db::DatasetModel(&dm_.ADOQ_xfxm, this);
    ui->DBGrid1->setModel(gridModel_);
    ui::UseStandardCellPainting(ui->DBGrid1);

    BuildMenusAndLaunchers();
    BuildStatusBar();
    board_->SetTilePopupMenu(PopupMenu1);
    board_->SetCounterLabels(Label22, Label23, Label24, Label25, Label26);
    // Lets the board have the panel read again without knowing this window.
    board_->SetPanelRefresh([this] { RefreshInfoPanel(); });
    // The board's signals are connected directly, so the guard is placed here and the two handlers
    // need none of their own.
    connect(board_.get(), &Board::TileClicked, this,
            [this](BoardView* v) { ui::Guard([&] { NewListViewClick(v); }); });
    connect(board_.get(), &Board::TileDoubleClicked, this,
            [this](BoardView* v) { ui::Guard([&] { NewListViewDblClick(v); }); });
    ui::Connect(ui->Edit1, &QLineEdit::returnPressed, this, &TmainForm::Edit1KeyPress);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TmainForm::ShowAllClick);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TmainForm::BitBtn2Click);
    ui::Connect(ui->actShowAll, &QAction::triggered, this, &TmainForm::ShowAllClick);
    // The login form, created before this window, shows it after a good login.
    if (LoginForm)
        connect(LoginForm, &TLoginForm::LoginSucceeded, this, &TmainForm::ShowAfterLogin);

    // A failure here is start-up's to report: the program cannot run without its board.
    FormCreate();

    // The tick reaches the window through these callbacks alone. The two reminder functions are
    // looked up at each call, so SetReminderWindow may come later than this; until then the answer
    // is "not showing" and nothing is popped up.
    TickBoard tickBoard;
    tickBoard.setBoardTagImage = [this](const QString& tag, int picture) {
        board_->SetTagImage(tag, picture);
    };
    tickBoard.redraw = [this] { board_->RefillAll({}, true); };
    tickBoard.reminderShowing = [this] { return reminderShowing_ && reminderShowing_(); };
    tickBoard.showReminderPopup = [this] {
        if (showReminder_) showReminder_();
    };
    tick_ = std::make_unique<MinuteTick>(dm_, std::move(tickBoard));
    // Runs from the window's creation, before the login, to the end of the program.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(60000);
    // tick_ must exist before the timer starts, since Timer1Timer uses it without a test.
    connect(Timer1, &QTimer::timeout, this, &TmainForm::Timer1Timer);
    Timer1->start();
}

// The globals are cleared only if they still point to this window, so that destroying an older
// window does not cut off a newer one.
TmainForm::~TmainForm() {
    if (MainBoard() == board_.get()) SetMainBoard(nullptr);
    if (mainForm == this) mainForm = nullptr;
}

void TmainForm::BuildMenusAndLaunchers() {
    const struct {
        QAction* action;
        QRgb colour;
        const char* glyph;
    } pictures[] = {
        {ui->actOpenOrder, qRgb(40, 150, 70), "开"},
        {ui->actAddConsumption, qRgb(230, 130, 20), "消"},
        {ui->actCheckout, qRgb(200, 40, 40), "结"},
        {ui->actReservationList, qRgb(210, 160, 0), "订"},
        {ui->actMembers, qRgb(150, 60, 170), "会"},
        {ui->actTechnicians, qRgb(0, 140, 160), "技"},
        {ui->actBusinessQuery, qRgb(40, 90, 190), "查"},
        {ui->actGoods, qRgb(120, 100, 40), "商"},
        {ui->actFinance, qRgb(180, 70, 110), "财"},
        {ui->actSettings, qRgb(90, 100, 110), "设"},
        {ui->actShiftHandover, qRgb(60, 130, 200), "班"},
    };
    for (const auto& p : pictures)
        p.action->setIcon(ToolbarPicture(p.colour, QString::fromUtf8(p.glyph)));

    // A launcher stays disabled until the function it opens is wired.
    for (const LauncherPlace& l : kLaunchers) (ui.get()->*l.action)->setEnabled(false);
    for (const LauncherPlace& l : kLaunchers) {
        const Launcher id = l.id;
        connect(ui.get()->*l.action, &QAction::triggered, this, [this, id] {
            // The handler is looked up at each trigger, not bound at connection, so wiring a
            // launcher again takes effect without connecting again.
            const auto h = handlers_.find(id);
            if (h != handlers_.end() && h->second) ui::Guard(h->second);
        });
    }
    BuildPopupMenus();
    WireCoreLaunchers();
}

// The tile pop-up (PopupMenu1) and the board's state filter (PopupMenu2).
void TmainForm::BuildPopupMenus() {
    // The pop-up reuses the actions of the menus and toolbar, so enabling a launcher enables it
    // here too.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({ui->actOpenOrder, ui->actAddConsumption, ui->actCheckout});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions(
        {ui->actReservationEntry, ui->actRegistrationChange, ui->actTagSwap, ui->actTagStatus});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({ui->actMergeBills, ui->actGuestConsumption, ui->actSplitCheckout});

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->addActions(
        {ui->actShowAvailable, ui->actShowOccupied, ui->actShowReserved, ui->actShowDisabled});
    PopupMenu2->addSeparator();
    PopupMenu2->addAction(ui->actShowAll);
    const struct {
        QAction* action;
        const QString& state;
    } filters[] = {{ui->actShowAvailable, kTagAvailable},
                   {ui->actShowOccupied, kTagOccupied},
                   {ui->actShowReserved, kTagReserved},
                   {ui->actShowDisabled, kTagDisabled}};
    for (const auto& f : filters) {
        // Copied for the lambda, which lives on after the local filter table is gone.
        const QString state = f.state;
        connect(f.action, &QAction::triggered, this,
                [this, state] { ui::Guard([&] { ShowStateClick(state); }); });
    }
}

// Core's own launchers and hooks; the feature folders' follow through the window's wiring.
void TmainForm::WireCoreLaunchers() {
    WireLauncher(Launcher::Manual, [this] { ManualClick(); });
    WireLauncher(Launcher::Exit, [this] { ExitClick(); });
    WireLauncher(Launcher::Rights, OpenOperatorRights);
    WireLauncher(Launcher::PasswordChange, OpenChangePassword);
    WireLauncher(Launcher::InputMethod, [] { ui::ShowModal(srfForm); });
    WireLauncher(Launcher::About, [] { ui::ShowModal(bqxxForm); });
    WireLauncher(Launcher::Introduction, [] { ui::ShowModal(xtjsForm); });
    WireLauncher(Launcher::ShiftHandover, OpenShiftHandover);
    WireLauncher(Launcher::Backup, OpenDataBackup);
    WireLauncher(Launcher::Restore, OpenDataRestore);
    WireLauncher(Launcher::Compact, OpenDataCompact);
    WireLauncher(Launcher::Cleanup, OpenDataCleanup);
    WireLauncher(Launcher::CompanyInfo, OpenCompanyInfo);
    // This hook and the next go through the global mainForm and test it, rather than capturing
    // this window, so a call after the window is gone does nothing.
    SetDataMaintenanceReset([] {
        if (mainForm) mainForm->ClearInfoPanel();
    });
    SetCompanyRenamed([](const QString& name) {
        if (!mainForm) return;
        mainForm->setWindowTitle(MainCaptionText(name));
        mainForm->SetStatusPanelText(2, CompanyPanelText(name));
    });
    SetExitBackup(AutoBackupOnExit);
    // Comes last, so the outside wiring can also replace a launcher set above, since WireLauncher
    // overwrites the earlier handler.
    if (MainWindowWiring()) MainWindowWiring()(*this);
}

void TmainForm::BuildStatusBar() {
    const int widths[3] = {400, 160, 300};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(ui->StatusBar1);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // The texts hold names typed by users; as plain text a character such as "<" is shown as
        // it is and not read as markup.
        panels_[i]->setTextFormat(Qt::PlainText);
        panels_[i]->setFixedWidth(widths[i]);
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        ui->StatusBar1->addWidget(panels_[i]);
    }
    panels_[0]->setText(QStringLiteral(" 欢迎使用澜岳桑拿洗浴管理系统"));
}

// Stores or replaces the handler and sets the action to match. An empty handler disables the
// launcher again; one without an action, the tile double click, is merely stored.
void TmainForm::WireLauncher(Launcher which, std::function<void()> handler) {
    handlers_[which] = std::move(handler);
    if (QAction* a = LauncherAction(which)) a->setEnabled(bool(handlers_[which]));
}

bool TmainForm::IsWired(Launcher which) const {
    const auto h = handlers_.find(which);
    return h != handlers_.end() && bool(h->second);
}

QAction* TmainForm::LauncherAction(Launcher which) const {
    for (const LauncherPlace& l : kLaunchers)
        if (l.id == which) return ui.get()->*l.action;
    return nullptr;
}

void TmainForm::SetReminderWindow(std::function<bool()> showing, std::function<void()> show) {
    reminderShowing_ = std::move(showing);
    showReminder_ = std::move(show);
}

// Affects windows built after this call, since the wiring is run from the constructor.
void SetMainWindowWiring(std::function<void(TmainForm&)> wire) {
    MainWindowWiring() = std::move(wire);
}

void TmainForm::ShowAfterLogin(const LoginSuccess& login) {
    setWindowTitle(login.mainCaption);
    SetStatusPanelText(1, login.operatorPanel);
    SetStatusPanelText(2, login.companyPanel);
    show();
}

void TmainForm::SetStatusPanelText(int panel, const QString& text) {
    // A panel number outside 0 to 2 is ignored here, and reads as an empty text in
    // StatusPanelText.
    if (panel >= 0 && panel < 3) panels_[panel]->setText(text);
}

QString TmainForm::StatusPanelText(int panel) const {
    return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString();
}

// Shows the lines that match both the bill and the tag. ResetInfoPanel passes kNoRow for both to
// get an empty grid. The column widths are laid out again after each reopening.
void TmainForm::OpenConsumptionGrid(const QString& billNo, const QString& tag) {
    db::Reopen(dm_.ADOQ_xfxm, {{"zdh", billNo}, {"sph", tag}});
    ui::SetColumnLayout(ui->DBGrid1, kGridWidths);
}

// Brings the window to its starting state: no selection, an empty panel, a freshly built board. It
// then empties the reminder table before the start-up passes run, so that those start without old
// reminders.
void TmainForm::FormCreate() {
    board_->ClearSelectedTag();
    ui->Edit1->clear();
    ResetInfoPanel(kTitle);
    board_->Build(dm_.ADODS_fjlx);

    // The reminders fired in an earlier run are no longer due.
    db::Transaction t(dm_.mainADOC);
    db::Dataset& reminders = dm_.ADODS_jstx;
    reminders.Close();
    // Without the filter off, rows it hides would survive the loop below, which ends as soon as
    // the dataset looks empty.
    reminders.SetFiltered(false);
    reminders.Open();
    while (!reminders.IsEmpty()) {
        // Each round deletes the first row, so the loop needs no position of its own. The commit
        // after it makes the deletions permanent together.
        reminders.First();
        reminders.Delete();
    }
    t.Commit();

    RunStartupPasses(dm_);
}

void TmainForm::Timer1Timer() { tick_->Run(); }

// Forgets the panel's tag and blanks its values and grid. ShowTagInfo relies on this having run,
// because for a tag without an open bill it leaves the bill fields untouched.
void TmainForm::ResetInfoPanel(const QString& title) {
    panelTag_.clear();
    ui->Label4->setText(title);
    for (QLabel* l :
         {ui->Label17, ui->Label18, ui->Label19, ui->Label20, ui->Label21, Label27, ui->Panel10})
        l->clear();
    OpenConsumptionGrid(kNoRow, kNoRow);
}

void TmainForm::ClearInfoPanel() { ResetInfoPanel(kTitle); }

void TmainForm::RefreshInfoPanel() {
    if (panelTag_.isEmpty()) return;
    // A copy is needed, because ResetInfoPanel clears panelTag_ before ShowTagInfo gets the tag.
    const QString tag = panelTag_;
    // A tag deleted since (in the settings) leaves the panel empty.
    const TagRow row = ReadTagRow(dm_, tag);
    // ReadTagRow returning all three fields empty is taken as the sign that the tag no longer
    // exists.
    if (row.name.isEmpty() && row.nature.isEmpty() && row.state.isEmpty()) {
        ClearInfoPanel();
        return;
    }
    ResetInfoPanel(ui->Label4->text());
    ShowTagInfo(tag);
}

// Fills the panel in two parts: title, initial fee and billing standard for any tag, then the
// bill's fields and consumption lines if the tag has an open bill. Callers reset the panel first.
void TmainForm::ShowTagInfo(const QString& tag) {
    panelTag_ = tag;
    const TagRow row = ReadTagRow(dm_, tag);
    const QString& name = row.name;
    const QString& nature = row.nature;
    // A type "A" of nature "B" with tag 8 reads "A(B)8"; with the nature "无" the brackets are
    // dropped and it reads "A8".
    ui->Label4->setText(nature == QStringLiteral("无")
                            ? name + tag
                            : name + QLatin1Char('(') + nature + QLatin1Char(')') + tag);

    db::Dataset& type = dm_.ADOQ_fjlxxx;
    type.Close();
    // A filter left on this shared dataset could hide the type that is looked up.
    type.SetFiltered(false);
    db::Reopen(type, {{"xmmc", name}, {"xmxz", nature}});
    // These defaults stand when the tag's type has no row: a fee of 0 and no billing type.
    double initialFee = 0;
    QString billingType;
    if (!type.IsEmpty()) {
        initialFee = type.FieldByName(QStringLiteral("初始费用")).AsFloat();
        billingType = type.FieldByName(QStringLiteral("计费方式")).AsString();
    }
    // Stays when the type names no billing type or no hourly rule is found for it. A rule of 60
    // minutes at 30 reads "60分钟30元", and a price of 2.5 keeps its decimal.
    QString standard = QStringLiteral("不计包间费");
    if (!billingType.isEmpty()) {
        if (const std::optional<HourlyRule> rule = FindHourlyRule(dm_.mainADOC, billingType))
            standard = QString::number(rule->unit) + QStringLiteral("分钟") +
                       ShortestNumber(rule->unitPrice) + QStringLiteral("元");
    }
    ui->Label17->setText(QStringLiteral("￥") + money::Format(initialFee));
    Label27->setText(standard);

    const std::optional<OpenBill> bill = ReadOpenBill(dm_, tag);
    // Without an open bill the bill fields, the grid title and the grid stay as the reset left
    // them.
    if (!bill) return;
    // A clock set back behind the arrival shows no time used rather than a negative one.
    const qint64 minutes = std::max<qint64>(0, bill->arrival.secsTo(ui::Now()) / 60);
    ui->Panel10->setText(tag + QStringLiteral("包间  消费清单"));
    ui->Label18->setText(bill->arrival.toString(QStringLiteral("MM-dd hh:mm")));
    // Whole minutes, with seconds cut off: 8100 seconds are 135 minutes and read "2小时15分". Hours
    // are not turned into days, so 1500 minutes read "25小时0分".
    ui->Label19->setText(QStringLiteral("%1小时%2分").arg(minutes / 60).arg(minutes % 60));
    ui->Label20->setText(QStringLiteral("￥") + money::Format(bill->deposit));
    ui->Label21->setText(QStringLiteral("￥") + money::Format(bill->amount));
    OpenConsumptionGrid(bill->billNo, tag);
}

// Clears the panel and the selection before looking at the tile, so a click that leaves no tile
// selected ends with both empty.
void TmainForm::NewListViewClick(BoardView* view) {
    ResetInfoPanel(kTitleOnClick);
    board_->ClearSelectedTag();
    const QString tag = view->SelectedCaption();
    if (tag.isEmpty()) return;
    board_->SetSelectedTag(tag);
    ShowTagInfo(tag);
}

// Sets the selection itself, so the launched function finds its tag on the board whatever the
// single click did. The panel is left alone.
void TmainForm::NewListViewDblClick(BoardView* view) {
    const QString tag = view->SelectedCaption();
    if (tag.isEmpty()) return;
    board_->SetSelectedTag(tag);
    const auto h = handlers_.find(Launcher::TileDoubleClick);
    // Called without a guard of its own, because the connection in the constructor already runs
    // this method under one.
    if (h != handlers_.end() && h->second) h->second();
}

// Searches the tiles the board's views hold at the moment and acts on the first match as a click
// would. A miss has already cleared the selection, while the panel keeps what it showed.
void TmainForm::Edit1KeyPress() {
    const QString text = ui->Edit1->text().trimmed();
    if (text.isEmpty()) return;
    board_->ClearSelectedTag();
    for (BoardView* view : board_->BoardViews()) {
        for (int i = 0; i < view->count(); ++i) {
            QListWidgetItem* tile = view->item(i);
            // The whole caption must match, including case: "12" does not find "120". Only blanks
            // around the typed text are dropped.
            if (tile->text() != text) continue;
            // The page comes to the front first, so that focus and scrolling work on a visible
            // list.
            PageControl1->setCurrentWidget(view);
            view->setFocus();
            view->setCurrentItem(tile);
            view->scrollToItem(tile);
            ui->Edit1->clear();
            board_->SetSelectedTag(text);
            ResetInfoPanel(kTitle);
            ShowTagInfo(text);
            return;
        }
    }
    ui::Refuse(ui->Edit1, QStringLiteral("没有发现此手牌，请确认输入是否正确！"));
}

// Refilling without a state lifts any filter. The panel is emptied along with it, so it does not
// describe a tag from the earlier view.
void TmainForm::ShowAllClick() {
    ui->Edit1->clear();
    ResetInfoPanel(kTitle);
    board_->RefillAll();
}

void TmainForm::ShowStateClick(const QString& state) {
    ui->Edit1->clear();
    ResetInfoPanel(kTitle);
    board_->RefillAll(state);
}

// popup() returns at once; the choice arrives later through the filter actions' own connections.
void TmainForm::BitBtn2Click() { PopupMenu2->popup(QCursor::pos()); }

void TmainForm::ManualClick() {
    const QString manual = QDir(ui::ProgramFolder()).filePath(QStringLiteral("readme.htm"));
    // isFile is false for a missing path and for a folder of that name alike, so both give the
    // first message; the second is kept for a file that is there but cannot be opened.
    if (!QFileInfo(manual).isFile()) {
        ui::Fail(QStringLiteral("操作手册不存在！"));
        return;
    }
    if (!ui::ShellOpen(manual)) ui::Fail(QStringLiteral("操作手册无法打开！"));
}

void TmainForm::ExitClick() { close(); }

void TmainForm::closeEvent(QCloseEvent* e) {
    // Once the exit is confirmed, any further close is accepted at once, without a second question
    // or a second backup.
    if (exiting_) {
        e->accept();
        return;
    }
    if (!ui::Ask(QStringLiteral("您确定退出本系统吗？"))) {
        e->ignore();
        return;
    }
    // Set before the backup and the ending step, so that a close arriving during either of them
    // takes the short way above.
    exiting_ = true;
    e->accept();
    // The backup must come before the ending step: closing the login form closes the database
    // connection. It runs under the standard error report.
    if (exitBackup_) ui::Guard(exitBackup_);
    if (endProgram_)
        endProgram_();
    else if (LoginForm)
        LoginForm->close();
    else
        QCoreApplication::quit();
}
