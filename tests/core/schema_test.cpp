// Tests of the new database file: tables, column order, shipped rows, stored password, value
// handling, and that the file is unreadable without its key.
#include "core/schema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/value.h"
#include "platform/security/password.h"
#include "support/prepare.h"
#include "support/qt_print.h"
#include "support/seed.h"

namespace {

// The operator name the password test binds to find the shipped login row. The bytes are read as
// UTF-8, so it passes through QString::fromUtf8 first.
const char kSuperUser[] = "超级用户";

// One database built exactly as the shipped one, shared by the read-only checks below.
class FreshDatabase : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the file is built a single time. It is then opened again
    // through a separate connection, and the checks see what reached the file. Since the tests
    // share it, each one that writes rows has to delete them again, or the row counts checked
    // elsewhere would be off.
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        path_ = dir_->filePath(QStringLiteral("zorv.vqd"));
        CreateDatabase(path_, DatabaseKey(), InitialAdminPassword());
        conn_ = new db::Connection;
        conn_->Open(path_, DatabaseKey());
    }
    static void TearDownTestSuite() {
        // The connection goes before the folder, because deleting the QTemporaryDir removes the
        // directory with the database file in it.
        delete conn_;
        delete dir_;
        conn_ = nullptr;
        dir_ = nullptr;
    }

    // Scalar yields one value, so the names are folded into one text with '|' between them and
    // split again here. The inner select orders by rowid to list the tables as they stand in the
    // schema. sqlite_sequence is left out because SQLite adds it itself for AUTOINCREMENT columns.
    static QStringList Tables() {
        return db::AsString(
                   conn_->Scalar(QStringLiteral(
                       "select group_concat(name,'|') from (select name from sqlite_master "
                       "where type='table' and name<>'sqlite_sequence' order by rowid)")))
            .split(u'|');
    }
    // The table name is spliced in between brackets because SQL parameters can stand only for
    // values, not for identifiers. "select *" gives the columns in declared order, which is what
    // the position checks need.
    static QStringList Columns(const QString& table) {
        return ColumnNames(*conn_, QStringLiteral("select * from [%1]").arg(table));
    }
    static qint64 Count(const QString& table) {
        return db::AsInteger(conn_->Scalar(QStringLiteral("select count(*) from [%1]").arg(table)));
    }

    static QTemporaryDir* dir_;
    static QString path_;
    static db::Connection* conn_;
};

QTemporaryDir* FreshDatabase::dir_ = nullptr;
QString FreshDatabase::path_;
db::Connection* FreshDatabase::conn_ = nullptr;

TEST_F(FreshDatabase, HoldsTheSixtyEightTablesWithoutConstraints) {
    QStringList tables = Tables();
    EXPECT_EQ(tables.size(), 68);
    EXPECT_TRUE(tables.contains(QStringLiteral("全天计费")));
    // removeDuplicates returns how many entries it dropped, so 0 means that no table name came
    // back twice.
    EXPECT_EQ(tables.removeDuplicates(), 0);
    // The program checks keys itself: no unique index or constraint, no relation.
    EXPECT_EQ(db::AsInteger(conn_->Scalar(
                  QStringLiteral("select count(*) from sqlite_master where sql like '%UNIQUE%' "
                                 "or sql like '%REFERENCES%' or sql like '%FOREIGN%'"))),
              0);
}

// Tables that forms fill or read by column position, and grids that show whole tables with
// widths or hidden columns set by position.
struct ColumnOrder {
    const char* table;
    // Names in declared order, joined by commas without spaces. The whole text is compared at
    // once, so a moved, added, renamed or missing column fails the entry.
    const char* columns;
};
// Long lists are split over adjacent literals that the compiler joins, so the comma at the end of
// a piece belongs to the value and must stay.
const ColumnOrder kColumnOrders[] = {
    {"开单手牌", "序号,开单手牌"},
    {"即时提醒", "序号,提醒时间,提醒内容"},
    {"临时预订单", "预订类型,预订房间"},
    {"选择预订宾客", "选中要开单的宾客,宾客姓名,预抵时间,联系电话,编号"},
    {"合并区1", "帐单号,手牌号,进店时间"},
    {"合并区2", "帐单号,手牌号,进店时间"},
    {"临时结帐单",
     "编号,手牌号,消费项目,项目单价,打折比例,消费数量,消费金额,服务生,消费时间,记帐人"},
    {"临时优惠明细", "项目编码,项目名称,打折比例"},
    {"临时兑换商品", "项目编码,项目名称,数量,兑换积分"},
    {"生日提醒", "生日,会员编号,会员姓名,电话,会员等级"},
    {"临时提成设置", "技师类型,轮单提成,点单提成,提成类别"},
    {"临时货单", "项目编码,项目名称,单位,单价,数量,金额,当前时间"},
    {"临时新增货单", "项目编码,项目名称,单位,单价,数量,金额,当前时间"},
    {"交班信息", "交班时间,交班员工,接班员工,交接金额,本班收款金额,上交营业款,下放营业款,签单金额"},
    {"预订包间",
     "编号,预订状态,房间类型,房间编号,会员编号,宾客姓名,联系电话,公司名称,预订单号,"
     "预抵时间,预离时间,保留时间,预订时间,备注"},
    {"结帐单",
     "帐单号,手牌号,押金,消费金额,优惠金额,实收金额,签单/抹零,签单人,收款方式,现金,储值卡,"
     "代金券,信用卡,收款日期,收款时间,进店时间,收款人,结帐状态,信用卡号,会员编号,会员姓名,"
     "结帐备注"},
    {"会员信息",
     "会员编号,会员姓名,性别,会员卡类型,储值卡余额,储值卡打折,会员等级,当前积分,消费积分,"
     "累计消费金额,密码,生日,电话,登记日期,当前状态,永久会员,有效日期,备注,照片"},
    {"单据汇总",
     "日期,单号,类型,单位名称,经手员工,应付帐款,已付帐款,应收帐款,已收帐款,记录人,登记时间,"
     "备注"},
    {"单据明细", "货单编号,单据类型,项目编码,项目名称,单位,单价,数量,金额,时间,单位名称"},
    {"会员转帐", "会员编号,会员姓名,转帐类型,转帐金额,转帐时间,经手人"},
    {"会员充值", "会员编号,会员姓名,充值时间,本次充值金额,折兑后金额,收款人"},
    {"兑换商品记录",
     "编号,会员编号,会员姓名,兑换时间,项目编码,项目名称,兑换数量,兑换分数,剩余积分"},
    {"费用项目", "编号,类型名称,附加说明"},
    {"收入项目", "编号,类型名称,附加说明"},
    {"成本分析",
     "项目类别,项目编码,项目名称,单位,单位成本,平均售价,销售数量,销售成本,销售金额,毛利,"
     "进货标记"},
};

TEST_F(FreshDatabase, KeepsTheColumnOrderOfTablesUsedByPosition) {
    for (const ColumnOrder& t : kColumnOrders) {
        const QString table = QString::fromUtf8(t.table);
        // One side is a std::string, so the text is compared and not the pointers, and a mismatch
        // prints both lists in full.
        EXPECT_EQ(Columns(table).join(u',').toStdString(), t.columns);
    }
}

TEST_F(FreshDatabase, WorkTableRowWrittenByPositionReadsBackByName) {
    // The checkout form writes its lines with a positional insert and reads them by name.
    conn_->Exec(
        QStringLiteral("insert into [临时结帐单] values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)"),
        {7, QStringLiteral("010"), QStringLiteral("浴资"), 38.0, 0.9, 2.0, 68.4,
         QStringLiteral("*"), QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("超级用户")});
    // The table ships empty, so a select without a condition meets just the row written above. The
    // second value "010" must come back as 手牌号, the seventh (38.0 * 0.9 * 2 = 68.4) as 消费金额 and
    // the tenth as 记帐人; a shifted column would show up in one of them.
    EXPECT_EQ(db::AsString(conn_->Scalar(QStringLiteral("select [手牌号] from [临时结帐单]"))),
              QStringLiteral("010"));
    EXPECT_DOUBLE_EQ(
        db::AsFloat(conn_->Scalar(QStringLiteral("select [消费金额] from [临时结帐单]"))), 68.4);
    EXPECT_EQ(db::AsString(conn_->Scalar(QStringLiteral("select [记帐人] from [临时结帐单]"))),
              QStringLiteral("超级用户"));
    // The database is shared, and the row-count test expects this table to be empty.
    conn_->Exec(QStringLiteral("delete from [临时结帐单]"));
}

TEST_F(FreshDatabase, ShipsTheRightsCatalogueInOrder) {
    // A new operator gets his rights rows in this order.
    EXPECT_EQ(db::AsString(conn_->Scalar(
                  QStringLiteral("select group_concat([系统功能名称]) from "
                                 "(select [系统功能名称] from [操作权限集合表] order by rowid)"))),
              QStringLiteral("顾客开单,宾客结帐,预订管理,已挂帐单结帐,修改登记,更换手牌,合并帐单,"
                             "手牌状态,代金券管理,系统设置,技师管理,添加会员,修改会员,删除会员,"
                             "会员充值,会员转帐,改密码,兑换商品,采购进货,采购退货,库存调拨,"
                             "报损报溢,单据查询,库存查询,成本分析,库存报警,商品设置,供货商信息,"
                             "仓库设置,收银明细查询,宾客消费明细,结帐单查询,服务生提成查询,"
                             "商品消费统计,营业报表,挂帐单查询,来宾信息查询,财务管理,操作权限,"
                             "数据备份,数据恢复,数据压缩,数据清理"));
    // ifnull turns a null category into '', so one condition catches both null and blank. A count
    // of 0 means each right has a category.
    EXPECT_EQ(db::AsInteger(conn_->Scalar(QStringLiteral(
                  "select count(*) from [操作权限集合表] where ifnull([系统功能类别],'')=''"))),
              0);
}

// Every table shipped with rows, and how many; all others start empty.
struct ShippedRows {
    const char* table;
    int rows;
};
// The 43 rows of 操作权限集合表 are the 43 names listed in the catalogue test above, so adding a right
// changes both places.
const ShippedRows kShipped[] = {
    {"操作人员", 1}, {"操作权限集合表", 43}, {"用户信息", 1}, {"消费设置", 1}, {"会员设置", 1},
    {"技师状态", 1}, {"商品信息", 1},        {"商品类别", 2}, {"仓库信息", 1}, {"供货商", 1},
};

// Goes through the tables found in the file rather than through kShipped, so a table that gained
// rows without being listed fails too.
TEST_F(FreshDatabase, ShipsRowsOnlyWhereTheProgramReliesOnThem) {
    for (const QString& table : Tables()) {
        // Stays 0 for a table without an entry in kShipped, which is how "starts empty" is
        // checked.
        int expected = 0;
        for (const ShippedRows& s : kShipped)
            if (table == QString::fromUtf8(s.table)) expected = s.rows;
        EXPECT_EQ(Count(table), expected) << table.toStdString();
    }
}

// Reserved rows with the values the forms rely on, each read as one text.
struct ReservedRow {
    // Joins its columns with ||, which in SQLite gives null as soon as one operand is null. A
    // reserved column left null therefore spoils the whole text instead of passing unseen.
    const char* query;
    const char* expected;
};
// In "001|基础类|预设单价|00" the last two digits are 进货标记 and 允许兑换, both off. The eleven zeros for 消费设置
// are its eleven switches in the order of the query.
const ReservedRow kReserved[] = {
    {"select group_concat([操作人员]) from [操作人员]", "超级用户"},
    {"select [仓库编号]||'|'||[仓库名称] from [仓库信息]", "000|主仓库"},
    {"select [单位编号]||'|'||[单位名称] from [供货商]", "000|普通供货商"},
    {"select [项目编码]||'|'||[项目类别]||'|'||[计费方式]||'|'||[进货标记]||[允许兑换] "
     "from [商品信息]",
     "001|基础类|预设单价|00"},
    {"select group_concat([商品类别]||'|'||[是否需要服务生提供服务],';') from "
     "(select * from [商品类别] order by rowid)",
     "基础类|不需要;服务类|需要"},
    {"select [结帐取整]||[结帐四舍五入]||[启用全场打折]||[启用消费打折]||[会员打折]||[非会员打折]"
     "||[启用消费优惠]||[会员优惠]||[非会员优惠]||[启用消费打折方案]||[任意打折] from [消费设置]",
     "00000000000"},
    {"select [启用积分]||[启用比例]||[启用提醒]||'|'||[生日提醒] from [会员设置]", "000|0"},
    {"select [启用状态]||[自动排班]||[连续服务] from [技师状态]", "000"},
};

TEST_F(FreshDatabase, HoldsTheReservedRows) {
    for (const ReservedRow& r : kReserved)
        EXPECT_EQ(db::AsString(conn_->Scalar(QString::fromUtf8(r.query))),
                  QString::fromUtf8(r.expected))
            << r.query;
    // Only the presence of a name is checked, so the shipped text may change without touching this
    // test.
    EXPECT_FALSE(
        db::AsString(conn_->Scalar(QStringLiteral("select [用户名称] from [用户信息]"))).isEmpty());
}

TEST_F(FreshDatabase, StoresTheSuperUserPasswordHashed) {
    const QString stored = db::AsString(
        conn_->Scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=?1"),
                      {QString::fromUtf8(kSuperUser)}));
    EXPECT_TRUE(IsHashed(stored));
    EXPECT_NE(stored, InitialAdminPassword());
    // The typed text is the first argument and the stored one the second. The next check adds a
    // single character to the right password, which must fail, so a match on the beginning alone
    // is not enough.
    EXPECT_TRUE(VerifyPassword(InitialAdminPassword(), stored));
    EXPECT_FALSE(VerifyPassword(InitialAdminPassword() + u'x', stored));
    // The typed text appears in no text value of any table.
    for (const QString& table : Tables())
        for (const QString& column : Columns(table))
            EXPECT_EQ(db::AsInteger(conn_->Scalar(
                          QStringLiteral("select count(*) from [%1] where instr([%2],?1)>0")
                              .arg(table, column),
                          {InitialAdminPassword()})),
                      0)
                << table.toStdString() << "." << column.toStdString();
}

TEST_F(FreshDatabase, KeepsCodesAsTextAndComparesTextWithoutCase) {
    // typeof puts the storage class in front of the value. A column with numeric affinity would
    // turn 001 into the number 1 and give "integer1", losing the leading zeros.
    EXPECT_EQ(db::AsString(conn_->Scalar(
                  QStringLiteral("select typeof([项目编码]) || [项目编码] from [商品信息]"))),
              QStringLiteral("text001"));
    EXPECT_EQ(db::AsString(conn_->Scalar(
                  QStringLiteral("select typeof([仓库编号]) || [仓库编号] from [仓库信息]"))),
              QStringLiteral("text000"));
    EXPECT_EQ(db::AsString(conn_->Scalar(
                  QStringLiteral("select typeof([单位编号]) || [单位编号] from [供货商]"))),
              QStringLiteral("text000"));

    // Tag numbers are text: "10" and "010" are two tags and sort as text.
    for (const char* tag : {"9", "10", "010"}) seed::Tag(tag).Insert(*conn_);
    // As numbers both "10" and "010" would be 10 and the count would be 2; as text only one row
    // matches.
    EXPECT_EQ(db::AsInteger(
                  conn_->Scalar(QStringLiteral("select count(*) from [手牌房间] where [编号]=?1"),
                                {QStringLiteral("10")})),
              1);
    // Text sorts character by character, '0' before '1' before '9', which gives 010,10,9. Numeric
    // order would put 9 first.
    EXPECT_EQ(db::AsString(conn_->Scalar(
                  QStringLiteral("select group_concat([编号]) from (select [编号] from [手牌房间] "
                                 "order by [编号])"))),
              QStringLiteral("010,10,9"));
    conn_->Exec(QStringLiteral("delete from [手牌房间]"));

    // A member number typed in another case finds the member.
    seed::Member("Vip01").Insert(*conn_);
    // Stored as Vip01 and looked up as VIP01. The query asks for no collation itself, so ignoring
    // case has to come from the database's own definition.
    EXPECT_EQ(db::AsInteger(conn_->Scalar(
                  QStringLiteral("select count(*) from [会员信息] where [会员编号]=?1"),
                  {QStringLiteral("VIP01")})),
              1);
    conn_->Exec(QStringLiteral("delete from [会员信息]"));
}

// Yes/No columns: a row written without them reads false, and the "=0" tests find it.
struct FlagCase {
    const char* table;
    const char* flag;
};
// One entry checks one column, so a table with two flags, such as 商品信息, appears twice.
const FlagCase kFlags[] = {
    {"工作人员操作权限", "操作权限"}, {"顾客开单", "结帐标志"},
    {"顾客消费", "结帐标志"},         {"开房提醒", "提醒标志"},
    {"技师提醒", "提醒标志"},         {"选择预订宾客", "选中要开单的宾客"},
    {"会员信息", "永久会员"},         {"会员等级", "限制使用"},
    {"优惠方案", "会员方案"},         {"班次", "不自动轮班"},
    {"商品信息", "进货标记"},         {"商品信息", "允许兑换"},
    {"成本分析", "进货标记"},
};

TEST_F(FreshDatabase, FlagsDefaultToFalse) {
    for (const FlagCase& f : kFlags) {
        const QString table = QString::fromUtf8(f.table);
        const QString flag = QString::fromUtf8(f.flag);
        // Names no column at all, so the flag can only get its value from the table's own default.
        conn_->Exec(QStringLiteral("insert into [%1] default values").arg(table));
        // Remembered at once so that the check and the delete touch only this row. 商品信息 already
        // holds a shipped row, which has to survive.
        const qint64 row = conn_->LastInsertRowId();
        // A comparison with null is never true in SQL, so a flag left null gives a count of 0 and
        // fails here, just as a true one does.
        EXPECT_EQ(db::AsInteger(conn_->Scalar(
                      QStringLiteral("select count(*) from [%1] where rowid=?1 and [%2]=0")
                          .arg(table, flag),
                      {row})),
                  1)
            << f.table << "." << f.flag;
        conn_->Exec(QStringLiteral("delete from [%1] where rowid=?1").arg(table), {row});
    }
    // Flags refuse "no value", so a flag test never meets a null.
    EXPECT_THROW(conn_->Exec(QStringLiteral("insert into [顾客消费] ([结帐标志]) values(null)")),
                 db::Error);
}

TEST_F(FreshDatabase, AutoNumbersAreNeverReused) {
    conn_->Exec(QStringLiteral("insert into [顾客消费] ([消费项目]) values('浴资')"));
    conn_->Exec(QStringLiteral("insert into [顾客消费] ([消费项目]) values('门票')"));
    // Taken from the table instead of written as a fixed number, because other tests on the shared
    // database may have used up numbers in 顾客消费 already.
    const qint64 last =
        db::AsInteger(conn_->Scalar(QStringLiteral("select max([编号]) from [顾客消费]")));
    conn_->Exec(QStringLiteral("delete from [顾客消费] where [编号]=?1"), {last});
    // An ordinary rowid would be the largest present plus one, and so hand out the deleted number
    // again. With rows 1 and 2 and row 2 deleted, the next one must be 3, not 2.
    conn_->Exec(QStringLiteral("insert into [顾客消费] ([消费项目]) values('包间费')"));
    EXPECT_EQ(db::AsInteger(conn_->Scalar(QStringLiteral("select max([编号]) from [顾客消费]"))),
              last + 1);
    // Leaves the table empty for the row-count test. The numbering still goes on from where it
    // was.
    conn_->Exec(QStringLiteral("delete from [顾客消费]"));
}

}  // namespace
