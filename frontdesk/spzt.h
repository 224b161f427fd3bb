// Tag status: one tag and its state, with the moves between the states. Available and
// disabled are switched here directly; "变为占用" and "变为预订" lead to the open order and the
// reservation entry, which set the new state when they are committed.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

struct TagRow;
namespace Ui {
class TspztForm;
}

class TspztForm : public QDialog {
    Q_OBJECT
public:
    explicit TspztForm(QWidget* parent = nullptr);
    ~TspztForm() override;

    // The tag's room type as read by the opener, for the forms the window leads to.
    QString RoomTypeName;
    QString RoomTypeNature;

    // Fills the window with the tag and its row as read (empty texts for a tag without a row)
    // and shows it modally. The buttons decide on the state shown.
    void ShowTag(const QString& tagNo, const TagRow& row);

    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

private:
    std::unique_ptr<Ui::TspztForm> ui;
    // Switches the tag between "可供" and "停用" in one transaction, naming the state it
    // changes from; refuses when the tag no longer has that state.
    void Switch(const QString& from, const QString& to, int picture);
    void Refuse();
};

extern TspztForm* spztForm;
