/*
 * Expands a typed number range into tag numbers and inserts all of them or none. Save checks the
 * fields, builds the list with BatchTagNumbers, and inside one transaction compares it with the
 * stored numbers before TagWriter inserts each one. The opener's refresh runs after a commit and
 * after a database error, but not after a refused check. Prepare empties the fields, so nothing
 * typed in an earlier showing carries over.
 */
#include "settings/plspfj.h"

#include <QSet>

#include "core/zorvmsDM.h"
#include "platform/db/nocase.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "settings/tags.h"
#include "ui_plspfj.h"

TplspfjForm* plspfjForm = nullptr;

namespace {

// Range bounds take at most nine digits.
constexpr double kMaxTagNumber = 999999999;

// The first of the numbers that a tag holds already; empty for none.
QString FirstTakenNumber(const QStringList& numbers) {
    // One query loads the stored numbers, so a large batch needs no query per number. Both sides
    // are compared by their NocaseKey, not by the raw text.
    QSet<QString> taken;
    for (const QString& n :
         db::ReadTexts(zorvmsDMForm->mainADOC, S("select [编号] from [手牌房间]")))
        taken.insert(db::NocaseKey(n));
    for (const QString& n : numbers)
        if (taken.contains(db::NocaseKey(n))) return n;
    return {};
}

}  // namespace

QStringList BatchTagNumbers(qint64 start, qint64 end, const QString& mark, bool markFirst) {
    QStringList numbers;
    // Both ends are included: 8 to 11 with the mark A in front gives A8, A9, A10, A11. An end
    // below the start gives an empty list.
    for (qint64 n = start; n <= end; ++n)
        numbers << (markFirst ? mark + QString::number(n) : QString::number(n) + mark);
    return numbers;
}

TplspfjForm::TplspfjForm(QWidget* parent) : QDialog(parent), ui(new Ui::TplspfjForm) {
    ui->setupUi(this);
    ui::MakeIntegerField(ui->Edit1, S("起始编号"), kMaxTagNumber);
    ui::MakeIntegerField(ui->Edit2, S("终止编号"), kMaxTagNumber);
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TplspfjForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TplspfjForm::BitBtn2Click);
}

TplspfjForm::~TplspfjForm() = default;

void TplspfjForm::Prepare() {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(RoomTypeCaptions());
    // No type is preselected, so Save refuses until one is chosen.
    ui->ComboBox1->setCurrentIndex(-1);
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4}) e->clear();
    ui->RadioButton1->setChecked(true);
}

bool TplspfjForm::Save() {
    if (ui->Edit1->text().trimmed().isEmpty())
        return ui::Refuse(ui->Edit1, S("起始编号不能为空！"), ui::MsgStyle::Error);
    if (ui->Edit2->text().trimmed().isEmpty())
        return ui::Refuse(ui->Edit2, S("终止编号不能为空！"), ui::MsgStyle::Error);
    double start = 0, end = 0;
    if (!ui::ReadNumber(ui->Edit1, &start) || !ui::ReadNumber(ui->Edit2, &end)) return false;
    if (end < start) return ui::Refuse(ui->Edit1, S("起始编号不能大于终止编号！"));
    // Counts both ends: 1 to 1000 passes, 1 to 1001 is refused. It has to come before the list is
    // built, or a nine-digit span would be expanded in memory first.
    if (end - start + 1 > kMaxBatchTags)
        return ui::Refuse(ui->Edit2, S("一次批量增加的编号不能超过%1个！").arg(kMaxBatchTags));
    const QString caption = ui->ComboBox1->currentText().trimmed();
    if (caption.isEmpty())
        return ui::Refuse(ui->ComboBox1, S("所属项目不能为空！"), ui::MsgStyle::Error);

    const QStringList numbers = BatchTagNumbers(
        qint64(start), qint64(end), ui->Edit3->text().trimmed(), ui->RadioButton1->isChecked());
    const QString area = ui->Edit4->text().trimmed();
    const auto reopen = [this] {
        if (reopen_) reopen_();
    };
    QString taken;
    try {
        db::Connection& c = zorvmsDMForm->mainADOC;
        db::Transaction tx(c);
        // Tags are found by number everywhere: a batch repeats none.
        taken = FirstTakenNumber(numbers);
        if (taken.isEmpty()) {
            TagWriter writer;
            for (const QString& number : numbers) writer.Insert(number, caption, area);
            tx.Commit();
        }
    } catch (...) {
        reopen();
        throw;
    }
    // Shown only after the transaction object is gone, so no transaction stays open while the
    // message waits for the operator.
    if (!taken.isEmpty())
        return ui::Refuse(ui->Edit1, S("重复的编号：") + taken + S("！"), ui::MsgStyle::Error);
    reopen();
    RefillTagPage(caption);
    accept();
    return true;
}

void TplspfjForm::BitBtn1Click() { Save(); }

void TplspfjForm::BitBtn2Click() { reject(); }
