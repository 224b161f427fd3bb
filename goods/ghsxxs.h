// Supplier dialog "供货商信息": adds a supplier or changes one's details (never its code).
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "core/catalogue.h"

namespace Ui {
class TghsxxsForm;
}

// A catalogue dialog of [供货商]; the register's openers set AddMode.
class TghsxxsForm : public catalogue::CatalogueDialog {
    Q_OBJECT
public:
    explicit TghsxxsForm(QWidget* parent = nullptr);
    ~TghsxxsForm() override;

    void BitBtn1Click();  // "保存": the row, then the register on its documents
    void BitBtn2Click();  // "取消"

    // What follows a save, given the supplier's name: the register hands in its move to the
    // supplier's documents when it opens the dialog.
    void SetSaved(std::function<void(const QString& name)> saved) { saved_ = std::move(saved); }

private:
    std::function<void(const QString& name)> saved_;
    std::unique_ptr<Ui::TghsxxsForm> ui;
};

extern TghsxxsForm* ghsxxsForm;
