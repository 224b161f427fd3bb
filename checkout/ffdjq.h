// Voucher dialog "发放代金券": issues a consecutive range of numbered vouchers of one face
// value, or changes the face value, issue time, state and note of one voucher.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TffdjqForm;
}
namespace db {
class Dataset;
}

class TffdjqForm : public QDialog {
    Q_OBJECT
public:
    explicit TffdjqForm(QWidget* parent = nullptr);
    ~TffdjqForm() override;

    // True: "确定" issues the range typed; false: it changes the voucher EditRowId.
    bool AddMode = false;
    // [编号] of the voucher being changed.
    qint64 EditRowId = 0;

    // Ready to issue: fields emptied, state "有效", face value 0, issued now. `refresh` is the
    // opener's: it runs after a write, before the dialog closes.
    void PrepareIssue(std::function<void()> refresh);
    // Ready to change the vouchers' current row: its values, the number shown greyed out.
    void PrepareChange(db::Dataset& vouchers, std::function<void()> refresh);

    void FormCreate();
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

private:
    bool Issue();
    bool Change();
    // The face value and the issue time as typed; false (after the message) when refused.
    bool ReadFaceAndTime(double* face, QDateTime* issued);

    std::unique_ptr<Ui::TffdjqForm> ui;
    std::function<void()> refresh_;
};

extern TffdjqForm* ffdjqForm;

// The most vouchers one range issues, and the largest voucher number.
inline constexpr qint64 kMaxVouchersAtOnce = 10000;
inline constexpr qint64 kMaxVoucherNumber = 2147483647;
