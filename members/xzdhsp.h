// Points exchange: a member trades points for goods marked for exchange. The operator fills a
// basket priced in points; saving books one record per line, takes the points off the member
// and the goods of stocked items out of the main warehouse. A record can be taken back.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class TxzdhspForm;
}

class TxzdhspForm : public QDialog {
    Q_OBJECT
public:
    explicit TxzdhspForm(QWidget* parent = nullptr);
    ~TxzdhspForm() override;

    // The member's points when the dialog opened, then what is left after the booking.
    qint64 MemberPoints = 0;
    // The points of every basket line together.
    qint64 BasketPoints = 0;
    QString MemberNo;
    QString MemberName;

    // The opener's part for the member's card (found by its number): the goods list, the
    // basket emptied, the quantity "1" and the state fields. False when no member has the
    // number any more. `booked` is the opener's refresh, run after a basket is booked.
    bool Prepare(const QString& memberNo, std::function<void()> booked);

    void FormCreate();
    void FormClose();
    void BitBtn1Click();  // "增加" (also a double-click on the goods list)
    void BitBtn2Click();  // "删除" the basket's current line
    void BitBtn3Click();  // "保存": books the basket
    void BitBtn4Click();  // "取消"

    void done(int result) override;

private:
    void OpenBasket();

    std::unique_ptr<Ui::TxzdhspForm> ui;
    qint64 memberRow_ = 0;  // the member's row, as found when the dialog opened
    std::function<void()> booked_;
};

extern TxzdhspForm* xzdhspForm;

// Takes back the exchange record with that [编号], in one transaction: the points go back to
// the member (none when the member no longer exists), the quantity back into the stock of an
// item stocked now, and the record is deleted. Throws, with nothing written, when the record
// is gone or a write fails.
void TakeBackExchange(qint64 recordId);
