// The system settings window's page "基础项目设置": the room types and, below them, the hand
// tags and rooms with their filter by room type. The board follows every change.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class BasicItemsPage;
}

class BasicItemsPage : public QWidget {
    Q_OBJECT
public:
    explicit BasicItemsPage(QWidget* parent = nullptr);
    ~BasicItemsPage() override;

    // The window's opening: both grids opened with their layouts, the tag filter filled with
    // "所有包间" and every room-type caption, the first entry selected.
    void Load();
    // The window's closing: the tag filter switched off, both grids' datasets closed.
    void Close();

    // Open a grid's dataset again and lay the grid out; handed to the dialogs as their refresh.
    void ReopenRoomTypes();
    void ReopenTags();

    void BitBtn2Click();  // "添加类型"
    void BitBtn3Click();  // "修改类型", also a double click on the room-type grid
    void BitBtn4Click();  // "删除类型": the type with its tags, then the board rebuilt
    void ComboBox2Change();
    void BitBtn6Click();  // "单个添加"
    void BitBtn7Click();  // "批量添加"
    void BitBtn8Click();  // "修改包间", also a double click on the tag grid
    void BitBtn9Click();  // "删除包间"

private:
    std::unique_ptr<Ui::BasicItemsPage> ui;
};
