// Batch dialog: adds a numbered range of hand tags or rooms to a room type, each number with
// an optional mark before or after it.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace Ui {
class TplspfjForm;
}

// The most tags one batch adds.
inline constexpr int kMaxBatchTags = 1000;

// The tag numbers of a batch: every n from start to end, written without leading zeros, with
// the mark before ("置前") or after it.
QStringList BatchTagNumbers(qint64 start, qint64 end, const QString& mark, bool markFirst);

class TplspfjForm : public QDialog {
    Q_OBJECT
public:
    explicit TplspfjForm(QWidget* parent = nullptr);
    ~TplspfjForm() override;

    // What "批量添加" does before showing the dialog.
    void Prepare();

    // "确定": checks the range and the type, then writes every tag of the range in one
    // transaction (none when a number is taken), reopens the tag grid, refills the type's
    // board page and closes the dialog. False when a check refused (message shown, nothing
    // written).
    bool Save();
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"
    // What reopens the grid after a write: the opener hands in its own refresh when it opens
    // the dialog, so the dialog never reaches back into the window that opened it.
    void SetReopen(std::function<void()> reopen) { reopen_ = std::move(reopen); }

private:
    std::function<void()> reopen_;
    std::unique_ptr<Ui::TplspfjForm> ui;
};

extern TplspfjForm* plspfjForm;
