// The system settings window's page "会员设置": the member settings of [会员设置] (points, the
// recharge ratio, the birthday reminder) with their "保存", and the inner page of the member
// levels.
#pragma once

#include <QWidget>
#include <memory>

class MemberLevelsPage;

namespace Ui {
class MemberSettingsPage;
}

class MemberSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit MemberSettingsPage(QWidget* parent = nullptr);
    ~MemberSettingsPage() override;

    // The inner page "会员等级设置".
    MemberLevelsPage& Levels() const { return *levels_; }

    // The window's opening: the settings read into the panel (each field enabled with its
    // box), the level grid opened with its layout, the inner page shown.
    void Load();
    // The window's closing: the level grid's dataset closed.
    void Close();

    // Each box enables or disables the field beside it; the text stays.
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void BitBtn28Click();  // "保存" the member settings

private:
    void LoadSettings();

    std::unique_ptr<Ui::MemberSettingsPage> ui;
    MemberLevelsPage* levels_ = nullptr;
};
