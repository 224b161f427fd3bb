// The inner page "会员等级设置" of the system settings window's page "会员设置": the member
// levels, added and modified through the level dialog ThydjForm.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class MemberLevelsPage;
}

class MemberLevelsPage : public QWidget {
    Q_OBJECT
public:
    explicit MemberLevelsPage(QWidget* parent = nullptr);
    ~MemberLevelsPage() override;

    // Closes the level grid's dataset, as the window does when it closes.
    void Close();

    // Opens the level grid's dataset again and lays the grid out: the window's opening, and
    // the level dialog after a save.
    void ReopenLevels();

    void BitBtn29Click();  // "添加等级"
    void BitBtn30Click();  // "修改等级", also a double click on the level grid
    void BitBtn31Click();  // "删除等级"

private:
    std::unique_ptr<Ui::MemberLevelsPage> ui;
};
