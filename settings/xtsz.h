// System settings window: the catalogues that price and staff the front desk (room types and
// tags, goods, shifts, technician types and technicians, member levels, billing types,
// discount schemes) on
// read-only grids with their buttons, and the panels of the three single-row settings
// tables (technician switches, member settings, checkout settings), each with its "保存".
#pragma once

#include <QDialog>
#include <memory>

#include "settings/launch.h"

class QCheckBox;

namespace Ui {
class TxtszForm;
}

class TxtszForm : public QDialog {
    Q_OBJECT
public:
    explicit TxtszForm(QWidget* parent = nullptr);
    ~TxtszForm() override;

    // Loads every grid, filter list and settings panel afresh and shows the window modally on
    // the page given (the inner pages on their first). No right is checked here.
    void Launch(SettingsPage first);

    // Open a grid's dataset again and lay the grid out; the dialogs call them after a save.
    void ReopenRoomTypes();
    void ReopenTags();
    void ReopenBillingTypes();
    void ReopenCategories();
    void ReopenItems();
    void ReopenLevels();
    // The scheme grid, and the items of its current scheme.
    void ReopenSchemes();
    void ReopenShifts();
    void ReopenTechnicianTypes();
    void ReopenTechnicians();  // the type filter kept

    void FormClose();

    // "基础项目设置": room types and tags.
    void BitBtn2Click();  // "添加类型"
    void BitBtn3Click();  // "修改类型", also a double click on the room-type grid
    void BitBtn4Click();  // "删除类型": the type with its tags, then the board rebuilt
    void ComboBox2Change();
    void BitBtn6Click();  // "单个添加"
    void BitBtn7Click();  // "批量添加"
    void BitBtn8Click();  // "修改包间", also a double click on the tag grid
    void BitBtn9Click();  // "删除包间"

    // "商品项目设置": goods categories and items, and the commissions of an item.
    void BitBtn10Click();  // "添加类型"
    void BitBtn11Click();  // "修改类型", also a double click on the category grid
    void BitBtn12Click();  // "删除类型": the category with its items
    void ComboBox3Change();
    void BitBtn13Click();  // "添加商品"
    void BitBtn14Click();  // "修改商品", also a double click on the item grid
    void BitBtn15Click();  // "删除商品"
    void BitBtn17Click();  // "提成设置"

    // "技师设置".
    void BitBtn18Click();  // "保存" the technician switches
    void BitBtn19Click();  // "添加班次"
    void BitBtn20Click();  // "修改班次", also a double click on the shift grid
    void BitBtn21Click();  // "删除班次"
    void BitBtn22Click();  // "添加类型" (technician types)
    void BitBtn23Click();  // "修改类型", also a double click on the technician-type grid
    void BitBtn24Click();  // "删除类型" (technician types)
    void BitBtn25Click();  // "添加技师"
    void BitBtn26Click();  // "修改技师", also a double click on the technician grid
    void BitBtn27Click();  // "删除技师", with his schedule rows
    void ComboBox4Change();

    // "会员设置".
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void BitBtn28Click();  // "保存" the member settings
    void BitBtn29Click();  // "添加等级"
    void BitBtn30Click();  // "修改等级", also a double click on the level grid
    void BitBtn31Click();  // "删除等级"

    // "消费、计费设置": the checkout settings. A scheme box of schemes 1 to 3 enables its
    // fields with it; a box the operator presses (by mouse or key) clears the boxes it
    // excludes: the other scheme boxes of schemes 1 to 4, the other rounding box, the partner
    // of a member/non-member pair.
    void CheckBox8Click();
    void CheckBox9Click();
    void CheckBox12Click();
    void SchemeBoxPressed(QCheckBox* pressed);
    void RoundingBoxPressed(QCheckBox* pressed);
    void MemberBoxPressed(QCheckBox* pressed);
    void BitBtn38Click();  // "保存" the checkout settings

    // The discount-scheme panel of "消费、计费设置".
    void SpeedButton1Click();  // shows the panel, or hides it when shown
    void DBGrid9CellClick();   // the items of the scheme clicked
    void BitBtn5Click();       // "添加"
    void BitBtn16Click();      // "删除": the scheme with its items
    void BitBtn39Click();      // "关闭"

    // "钟点计费": billing types.
    void BitBtn32Click();  // "添加类型"
    void BitBtn33Click();  // "修改类型", also a double click on the grid
    void BitBtn34Click();  // "删除类型"
    void BitBtn35Click();  // "关闭"

    void done(int result) override;

private:
    void OpenGrids();
    void FillFilterLists();
    void LoadTechnicianSwitches();
    void LoadMemberSettings();
    void LoadCheckoutSettings();
    void ShowSchemeItems();
    void ReopenTechnicianPage();

    std::unique_ptr<Ui::TxtszForm> ui;
};

extern TxtszForm* xtszForm;
