// Tag swap ("调换手牌"): moves an occupied tag's open bill row, open lines and their commission
// rows to an available tag, and swaps the two tags' states.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TthspForm;
}

class TthspForm : public QDialog {
    Q_OBJECT
public:
    explicit TthspForm(QWidget* parent = nullptr);
    ~TthspForm() override;

    // Readies the form for the tag: the available tags to choose from, none chosen.
    void Prepare(const QString& tagNo);

    void BitBtn1Click();
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::TthspForm> ui;
};

extern TthspForm* thspForm;

// "更换手牌" on the selected tile (empty tagNo: none selected): the right, the tile, an
// occupied tag, then the form.
void LaunchTagSwap(const QString& tagNo);
