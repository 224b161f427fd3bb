/*
 * Lists guests in a grid and narrows the list by filters on one shared dataset. Launch reads the
 * rows afresh and starts with the guests whose bill is open; the search box and the pop-up entries
 * then go through Show, which sets the filter and the caption strip together so that the two
 * agree. The two time-window entries leave the filter to the shared time dialog and change only
 * the strip. Closing the window by any route removes the filter and closes the dataset.
 */
#include "frontdesk/lbxxcx.h"

#include <QCursor>
#include <QMenu>

#include "core/zorvmsDM.h"
#include "frontdesk/lbxxreport.h"
#include "frontdesk/sjcx.h"
#include "platform/db/filter.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "ui_lbxxcx.h"

TlbxxcxForm* lbxxcxForm = nullptr;

namespace {

db::Dataset& Guests() { return zorvmsDMForm->ADODS_lbxx; }

// An unsettled bill is what counts as being in the house.
const QString kInHouse = QStringLiteral("[结帐标志]=0");
const QString kEveryGuest = QStringLiteral("所有来宾信息");

}  // namespace

TlbxxcxForm::TlbxxcxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TlbxxcxForm) {
    ui->setupUi(this);
    ui::BindGrid(ui->DBGrid1, &Guests());

    popup_ = new QMenu(this);
    // The order of this table fixes the object names: the first entry becomes N1, the fourth N4. A
    // new entry in the middle would rename those after it.
    const std::pair<const char*, void (TlbxxcxForm::*)()> entries[] = {
        {"在场宾客", &TlbxxcxForm::N1Click},
        {"今日来宾", &TlbxxcxForm::N2Click},
        {"进店时间....", &TlbxxcxForm::N3Click},
        {"离店时间....", &TlbxxcxForm::N4Click},
    };
    int n = 0;
    for (const auto& [caption, handler] : entries) {
        QAction* a = popup_->addAction(S(caption));
        a->setObjectName(QStringLiteral("N%1").arg(++n));
        ui::Connect(a, &QAction::triggered, this, handler);
    }
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TlbxxcxForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TlbxxcxForm::BitBtn2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &TlbxxcxForm::BitBtn3Click);
    ui::Connect(ui->BitBtn5, &QPushButton::clicked, this, &TlbxxcxForm::BitBtn5Click);
}

TlbxxcxForm::~TlbxxcxForm() = default;

// accept(), reject() and the window's close button all pass through here, so the clean-up needs no
// other hook.
void TlbxxcxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TlbxxcxForm::FormClose() {
    // The dataset belongs to the data module and outlives this window; a filter left on would
    // still apply the next time it is opened.
    Guests().SetFiltered(false);
    Guests().Close();
}

void TlbxxcxForm::Launch() {
    // Closed before it is opened, so that the rows are read again even if the dataset was left
    // open.
    Guests().Close();
    Guests().Open();
    SetListFilter(Guests(), kInHouse);
    // Runs after Open, when the dataset's columns are there to be laid out.
    ui::LayoutGrid(ui->DBGrid1, {70, 70, 70, 70, 120, 120, 70, 90, 200}, {S("结帐标志")},
                   {S("押金"), S("消费金额")});
    ui->Edit1->clear();
    ui::ShowModal(this);
}

// The filters work on the rows read when the window opened; none reads the table again.
void TlbxxcxForm::Show(const QString& filter, const QString& strip) {
    SetListFilter(Guests(), filter);
    ui::SetPlainText(ui->Panel2, strip);
}

void TlbxxcxForm::BitBtn1Click() {
    const QString s = ui->Edit1->text().trimmed();
    // An empty filter lets all rows through, so searching for nothing shows the whole list.
    if (s.isEmpty()) return Show({}, kEveryGuest);
    // Either column may match, and anywhere in its text: "12" finds tag 12, tag 112 and a guest
    // whose name contains it.
    Show(db::FilterContains(S("手牌号"), s) + QStringLiteral(" or ") +
             db::FilterContains(S("宾客姓名"), s),
         S("手牌/宾客为 ") + s + S(" 宾客信息"));
}

void TlbxxcxForm::BitBtn2Click() { Show({}, kEveryGuest); }

void TlbxxcxForm::BitBtn3Click() { popup_->popup(QCursor::pos()); }

void TlbxxcxForm::N1Click() { Show(kInHouse, S("在店宾客信息")); }

void TlbxxcxForm::N2Click() {
    if (!Guests().Active()) Guests().Open();
    const QDate today = ui::Now().date();
    // The window runs from the start to the end of the current day, so guests who came today and
    // have already left are listed too, unlike under the in-house filter.
    Show(db::FilterWithin(S("进店时间"), ui::DayStart(today), ui::DayEnd(today)),
         S("今日来宾信息"));
}

// The time dialog sets the filter when it is confirmed; cancelled, the list and the strip
// stay as they were.
void TlbxxcxForm::AskWindow(int mode, const QString& kind, const QString& strip) {
    const QDate today = ui::Now().date();
    // The dialog object is shared and keeps its last result. Without this reset an earlier
    // confirmation could be taken for this one, and the strip would change although the filter did
    // not.
    sjcxForm->setResult(QDialog::Rejected);
    sjcxForm->Ask(mode, kind + S("："), kind + S("在...."), ui::DayStart(today), ui::DayEnd(today));
    if (sjcxForm->result() == QDialog::Accepted) ui::SetPlainText(ui->Panel2, strip);
}

void TlbxxcxForm::N3Click() { AskWindow(1, S("进店时间"), S("按进店时间过滤的来宾信息")); }

void TlbxxcxForm::N4Click() { AskWindow(2, S("离店时间"), S("按离店时间过滤的来宾信息")); }

void TlbxxcxForm::BitBtn5Click() { lbxxreportForm->Preview(); }
