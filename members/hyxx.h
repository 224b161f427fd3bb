// Member dialog: adds a member card or changes a member's details, with the card password
// and the member's photo.
#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "core/catalogue.h"

class QMenu;

namespace Ui {
class ThyxxForm;
}

// A catalogue dialog of [会员信息]: AddMode (1 add, 0 modify) is set by the openers below.
class ThyxxForm : public catalogue::CatalogueDialog {
    Q_OBJECT
public:
    explicit ThyxxForm(QWidget* parent = nullptr);
    ~ThyxxForm() override;

    QString PhotoPath;  // the chosen picture file, written to [照片] by "保存"

    // What the members window's openers do before showing the dialog.
    void PrepareAdd();
    void PrepareModify();

    void FormCreate();
    void ComboBox3Change();  // card kind chosen by the operator
    void ComboBox4Change();  // level chosen by the operator
    void CheckBox1Click();   // password box
    void CheckBox2Click();   // expiry box
    void Image1MouseUp(const QPoint& globalPos);
    void Image1DblClick();
    void N1Click();       // "选择照片"
    void N2Click();       // "放大照片"
    void N3Click();       // "清除照片"
    void BitBtn3Click();  // "保存"
    void BitBtn4Click();  // "取消"

    // The picture shown in the panel (null when none).
    const QImage& Picture() const { return picture_; }
    QMenu* PhotoMenu() const { return menu_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The member register's catalogue table: its fields, the columns the dialog works out, the
    // check and the grid.
    catalogue::CatalogueTable MemberTable();
    // The dialog's own check: the password typed twice alike.
    bool PasswordsAgree();
    void FillLevels();
    void SetPasswordFieldsEnabled(bool on);
    void ClearPasswords();
    void ShowPicture(const QImage& image);
    // Loads PhotoPath into the panel; a missing file leaves it empty without a message.
    void LoadPhotoQuietly();

    std::unique_ptr<Ui::ThyxxForm> ui;
    QMenu* menu_ = nullptr;
    QImage picture_;
};

extern ThyxxForm* hyxxForm;
