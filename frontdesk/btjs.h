// Bill merge ("合并帐单"): gives the open bill rows of several tags, with their open lines and
// the commission rows of those lines, the bill number of one main tag, so that one checkout
// settles them all. The left grid lists the open bills still available, the right one the
// merge area.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/db/datasetmodel.h"

namespace Ui {
class TbtjsForm;
}

class TbtjsForm : public QDialog {
    Q_OBJECT
public:
    explicit TbtjsForm(QWidget* parent = nullptr);
    ~TbtjsForm() override;

    // Fills the left list with every open bill row and empties the merge area.
    void Prepare();

    void Edit1Change();
    void SpeedButton1Click();
    void DBGrid1DblClick() { SpeedButton1Click(); }
    void SpeedButton2Click();
    void DBGrid2DblClick() { SpeedButton2Click(); }
    void DBGrid2CellClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();

    void done(int result) override;

private:
    std::unique_ptr<Ui::TbtjsForm> ui;
    db::DatasetModel leftModel_;
    db::DatasetModel rightModel_;
};

extern TbtjsForm* btjsForm;

// "合并帐单": the right, then the form.
void LaunchMergeBills();
