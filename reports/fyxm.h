// Type editor "类型": adds and deletes the types of the expense catalogue [费用项目]
// (CatalogKind 1) or of the income catalogue [收入项目] (CatalogKind 2).
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TfyxmForm;
}
namespace db {
class Dataset;
class DatasetModel;
}  // namespace db

class TfyxmForm : public QDialog {
    Q_OBJECT
public:
    explicit TfyxmForm(QWidget* parent = nullptr);
    ~TfyxmForm() override;

    // 0 after creation (nothing is looked up or written), 1 expense types, 2 income types.
    int CatalogKind = 0;

    // Opens the catalogue of the kind in the grid (the row id hidden), empties the fields.
    void Attach(int kind);

    // The type names of the catalogue as "退出" left them, in table order.
    const QStringList& Names() const { return names_; }

    void SpeedButton1Click();  // "增加"
    void SpeedButton2Click();  // "删除"
    void SpeedButton3Click();  // "退出": keeps the names, closes the catalogue and the editor

    // The close box: both catalogues closed, the opener's list left as it was.
    void reject() override;

private:
    db::Dataset* Catalogue() const;
    void Layout() const;

    std::unique_ptr<Ui::TfyxmForm> ui;
    db::DatasetModel* model_ = nullptr;
    QStringList names_;
};

extern TfyxmForm* fyxmForm;
