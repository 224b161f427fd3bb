// System settings window: the catalogues that price and staff the front desk (room types and
// tags, goods, shifts, technician types and technicians, member levels, billing types,
// discount schemes) on read-only grids with their buttons, and the panels of the three
// single-row settings tables (technician switches, member settings, checkout settings), each
// with its "保存". Each tab is a page of its own (settings/*page.h); the window holds the tabs,
// opens and closes the pages with itself and closes on the billing-type page's "关闭".
#pragma once

#include <QDialog>
#include <memory>

// The page shown first; defined with the openers (settings/launch.h).
enum class SettingsPage;
class BasicItemsPage;
class BillingTypesPage;
class CheckoutSettingsPage;
class GoodsItemsPage;
class MemberLevelsPage;
class MemberSettingsPage;
class TechnicianSettingsPage;

namespace Ui {
class TxtszForm;
}

class TxtszForm : public QDialog {
    Q_OBJECT
public:
    explicit TxtszForm(QWidget* parent = nullptr);
    ~TxtszForm() override;

    // Loads every page afresh (grids, filter lists and settings panels) and shows the window
    // modally on the page given (the inner pages on their first). No right is checked here.
    void Launch(SettingsPage first);

    // The pages, in tab order; "会员等级设置" and "钟点计费" are the inner pages of "会员设置"
    // and "消费、计费设置".
    BasicItemsPage& BasicPage() const { return *basic_; }
    GoodsItemsPage& GoodsPage() const { return *goods_; }
    TechnicianSettingsPage& TechnicianPage() const { return *technicians_; }
    MemberSettingsPage& MemberPage() const { return *members_; }
    MemberLevelsPage& LevelPage() const;
    CheckoutSettingsPage& CheckoutPage() const { return *checkout_; }
    BillingTypesPage& BillingPage() const;

    // Switches the grids' filters off and closes the datasets of every page.
    void FormClose();

    void done(int result) override;

private:
    std::unique_ptr<Ui::TxtszForm> ui;
    BasicItemsPage* basic_ = nullptr;
    GoodsItemsPage* goods_ = nullptr;
    TechnicianSettingsPage* technicians_ = nullptr;
    MemberSettingsPage* members_ = nullptr;
    CheckoutSettingsPage* checkout_ = nullptr;
};

extern TxtszForm* xtszForm;
