// Tests of the catalogue dialog helper on a small table of its own: adding and modifying,
// the refusals in their order, the defaults, the trimming, and a failed write.
#include "core/catalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/text.h"
#include "platform/ui/fields.h"
#include "platform/ui/number.h"
#include "support/dialogs.h"
#include "support/fixture.h"

namespace {

// A catalogue of [测试目录]: a name (the key), a category, a count, a ratio, an amount, a box,
// a date set only when adding, and a note the dialog works out itself when adding.
class FixtureDialog : public catalogue::CatalogueDialog {
public:
    // The widget pointers are set by the member initialisers further down, which run before this
    // body, so the table can already take them here.
    FixtureDialog(db::Dataset* grid, const QString& rowIdColumn) {
        category->addItems({S("甲类"), S("乙类")});
        amount->setRange(0, ui::kMaxAmount);
        using catalogue::Kind;
        using catalogue::Written;
        catalogue::CatalogueTable t;
        t.table = S("测试目录");
        // Each entry gives the column, the text used in messages, and the widget: a bad value for
        // 登记 is refused as 登记日期. The first flag makes an empty field a refusal, the second marks
        // the key, and the number is the default written for an empty field, so an empty 比例 is
        // stored as 1.
        t.fields = {
            {S("名称"), S("名称"), name, true, true},
            {S("类别"), S("类别"), category, true},
            {S("数量"), S("数量"), count, false, false, 0, Kind::Integer},
            {S("比例"), S("比例"), ratio, false, false, 1, Kind::Decimal},
            {S("金额"), S("金额"), amount, false, false, 0, Kind::Decimal},
            {S("启用"), S("启用"), on, false, false, 0, Kind::Flag},
            {S("登记"), S("登记日期"), date, false, false, 0, Kind::Date, Written::OnAdd},
        };
        t.computed = {{S("备注"), [] { return QVariant(S("新增")); }, Written::OnAdd}};
        t.rowIdColumn = rowIdColumn;
        // Refuse runs only when allow is false. Its result then becomes the check's answer, which
        // makes Save return false with the focus on count.
        t.check = [this] { return allow || ui::Refuse(count, S("此项目不能保存！")); };
        t.grid = grid;
        // Counting the calls lets the tests tell a save that reached the write from one refused
        // before it, where the count stays 0.
        t.reopen = [this, grid] {
            grid->Open();
            ++reopened;
        };
        SetCatalogue(std::move(t));
    }
    // The dialog is the Qt parent of these widgets and deletes them, so the raw pointers need no
    // clean-up.
    QLineEdit* name = new QLineEdit(this);
    QComboBox* category = new QComboBox(this);
    QLineEdit* count = new QLineEdit(this);
    QLineEdit* ratio = new QLineEdit(this);
    ui::CurrencyEdit* amount = new ui::CurrencyEdit(this);
    QCheckBox* on = new QCheckBox(this);
    QLineEdit* date = new QLineEdit(this);
    QLineEdit* other = new QLineEdit(this);  // not in the table
    bool allow = true;                       // what the dialog's own check answers
    int reopened = 0;
};

class CatalogueDialogTest : public testsupport::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // NOCASE on 名称 is what lets "sauna" clash with a stored "Sauna" in the refusal test.
        Exec(
            S("create table [测试目录] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, "
              "[名称] TEXT COLLATE NOCASE, [类别] TEXT COLLATE NOCASE, [数量] INTEGER, "
              "[比例] REAL, [金额] REAL, [启用] INTEGER NOT NULL DEFAULT 0, "
              "[登记] TEXT COLLATE NOCASE, [备注] TEXT COLLATE NOCASE)"));
        // The dataset is only created here. Each test opens it after adding its rows, so that the
        // query sees them.
        grid = std::make_unique<db::Dataset>(&Db(), S("select * from [测试目录]"));
    }
    // The dialog shown, so that the focus can be seen.
    std::unique_ptr<FixtureDialog> Dialog(const QString& rowIdColumn = {}) {
        auto d = std::make_unique<FixtureDialog>(grid.get(), rowIdColumn);
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void and this one
        // returns the dialog.
        EXPECT_TRUE(testsupport::ShowFields(d.get(), {d->name, d->category, d->count, d->ratio,
                                                      d->amount, d->on, d->date, d->other}));
        return d;
    }
    // The columns without a parameter get fixed values, and the modifying test reads some of them
    // back: amount 5, date 2023-01-02 and note 旧.
    void AddRow(const char* name, int count, double ratio) {
        Exec(S("insert into [测试目录] ([名称],[类别],[数量],[比例],[金额],[启用],[登记],[备注]) "
               "values (?1,'甲类',?2,?3,5,0,'2023-01-02','旧')"),
             {S(name), count, ratio});
    }
    // The column is put into the SQL text because an identifier cannot be bound; the name is a
    // value and is bound as ?1.
    QVariant Cell(const char* name, const char* column) {
        return Scalar(S("select [%1] from [测试目录] where [名称]=?1").arg(S(column)), {S(name)});
    }
    int Rows() { return Scalar(S("select count(*) from [测试目录]")).toInt(); }

    // Dialogs keep a raw pointer to this dataset. They are locals of the tests, so they are gone
    // before the fixture releases it.
    std::unique_ptr<db::Dataset> grid;
};

TEST_F(CatalogueDialogTest, AddingTrimsFillsTheDefaultsAndWritesOneRow) {
    grid->Open();
    auto d = Dialog();
    d->StartAdd();
    EXPECT_EQ(d->AddMode, 1);
    EXPECT_TRUE(d->name->isEnabled());
    EXPECT_TRUE(d->date->isEnabled());
    EXPECT_EQ(d->category->currentText(), S("甲类"));
    // Count and ratio are left untouched from here on, so that their defaults of 0 and 1 are what
    // gets written.
    d->name->setText(S("  桑拿 "));
    d->category->setCurrentIndex(1);
    d->amount->setValue(12.5);
    d->on->setChecked(true);
    d->date->setText(S("2024-03-10"));
    EXPECT_TRUE(d->Save());

    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(Rows(), 1);
    const struct {
        const char* column;
        QString value;
    } expected[] = {
        {"名称", S("桑拿")}, {"类别", S("乙类")}, {"数量", S("0")},          {"比例", S("1")},
        {"金额", S("12.5")}, {"启用", S("1")},    {"登记", S("2024-03-10")}, {"备注", S("新增")},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Cell("桑拿", e.column).toString(), e.value) << e.column;
    // The empty number fields show the defaults written; the grid shows the new row.
    EXPECT_EQ(d->count->text(), S("0"));
    EXPECT_EQ(d->ratio->text(), S("1"));
    EXPECT_EQ(d->reopened, 1);
    // The grid was opened on an empty table, so a count of 1 shows that the save ran the query
    // again.
    EXPECT_EQ(grid->RecordCount(), 1);
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(CatalogueDialogTest, ModifyingFillsFromTheCurrentRowAndUpdatesThatRowOnly) {
    // By the key the row showed, and by its id.
    for (const QString& rowId : {QString(), S("编号")}) {
        // AUTOINCREMENT does not reuse ids after the delete: the rows are 1 and 2 in the first
        // round, 3 and 4 in the second. This is why the id is read from the grid below.
        Exec(S("delete from [测试目录]"));
        AddRow("一号", 2, 1);
        AddRow("二号", 3, 0.8);
        // In the second round the grid is still open from the first, and the next check needs it
        // closed.
        grid->Close();
        EXPECT_FALSE(catalogue::HasCurrentRow(*grid));
        grid->Open();
        ASSERT_TRUE(catalogue::HasCurrentRow(*grid));
        // The second row is chosen so that an update landing on the first row, or on both, shows
        // up in the checks of 一号.
        ASSERT_TRUE(grid->Locate(S("名称"), S("二号")));
        const qint64 id = grid->FieldByName(S("编号")).AsInteger();

        auto d = Dialog(rowId);
        d->StartModify(*grid);
        EXPECT_EQ(d->AddMode, 0);
        EXPECT_EQ(d->EditRowId, rowId.isEmpty() ? QVariant() : QVariant(id));
        EXPECT_EQ(d->name->text(), S("二号"));
        EXPECT_EQ(d->count->text(), S("3"));
        EXPECT_EQ(d->ratio->text(), S("0.8"));
        EXPECT_EQ(d->amount->value(), 5);
        EXPECT_EQ(d->date->text(), S("2023-01-02"));
        EXPECT_FALSE(d->name->isEnabled());
        EXPECT_FALSE(d->date->isEnabled());

        d->ratio->setText(S(" 0.5 "));
        // An emptied number falls back to its default when modifying too: the stored 3 becomes 0.
        d->count->clear();
        d->on->setChecked(true);
        // What the disabled fields are made to show is not written.
        d->name->setText(S("三号"));
        // The row must still be found as 二号, although the name field now reads 三号.
        d->date->setText(S("2099-01-01"));
        EXPECT_TRUE(d->Save()) << rowId.toStdString();
        EXPECT_TRUE(messages.empty())
            << (messages.empty() ? std::string() : messages[0].text.toStdString());

        EXPECT_EQ(Rows(), 2);
        EXPECT_EQ(Cell("二号", "比例").toDouble(), 0.5) << rowId.toStdString();
        EXPECT_EQ(Cell("二号", "数量").toInt(), 0) << rowId.toStdString();
        EXPECT_EQ(Cell("二号", "启用").toInt(), 1) << rowId.toStdString();
        EXPECT_EQ(Cell("二号", "登记").toString(), S("2023-01-02")) << rowId.toStdString();
        // The computed note is marked OnAdd, so modifying leaves the old text instead of writing
        // 新增.
        EXPECT_EQ(Cell("二号", "备注").toString(), S("旧")) << rowId.toStdString();
        EXPECT_EQ(Cell("一号", "数量").toInt(), 2) << rowId.toStdString();
        EXPECT_EQ(Cell("一号", "启用").toInt(), 0) << rowId.toStdString();
    }
}

TEST_F(CatalogueDialogTest, EachRefusalShowsItsMessageFocusesTheFieldAndWritesNothing) {
    AddRow("Sauna", 1, 1);
    grid->Open();
    auto d = Dialog();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* message;
        ui::MsgStyle style;
        QWidget* focus;
    };
    // Each case spoils one thing in an otherwise valid entry, so the single message can come from
    // that fault alone.
    const Case cases[] = {
        {"name empty", [&] { d->name->setText(S("   ")); }, "名称不能为空！", ui::MsgStyle::Error,
         d->name},
        {"no category", [&] { d->category->setCurrentIndex(-1); }, "类别不能为空！",
         ui::MsgStyle::Error, d->category},
        {"own check", [&] { d->allow = false; }, "此项目不能保存！", ui::MsgStyle::Warning,
         d->count},
        {"key taken", [&] { d->name->setText(S(" sauna ")); }, "该名称已存在！",
         ui::MsgStyle::Error, d->name},
        {"bad ratio", [&] { d->ratio->setText(S("1.2.3")); },
         "比例“1.2.3”不是有效的数字：只能输入数字和一个小数点！", ui::MsgStyle::Warning, d->ratio},
        {"bad date", [&] { d->date->setText(S("2024-02-30")); },
         "登记日期不是有效的日期，请重新输入！", ui::MsgStyle::Warning, d->date},
    };
    for (const Case& c : cases) {
        messages.clear();
        // Starting afresh also undoes the previous case: the category cleared by the second must
        // be selected again before the third, which expects the message of the dialog's own check.
        d->StartAdd();
        // StartAdd knows nothing of this test switch, so it is put back by hand; otherwise every
        // case after "own check" would meet that refusal.
        d->allow = true;
        d->name->setText(S("Steam"));
        d->date->setText(S("2024-03-10"));
        // The focus is parked on a field outside the table, so finding it on the expected widget
        // proves that the refusal moved it.
        d->other->setFocus();
        c.arrange();
        EXPECT_FALSE(d->Save()) << c.what;
        // ASSERT stops the test here if no message came, since the next lines read messages[0].
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].text, S(c.message)) << c.what;
        EXPECT_EQ(messages[0].style, c.style) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.what;
        EXPECT_EQ(Rows(), 1) << c.what;
        EXPECT_TRUE(grid->Active()) << c.what;
        EXPECT_EQ(d->reopened, 0) << c.what;
        EXPECT_NE(d->result(), QDialog::Accepted) << c.what;
    }
}

TEST_F(CatalogueDialogTest, AFailedWriteLeavesNothingAndTheGridShowsWhatIsStored) {
    AddRow("一号", 2, 1);
    grid->Open();
    auto d = Dialog(S("编号"));
    d->StartAdd();
    d->name->setText(S("二号"));
    d->date->setText(S("2024-03-10"));
    // Armed just before Save, so that the seeding above is not affected, and reset right after.
    // EXPECT_ANY_THROW does not end the test on failure, so the reset is reached either way.
    Db().FailAfterWrites(1);
    // A failed write leaves Save as an exception, unlike a refusal, which returns false with a
    // message.
    EXPECT_ANY_THROW(d->Save());
    Db().FailAfterWrites(0);
    EXPECT_EQ(Rows(), 1);

    // The same dialog goes from adding to modifying, taking the current row of the grid that the
    // failed save reopened.
    d->StartModify(*grid);
    d->count->setText(S("7"));
    Db().FailAfterWrites(1);
    EXPECT_ANY_THROW(d->Save());
    Db().FailAfterWrites(0);
    EXPECT_EQ(Cell("一号", "数量").toInt(), 2);

    // One reopening for each failed save: the grid is refreshed even though Save throws.
    EXPECT_EQ(d->reopened, 2);
    EXPECT_TRUE(grid->Active());
    EXPECT_EQ(grid->RecordCount(), 1);
    EXPECT_NE(d->result(), QDialog::Accepted);
}

}  // namespace
