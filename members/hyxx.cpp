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
#include "members/hygl.h"
#include "members/photo.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "ui_hyxx.h"

ThyxxForm* hyxxForm = nullptr;

namespace {

const QString kStoredValueCard = QStringLiteral("储值卡");
const QString kDiscountCard = QStringLiteral("折扣卡");
// The most points a card holds: nine digits, as the points field takes them.
constexpr double kMaxPoints = 999999999;

// Selects the entry with that text; none when the text is not in the list.
void SelectText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

}  // namespace

ThyxxForm::ThyxxForm(QWidget* parent) : QDialog(parent), ui(new Ui::ThyxxForm) {
    ui->setupUi(this);
    ui::MakeDateField(ui->DateEdit1);
    ui::MakeDateField(ui->DateEdit2);
    ui::MakeIntegerField(ui->Edit4, QStringLiteral("当前积分"), kMaxPoints);
    ui::EnterMovesToNextField(this);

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
    ui->Image1->installEventFilter(this);

    ui::Connect(ui->ComboBox3, &QComboBox::activated, this, &ThyxxForm::ComboBox3Change);
    ui::Connect(ui->ComboBox4, &QComboBox::activated, this, &ThyxxForm::ComboBox4Change);
    ui::Connect(ui->CheckBox1, &QCheckBox::toggled, this, &ThyxxForm::CheckBox1Click);
    ui::Connect(ui->CheckBox2, &QCheckBox::toggled, this, &ThyxxForm::CheckBox2Click);
    ui::Connect(ui->BitBtn3, &QPushButton::clicked, this, &ThyxxForm::BitBtn3Click);
    ui::Connect(ui->BitBtn4, &QPushButton::clicked, this, &ThyxxForm::BitBtn4Click);
    FormCreate();
}

ThyxxForm::~ThyxxForm() = default;

void ThyxxForm::FormCreate() {
    ui->ComboBox1->addItems({QStringLiteral("男"), QStringLiteral("女")});
    ui->ComboBox2->addItems({QStringLiteral("可用"), QStringLiteral("停用")});
    ui->ComboBox3->addItems({kDiscountCard, kStoredValueCard});
}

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
    QDialog::done(result);
}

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

void ThyxxForm::ShowPicture(const QImage& image) {
    picture_ = image;
    if (image.isNull())
        ui->Image1->clear();
    else
        ui->Image1->setPixmap(QPixmap::fromImage(image));
}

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
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6})
        e->clear();
    ui->Memo1->clear();
    for (QComboBox* c : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4})
        c->setCurrentIndex(c->count() ? 0 : -1);
    ui->DateEdit1->setText(QStringLiteral("1970-01-01"));
    ui->DateEdit2->setText(ui::Now().date().addDays(365).toString(QStringLiteral("yyyy-MM-dd")));
    for (QCheckBox* b : {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4})
        b->setChecked(false);
    PhotoPath.clear();
    ShowPicture({});
    SetPasswordFieldsEnabled(false);
    ui->DateEdit2->setEnabled(false);
    ui->Label12->setEnabled(false);
    ui->CheckBox3->setEnabled(false);
    ui->CheckBox1->setEnabled(true);

    db::Dataset& list = zorvmsDMForm->ADODS_list;
    list.Close();
    list.SetSQL(QStringLiteral("select [会员等级],[初始积分] from [会员等级]"));
    list.Open();
    if (!list.IsEmpty()) {
        SelectText(ui->ComboBox4, list.Fields(0).AsString());
        ui->Edit4->setText(QString::number(list.Fields(1).AsInteger()));
    }
    list.Close();

    ui->Edit1->setEnabled(true);
    ui->ComboBox4->setEnabled(true);
    ui->Edit4->setEnabled(true);
    AddMode = 1;
}

void ThyxxForm::PrepareModify() {
    FillLevels();
    db::Dataset& m = zorvmsDMForm->ADODS_hyxx;
    auto text = [&m](const char* field) {
        return m.FieldByName(QString::fromUtf8(field)).AsString();
    };
    auto flag = [&m](const char* field) {
        return m.FieldByName(QString::fromUtf8(field)).AsBoolean();
    };
    auto date = [&m](const char* field) {
        const QVariant v = m.FieldByName(QString::fromUtf8(field)).Value();
        const QDateTime dt = db::AsDateTime(v);
        return dt.isValid() ? dt.date().toString(QStringLiteral("yyyy-MM-dd")) : db::AsString(v);
    };
    ui->Edit1->setText(text("会员编号"));
    ui->Edit2->setText(text("会员姓名"));
    ui->Edit3->setText(text("电话"));
    ui->Edit4->setText(QString::number(m.FieldByName(QStringLiteral("当前积分")).AsInteger()));
    SelectText(ui->ComboBox1, text("性别"));
    SelectText(ui->ComboBox2, text("当前状态"));
    SelectText(ui->ComboBox3, text("会员卡类型"));
    SelectText(ui->ComboBox4, text("会员等级"));
    ui->DateEdit1->setText(date("生日"));
    ui->DateEdit2->setText(date("有效日期"));
    ui->Memo1->setPlainText(text("备注"));

    ClearPasswords();
    ui->CheckBox1->setChecked(false);
    ui->CheckBox1->setEnabled(false);
    SetPasswordFieldsEnabled(false);

    const bool permanent = flag("永久会员");
    ui->CheckBox2->setChecked(!permanent);
    ui->CheckBox3->setChecked(flag("储值卡打折"));
    ui->CheckBox4->setChecked(flag("消费积分"));

    PhotoPath = text("照片");
    LoadPhotoQuietly();

    ui->DateEdit2->setEnabled(!permanent);
    ui->Label12->setEnabled(!permanent);
    ui->CheckBox3->setEnabled(text("会员卡类型") != kDiscountCard);

    ui->Edit1->setEnabled(false);
    ui->ComboBox4->setEnabled(false);
    ui->Edit4->setEnabled(false);
    AddMode = 0;
}

void ThyxxForm::ComboBox3Change() {
    const bool storedValue = ui->ComboBox3->currentText() == kStoredValueCard;
    if (!storedValue) ui->CheckBox3->setChecked(false);
    ui->CheckBox3->setEnabled(storedValue);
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
    ui->Edit4->setText(QStringLiteral("0"));
    db::Dataset& list = zorvmsDMForm->ADODS_list;
    list.Close();
    list.SetSQL(QStringLiteral("select [初始积分] from [会员等级] where [会员等级]=:hydj"));
    list.SetParam(QStringLiteral("hydj"), ui->ComboBox4->currentText().trimmed());
    list.Open();
    if (!list.IsEmpty()) ui->Edit4->setText(QString::number(list.Fields(0).AsInteger()));
    list.Close();
}

void ThyxxForm::CheckBox1Click() {
    const bool on = ui->CheckBox1->isChecked();
    SetPasswordFieldsEnabled(on);
    if (!on) ClearPasswords();
}

void ThyxxForm::CheckBox2Click() {
    const bool on = ui->CheckBox2->isChecked();
    ui->DateEdit2->setEnabled(on);
    ui->Label12->setEnabled(on);
}

void ThyxxForm::Image1MouseUp(const QPoint& globalPos) { menu_->popup(globalPos); }

void ThyxxForm::Image1DblClick() {
    if (!PhotoPath.isEmpty())
        N2Click();
    else
        N1Click();
}

void ThyxxForm::N1Click() {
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
    const QString path = QFileInfo(files.first()).absoluteFilePath();
    QString message;
    const QImage image = LoadPhotoFile(path, &message);
    if (image.isNull()) {
        ui::Warn(message);
        return;
    }
    PhotoPath = path;
    ShowPicture(image);
}

void ThyxxForm::N2Click() {
    if (PhotoPath.isEmpty() || !QFileInfo::exists(PhotoPath)) {
        ui::Warn(QStringLiteral("该会员照片不存在！"));
        return;
    }
    photoForm->ShowPhoto(PhotoPath, mainForm);
}

void ThyxxForm::N3Click() {
    PhotoPath.clear();
    ShowPicture({});
}

void ThyxxForm::BitBtn3Click() {
    const QString number = ui->Edit1->text().trimmed();
    if (number.isEmpty()) {
        ui::Fail(QStringLiteral("会员编号不能为空！"));
        ui->Edit1->setFocus();
        return;
    }
    if (ui->Edit5->text().trimmed() != ui->Edit6->text().trimmed()) {
        ui::Warn(QStringLiteral("两次输入的密码不一致，请重新输入！"));
        ClearPasswords();
        ui->Edit5->setFocus();
        return;
    }
    if (AddMode == 1) {
        if (FindMemberCard(number).found) {
            ui::Warn(QStringLiteral("该会员编号已存在！"));
            ui->Edit1->setFocus();
            return;
        }
    }
    const QDate birthday = ui::DateOf(ui->DateEdit1->text());
    if (!birthday.isValid()) {
        ui::Warn(QStringLiteral("出生日期不是有效的日期，请重新输入！"));
        ui->DateEdit1->setFocus();
        return;
    }
    const QDate expiry = ui::DateOf(ui->DateEdit2->text());
    if (!expiry.isValid()) {
        ui::Warn(QStringLiteral("卡有效期不是有效的日期，请重新输入！"));
        if (ui->DateEdit2->isEnabled()) ui->DateEdit2->setFocus();
        return;
    }
    if (ui->Edit4->text().trimmed().isEmpty()) ui->Edit4->setText(QStringLiteral("0"));
    double points = 0;
    if (AddMode == 1 && !ui::ReadNumber(ui->Edit4, &points)) return;

    db::Dataset& list = zorvmsDMForm->ADODS_hyxx;
    list.Close();
    db::Dataset& q = zorvmsDMForm->ADOQ_change;
    q.Close();
    if (AddMode == 1) {
        q.SetSQL(QStringLiteral(
            "insert into [会员信息] ([会员编号],[会员姓名],[性别],[会员卡类型],[储值卡余额],"
            "[储值卡打折],[会员等级],[当前积分],[消费积分],[累计消费金额],[密码],[生日],[电话],"
            "[登记日期],[当前状态],[永久会员],[有效日期],[备注],[照片]) values (:hybh,:hyxm,:xb,"
            ":hykl,0,:czkdz,:hydj,:dqjf,:xfjf,0,:mm,:sr,:dh,:djrq,:dqzt,:yjhy,:yxrq,:bz,:zp)"));
        q.SetParam(QStringLiteral("hydj"), ui->ComboBox4->currentText().trimmed());
        q.SetParam(QStringLiteral("dqjf"), qint64(points));
        const QString password = ProtectCardPassword(ui->Edit5->text());
        q.SetParam(QStringLiteral("mm"), password.isEmpty() ? QStringLiteral("") : password);
        q.SetParam(QStringLiteral("djrq"), ui::Now().date());
    } else {
        q.SetSQL(QStringLiteral(
            "update [会员信息] set [会员姓名]=:hyxm,[性别]=:xb,[会员卡类型]=:hykl,"
            "[储值卡打折]=:czkdz,[消费积分]=:xfjf,[生日]=:sr,[电话]=:dh,[当前状态]=:dqzt,"
            "[永久会员]=:yjhy,[有效日期]=:yxrq,[备注]=:bz,[照片]=:zp where [会员编号]=:hybh"));
    }
    q.SetParam(QStringLiteral("hybh"), number);
    q.SetParam(QStringLiteral("hyxm"), ui->Edit2->text().trimmed());
    q.SetParam(QStringLiteral("xb"), ui->ComboBox1->currentText().trimmed());
    q.SetParam(QStringLiteral("hykl"), ui->ComboBox3->currentText().trimmed());
    q.SetParam(QStringLiteral("czkdz"), ui->CheckBox3->isChecked());
    q.SetParam(QStringLiteral("xfjf"), ui->CheckBox4->isChecked());
    q.SetParam(QStringLiteral("sr"), birthday);
    q.SetParam(QStringLiteral("dh"), ui->Edit3->text().trimmed());
    q.SetParam(QStringLiteral("dqzt"), ui->ComboBox2->currentText().trimmed());
    q.SetParam(QStringLiteral("yjhy"), !ui->CheckBox2->isChecked());
    q.SetParam(QStringLiteral("yxrq"), expiry);
    q.SetParam(QStringLiteral("bz"), ui->Memo1->toPlainText().trimmed());
    q.SetParam(QStringLiteral("zp"), PhotoPath.isEmpty() ? QStringLiteral("") : PhotoPath);
    try {
        q.ExecSQL();
    } catch (...) {
        if (hyglForm) hyglForm->ReopenMemberList();
        throw;
    }
    if (hyglForm) hyglForm->ReopenMemberList();
    accept();
}

void ThyxxForm::BitBtn4Click() { reject(); }
