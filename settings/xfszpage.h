// The system settings window's page "消费、计费设置": the checkout settings of [消费设置]
// (rounding and discount schemes 1 to 5) with their "保存", the inner page of the billing
// types, and the panel of the discount schemes by spending amount (hidden at first), whose
// schemes the dialog TyhfaForm adds.
#pragma once

#include <QWidget>
#include <memory>

class BillingTypesPage;
class QCheckBox;

namespace Ui {
class CheckoutSettingsPage;
}

class CheckoutSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit CheckoutSettingsPage(QWidget* parent = nullptr);
    ~CheckoutSettingsPage() override;

    // The inner page "钟点计费".
    BillingTypesPage& BillingTypes() const { return *billing_; }

    // The window's opening: the settings read into the panel (only the fields of the first
    // scheme of 1 to 3 that is on enabled), the billing-type grid opened with its layout, the
    // scheme panel hidden and the inner page shown.
    void Load();
    // The window's closing: the billing-type, scheme and scheme-item datasets closed.
    void Close();

    // The scheme grid opened again with its layout, and the items of its current scheme; the
    // scheme dialog calls it after a save.
    void ReopenSchemes();

    // A scheme box of schemes 1 to 3 enables its fields with it; a box the operator presses
    // (by mouse or key) clears the boxes it excludes: the other scheme boxes of schemes 1 to
    // 4, the other rounding box, the partner of a member/non-member pair.
    void CheckBox8Click();
    void CheckBox9Click();
    void CheckBox12Click();
    void SchemeBoxPressed(QCheckBox* pressed);
    void RoundingBoxPressed(QCheckBox* pressed);
    void MemberBoxPressed(QCheckBox* pressed);
    void BitBtn38Click();  // "保存" the checkout settings

    // The discount-scheme panel.
    void SpeedButton1Click();  // shows the panel, or hides it when shown
    void DBGrid9CellClick();   // the items of the scheme clicked
    void BitBtn5Click();       // "添加"
    void BitBtn16Click();      // "删除": the scheme with its items
    void BitBtn39Click();      // "关闭"

private:
    void ConnectBoxes();
    void LoadSettings();
    void ShowSchemeItems();

    std::unique_ptr<Ui::CheckoutSettingsPage> ui;
    BillingTypesPage* billing_ = nullptr;
};
