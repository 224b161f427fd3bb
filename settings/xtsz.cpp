/*
 * Drives the settings dialog's five pages together: Launch loads each of them before the modal
 * show, and done closes each of them before the dialog ends. The member-level and billing-type
 * pages are reached through the pages that hold them, so their accessors need members_ and
 * checkout_ to be set already.
 */
#include "settings/xtsz.h"

#include "platform/ui/shell.h"
#include "settings/hyszpage.h"
#include "settings/jcxmpage.h"
#include "settings/jsszpage.h"
#include "settings/pagetools.h"
#include "settings/spxmpage.h"
#include "settings/xfszpage.h"
#include "settings/zdjfpage.h"
#include "ui_xtsz.h"

TxtszForm* xtszForm = nullptr;

TxtszForm::TxtszForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxtszForm) {
    ui->setupUi(this);
    basic_ = PlacePage<BasicItemsPage>(ui->TabSheet1, ui->TabSheet1Layout);
    goods_ = PlacePage<GoodsItemsPage>(ui->TabSheet2, ui->TabSheet2Layout);
    technicians_ = PlacePage<TechnicianSettingsPage>(ui->TabSheet3, ui->TabSheet3Layout);
    members_ = PlacePage<MemberSettingsPage>(ui->TabSheet4, ui->TabSheet4Layout);
    checkout_ = PlacePage<CheckoutSettingsPage>(ui->TabSheet5, ui->TabSheet5Layout);
    // Comes after the pages are placed, because BillingPage() goes through checkout_.
    BillingPage().Exit = [this] { reject(); };
}

TxtszForm::~TxtszForm() = default;

MemberLevelsPage& TxtszForm::LevelPage() const { return members_->Levels(); }

BillingTypesPage& TxtszForm::BillingPage() const { return checkout_->BillingTypes(); }

void TxtszForm::Launch(SettingsPage first) {
    basic_->Load();
    goods_->Load();
    technicians_->Load();
    members_->Load();
    checkout_->Load();
    ui->PageControl1->setCurrentIndex(int(first));
    ui::ShowModal(this);
}

// Qt's accept and reject both end in done, so the datasets are closed whichever way the window is
// left.
void TxtszForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TxtszForm::FormClose() {
    basic_->Close();
    goods_->Close();
    technicians_->Close();
    members_->Close();
    checkout_->Close();
}
