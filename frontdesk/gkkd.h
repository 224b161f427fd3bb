// Open order: gives one guest or a group hand tags or rooms of one room type and opens the
// bill on them, with the fixed opening lines, the deposit and an optional room reminder.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/db/datasetmodel.h"

namespace Ui {
class TgkkdForm;
}
struct OpenOrder;

class TgkkdForm : public QDialog {
    Q_OBJECT
public:
    explicit TgkkdForm(QWidget* parent = nullptr);
    ~TgkkdForm() override;

    // The room type of the main tag, set when the form is filled.
    QString RoomTypeName;
    QString RoomTypeNature;

    // Fills the form for a tag that is "可供" or "预订": its room type's prices, one guest,
    // the group list holding the tag alone and the other available tags of its type.
    // billingText is the main window's billing standard of the selected tile.
    void Fill(const QString& tagNo, const QString& roomTypeName, const QString& roomTypeNature,
              const QString& billingText);

    void FormCreate();
    void Edit1Change();
    void Edit3Change();
    void Edit6Change();
    void SpeedButton1Click();
    void ListBox1DblClick() { SpeedButton1Click(); }
    void SpeedButton2Click();
    void DBGrid1DblClick() { SpeedButton2Click(); }
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();

    void done(int result) override;

private:
    std::unique_ptr<Ui::TgkkdForm> ui;
    int Guests() const;
    int BathQuantity() const;
    double TicketAmount() const;
    double BathAmount() const;
    void Recompute();
    // The order as the form holds it, to be written at that moment.
    OpenOrder Order(const QDateTime& now) const;

    double initialFee_ = 0;
    double ticketPrice_ = 0;
    double bathPrice_ = 0;
    db::DatasetModel groupModel_;
};

extern TgkkdForm* gkkdForm;

// The open-order preparation shared by the launchers: for a "预订" tag the reservation pick
// first (whatever its outcome), then for a "可供" or "预订" tag the filled open-order form,
// shown modally. Any other state opens nothing.
void ShowOpenOrder(const QString& tagNo, const QString& roomTypeName, const QString& roomTypeNature,
                   const QString& state);
