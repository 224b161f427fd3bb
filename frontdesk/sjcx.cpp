/*
 * Asks for a start and an end date-time and filters one of the shared lists by them. Ask fills the
 * fields, keeps the mode and shows the window; confirming turns the mode into a dataset and column
 * and applies the filter through SetListFilter, which the guest list also uses directly. Callers
 * learn the outcome from the dialog's result.
 */
#include "frontdesk/sjcx.h"

#include "core/zorvmsDM.h"
#include "platform/db/filter.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "ui_sjcx.h"

TsjcxForm* sjcxForm = nullptr;

void SetListFilter(db::Dataset& list, const QString& filter) {
    // Filtering is switched off before the text changes and comes back on only for a non-empty
    // filter, so an empty one shows all rows.
    list.SetFiltered(false);
    list.SetFilter(filter);
    if (!filter.isEmpty()) list.SetFiltered(true);
}

TsjcxForm::TsjcxForm(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TsjcxForm>()) {
    ui->setupUi(this);
    ui::MakeDateField(ui->DateEdit1);
    ui::MakeDateField(ui->DateEdit2);
    ui::MakeTimeField(ui->MaskEdit1);
    ui::MakeTimeField(ui->MaskEdit2);
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TsjcxForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TsjcxForm::BitBtn2Click);
    FormCreate();
}

TsjcxForm::~TsjcxForm() = default;

void TsjcxForm::FormCreate() { TimeQueryMode = 0; }

void TsjcxForm::Ask(int mode, const QString& kind, const QString& caption, const QDateTime& from,
                    const QDateTime& to) {
    ui::SetPlainText(ui->Label1, kind);
    setWindowTitle(caption);
    ui::ShowDateTime(ui->DateEdit1, ui->MaskEdit1, from);
    ui::ShowDateTime(ui->DateEdit2, ui->MaskEdit2, to);
    TimeQueryMode = mode;
    ui->DateEdit1->setFocus();
    ui::ShowModal(this);
}

void TsjcxForm::BitBtn1Click() {
    struct Target {
        db::Dataset* list;
        const char* column;
    };
    TzorvmsDMForm& dm = *zorvmsDMForm;
    // Indexed by TimeQueryMode. The empty first entry stands for mode 0, which FormCreate sets, so
    // usable modes start at 1.
    const Target targets[] = {
        {nullptr, nullptr},
        {&dm.ADODS_lbxx, "进店时间"},
        {&dm.ADODS_lbxx, "离店时间"},
        {&dm.ADODS_ydbj, "预抵时间"},
    };
    // A mode outside 1 to 3 skips the filter, and the window simply closes as accepted.
    if (TimeQueryMode > 0 && TimeQueryMode < int(std::size(targets))) {
        QDateTime from, to;
        // A bound that is no date-time keeps the window open and the filter as it was.
        if (!ui::ReadTimeWindow(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2, &from,
                                &to))
            return;
        const Target& t = targets[TimeQueryMode];
        // The list may still be closed when the dialog is confirmed, so it is opened before the
        // filter is set.
        if (!t.list->Active()) t.list->Open();
        SetListFilter(*t.list, db::FilterWithin(QString::fromUtf8(t.column), from, to));
    }
    accept();
}

void TsjcxForm::BitBtn2Click() { reject(); }
