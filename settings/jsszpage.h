// The system settings window's page "技师设置": the technician switches with their "保存",
// the shifts, the technician types and the technicians with their filter by type. The shift,
// type and technician dialogs (TfwbcForm, TfwsdjForm, TjsszForm) add and modify the rows.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TechnicianSettingsPage;
}

class TechnicianSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit TechnicianSettingsPage(QWidget* parent = nullptr);
    ~TechnicianSettingsPage() override;

    // The window's opening: the switches read from [技师状态], the three grids opened with
    // their layouts, the technician filter filled with "所有技师" and every technician type,
    // the first entry selected.
    void Load();
    // The window's closing: the technician filter switched off, the grids' datasets closed.
    void Close();

    // Open a grid's dataset again and lay the grid out; handed to the dialogs as their refresh.
    void ReopenShifts();
    void ReopenTechnicianTypes();
    void ReopenTechnicians();  // the type filter kept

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

private:
    void LoadSwitches();
    void ReopenGrids();

    std::unique_ptr<Ui::TechnicianSettingsPage> ui;
};
