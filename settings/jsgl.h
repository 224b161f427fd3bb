// Technician management window: every technician with his live state on a list (filtered by
// shift and name, printed as the technician list), the state set by hand, the shift assigned
// through the schedule dialog, and a board of technicians by state.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QMenu;

namespace Ui {
class TjsglForm;
}

// The picture of a state on the board: 1 for "忙", 2 for "停工", 0 for "闲" and any other text.
int TechnicianPicture(const QString& state);

class TjsglForm : public QDialog {
    Q_OBJECT
public:
    // Each board item carries its technician's number and its picture under these roles.
    static constexpr int kNumberRole = Qt::UserRole;
    static constexpr int kPictureRole = Qt::UserRole + 1;

    explicit TjsglForm(QWidget* parent = nullptr);
    ~TjsglForm() override;

    // Fills the shift filter ("所有班次" first, selected), empties the name filter, opens the
    // list, builds the board of all technicians and shows the window modally on its first
    // page. The caller has checked the right "技师管理".
    void Launch();

    // List page.
    void SpeedButton4Click();  // "查询"
    void SpeedButton5Click();  // "刷新": every shift, no name, filter off
    void SpeedButton6Click();  // "打印"
    void BitBtn4Click();       // "排班", then the list read again
    // The state buttons ask first, then write the current technician's state (and empty his
    // current service, except "繁忙") and repaint his board item.
    void BitBtn5Click();  // "停工"
    void BitBtn6Click();  // "开工"
    void BitBtn7Click();  // "空闲"
    void BitBtn8Click();  // "繁忙"

    // Board page: only the technicians in one state, or all.
    void SpeedButton1Click();  // "闲状态"
    void SpeedButton2Click();  // "忙状态"
    void SpeedButton3Click();  // "停工状态"
    void SpeedButton7Click();  // "过滤状态": the pop-up menu at the mouse position
    void SpeedButton8Click();  // "刷新"
    void N1Click();            // "所有服务生"
    void N2Click();            // "空闲服务生"
    void N3Click();            // "繁忙服务生"
    void N4Click();            // "停工服务生"

    void FormClose();
    void done(int result) override;

    QMenu* StateMenu() const { return menu_; }

private:
    void ReopenList();
    void LayoutList();
    // Clears the board and adds the technicians in the state given (all when empty), in
    // number order.
    void FillBoard(const QString& state);
    void ChangeState(const QString& state, bool emptiesService);

    std::unique_ptr<Ui::TjsglForm> ui;
    QMenu* menu_ = nullptr;
};

extern TjsglForm* jsglForm;
