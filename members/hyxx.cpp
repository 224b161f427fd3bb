/*
 * Fills, checks and saves the dialog that adds a member card or edits an existing one. The
 * constructor builds one table description that ties widgets and worked-out values to columns, and
 * the save itself is left to the catalogue base class. PrepareAdd or PrepareModify has to run
 * before the dialog is shown, since they load the level list and reset passwords, photo and
 * enabled states. PhotoPath links the photo menu, the double click and the save: the member row
 * holds a file path, while picture_ is just the image on display.
 */
#include "members/hyxx.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QStandardPaths>

#include "core/card.h"
#include "core/main.h"
#include "core/zorvmsDM.h"
#include "members/photo.h"
#include "platform/db/run.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/shell.h"
#include "ui_hyxx.h"

ThyxxForm* hyxxForm = nullptr;

namespace {

// These texts fill the card kind list and are compared again with the stored [会员卡类型] in
// PrepareModify, so rewording one would stop existing rows from matching.
const QString kStoredValueCard = QStringLiteral("储值卡");
const QString kDiscountCard = QStringLiteral("折扣卡");
// The most points a card holds: nine digits, as the points field takes them.
constexpr double kMaxPoints = 999999999;

// Selects the entry with that text; none when the text is not in the list.
void SelectText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

}  // namespace

ThyxxForm::ThyxxForm(QWidget* parent) : CatalogueDialog(parent), ui(new Ui::ThyxxForm) {
    ui->setupUi(this);
    // Has to follow setupUi, because MemberTable stores the widget pointers that setupUi creates.
    SetCatalogue(MemberTable());
    ui::EnterMovesToNextField(this);

    // The dialog is the menu's parent, so Qt deletes it with the dialog. The object names let the
    // actions be looked up with findChild.
    menu_ = new QMenu(this);
    QAction* n1 = menu_->addAction(QStringLiteral("选择照片"));
    QAction* n2 = menu_->addAction(QStringLiteral("放大照片"));
    QAction* n3 = menu_->addAction(QStringLiteral("清除照片"));
    n1->setObjectName(QStringLiteral("N1"));
    n2->setObjectName(QStringLiteral("N2"));
    n3->setObjectName(QStringLiteral("N3"));
    ui::Connect(n1, &QAction::triggered, this, &ThyxxForm::N1Click);
    ui::Connect(n2, &QAction::triggered, this, &ThyxxForm::N2Click);
    ui::Connect(n3, &QAction::triggered, this, &ThyxxForm::N3Click);
    // Routes the picture's mouse events through eventFilter, which gives it a right-click menu and
    // a double click without a widget class of its own.
    ui->Image1->installEventFilter(this);

    // activated is emitted when the operator picks an entry, not when code changes the selection,
    // so filling the lists or calling SelectText does not run these handlers.
    ui::Connect(ui->ComboBox3, &QComboBox::activated, this, &ThyxxForm::ComboBox3Change);
    ui::Connect(ui->ComboBox4, &QComboBox::activated, this, &ThyxxForm::ComboBox4Change);
    // toggled also fires for setChecked from code, but only if the state really changes. The two
    // openers therefore set the dependent enabled states themselves instead of counting on the
    // handlers.
    ui::Connect(ui->CheckBox1, &QCheckBox::toggled, this, &ThyxxForm::CheckBox1Click);
    ui::Connect(ui->CheckBox2, &QCheckBox::toggled, this, &ThyxxForm::CheckBox2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &ThyxxForm::BitBtn3Click);
    ui::Connect(ui->BitBtn4, &QPushButton::clicked, this, &ThyxxForm::BitBtn4Click);
    FormCreate();
}

ThyxxForm::~ThyxxForm() = default;

// The computed columns are lambdas, so they read the widgets and PhotoPath at the moment they are
// called, not when this table is built.
catalogue::CatalogueTable ThyxxForm::MemberTable() {
    using catalogue::Kind;
    using catalogue::Written;
    catalogue::CatalogueTable table;
    table.table = S("会员信息");
    // In the order "保存" checks them: the number, then the dates, then the points.
    table.fields = {
        {.column = S("会员编号"),
         .caption = S("会员编号"),
         .field = ui->Edit1,
         .required = true,
         .key = true},
        {.column = S("会员姓名"), .caption = S("会员姓名"), .field = ui->Edit2},
        {.column = S("性别"), .caption = S("性别"), .field = ui->ComboBox1},
        {.column = S("会员卡类型"), .caption = S("会员卡类型"), .field = ui->ComboBox3},
        {.column = S("储值卡打折"),
         .caption = S("储值卡打折"),
         .field = ui->CheckBox3,
         .kind = Kind::Flag},
        {.column = S("消费积分"),
         .caption = S("消费积分"),
         .field = ui->CheckBox4,
         .kind = Kind::Flag},
        {.column = S("生日"), .caption = S("出生日期"), .field = ui->DateEdit1, .kind = Kind::Date},
        {.column = S("电话"), .caption = S("电话"), .field = ui->Edit3},
        {.column = S("当前状态"), .caption = S("当前状态"), .field = ui->ComboBox2},
        {.column = S("有效日期"),
         .caption = S("卡有效期"),
         .field = ui->DateEdit2,
         .kind = Kind::Date},
        {.column = S("备注"), .caption = S("备注"), .field = ui->Memo1},
        // The level and its points are set when the card is made; later they change only
        // through points and exchanges.
        {.column = S("会员等级"),
         .caption = S("会员等级"),
         .field = ui->ComboBox4,
         .written = Written::OnAdd},
        {.column = S("当前积分"),
         .caption = S("当前积分"),
         .field = ui->Edit4,
         .kind = Kind::Integer,
         .written = Written::OnAdd,
         .max = kMaxPoints},
    };
    // Balance, spending total, password and registration date carry Written::OnAdd because their
    // values suit a new card alone: applied to a later edit, the 0.0 would wipe the member's real
    // balance.
    table.computed = {
        {.column = S("储值卡余额"),
         .value = [] { return QVariant(0.0); },
         .written = Written::OnAdd},
        {.column = S("累计消费金额"),
         .value = [] { return QVariant(0.0); },
         .written = Written::OnAdd},
        {.column = S("密码"),
         .value =
             [this] {
                 // isEmpty is also true for a null QString, so the swap puts a non-null empty text
                 // into the variant. The photo path below is treated the same way.
                 const QString password = ProtectCardPassword(ui->Edit5->text());
                 return QVariant(password.isEmpty() ? QStringLiteral("") : password);
             },
         .written = Written::OnAdd},
        {.column = S("登记日期"),
         .value = [] { return QVariant(ui::Now().date()); },
         .written = Written::OnAdd},
        {.column = S("永久会员"),
         .value = [this] { return QVariant(!ui->CheckBox2->isChecked()); }},
        {.column = S("照片"),
         .value =
             [this] { return QVariant(PhotoPath.isEmpty() ? QStringLiteral("") : PhotoPath); }},
    };
    table.keyTakenStyle = ui::MsgStyle::Warning;
    table.check = [this] { return PasswordsAgree(); };
    // Takes the address of a dataset inside the data module, so zorvmsDMForm must exist before
    // this dialog is constructed.
    table.grid = &zorvmsDMForm->ADODS_hyxx;
    return table;
}

// Runs once, from the constructor; a second call would append every entry again. The levels are
// not filled here because they are data that can change between openings.
void ThyxxForm::FormCreate() {
    ui->ComboBox1->addItems({QStringLiteral("男"), QStringLiteral("女")});
    ui->ComboBox2->addItems({QStringLiteral("可用"), QStringLiteral("停用")});
    ui->ComboBox3->addItems({kDiscountCard, kStoredValueCard});
}

// Returning true consumes the event. A right-button release opens the menu and a double click
// opens or picks the photo; everything else, a left release included, goes on to the base class.
bool ThyxxForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Image1) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::RightButton) {
                Image1MouseUp(e->globalPosition().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            ui::Guard([this] { Image1DblClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ThyxxForm::done(int result) {
    // The password fields never keep what was typed once the dialog closes.
    ClearPasswords();
    CatalogueDialog::done(result);
}

// Both openers call this first, so the entries exist before a level is selected. Clearing
// beforehand keeps repeated openings from doubling the list.
void ThyxxForm::FillLevels() {
    ui->ComboBox4->clear();
    ui->ComboBox4->addItems(MemberLevelNames());
}

void ThyxxForm::SetPasswordFieldsEnabled(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->Edit5, ui->Edit6, ui->Label10, ui->Label11})
        w->setEnabled(on);
}

void ThyxxForm::ClearPasswords() {
    ui->Edit5->clear();
    ui->Edit6->clear();
}

// Sets picture_ and the panel together so that Picture() matches what is shown; a null image
// empties both.
void ThyxxForm::ShowPicture(const QImage& image) {
    picture_ = image;
    if (image.isNull())
        ui->Image1->clear();
    else
        ui->Image1->setPixmap(QPixmap::fromImage(image));
}

// The panel is emptied first so the previous member's picture cannot remain when this one does not
// load. A file that exists but cannot be read does give a warning. PhotoPath is left as it was in
// either case, so a save still passes on the stored path.
void ThyxxForm::LoadPhotoQuietly() {
    ShowPicture({});
    if (PhotoPath.isEmpty() || !QFileInfo::exists(PhotoPath)) return;
    QString message;
    const QImage image = LoadPhotoFile(PhotoPath, &message);
    if (image.isNull()) {
        ui::Warn(message);
        return;
    }
    ShowPicture(image);
}

void ThyxxForm::PrepareAdd() {
    FillLevels();
    StartAdd();
    ClearPasswords();
    ui->DateEdit1->setText(QStringLiteral("1970-01-01"));
    // The date is filled in although its field starts disabled: with CheckBox2 unticked the card
    // counts as permanent, and ticking the box makes this ready date editable.
    ui->DateEdit2->setText(ui::Now().date().addDays(365).toString(QStringLiteral("yyyy-MM-dd")));
    for (QCheckBox* b : {ui->CheckBox1, ui->CheckBox2}) b->setChecked(false);
    PhotoPath.clear();
    ShowPicture({});
    SetPasswordFieldsEnabled(false);
    ui->DateEdit2->setEnabled(false);
    ui->Label12->setEnabled(false);
    ui->CheckBox3->setEnabled(false);
    ui->CheckBox1->setEnabled(true);

    // The first row returned supplies both the proposed level and its starting points, so the two
    // belong together. The points are set here because SelectText does not trigger
    // ComboBox4Change. With no levels defined, both fields are left alone.
    db::Dataset level(&zorvmsDMForm->mainADOC,
                      QStringLiteral("select [会员等级],[初始积分] from [会员等级]"));
    db::Reopen(level);
    if (!level.IsEmpty()) {
        SelectText(ui->ComboBox4, level.Fields(0).AsString());
        ui->Edit4->setText(QString::number(level.Fields(1).AsInteger()));
    }
}

// Works on the current row of the member list's dataset, so the caller must have it positioned on
// the member to edit.
void ThyxxForm::PrepareModify() {
    FillLevels();
    db::Dataset& m = zorvmsDMForm->ADODS_hyxx;
    StartModify(m);
    auto text = [&m](const char* field) {
        return m.FieldByName(QString::fromUtf8(field)).AsString();
    };

    // The password is not edited in this mode: its column is written on adding only, the box is
    // locked, and two empty fields pass PasswordsAgree.
    ClearPasswords();
    ui->CheckBox1->setChecked(false);
    ui->CheckBox1->setEnabled(false);
    SetPasswordFieldsEnabled(false);

    // CheckBox2 says that the card expires, the reverse of [永久会员]: a stored true gives an unticked
    // box and a disabled date, and MemberTable inverts it back for the save.
    const bool permanent = m.FieldByName(QStringLiteral("永久会员")).AsBoolean();
    ui->CheckBox2->setChecked(!permanent);

    PhotoPath = text("照片");
    LoadPhotoQuietly();

    ui->DateEdit2->setEnabled(!permanent);
    ui->Label12->setEnabled(!permanent);
    // Open for any stored kind except the discount card, an empty one included.
    ui->CheckBox3->setEnabled(text("会员卡类型") != kDiscountCard);
}

// The discount flag belongs to stored-value cards, so choosing another kind unticks it as well as
// disabling it; a disabled box would otherwise keep its tick.
void ThyxxForm::ComboBox3Change() {
    const bool storedValue = ui->ComboBox3->currentText() == kStoredValueCard;
    if (!storedValue) ui->CheckBox3->setChecked(false);
    ui->CheckBox3->setEnabled(storedValue);
    // When modifying, the password part stays locked as PrepareModify left it. When adding, a
    // stored-value card switches the password on, and a discount card switches it off and empties
    // it.
    if (AddMode != 1) return;
    if (storedValue) {
        SetPasswordFieldsEnabled(true);
        ui->CheckBox1->setChecked(true);
    } else {
        SetPasswordFieldsEnabled(false);
        ClearPasswords();
        ui->CheckBox1->setChecked(false);
    }
}

void ThyxxForm::ComboBox4Change() {
    // Set before the query, so the points of the level chosen earlier do not remain if the query
    // fails.
    ui->Edit4->setText(QStringLiteral("0"));
    // A level without a row, or without a number, starts at 0.
    const QVariant points =
        db::ReadValue(zorvmsDMForm->mainADOC,
                      QStringLiteral("select [初始积分] from [会员等级] where [会员等级]=:hydj"),
                      {{"hydj", ui->ComboBox4->currentText().trimmed()}});
    if (!db::IsNull(points)) ui->Edit4->setText(QString::number(db::AsInteger(points)));
}

// Unticking has to empty the fields too: the password column reads Edit5 whether it is enabled or
// not, so leftover text would become the card's password.
void ThyxxForm::CheckBox1Click() {
    const bool on = ui->CheckBox1->isChecked();
    SetPasswordFieldsEnabled(on);
    if (!on) ClearPasswords();
}

// Changes the enabled state alone; the date stays in its field and is there again when the box is
// ticked once more.
void ThyxxForm::CheckBox2Click() {
    const bool on = ui->CheckBox2->isChecked();
    ui->DateEdit2->setEnabled(on);
    ui->Label12->setEnabled(on);
}

void ThyxxForm::Image1MouseUp(const QPoint& globalPos) { menu_->popup(globalPos); }

// Goes by the path, not by the file: a member whose picture file has disappeared gets N2Click's
// warning rather than the file chooser.
void ThyxxForm::Image1DblClick() {
    if (!PhotoPath.isEmpty())
        N2Click();
    else
        N1Click();
}

void ThyxxForm::N1Click() {
    // Builds one filter from the formats this Qt installation can read, such as "*.bmp *.png". It
    // merely narrows the list; LoadPhotoFile decides whether the chosen file is accepted.
    QStringList patterns;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(f);
    QFileDialog dialog(this, QStringLiteral("选择照片"),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                       QStringLiteral("图片文件 (%1)").arg(patterns.join(u' ')));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (ui::ShowModal(&dialog) != QDialog::Accepted) return;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return;
    // Made absolute because the path is stored with the member and must not depend on the current
    // folder later.
    const QString path = QFileInfo(files.first()).absoluteFilePath();
    QString message;
    const QImage image = LoadPhotoFile(path, &message);
    if (image.isNull()) {
        ui::Warn(message);
        return;
    }
    // Reached only after the file has loaded, so an unreadable choice leaves the earlier photo and
    // path in place.
    PhotoPath = path;
    ShowPicture(image);
}

void ThyxxForm::N2Click() {
    // Checked at each call, since the file can be moved or deleted after the panel loaded it. The
    // viewer gets the path and not picture_.
    if (PhotoPath.isEmpty() || !QFileInfo::exists(PhotoPath)) {
        ui::Warn(QStringLiteral("该会员照片不存在！"));
        return;
    }
    photoForm->ShowPhoto(PhotoPath, mainForm);
}

// Drops the link to the picture; the file on disk is untouched, and the member row changes only
// with a save.
void ThyxxForm::N3Click() {
    PhotoPath.clear();
    ShowPicture({});
}

// Compares without outer spaces, so "12 " and "12" agree, and so do two empty fields. After a
// mismatch both are emptied and have to be typed again.
bool ThyxxForm::PasswordsAgree() {
    if (ui->Edit5->text().trimmed() == ui->Edit6->text().trimmed()) return true;
    ClearPasswords();
    return ui::Refuse(ui->Edit5, QStringLiteral("两次输入的密码不一致，请重新输入！"));
}

void ThyxxForm::BitBtn3Click() { Save(); }

void ThyxxForm::BitBtn4Click() { reject(); }
