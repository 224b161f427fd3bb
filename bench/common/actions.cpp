#include "common/actions.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include "checkout/launch.h"
#include "core/login.h"
#include "core/startup.h"
#include "core/zorvmsDM.h"
#include "frontdesk/gkkd.h"
#include "frontdesk/zjxf.h"
#include "members/hygl.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/report/mypreview.h"
#include "platform/ui/shell.h"
#include "reports/bkxfmx.h"
#include "reports/fwstccx.h"
#include "reports/jzdcx.h"
#include "reports/spxftj.h"
#include "reports/symxcx.h"
#include "reports/yybb.h"

namespace benchsupport {

void FillGroupOrder(const QString& tagNo, const QString& roomType, const QString& nature,
                    int count) {
    gkkdForm->Fill(tagNo, roomType, nature, QString());
    auto* list = gkkdForm->findChild<QListWidget*>(QStringLiteral("ListBox1"));
    for (int i = 1; i < count; ++i) {
        list->setCurrentRow(0);
        gkkdForm->SpeedButton1Click();
    }
    gkkdForm->findChild<QLineEdit*>(QStringLiteral("Edit6"))->setText(QStringLiteral("30"));
}

void ConfirmOrder() { gkkdForm->BitBtn1Click(); }

void CloseSlips() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TMoraPreview*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool AddConsumption(const QString& tagNo, const QString& itemCode, const QString& quantity) {
    if (!zjxfForm->Prepare(tagNo)) return false;
    if (!zorvmsDMForm->ADODS_xmqd.Locate(QStringLiteral("项目编码"), itemCode)) return false;
    zjxfForm->DBGrid1CellClick();
    zjxfForm->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(quantity);
    zjxfForm->BitBtn7Click();
    return true;
}

const QString& SettlementBill::BillNo() {
    static const QString bill = QStringLiteral("KD202403100001");
    return bill;
}

namespace {
const char* const kSettlementTags[] = {"101", "102", "103", "104"};
}

void SettlementBill::Seed(db::Connection& c) {
    today = ui::Now().date();
    const QString& bill = BillNo();
    db::Transaction t(c);
    // The bill's four tags, free in the house.
    for (const char* tag : kSettlementTags)
        c.Exec(
            "insert into [手牌房间] ([编号],[名称],[性质],[状态]) "
            "values(?1,'普通','男','可供')",
            {QString::fromLatin1(tag)});
    for (int g = 0; g < 10; ++g) {
        const QString code = QStringLiteral("G%1").arg(g);
        c.Exec(
            "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[进货标记],[当前库存],"
            "[销售总数]) values(?1,'酒水',?2,1,100000,0)",
            {code, QStringLiteral("饮料%1").arg(g)});
        c.Exec("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values(?1,'主仓库',100000)",
               {code});
    }
    c.Exec(
        "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[进货标记]) "
        "values('S1','服务类','按摩',0)");
    c.Exec(
        "insert into [会员信息] ([会员编号],[会员姓名],[会员卡类型],[储值卡余额],[当前积分],"
        "[消费积分],[累计消费金额],[当前状态],[永久会员]) "
        "values('M1','张三','储值卡',1e12,0,1,0,'可用',1)");
    c.Exec("update [会员设置] set [启用积分]=1,[消费积分]=10");
    for (const char* tag : kSettlementTags)
        c.Exec(
            "insert into [顾客开单] ([帐单号],[手牌号],[押金金额],[进店时间],[结帐标志],"
            "[当前状态]) values(?1,?2,0,'2024-03-10 08:30:00',0,'正在消费')",
            {bill, QString::fromLatin1(tag)});
    for (int i = 0; i < kLines; ++i) {
        const QString tag = QString::fromLatin1(kSettlementTags[i % 4]);
        QString item = QStringLiteral("饮料%1").arg(i % 10);
        double qty = 2;
        QString tech = QStringLiteral("*");
        if (i % 10 == 9) {
            item += QStringLiteral("(退)");
            qty = -1;
        } else if (i % 5 == 3) {
            item = QStringLiteral("按摩");
            qty = 1;
            tech = QStringLiteral("T%1").arg(i);
        } else if (i % 25 == 0) {
            item = QStringLiteral("门票");
            qty = 1;
        }
        c.Exec(
            "insert into [顾客消费] ([帐单号],[手牌号],[消费项目],[项目单价],[打折比例],"
            "[消费数量],[消费金额],[消费时间],[服务生],[记帐人],[结帐标志]) "
            "values(?1,?2,?3,10,1,?4,?5,'2024-03-10 09:00:00',?6,'小李',0)",
            {bill, tag, item, qty, 10 * qty, tech});
        const qint64 id = c.LastInsertRowId();
        c.Exec(
            "insert into [临时结帐单] select [编号],[手牌号],[消费项目],[项目单价],[打折比例],"
            "[消费数量],[消费金额],[服务生],[消费时间],[记帐人] from [顾客消费] where "
            "[编号]=?1",
            {id});
        if (tech != QLatin1String("*")) {
            c.Exec("insert into [技师] ([编号],[姓名],[当前状态]) values(?1,?1,'忙')", {tech});
            c.Exec("insert into [员工提成] ([技师编号],[标记编号]) values(?1,?2)", {tech, id});
        }
    }
    t.Commit();
    gross =
        db::AsFloat(c.Scalar("select sum([消费金额]) from [顾客消费] where [帐单号]=?1", {bill}));
}

void SettlementBill::Reopen(db::Connection& c) const {
    db::Transaction t(c);
    // Only this bill's settlements: the house's own of today stay.
    c.Exec(
        "delete from [结帐清单] where [帐单号] in (select [帐单号] from [结帐单] where "
        "[收款日期]=?1 and [会员编号]='M1')",
        {today});
    c.Exec("delete from [结帐单] where [收款日期]=?1 and [会员编号]='M1'", {today});
    c.Exec("update [顾客开单] set [结帐标志]=0,[当前状态]='正在消费' where [帐单号]=?1",
           {BillNo()});
    c.Exec("update [顾客消费] set [结帐标志]=0 where [帐单号]=?1", {BillNo()});
    c.Exec("update [手牌房间] set [状态]='占用' where [编号] in ('101','102','103','104')");
    t.Commit();
}

SettlementInput SettlementBill::Input() const {
    SettlementInput in;
    in.figures.settlementNo = QStringLiteral("ZD");
    in.figures.tagText = QStringLiteral("多个手牌");
    in.figures.gross = gross;
    in.figures.net = gross;
    in.figures.tendered = gross;
    in.figures.card = CardKind::StoredValue;
    in.figures.memberNo = QStringLiteral("M1");
    in.figures.memberName = QStringLiteral("张三");
    in.figures.balance = 1e12;
    in.openBillNo = BillNo();
    in.tagNo = QStringLiteral("101");
    in.arrivalTime = QDateTime(QDate(2024, 3, 10), QTime(8, 30));
    return in;
}

void MakeTimedLinesStale(db::Connection& c) {
    c.Exec(
        "update [顾客消费] set [消费金额]=0,[消费数量]=1 where [结帐标志]=0 and "
        "[计费方式]<>'预设单价'");
}

const std::vector<Preparation>& HubPreparations() {
    static const std::vector<Preparation> preparations = {
        {"CashierDetail", [] { symxcxForm->Launch(); }},
        {"GuestConsumption", [] { bkxfmxForm->Launch(); }},
        {"SettledBills", [] { jzdcxForm->Launch(); }},
        {"WaiterCommission", [] { fwstccxForm->Launch(); }},
        {"GoodsStatistics", [] { spxftjForm->Launch(); }},
        {"BusinessReports", [] { yybbForm->Launch(); }},
        {"HungBills", [] { ShowHungBills(); }},
    };
    return preparations;
}

void OpenMemberList() { hyglForm->Launch(); }

bool StartToLogin(const QString& programFile) {
    if (!StartProgram(programFile)) return false;
    QApplication::processEvents();
    return LoginForm->isVisible();
}

void StopStartedProgram() {
    StopProgram();
    QApplication::processEvents();
}

}  // namespace benchsupport
