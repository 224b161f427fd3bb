/*
 * Adds one tag or changes the area of an existing one, with AddMode deciding the path. PrepareAdd
 * or PrepareModify must run before the dialog is shown, because they set AddMode and EditRowId,
 * which Save and Write read later. Save checks the input and leaves the database work to Write.
 * Once Write has been called, the refresh runs whatever the outcome: success, refusal or
 * exception.
 */
#include "settings/spfj.h"

#include "core/board.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "settings/tags.h"
#include "ui_spfj.h"

TspfjForm* spfjForm = nullptr;

TspfjForm::TspfjForm(QWidget* parent) : QDialog(parent), ui(new Ui::TspfjForm) {
    ui->setupUi(this);
    ui::EnterMovesToNextField(this);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TspfjForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TspfjForm::BitBtn2Click);
}

TspfjForm::~TspfjForm() = default;

void TspfjForm::FillTypes() {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(RoomTypeCaptions());
}

void TspfjForm::PrepareAdd() {
    FillTypes();
    ui->ComboBox1->setCurrentIndex(-1);
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit1->setEnabled(true);
    ui->ComboBox1->setEnabled(true);
    EditRowId = QVariant();
    AddMode = 1;
}

void TspfjForm::PrepareModify() {
    FillTypes();
    db::Dataset& tags = zorvmsDMForm->ADODS_spfj;
    // The list holds captions, so the row's name and kind are first combined into one by
    // PageCaption. Without a match the index is -1, the box stays empty and Save refuses.
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(board::PageCaption(
        tags.FieldByName(S("名称")).AsString(), tags.FieldByName(S("性质")).AsString())));
    ui->Edit1->setText(tags.FieldByName(S("编号")).AsString());
    ui->Edit2->setText(tags.FieldByName(S("所在区域")).AsString());
    // Number and type are locked because the update in Write sets only the area.
    ui->Edit1->setEnabled(false);
    ui->ComboBox1->setEnabled(false);
    // The id is copied now, so a later move of the grid's current row does not redirect the
    // update.
    EditRowId = tags.FieldByName(S("ID")).Value();
    AddMode = 0;
}

bool TspfjForm::Write(const QString& number, const QString& caption, const QString& area) {
    db::Connection& c = zorvmsDMForm->mainADOC;
    db::Transaction tx(c);
    if (AddMode == 1) {
        TagWriter().Insert(number, caption, area);
    } else {
        // The tag may have been taken since the dialog opened; only its area changes.
        if (TagInUse(db::AsInteger(EditRowId))) return false;
        db::Run(c, S("update [手牌房间] set [所在区域]=:szqy where [ID]=:id"),
                {{"szqy", area}, {"id", EditRowId}});
    }
    tx.Commit();
    return true;
}

bool TspfjForm::Save() {
    const QString caption = ui->ComboBox1->currentText().trimmed();
    const QString number = ui->Edit1->text().trimmed();
    const QString area = ui->Edit2->text().trimmed();
    if (caption.isEmpty())
        return ui::Refuse(ui->ComboBox1, S("所属项目不能为空！"), ui::MsgStyle::Error);
    if (number.isEmpty()) return ui::Refuse(ui->Edit1, S("编号不能为空！"), ui::MsgStyle::Error);
    // Only an add looks for duplicates; a modify keeps its number, which would match its own row.
    if (AddMode == 1 &&
        !db::ReadValue(zorvmsDMForm->mainADOC, S("select 1 from [手牌房间] where [编号]=:bh"),
                       {{"bh", number}})
             .isNull())
        return ui::Refuse(ui->Edit1, S("重复的编号！"), ui::MsgStyle::Error);

    const auto reopen = [this] {
        if (reopen_) reopen_();
    };
    bool written = false;
    try {
        written = Write(number, caption, area);
    } catch (...) {
        reopen();
        throw;
    }
    reopen();
    // Only a modify can arrive here unwritten, as the add path of Write either returns true or
    // throws.
    if (!written) return ui::Refuse(ui->Edit2, S("此手牌正在使用，不能修改！"));
    if (AddMode == 1) RefillTagPage(caption);
    accept();
    return true;
}

void TspfjForm::BitBtn1Click() { Save(); }

void TspfjForm::BitBtn2Click() { reject(); }
