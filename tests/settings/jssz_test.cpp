// Tests of the technician, technician-type and shift dialogs: what a new row holds, what a
// modify leaves alone, every refusal with its message and focus, night shifts, and renamed
// types.
#include "settings/jssz.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTableView>

#include "frontdesk/xzjs.h"
#include "settings/fwbc.h"
#include "settings/fwsdj.h"
#include "settings/launch.h"
#include "settings/technicians_fixture.h"
#include "settings/xtsz.h"
#include "support/rows.h"

namespace {

// Fixture for three dialogs reached from the settings window: technicians, their types and shifts.
// A test registers the steps with InDialog, then opens the dialog with a button, a double click or
// ShowAdd, and afterwards compares the stored rows and the grid. Modify works on the grid's
// current row.
class TechnicianDialogs : public testsupport::TechniciansFixture {
protected:
    // The settings window on its technicians' page, loaded; its own modal show returns at
    // once. The dialogs are opened by its buttons.
    void OpenSettings() {
        OnModal([](QDialog*) { return int(QDialog::Rejected); });
        OpenSystemSettings(SettingsPage::Technicians);
    }
    static QTableView* Grid(const char* name) { return C<QTableView>(xtszForm, name); }
    // Narrows every column of a grid, so that a save that lays it out again shows.
    static void Squeeze(const char* grid) {
        for (int c = 0; c < Grid(grid)->model()->columnCount(); ++c)
            Grid(grid)->setColumnWidth(c, 5);
    }
    static std::vector<int> Widths(const char* grid) {
        std::vector<int> widths;
        QTableView* view = Grid(grid);
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (!view->isColumnHidden(c)) widths.push_back(view->columnWidth(c));
        return widths;
    }
    static void DoubleClick(const char* grid, int row) {
        QTableView* view = Grid(grid);
        // Sends the signal itself instead of mouse events, so the grid needs no visible row to
        // hit.
        emit view->doubleClicked(view->model()->index(row, 0));
    }
    QStringList Offered() {
        // Gives the technicians the front desk would offer at the fixture's current time. Prepare
        // fills the dataset, which is read by row and closed again so that the next call starts
        // afresh.
        xzjsForm->Prepare(QStringLiteral("8"), QStringLiteral("服务类"), QStringLiteral("201"),
                          QStringLiteral("足疗"), kBill, QStringLiteral("预设单价"), 1, 88);
        QStringList numbers;
        db::Dataset& list = zorvmsDMForm->ADOQ_xzfws;
        for (int r = 0; r < list.RecordCount(); ++r) numbers << db::AsString(list.ValueAt(r, 0));
        list.Close();
        return numbers;
    }
};

TEST_F(TechnicianDialogs, ANewTechnicianIsIdleWithoutShiftOnDutyAllDayWithAScheduleRowOfToday) {
    AddType(QStringLiteral("01"), QStringLiteral("足疗师"));
    AddType(QStringLiteral("02"), QStringLiteral("按摩师"));
    OpenSettings();
    // At 5 pixels a column cannot have its proper width by chance, so the widths found later prove
    // that the save laid the grid out again.
    Squeeze("DBGrid7");
    InDialog([&](QDialog* d) {
        // AddMode is 1 for an add and 0 for a modify.
        EXPECT_EQ(jsszForm->AddMode, 1);
        EXPECT_TRUE(C<QLineEdit>(d, "Edit1")->isEnabled());
        EXPECT_EQ(C<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("男"));
        QComboBox* types = C<QComboBox>(d, "ComboBox2");
        EXPECT_EQ(types->count(), 2);
        EXPECT_EQ(types->currentText(), QStringLiteral("足疗师"));
        // The blanks around number and name, and the line break that ends the note, are typed on
        // purpose: the stored row below has none of them.
        C<QLineEdit>(d, "Edit1")->setText(QStringLiteral(" T01 "));
        C<QLineEdit>(d, "Edit2")->setText(QStringLiteral(" 小张 "));
        C<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
        types->setCurrentIndex(1);
        C<QLineEdit>(d, "Edit3")->setText(QStringLiteral("139"));
        C<QLineEdit>(d, "Edit4")->setText(QStringLiteral("110101"));
        C<QPlainTextEdit>(d, "Memo1")->setPlainText(QStringLiteral("新来的\n"));
        Press(d, "BitBtn1");
        EXPECT_EQ(d->result(), QDialog::Accepted);
    });
    Press(xtszForm, "BitBtn25");
    EXPECT_TRUE(messages.empty()) << MessageTexts().join(u'\n').toStdString();
    // The last five fields are not asked for in the dialog: idle state, no shift, the window from
    // 00:00:00 to 23:59:59 and no service.
    EXPECT_EQ(Rows(QStringLiteral("select * from [技师]")),
              QStringList("T01|小张|女|按摩师|139|110101|新来的|闲||00:00:00|23:59:59|"));
    EXPECT_EQ(Widths("DBGrid7"), std::vector<int>({70, 70, 70, 80, 80, 120, 150}));
    EXPECT_EQ(Rows(QStringLiteral("select [排班时间],[技师编号],[服务班次],[起始时间],[终止时间] "
                                  "from [技师排班]")),
              QStringList("2024-03-10|T01||00:00:00|23:59:59"));
    // The grid shows him.
    EXPECT_TRUE(zorvmsDMForm->ADODS_js.Locate(QStringLiteral("编号"), QStringLiteral("T01")));
    // The front desk can choose him at any hour.
    for (const QTime at : {QTime(0, 0), QTime(23, 30), QTime(23, 59, 59)}) {
        now = QDateTime(now.date(), at);
        EXPECT_EQ(Offered(), QStringList(QStringLiteral("T01"))) << at.toString().toStdString();
    }
}

// Changes name, type and note of a technician who is serving a guest, and checks that the save
// leaves the fields the dialog does not show as they were.
TEST_F(TechnicianDialogs, ModifyingABusyTechnicianKeepsHisStateShiftWindowServiceAndSchedule) {
    AddType(QStringLiteral("01"), QStringLiteral("足疗师"));
    AddTechnician(QStringLiteral("T01"), QStringLiteral("小张"), QStringLiteral("忙"),
                  QStringLiteral("晚班"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"),
                  QStringLiteral("正在为8:做足疗服务"));
    // A type no longer in the list is shown as none.
    Exec(QStringLiteral("update [技师] set [技师类型]='旧类型' where [编号]='T01'"));
    // Taken before the dialog opens, to show at the end that a modify does not write to the
    // schedule, unlike an add.
    const QStringList schedule = Rows(QStringLiteral("select * from [技师排班]"));
    OpenSettings();
    Squeeze("DBGrid7");
    InDialog([&](QDialog* d) {
        EXPECT_EQ(jsszForm->AddMode, 0);
        EXPECT_FALSE(C<QLineEdit>(d, "Edit1")->isEnabled());
        EXPECT_EQ(C<QLineEdit>(d, "Edit1")->text(), QStringLiteral("T01"));
        EXPECT_EQ(C<QLineEdit>(d, "Edit2")->text(), QStringLiteral("小张"));
        EXPECT_EQ(C<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("男"));
        // The stored 旧类型 matches no entry, so nothing is selected instead of the first type being
        // taken silently.
        EXPECT_EQ(C<QComboBox>(d, "ComboBox2")->currentIndex(), -1);
        EXPECT_EQ(C<QPlainTextEdit>(d, "Memo1")->toPlainText(), QStringLiteral("老员工"));
        C<QLineEdit>(d, "Edit2")->setText(QStringLiteral("张师傅"));
        C<QComboBox>(d, "ComboBox2")->setCurrentIndex(0);
        C<QPlainTextEdit>(d, "Memo1")->setPlainText(QStringLiteral("组长"));
        Press(d, "BitBtn1");
        EXPECT_EQ(d->result(), QDialog::Accepted);
    });
    DoubleClick("DBGrid7", 0);
    EXPECT_TRUE(messages.empty()) << MessageTexts().join(u'\n').toStdString();
    EXPECT_EQ(Widths("DBGrid7"), std::vector<int>({70, 70, 70, 80, 80, 120, 150}));
    // Sex and the two number fields were not touched and come back as loaded. State, shift, hours
    // and service follow unchanged.
    EXPECT_EQ(Rows(QStringLiteral("select * from [技师]")),
              QStringList("T01|张师傅|男|足疗师|139|110|组长|忙|晚班|22:00:00|06:00:00|"
                          "正在为8:做足疗服务"));
    EXPECT_EQ(Rows(QStringLiteral("select * from [技师排班]")), schedule);
}

TEST_F(TechnicianDialogs, ModifyDoesNothingWithoutACurrentRow) {
    OpenSettings();
    // The modify buttons of shifts, types and technicians, in that order.
    const char* modify[] = {"BitBtn20", "BitBtn23", "BitBtn26"};
    // Open and empty, then closed.
    for (const char* button : modify) Press(xtszForm, button);
    for (db::Dataset* grid :
         {&zorvmsDMForm->ADODS_js, &zorvmsDMForm->ADODS_jslx, &zorvmsDMForm->ADODS_bc})
        grid->Close();
    // With the datasets closed a button must find that out before it reads a current row.
    for (const char* button : modify) Press(xtszForm, button);
    // The settings window is the one dialog shown, so none of the six presses opened another.
    EXPECT_EQ(shownDialogs, QStringList(QStringLiteral("TxtszForm")));
}

// Each refusal of the three dialogs: its message and icon, the focus on the field at fault,
// the dialog still open and nothing written.
TEST_F(TechnicianDialogs, EachRefusalNamesItsFieldAndWritesNothing) {
    // One row of each kind is stored first, for the duplicate cases to collide with.
    AddTechnician(QStringLiteral("T01"), QStringLiteral("小张"), QStringLiteral("闲"));
    AddType(QStringLiteral("01"), QStringLiteral("足疗师"));
    AddShift(QStringLiteral("早班"), QStringLiteral("08:00:00"), QStringLiteral("16:00:00"));
    OpenSettings();
    const auto technician = [] { Press(xtszForm, "BitBtn25"); };
    const auto type = [] { Press(xtszForm, "BitBtn22"); };
    const auto shift = [] { Press(xtszForm, "BitBtn19"); };
    // Fields not listed keep the defaults of a new entry, so just the one named is at fault. The
    // number t01 with blanks around it equals T01, as blanks and case do not count, and 23:60:00
    // fails on its minutes.
    const struct {
        std::function<void()> open;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* message;
        ui::MsgStyle style;
        const char* focus;
    } cases[] = {
        {technician, {{"Edit1", "  "}}, "技师编号不能为空！", ui::MsgStyle::Error, "Edit1"},
        {technician, {{"Edit1", " t01 "}}, "该技师编号已存在！", ui::MsgStyle::Error, "Edit1"},
        {type, {{"Edit1", ""}, {"Edit2", "x"}}, "类型编号不能为空！", ui::MsgStyle::Error, "Edit1"},
        {type,
         {{"Edit1", "02"}, {"Edit2", " "}},
         "技师类型不能为空！",
         ui::MsgStyle::Error,
         "Edit2"},
        {type,
         {{"Edit1", " 01"}, {"Edit2", "按摩师"}},
         "重复的类型编号！",
         ui::MsgStyle::Error,
         "Edit1"},
        {shift, {{"Edit1", " "}}, "班次名称不能为空！", ui::MsgStyle::Error, "Edit1"},
        {shift, {{"Edit1", "早班"}}, "该班次名称已存在！", ui::MsgStyle::Error, "Edit1"},
        {shift,
         {{"Edit1", "晚班"}, {"MaskEdit1", "25:61:00"}},
         "上班时间不是有效的时间，请重新输入！",
         ui::MsgStyle::Warning,
         "MaskEdit1"},
        {shift,
         {{"Edit1", "晚班"}, {"MaskEdit2", "23:60:00"}},
         "下班时间不是有效的时间，请重新输入！",
         ui::MsgStyle::Warning,
         "MaskEdit2"},
        {shift,
         {{"Edit1", "晚班"}, {"MaskEdit1", ""}},
         "上班时间不是有效的时间，请重新输入！",
         ui::MsgStyle::Warning,
         "MaskEdit1"},
    };
    // Taken after the settings window has loaded, so that the comparison covers the dialogs alone.
    const QString before = testsupport::DumpRows(Db());
    for (const auto& c : cases) {
        messages.clear();
        // The steps hold c by reference, which is sound because c.open() runs them within the same
        // pass.
        InDialog([&](QDialog* d) {
            for (const auto& [field, text] : c.typed)
                C<QLineEdit>(d, field)->setText(QString::fromUtf8(text));
            Press(d, "BitBtn1");
            EXPECT_NE(d->result(), QDialog::Accepted) << c.message;
            // The focus has to be on the faulty field while the dialog is still open, so it is
            // read before the steps end.
            EXPECT_EQ(d->focusWidget(), C<QWidget>(d, c.focus)) << c.message;
        });
        c.open();
        ASSERT_EQ(messages.size(), 1u) << c.message;
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].caption, QStringLiteral("提示信息"));
        EXPECT_EQ(messages[0].style, c.style) << c.message;
        EXPECT_EQ(testsupport::DumpRows(Db()), before) << c.message;
    }
}

// Stores a shift whose end lies before its start, then modifies it with a technician already
// assigned, who must keep the hours copied to him earlier.
TEST_F(TechnicianDialogs, ANightShiftIsStoredAsTypedAndAModifyChangesOnlyItsHoursAndFlag) {
    OpenSettings();
    Squeeze("DBGrid5");
    InDialog([&](QDialog* d) {
        EXPECT_EQ(C<QLineEdit>(d, "MaskEdit1")->text(), QStringLiteral("00:00:00"));
        EXPECT_EQ(C<QLineEdit>(d, "MaskEdit2")->text(), QStringLiteral("23:59:59"));
        EXPECT_FALSE(C<QCheckBox>(d, "CheckBox1")->isChecked());
        C<QLineEdit>(d, "Edit1")->setText(QStringLiteral(" 晚班 "));
        C<QLineEdit>(d, "MaskEdit1")->setText(QStringLiteral("22:00:00"));
        C<QLineEdit>(d, "MaskEdit2")->setText(QStringLiteral("06:00:00"));
        Press(d, "BitBtn1");
    });
    fwbcForm->ShowAdd();
    // 22:00:00 to 06:00:00 is stored as typed, neither swapped nor refused, and the last field
    // holds the check box as 0.
    EXPECT_EQ(Rows(QStringLiteral("select * from [班次]")),
              QStringList("晚班|22:00:00|06:00:00|0"));

    // Technicians on the shift keep the hours they were given.
    AddTechnician(QStringLiteral("T01"), QStringLiteral("小张"), QStringLiteral("闲"),
                  QStringLiteral("晚班"), QStringLiteral("22:00:00"), QStringLiteral("06:00:00"));
    const QStringList technicians = Rows(QStringLiteral("select * from [技师]"));
    const QStringList schedule = Rows(QStringLiteral("select * from [技师排班]"));
    ASSERT_TRUE(zorvmsDMForm->ADODS_bc.Locate(QStringLiteral("班次"), QStringLiteral("晚班")));
    InDialog([&](QDialog* d) {
        EXPECT_FALSE(C<QLineEdit>(d, "Edit1")->isEnabled());
        EXPECT_EQ(C<QLineEdit>(d, "MaskEdit1")->text(), QStringLiteral("22:00:00"));
        // setText also works on a disabled field, so this puts a wrong name in it. The stored row
        // must still be 晚班, which shows that a modify does not write the name.
        C<QLineEdit>(d, "Edit1")->setText(QStringLiteral("夜班"));
        C<QLineEdit>(d, "MaskEdit1")->setText(QStringLiteral("21:30:00"));
        C<QCheckBox>(d, "CheckBox1")->setChecked(true);
        Press(d, "BitBtn1");
    });
    // Squeezed again, because the add has already given the grid its proper widths.
    Squeeze("DBGrid5");
    DoubleClick("DBGrid5", 0);
    EXPECT_EQ(Widths("DBGrid5"), std::vector<int>({65, 65, 65}));
    EXPECT_TRUE(messages.empty()) << MessageTexts().join(u'\n').toStdString();
    // Start and flag changed; the end, which was not typed again, is still 06:00:00.
    EXPECT_EQ(Rows(QStringLiteral("select * from [班次]")),
              QStringList("晚班|21:30:00|06:00:00|1"));
    EXPECT_EQ(Rows(QStringLiteral("select * from [技师]")), technicians);
    EXPECT_EQ(Rows(QStringLiteral("select * from [技师排班]")), schedule);
}

// Two types share the name A under different numbers, and the first is then renamed. Technicians
// hold the name of a type as text and not its number, so a rename does not reach them.
TEST_F(TechnicianDialogs, TypeNamesMayRepeatAndARenameLeavesTechniciansUnderTheOldName) {
    OpenSettings();
    // The number must be unique and the name need not be, so the second add is accepted too.
    for (const char* number : {"01", "02"}) {
        InDialog([&](QDialog* d) {
            C<QLineEdit>(d, "Edit1")->setText(QString::fromLatin1(number));
            C<QLineEdit>(d, "Edit2")->setText(QStringLiteral("A"));
            Press(d, "BitBtn1");
            EXPECT_EQ(d->result(), QDialog::Accepted);
        });
        Press(xtszForm, "BitBtn22");
    }
    AddTechnician(QStringLiteral("T01"), QStringLiteral("小张"), QStringLiteral("闲"));
    Exec(QStringLiteral("update [技师] set [技师类型]='A'"));
    // Both rows are called A, so the one to modify has to be found by its number.
    ASSERT_TRUE(zorvmsDMForm->ADODS_jslx.Locate(QStringLiteral("类型编号"), QStringLiteral("01")));
    InDialog([&](QDialog* d) {
        EXPECT_FALSE(C<QLineEdit>(d, "Edit1")->isEnabled());
        EXPECT_EQ(C<QLineEdit>(d, "Edit2")->text(), QStringLiteral("A"));
        C<QLineEdit>(d, "Edit2")->setText(QStringLiteral(" B "));
        Press(d, "BitBtn1");
    });
    Squeeze("DBGrid6");
    Press(xtszForm, "BitBtn23");
    EXPECT_EQ(Widths("DBGrid6"), std::vector<int>({80, 115}));
    EXPECT_TRUE(messages.empty()) << MessageTexts().join(u'\n').toStdString();
    // The row with number 01 is renamed, without the typed blanks, and 02 keeps the same old name.
    EXPECT_EQ(Rows(QStringLiteral("select * from [技师类型]")), QStringList({"01|B", "02|A"}));
    // The technician still carries A, a text that now matches type 02 alone.
    EXPECT_EQ(Rows(QStringLiteral("select [技师类型] from [技师]")), QStringList("A"));
}

}  // namespace
