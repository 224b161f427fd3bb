// Reservation entry: a guest reserves one or more hand tags or rooms for a time window (one
// [预订包间] row per room, "预订中", the tags shown reserved), or the guest data and times of
// one existing reservation are changed.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "platform/db/datasetmodel.h"

namespace Ui {
class TyddjlrForm;
}

class TyddjlrForm : public QDialog {
    Q_OBJECT
public:
    explicit TyddjlrForm(QWidget* parent = nullptr);
    ~TyddjlrForm() override;

    // 1: a new reservation, one row per listed room; 0: the edit of one reservation.
    int ReservationMode = 0;
    // [编号] of the reservation being edited.
    qint64 ReservationId = 0;

    // A new reservation, prepared as every opener shares it: the room types, empty guest
    // fields, arrival, hold and departure one, two and three hours from now, an empty room
    // list; a tag given is the list's first room. Shown modally. `refresh` is the opener's:
    // it runs after the entry wrote, or found its row gone.
    void ShowNew(const QString& tagNo = {}, const QString& roomTypeName = {},
                 const QString& roomTypeNature = {}, std::function<void()> refresh = {});
    // The edit of the reservation list's current row, shown modally; nothing when the list is
    // closed or empty.
    void ShowEdit(std::function<void()> refresh);

    void FormCreate();
    void ComboBox1Change();
    void ComboBox2Change();
    void SpeedButton1Click();
    void DateEdit1Exit();
    void MaskEdit1Exit() { DateEdit1Exit(); }
    void Edit1Exit();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();

    void done(int result) override;

private:
    std::unique_ptr<Ui::TyddjlrForm> ui;
    void FillRoomTypes();
    void FillRooms(const QString& caption);
    void OpenBooked(const QString& room);
    void LayoutRooms();
    // The room type and room chosen in the lists, trimmed; refused when either is empty.
    bool ReadRoomChoice(QString* caption, QString* room);
    struct Window {
        QDateTime arrival;
        QDateTime hold;
        QDateTime departure;
    };
    // Writes the reservation in one transaction and lists the tags it reserved; false when
    // the edited row no longer exists (nothing written).
    bool Commit(const Window& window, QStringList* reserved);

    std::function<void()> refresh_;
    db::DatasetModel bookedModel_;
    db::DatasetModel roomsModel_;
};

extern TyddjlrForm* yddjlrForm;
