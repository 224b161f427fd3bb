// Guest information "来宾信息查询": every visit of the house's tags, open and settled, found
// by tag or guest name, by who is in the house, who arrived today or within a time window,
// with its printed list. Read only.
#pragma once

#include <QDialog>
#include <memory>

class QMenu;

namespace Ui {
class TlbxxcxForm;
}

class TlbxxcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TlbxxcxForm(QWidget* parent = nullptr);
    ~TlbxxcxForm() override;

    // The opener's part: every visit read, the guests in the house shown, the search field
    // emptied, then the window; the strip keeps its text.
    void Launch();

    void BitBtn1Click();  // "查询": tag or guest name containing the typed text
    void BitBtn2Click();  // "刷新": every visit
    void BitBtn3Click();  // "过滤": the filter menu
    void N1Click();       // "在场宾客"
    void N2Click();       // "今日来宾"
    void N3Click();       // "进店时间....": an arrival window from the time dialog
    void N4Click();       // "离店时间....": a departure window from the time dialog
    void BitBtn5Click();  // "打印"
    void FormClose();

    QMenu* PopupMenu1() const { return popup_; }

    void done(int result) override;

private:
    void Show(const QString& filter, const QString& strip);
    void AskWindow(int mode, const QString& kind, const QString& strip);

    std::unique_ptr<Ui::TlbxxcxForm> ui;
    QMenu* popup_ = nullptr;
};

extern TlbxxcxForm* lbxxcxForm;
