// Single-tag dialog: adds one hand tag or room to a room type, or changes the area of one.
#pragma once

#include <QDialog>
#include <QVariant>
#include <functional>
#include <memory>

namespace Ui {
class TspfjForm;
}

class TspfjForm : public QDialog {
    Q_OBJECT
public:
    explicit TspfjForm(QWidget* parent = nullptr);
    ~TspfjForm() override;

    int AddMode = 0;     // 1 add, 0 modify
    QVariant EditRowId;  // modifying: the tag's [ID]

    // What the settings window's openers do before showing the dialog; modify works on the
    // tag grid's current row.
    void PrepareAdd();
    void PrepareModify();

    // "确定": the type and the number given, a new number not taken yet; then the tag
    // written, the grid reopened, a new tag's board page refilled and the dialog closed.
    // False when a check refused (message shown, nothing written).
    bool Save();
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"
    // What reopens the grid after a write: the opener hands in its own refresh when it opens
    // the dialog, so the dialog never reaches back into the window that opened it.
    void SetReopen(std::function<void()> reopen) { reopen_ = std::move(reopen); }

private:
    std::function<void()> reopen_;
    void FillTypes();
    // Writes the tag in one transaction; false (nothing written) when the tag being modified
    // came into use meanwhile.
    bool Write(const QString& number, const QString& caption, const QString& area);

    std::unique_ptr<Ui::TspfjForm> ui;
};

extern TspfjForm* spfjForm;
