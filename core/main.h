// Main window: the operator's workplace after the login, with the board of hand tags and
// rooms, the selected tag's bill and consumption lines, the tag counters, the quick search,
// and the menus, toolbar and tile pop-up that launch every function of the program.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

#include "core/board.h"
#include "core/timer.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class TzorvmsDMForm;
struct LoginSuccess;

namespace Ui {
class TmainForm;
}

namespace db {
class DatasetModel;
}

// Every function the menus, the toolbar, the tile pop-up and the tile double click launch.
// One launcher may sit in several places (a toolbar button, a menu item, a pop-up item).
enum class Launcher {
    OpenOrder,           // 顾客开单
    AddConsumption,      // 增加消费
    Checkout,            // 宾客结帐
    ReservationList,     // 预订管理
    Members,             // 会员管理
    Technicians,         // 技师管理
    BusinessQuery,       // 营业查询
    Goods,               // 商品管理
    Finance,             // 财务管理
    Settings,            // 系统设置
    ShiftHandover,       // 换班登录
    TagSwap,             // 更换手牌
    RegistrationChange,  // 修改登记
    TagStatus,           // 手牌状态
    MergeBills,          // 合并帐单
    BillsOnAccount,      // 已挂帐单结帐
    Vouchers,            // 代金券管理
    Rights,              // 操作权限
    Backup,              // 数据备份
    Restore,             // 数据恢复
    Compact,             // 数据压缩
    Cleanup,             // 数据清理
    CompanyInfo,         // 您的公司名称、地址、电话设置
    PasswordChange,      // 更改当前用户操作密码
    About,               // 版权信息
    Introduction,        // 系统介绍
    InputMethod,         // 设置输入法
    Manual,              // 操作手册
    Exit,                // 退出系统
    ReservationEntry,    // 宾客预订 (tile pop-up)
    GuestConsumption,    // 消费明细 (tile pop-up)
    SplitCheckout,       // 分拆结帐 (tile pop-up)
    TileDoubleClick,     // double click on a tile
};

class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window on the data module's open database (the global one by default).
    explicit TmainForm(QWidget* parent = nullptr);
    explicit TmainForm(TzorvmsDMForm& dm, QWidget* parent = nullptr);
    ~TmainForm() override;

    // Controls other forms read and write: the board's page control, the five counters
    // (all tiles, "占用", "可供", "预订", "停用") and the selected tag's billing standard.
    QTabWidget* PageControl1;
    QLabel* Label22;
    QLabel* Label23;
    QLabel* Label24;
    QLabel* Label25;
    QLabel* Label26;
    QLabel* Label27;

    Board& board() { return *board_; }
    const QString& SelectedTag() const { return board_->SelectedTag(); }

    // Gives a launcher its action and enables its menu items and buttons. A launcher that is
    // not wired stays disabled. The handler runs under the standard error report.
    void WireLauncher(Launcher which, std::function<void()> handler);
    bool IsWired(Launcher which) const;
    // The action of a launcher (null for the tile double click, which has none).
    QAction* LauncherAction(Launcher which) const;

    // The reminder window the minute tick fills: whether it is showing, and showing it at the
    // lower right of this window. Without one the tick records its reminders and shows none.
    void SetReminderWindow(std::function<bool()> showing, std::function<void()> show);

    QMenu* TilePopupMenu() const { return PopupMenu1; }
    QMenu* FilterPopupMenu() const { return PopupMenu2; }

    // Status bar: panel 0 a fixed text, panel 1 the operator, panel 2 the business's name.
    void SetStatusPanelText(int panel, const QString& text);
    QString StatusPanelText(int panel) const;

    // After a good login: the captions of the window and its status bar, then the window.
    void ShowAfterLogin(const LoginSuccess& login);

    // The exit: the backup made once the operator confirmed, and the step that ends the
    // program (by default closing the login form, or quitting when there is none).
    void SetExitBackup(std::function<void()> backup) { exitBackup_ = std::move(backup); }
    void SetEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }

    // Opens the consumption grid on a bill's lines of a tag, with its column layout.
    void OpenConsumptionGrid(const QString& billNo, const QString& tag);
    // The info panel as the window's creation leaves it: title "手牌(包间)信息", values and
    // grid title cleared, an empty grid (after the database was replaced or emptied).
    void ClearInfoPanel();
    // The info panel and its line grid read again from the database for the tag they show
    // (a tag whose bill was settled or moved away shows it gone; a tag deleted since clears the
    // panel); nothing when they show none.
    void RefreshInfoPanel();

    // Handlers.
    void FormCreate();
    void NewListViewClick(BoardView* view);
    void NewListViewDblClick(BoardView* view);
    void Edit1KeyPress();
    void ShowAllClick();
    void ShowStateClick(const QString& state);
    void BitBtn2Click();
    void ManualClick();
    void ExitClick();
    void Timer1Timer();  // the one-minute tick

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildMenusAndLaunchers();
    void BuildPopupMenus();
    void WireCoreLaunchers();
    void BuildStatusBar();
    void ResetInfoPanel(const QString& title);
    void ShowTagInfo(const QString& tag);

    TzorvmsDMForm& dm_;
    std::unique_ptr<Ui::TmainForm> ui;
    std::unique_ptr<Board> board_;
    // The tag the info panel shows; empty while it shows none. It outlives the selection,
    // which the minute tick's redraw clears while the panel keeps its text.
    QString panelTag_;
    db::DatasetModel* gridModel_ = nullptr;
    QMenu* PopupMenu1 = nullptr;  // tile pop-up
    QMenu* PopupMenu2 = nullptr;  // state filter
    QLabel* panels_[3] = {};
    std::map<Launcher, std::function<void()>> handlers_;
    std::function<void()> exitBackup_;
    std::function<void()> endProgram_;
    std::function<bool()> reminderShowing_;
    std::function<void()> showReminder_;
    bool exiting_ = false;
    QTimer* Timer1 = nullptr;
    std::unique_ptr<MinuteTick> tick_;
};

extern TmainForm* mainForm;

// Wires what the feature folders add to every main window as it is built, after the window's
// own launchers: their launchers and the reminder window. The program's composition (app/)
// sets it; without it only the window's own launchers work.
void SetMainWindowWiring(std::function<void(TmainForm&)> wire);
