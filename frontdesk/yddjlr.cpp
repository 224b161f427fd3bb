/*
 * Enters new reservations for one or more rooms, or edits a stored one. ShowNew and ShowEdit fill
 * the form, set ReservationMode to 1 or 0 and show it modally; BitBtn1Click validates the input
 * and calls Commit, which branches on that mode. For a new entry the rooms are collected in the
 * work table behind Rooms(), and each becomes a reservation of its own, while Booked() lists what
 * is pending for the room in view. The caller's refresh function, if given, runs after a save and
 * also when the edited reservation turns out to be gone.
 */
#include "frontdesk/yddjlr.h"

#include "core/board.h"
#include "core/card.h"
#include "core/reservation.h"
#include "core/zorvmsDM.h"
#include "platform/db/run.h"
#include "platform/db/transaction.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridlink.h"
#include "platform/ui/shell.h"
#include "platform/ui/timewindow.h"
#include "ui_yddjlr.h"

TyddjlrForm* yddjlrForm = nullptr;

namespace {

// Put into each text left empty when the form is confirmed, and stored like typed text.
const QString kNone = QStringLiteral("无");
const QColor kSelectedText(50, 50, 50);

// Positions in the room list (the work table is written by position).
constexpr int kRoomTypeColumn = 0;
// ShowNew and SpeedButton1Click fill these two columns and Commit reads them back, so all three
// depend on the positions.
constexpr int kRoomColumn = 1;

// Booked() is reopened with a room and a status as parameters; Rooms() reads the work table that
// ShowNew and ShowEdit empty before use.
db::Dataset& Booked() { return zorvmsDMForm->ADOQ_bjydbk; }
db::Dataset& Rooms() { return zorvmsDMForm->ADODS_tmpydd; }

// A date and time pair of the form; invalid when either text is not one.
QDateTime PairOf(const QLineEdit* date, const QLineEdit* time) {
    const QDate d = ui::DateOf(date->text());
    const QTime t = ui::TimeOf(time->text());
    return d.isValid() && t.isValid() ? QDateTime(d, t) : QDateTime();
}

// Reads a date and time pair; a pair that is no date-time is refused with the error icon
// and the focus on the field at fault.
bool ReadPair(QLineEdit* date, QLineEdit* time, const QString& what, QDateTime* out) {
    *out = PairOf(date, time);
    if (out->isValid()) return true;
    // With a good date the fault must lie in the time. When both are wrong the focus goes to the
    // date first.
    return ui::Refuse(ui::DateOf(date->text()).isValid() ? time : date,
                      what + QStringLiteral("不是有效的日期和时间，请重新输入！"),
                      ui::MsgStyle::Error);
}

// The view does not take ownership of the model, so the model must live as long as the form; that
// is why both are passed in as members.
void Bind(QTableView* view, db::DatasetModel* model, db::Dataset* ds) {
    model->SetDataset(ds);
    view->setModel(model);
    ui::UseStandardCellPainting(view, kSelectedText);
    FollowCurrentRow(view, ds);
}

}  // namespace

TyddjlrForm::TyddjlrForm(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TyddjlrForm>()) {
    ui->setupUi(this);
    for (QLineEdit* date : {ui->DateEdit1, ui->DateEdit2, ui->DateEdit3}) ui::MakeDateField(date);
    for (QLineEdit* time : {ui->MaskEdit1, ui->MaskEdit2, ui->MaskEdit3}) ui::MakeTimeField(time);
    Bind(ui->DBGrid1, &bookedModel_, &Booked());
    Bind(ui->DBGrid2, &roomsModel_, &Rooms());
    ui::EnterMovesToNextField(this);

    // activated fires only on the user's own choice. ShowEdit can therefore set both boxes from
    // code without ComboBox1Change emptying the room list.
    ui::Connect(ui->ComboBox1, &QComboBox::activated, this, &TyddjlrForm::ComboBox1Change);
    ui::Connect(ui->ComboBox2, &QComboBox::activated, this, &TyddjlrForm::ComboBox2Change);
    ui::Connect(ui->SpeedButton1, &QToolButton::clicked, this, &TyddjlrForm::SpeedButton1Click);
    // editingFinished comes with Enter or loss of focus, so the other two times are not
    // recalculated at each keystroke of a half typed date.
    ui::Connect(ui->DateEdit1, &QLineEdit::editingFinished, this, &TyddjlrForm::DateEdit1Exit);
    ui::Connect(ui->MaskEdit1, &QLineEdit::editingFinished, this, &TyddjlrForm::MaskEdit1Exit);
    ui::Connect(ui->Edit1, &QLineEdit::editingFinished, this, &TyddjlrForm::Edit1Exit);
    ui::Connect(ui->BitBtn1, &QPushButton::clicked, this, &TyddjlrForm::BitBtn1Click);
    ui::Connect(ui->BitBtn2, &QPushButton::clicked, this, &TyddjlrForm::BitBtn2Click);
    FormCreate();
}

TyddjlrForm::~TyddjlrForm() = default;

// Mode 1 is a new entry and mode 0 an edit; the id matters only in mode 0, as the key of the
// update.
void TyddjlrForm::FormCreate() {
    ReservationMode = 0;
    ReservationId = 0;
}

void TyddjlrForm::FillRoomTypes() {
    ui->ComboBox1->clear();
    db::Dataset types(&zorvmsDMForm->mainADOC,
                      QStringLiteral("select [项目名称],[项目性质] from [房间类型]"));
    types.Open();
    for (; !types.Eof(); types.Next())
        ui->ComboBox1->addItem(
            board::PageCaption(types.Fields(0).AsString(), types.Fields(1).AsString()));
    // Takes back the selection that adding the first item makes, so a type nobody chose is noticed
    // by ReadRoomChoice.
    ui->ComboBox1->setCurrentIndex(-1);
}

// The caption is the only link back to the room type. It is parsed into the name and nature to
// query by, so it must be one that PageCaption built.
void TyddjlrForm::FillRooms(const QString& caption) {
    const board::RoomType type = board::ParsePageCaption(caption);
    // This appends, so callers clear the box first; otherwise rooms of the former type would
    // remain.
    ui->ComboBox2->addItems(db::ReadTexts(
        zorvmsDMForm->mainADOC,
        QStringLiteral("select [编号] from [手牌房间] where [名称]=:mc and [性质]=:xz "
                       "order by [编号]"),
        {{"mc", type.name}, {"xz", type.nature}}));
    ui->ComboBox2->setCurrentIndex(-1);
}

void TyddjlrForm::OpenBooked(const QString& room) {
    db::Reopen(Booked(), {{"cdbh", room}, {"ydzt", kReservationPending}});
    ui::SetColumnLayout(ui->DBGrid1, {60, 120, 120});
}

void TyddjlrForm::LayoutRooms() { ui::SetColumnLayout(ui->DBGrid2, {110, 110}); }

void TyddjlrForm::ShowNew(const QString& tagNo, const QString& roomTypeName,
                          const QString& roomTypeNature, std::function<void()> refresh) {
    FillRoomTypes();
    ui->ComboBox2->clear();
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5}) e->clear();
    ui->Memo1->clear();
    const QDateTime now = ui::Now();
    // At 14:00 the form proposes arrival at 15:00, hold until 16:00 and departure at 17:00, the
    // same spacing that DateEdit1Exit restores.
    ui::ShowDateTime(ui->DateEdit1, ui->MaskEdit1, now.addSecs(3600));
    ui::ShowDateTime(ui->DateEdit2, ui->MaskEdit2, now.addSecs(2 * 3600));
    ui::ShowDateTime(ui->DateEdit3, ui->MaskEdit3, now.addSecs(3 * 3600));
    // No room is chosen yet, so the query runs with kNoRow in place of a room number.
    OpenBooked(kNoRow);

    // The work table is emptied by a direct statement while its dataset is closed. Rooms left from
    // an earlier entry would otherwise be reserved again by Commit.
    Rooms().Close();
    db::Run(zorvmsDMForm->mainADOC, QStringLiteral("delete from [临时预订单]"));
    Rooms().Open();
    // A tag the form was opened for goes into the room list at once, without the add button.
    if (!tagNo.isEmpty()) {
        Rooms().Append();
        Rooms().Fields(kRoomTypeColumn).SetValue(board::PageCaption(roomTypeName, roomTypeNature));
        Rooms().Fields(kRoomColumn).SetValue(tagNo);
        Rooms().Post();
    }
    LayoutRooms();

    // ShowModal returns only when the dialog has closed, so the mode, the id and the refresh
    // function must be in place before it.
    ReservationMode = 1;
    ReservationId = 0;
    ui->SpeedButton1->setEnabled(true);
    ui->GroupBox1->setTitle(QStringLiteral("已预订的宾客"));
    ui->Edit1->setFocus();
    refresh_ = std::move(refresh);
    ui::ShowModal(this);
}

void TyddjlrForm::ShowEdit(std::function<void()> refresh) {
    db::Dataset& list = zorvmsDMForm->ADODS_ydbj;
    // The reservation edited is the current row of the reservation list; without one no window
    // opens.
    if (!list.Active() || list.IsEmpty()) return;
    const auto text = [&](const char* field) {
        return list.FieldByName(QString::fromUtf8(field)).AsString();
    };
    const auto at = [&](const char* field) {
        return list.FieldByName(QString::fromUtf8(field)).AsDateTime();
    };
    const QString caption = text("房间类型");
    const QString room = text("房间编号");
    FillRoomTypes();
    ui->ComboBox2->clear();
    FillRooms(caption);
    ui->Edit1->setText(text("会员编号"));
    ui->Edit2->setText(text("宾客姓名"));
    ui->Edit3->setText(text("联系电话"));
    ui->Edit4->setText(text("公司名称"));
    ui->Edit5->setText(text("预订单号"));
    ui->Memo1->setPlainText(text("备注"));
    // FillRooms must have run by now, or the room could not be found. A type or room that no
    // longer exists gives index -1 and a blank box, which does not stop an edit: in mode 0 neither
    // box is checked, and the update writes neither value.
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(caption));
    ui->ComboBox2->setCurrentIndex(ui->ComboBox2->findText(room));
    ui::ShowDateTime(ui->DateEdit1, ui->MaskEdit1, at("预抵时间"));
    ui::ShowDateTime(ui->DateEdit2, ui->MaskEdit2, at("保留时间"));
    ui::ShowDateTime(ui->DateEdit3, ui->MaskEdit3, at("预离时间"));
    ReservationId = list.FieldByName(QStringLiteral("编号")).AsInteger();

    OpenBooked(room);
    Rooms().Close();
    // The room list stays empty during an edit, which concerns one stored reservation; Commit does
    // not read it in mode 0, and the add button is disabled below.
    db::Run(zorvmsDMForm->mainADOC, QStringLiteral("delete from [临时预订单]"));
    Rooms().Open();
    LayoutRooms();
    ui->SpeedButton1->setEnabled(false);
    ui->GroupBox1->setTitle(QStringLiteral("已预订 ") + room + QStringLiteral(" 的宾客"));
    ReservationMode = 0;
    ui->Edit1->setFocus();
    refresh_ = std::move(refresh);
    ui::ShowModal(this);
}

void TyddjlrForm::ComboBox1Change() {
    ui->ComboBox2->clear();
    const QString caption = ui->ComboBox1->currentText().trimmed();
    if (!caption.isEmpty()) FillRooms(caption);
}

void TyddjlrForm::ComboBox2Change() {
    const QString room = ui->ComboBox2->currentText();
    if (room.isEmpty()) return;
    ui->GroupBox1->setTitle(QStringLiteral("已预订 ") + room + QStringLiteral(" 的宾客"));
    // The list opened here is also the one SpeedButton1Click tests a new arrival against.
    OpenBooked(room);
}

void TyddjlrForm::DateEdit1Exit() {
    // An arrival that is no date-time leaves the other two times as they are.
    const QDateTime arrival = PairOf(ui->DateEdit1, ui->MaskEdit1);
    if (!arrival.isValid()) return;
    // Hold and departure are overwritten even if they were typed by hand. The date fields move
    // along: arrival at 23:30 gives 00:30 and 01:30 on the next day.
    ui::ShowDateTime(ui->DateEdit2, ui->MaskEdit2, arrival.addSecs(3600));
    ui::ShowDateTime(ui->DateEdit3, ui->MaskEdit3, arrival.addSecs(2 * 3600));
}

void TyddjlrForm::Edit1Exit() {
    const QString number = ui->Edit1->text().trimmed();
    if (number.isEmpty()) return;
    const MemberCard card = FindMemberCard(number);
    // An unknown number leaves the name and phone as typed; a card that is found replaces both.
    if (!card.found) return;
    ui->Edit2->setText(card.name);
    ui->Edit3->setText(card.phone);
}

bool TyddjlrForm::ReadRoomChoice(QString* caption, QString* room) {
    *caption = ui->ComboBox1->currentText().trimmed();
    if (caption->isEmpty())
        return ui::Refuse(ui->ComboBox1, QStringLiteral("请选择预订房间类型！"));
    *room = ui->ComboBox2->currentText().trimmed();
    if (room->isEmpty()) return ui::Refuse(ui->ComboBox2, QStringLiteral("请选择预订房间编号！"));
    return true;
}

void TyddjlrForm::SpeedButton1Click() {
    QString caption, room;
    if (!ReadRoomChoice(&caption, &room)) return;
    db::Dataset& rooms = Rooms();
    // Commit writes one reservation per row, so a room listed twice would be reserved twice.
    for (int row = 0; row < rooms.RecordCount(); ++row)
        if (db::AsString(rooms.ValueAt(row, kRoomColumn)) == room) {
            ui::Fail(QStringLiteral("此房间已添加！"));
            return;
        }
    QDateTime arrival;
    if (!ReadPair(ui->DateEdit1, ui->MaskEdit1, QStringLiteral("预抵时间"), &arrival)) return;

    // Only the new arrival is tested against the room's reservations, and asked about once.
    db::Dataset& booked = Booked();
    const int from = booked.FieldIndex(QStringLiteral("预抵时间"));
    const int to = booked.FieldIndex(QStringLiteral("预离时间"));
    for (int row = 0; row < booked.RecordCount(); ++row) {
        const QDateTime start = db::AsDateTime(booked.ValueAt(row, from));
        const QDateTime end = db::AsDateTime(booked.ValueAt(row, to));
        // Both ends of a stay count as taken: with 14:00 to 16:00 reserved, an arrival at 14:00 or
        // 16:00 brings the question and one at 16:01 does not. A row with an unreadable time is
        // passed over.
        if (!start.isValid() || !end.isValid() || arrival < start || arrival > end) continue;
        if (!ui::Ask(QStringLiteral("此时间段已有人预订！还要预订此时间段吗？"))) return;
        break;
    }
    rooms.Append();
    rooms.Fields(kRoomTypeColumn).SetValue(caption);
    rooms.Fields(kRoomColumn).SetValue(room);
    rooms.Post();
}

// Returns false only when the edited reservation no longer exists; other failures leave as
// exceptions. Status and room are written only by the insert, and the id is used only by the
// update. An edit also sets 预订时间 to the moment of saving.
bool TyddjlrForm::Commit(const Window& window, QStringList* reserved) {
    TzorvmsDMForm& dm = *zorvmsDMForm;
    // One list serves the insert and the update.
    db::Params values = {
        {"ydzt", kReservationPending},
        {"hybh", ui->Edit1->text().trimmed()},
        {"bkxm", ui->Edit2->text().trimmed()},
        {"lxdh", ui->Edit3->text().trimmed()},
        {"gsmc", ui->Edit4->text().trimmed()},
        {"yddh", ui->Edit5->text().trimmed()},
        {"yudisj", window.arrival},
        {"ylsj", window.departure},
        {"blsj", window.hold},
        {"yudingsj", ui::Now()},
        {"bz", ui->Memo1->toPlainText().trimmed()},
        {"bh", ReservationId},
    };

    // All rooms of a new entry share this transaction: if the third of three fails, the first two
    // are not committed either.
    db::Transaction t(dm.mainADOC);
    if (ReservationMode == 1) {
        db::Dataset& rooms = Rooms();
        for (int row = 0; row < rooms.RecordCount(); ++row) {
            const QString room = db::AsString(rooms.ValueAt(row, kRoomColumn));
            // Each room starts from a fresh copy; adding to the common list would pile up the type
            // and number of the rooms before it.
            db::Params one = values;
            one.push_back({"cdlx", rooms.ValueAt(row, kRoomTypeColumn)});
            one.push_back({"cdbh", room});
            db::Run(dm.mainADOC,
                    QStringLiteral(
                        "insert into [预订包间] ([预订状态],[房间类型],[房间编号],[会员编号],"
                        "[宾客姓名],[联系电话],[公司名称],[预订单号],[预抵时间],[预离时间],"
                        "[保留时间],[预订时间],[备注]) values(:ydzt,:cdlx,:cdbh,:hybh,:bkxm,"
                        ":lxdh,:gsmc,:yddh,:yudisj,:ylsj,:blsj,:yudingsj,:bz)"),
                    one);
            // The reservation row is written whatever this returns. Only a true result puts the
            // room on the list whose tiles BitBtn1Click repaints.
            if (ReserveTag(dm, room)) reserved->append(room);
        }
    } else {
        // The minute tick may have dropped the reservation since the list was read.
        const int changed =
            db::Run(dm.mainADOC,
                    QStringLiteral("update [预订包间] set [会员编号]=:hybh,[宾客姓名]=:bkxm,"
                                   "[联系电话]=:lxdh,[公司名称]=:gsmc,[预订单号]=:yddh,"
                                   "[预抵时间]=:yudisj,[预离时间]=:ylsj,[保留时间]=:blsj,"
                                   "[预订时间]=:yudingsj,[备注]=:bz where [编号]=:bh"),
                    values);
        // Leaves before the commit, and BitBtn1Click then tells the operator that the reservation
        // is gone.
        if (changed != 1) return false;
    }
    t.Commit();
    return true;
}

void TyddjlrForm::BitBtn1Click() {
    // The phone has to be tested before the loop below, which would fill an empty one with 无 and
    // let it pass.
    if (ui->Edit3->text().trimmed().isEmpty()) {
        ui::Refuse(ui->Edit3, QStringLiteral("请输入联系电话！"));
        return;
    }
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5})
        if (e->text().trimmed().isEmpty()) e->setText(kNone);
    if (ui->Memo1->toPlainText().trimmed().isEmpty()) ui->Memo1->setPlainText(kNone);

    if (ReservationMode == 1) {
        QString caption, room;
        if (!ReadRoomChoice(&caption, &room)) return;
        if (Rooms().IsEmpty()) {
            ui::Warn(QStringLiteral("请先选择房间再预订！"));
            return;
        }
    }

    Window w;
    // The chain stops at the first faulty pair, so the operator gets one message at a time.
    if (!ReadPair(ui->DateEdit1, ui->MaskEdit1, QStringLiteral("预抵时间"), &w.arrival) ||
        !ReadPair(ui->DateEdit2, ui->MaskEdit2, QStringLiteral("保留时间"), &w.hold) ||
        !ReadPair(ui->DateEdit3, ui->MaskEdit3, QStringLiteral("预离时间"), &w.departure))
        return;
    // A departure equal to the arrival is accepted.
    if (w.departure < w.arrival) {
        ui::Refuse(ui->DateEdit3, QStringLiteral("预离时间不能早于预抵时间！"),
                   ui::MsgStyle::Error);
        return;
    }
    // The next minute tick would drop a reservation held no longer than now.
    if (w.hold <= ui::Now()) {
        ui::Refuse(ui->DateEdit2, QStringLiteral("保留时间已过，请重新输入！"),
                   ui::MsgStyle::Error);
        return;
    }

    QStringList reserved;
    bool written = false;
    // On a failure the dialog stays open with its input, and the board is left alone.
    if (!ui::Guard([&] { written = Commit(w, &reserved); })) return;
    if (!written) {
        ui::Warn(QStringLiteral("该预订已不存在！"));
        // The caller's list still shows the vanished reservation, so it is refreshed although
        // nothing was saved.
        if (refresh_) refresh_();
        FormClose();
        reject();
        return;
    }
    // The tiles change only after the commit, so the board does not show a reservation that was
    // not stored.
    for (const QString& room : reserved) SetBoardTagImage(room, board::kReserved);
    RefreshMainWindow();
    if (refresh_) refresh_();
    FormClose();
    accept();
}

void TyddjlrForm::BitBtn2Click() {
    FormClose();
    reject();
}

// Closes the datasets only; the rows of the work table remain until the next ShowNew or ShowEdit
// deletes them.
void TyddjlrForm::FormClose() {
    Booked().Close();
    Rooms().Close();
}

// The button handlers have closed both datasets already by this point; Escape and the window's
// close button rely on this call.
void TyddjlrForm::done(int result) {
    FormClose();
    QDialog::done(result);
}
