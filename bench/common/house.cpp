/*
 * Fills a database with made-up business history and keeps the file for later runs. HouseFile
 * reuses a kept file when its fingerprinted name exists and it opens; otherwise Generate creates a
 * database, lets a Generator fill it and the finished file is renamed into place. The Generator
 * writes the base rows first, then the settled days, the stock documents and the open day, as the
 * later steps read the lists the first one fills. Its draws come from seeded random streams, so
 * the order of the steps is part of the result. PlaceHouse hands out copies, and two small
 * functions at the end read the process's memory use.
 */
#include "common/house.h"

#include <sqlcipher/sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/mode.h"
#include "core/schema.h"
#include "core/zorvmsDM.h"
#include "platform/db/connection.h"

#ifndef ZORV_BENCH_DATA_DIR
// Used when the build names no directory; being relative, it is resolved against the working
// directory.
#define ZORV_BENCH_DATA_DIR "bench-data"
#endif

namespace benchsupport {

namespace {

// Raised whenever what the generator writes changes, so that kept files are made again.
constexpr int kGeneratorVersion = 4;

// A small generator of its own, so that a seed gives the same house on every platform.
class Rng {
public:
    // The unsigned product and sum wrap around, which C++ defines; seed 0 still gives a state
    // other than zero.
    explicit Rng(quint64 seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    // The SplitMix64 step: the state moves on by a fixed odd amount and the result is mixed from a
    // copy of it, so equal seeds give equal sequences.
    quint64 Next() {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= value < n
    int Below(int n) { return int(Next() % quint64(n)); }
    // Takes one number from the stream whatever the percentage, so changing a percentage does not
    // shift the draws by itself. Chance(30) is true for the values 0 to 29.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    quint64 state_;
};

// One prepared statement, bound by position and run.
class Prepared {
public:
    // A constructor that throws gets no destructor call, but sqlite3_prepare_v2 leaves the
    // statement null on an error, so nothing leaks.
    Prepared(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("prepare: ") + sqlite3_errmsg(db) + ": " + sql);
    }
    ~Prepared() { sqlite3_finalize(st_); }
    // A copy would finalize the same statement a second time.
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    // The binders work by position: each call fills the next parameter, so a chain must follow the
    // order ?1, ?2 and so on. SQLITE_TRANSIENT makes SQLite copy the text at once. That is needed
    // because callers pass temporary strings, and WriteBill spreads its binding over several
    // statements, by which time those strings are gone.
    Prepared& Text(const std::string& s) {
        sqlite3_bind_text(st_, ++at_, s.data(), int(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Prepared& Int(qint64 v) {
        sqlite3_bind_int64(st_, ++at_, v);
        return *this;
    }
    Prepared& Real(double v) {
        sqlite3_bind_double(st_, ++at_, v);
        return *this;
    }
    Prepared& Null() {
        sqlite3_bind_null(st_, ++at_);
        return *this;
    }
    // Runs the insert and gives the new row's id.
    qint64 Run() {
        // Anything but SQLITE_DONE throws, a returned row included, so this runs inserts and
        // updates but no selects.
        if (sqlite3_step(st_) != SQLITE_DONE)
            throw std::runtime_error(std::string("insert: ") + sqlite3_errmsg(db_));
        // Without the reset the next bind would be refused, as SQLite does not bind to a statement
        // that has been stepped. The reset keeps the old values bound, so the next row has to bind
        // every parameter again, starting from ?1.
        sqlite3_reset(st_);
        at_ = 0;
        ++rows_;
        // For an update this is the id of some earlier insert; the one update run here ignores it.
        return sqlite3_last_insert_rowid(db_);
    }
    qint64 Rows() const { return rows_; }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    int at_ = 0;
    qint64 rows_ = 0;
};

// snprintf returns the length the whole text would have had, or a negative number on failure. The
// clamp makes of these at most 255 bytes and an empty string, so the buffer is not read past its
// end.
std::string Format(const char* format, auto... values) {
    char buffer[256];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer, size_t(std::clamp(n, 0, int(sizeof buffer) - 1)));
}

double Cents(double v) { return double(qRound64(v * 100)) / 100; }

std::string Utf8(const QString& s) { return s.toStdString(); }

// Moments as seconds from the first day of history at midnight, written as the program writes
// them.
class Calendar {
public:
    // The texts of every day are made once and then found by index, as they are needed for each
    // row written. The days beyond the history are needed too: late bills close after midnight,
    // and with 22:00 as the present a reservation ending 16 hours on falls on the day after today.
    // The lookups do not check their index, so a moment further ahead would read past the end.
    Calendar(QDate first, int days) : first_(first) {
        for (int d = 0; d <= days + 2; ++d) {
            const QDate day = first.addDays(d);
            dates_.push_back(Utf8(day.toString(QStringLiteral("yyyy-MM-dd"))));
            compact_.push_back(Utf8(day.toString(QStringLiteral("yyyyMMdd"))));
        }
    }
    // At(1, 3600) is 90000, one o'clock on the second day.
    static qint64 At(int day, int secondOfDay) { return qint64(day) * 86400 + secondOfDay; }
    // Plain division, so moments must not lie before the first day: -1 would count as day 0.
    static int Day(qint64 moment) { return int(moment / 86400); }
    const std::string& Date(qint64 moment) const { return dates_[size_t(Day(moment))]; }
    const std::string& Compact(qint64 moment) const { return compact_[size_t(Day(moment))]; }
    // For 90061 the remainder of the day is 3661 seconds, which gives "01:01:01".
    static std::string Time(qint64 moment) {
        const int s = int(moment % 86400);
        return Format("%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    }
    std::string DateTime(qint64 moment) const { return Date(moment) + ' ' + Time(moment); }

private:
    QDate first_;
    std::vector<std::string> dates_;
    std::vector<std::string> compact_;
};

// The billing text is the link to the rules: it must equal the name of one in kRules.
struct RoomType {
    std::string name, nature, billing;
    bool room;  // a room (with room reminders), not a hall
};

// The price is for one unit of so many minutes. RoomFee calculates with unit, price and fee1; the
// other fields are just written to the table.
struct Rule {
    const char* name;
    int unit;
    double price;
    int slice, startAfter;
    double cap;
    const char* remainder;
    double fee1;
};

// Room types and time-billed services refer to these rows by name, and RuleNamed falls back on the
// first one, so a renamed rule has to be renamed in House as well.
const Rule kRules[] = {
    {"大厅计时", 60, 20, 15, 10, 0, "按最小计费单位计费", 5},
    {"包间计时", 60, 60, 15, 10, 300, "按最小计费单位计费", 10},
    {"贵宾计时", 60, 120, 30, 0, 600, "按一个计费单位计费", 0},
    {"足浴计时", 45, 80, 15, 5, 0, "按最小计费单位计费", 0},
};

// The position matters: House derives nature, room or hall, and billing from the index. The 20
// names must match kRoomTypes, since a larger size would leave null pointers that cannot be made
// into strings.
const char* const kRoomTypeNames[HouseSize::kRoomTypes] = {
    "男宾大厅", "女宾大厅", "男宾休息区", "女宾休息区", "普通包间", "豪华包间", "贵宾包间",
    "总统包间", "足浴房",   "按摩房",     "棋牌室",     "KTV包房",  "茶艺室",   "汗蒸房",
    "桑拿房",   "SPA房",    "美容室",     "影视厅",     "商务间",   "亲子间"};

// Chosen by g % 6, so a seventh kind needs that number changed too. The categories here must be
// among those House inserts. Code G080 gives 80 % 6 = 2 and is therefore named 果汁080.
const char* const kGoodsKinds[][3] = {
    // category, name stem, unit
    {"酒水", "啤酒", "瓶"}, {"酒水", "红酒", "瓶"}, {"饮品", "果汁", "杯"},
    {"香烟", "香烟", "包"}, {"小吃", "小吃", "份"}, {"果盘", "果盘", "盘"}};

// A settled bill draws one of the four; the lines of the open day all carry the second.
const char* const kCashiers[] = {"超级用户", "小王", "小李", "小张"};

struct Item {
    std::string code, name;
    double price;
    bool service;
    std::string billing;  // a billing type for a time-billed service, else empty
};

// Meant for one Run on a database that has its tables but none of these rows. Nearly every choice
// is drawn from one stream, so a draw added, dropped or moved changes whatever is drawn after it,
// and kept files then no longer match the code until kGeneratorVersion is raised.
class Generator {
public:
    // Members are initialised in the order they are declared, not in the order of this list;
    // today_ may use days_ because it is declared after it. Day 0 lies days_ before the present:
    // with 30 days of history, days 0 to 29 are settled and day 30 is today.
    Generator(sqlite3* db, History history, quint64 seed)
        : db_(db),
          rng_(seed),
          days_(HistoryDays(history)),
          today_(days_),
          calendar_(HouseNow().date().addDays(-days_), days_) {}

    // House must come first, as the others index into its lists. Without history both loops are
    // skipped and just the open day is written.
    void Run() {
        House();
        for (int d = 0; d < days_; ++d) Day(d);
        for (int d = 0; d < days_; ++d) StockDocuments(d);
        Today();
    }

    // qint64 is long long in Qt, which is what %lld expects.
    void Report(FILE* out, const char* name, double seconds) const {
        std::fprintf(out,
                     "generated house (%s): %lld settled bills, %lld settled lines, %lld "
                     "commission rows, %lld fired technician reminders, %lld fired room "
                     "reminders, %lld stock documents, in %.1f s\n",
                     name, settledBills_, settledLines_, commissions_, techReminders_,
                     roomReminders_, stockDocuments_, seconds);
    }

private:
    // Besides writing the rows it remembers tags, goods, technicians and members in lists, and the
    // bills refer to them by index. Random numbers are drawn for the members alone; the rest
    // follows from the loop counters.
    void House() {
        // This insert names no columns, so the values must come in the table's own column order;
        // the last two zeros have no field in Rule.
        for (const Rule& r : kRules)
            Prepared(db_, "insert into [钟点计费] values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)")
                .Text(r.name)
                .Int(r.unit)
                .Real(r.price)
                .Int(r.slice)
                .Int(r.startAfter)
                .Real(r.cap)
                .Text(r.remainder)
                .Real(r.fee1)
                .Int(0)
                .Real(0)
                .Run();

        Prepared types(db_,
                       "insert into [房间类型] ([项目名称],[项目性质],[容纳人数],[初始费用],"
                       "[门票价格],[计费方式]) values(?1,?2,?3,0,0,?4)");
        for (int t = 0; t < HouseSize::kRoomTypes; ++t) {
            RoomType rt;
            rt.name = kRoomTypeNames[t];
            rt.nature = t % 2 == 0 ? "男" : "女";
            // The first four types are halls.
            rt.room = t >= 4;
            // By index: 0 to 3 are billed as halls, 4 and 5 as 包间计时, 6 and 7 as 贵宾计时, 8 and 9 as
            // 足浴计时, and from 10 on as 包间计时 again.
            rt.billing = !rt.room ? "大厅计时"
                         : t < 6  ? "包间计时"
                         : t < 8  ? "贵宾计时"
                         : t < 10 ? "足浴计时"
                                  : "包间计时";
            types.Text(rt.name).Text(rt.nature).Int(rt.room ? 4 : 50).Text(rt.billing).Run();
            roomTypes_.push_back(rt);
        }

        Prepared tag(db_,
                     "insert into [手牌房间] ([编号],[名称],[性质],[状态],[所在区域],[来宾手牌],"
                     "[人数]) values(?1,?2,?3,?4,'','',0)");
        for (int i = 0; i < HouseSize::kTags; ++i) {
            // Types are dealt out in turn, and RoomTypeOf repeats this formula to find a tag's
            // type later; the two must stay alike.
            const RoomType& rt = roomTypes_[size_t(i % HouseSize::kRoomTypes)];
            const char* state = Occupied(i) ? "占用" : Reserved(i) ? "预订" : "可供";
            tags_.push_back(std::to_string(1001 + i));
            tag.Text(tags_.back()).Text(rt.name).Text(rt.nature).Text(state).Run();
        }

        Prepared category(db_,
                          "insert into [商品类别] ([商品类别],[是否需要服务生提供服务]) "
                          "values(?1,'不需要')");
        for (const char* c : {"酒水", "饮品", "香烟", "小吃", "果盘"}) category.Text(c).Run();
        Prepared goods(db_,
                       "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[预设单价],"
                       "[单位成本],[计费方式],[进货标记],[当前库存],[报警库存],[销售总数],"
                       "[允许兑换],[兑换积分]) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,10,0,0,0)");
        Prepared stock(db_,
                       "insert into [商品库存] ([项目编码],[仓库名称],[数量]) "
                       "values(?1,'主仓库',100000)");
        // Codes below 80 are services, and the first 20 of these are time-billed. They therefore
        // stand at the front of services_, where Today looks for them. kGoods must be above 80, or
        // goods_ stays empty and Below(0) divides by zero when a goods line is drawn.
        for (int g = 0; g < HouseSize::kGoods; ++g) {
            Item it;
            it.code = Format("G%03d", g);
            it.service = g < 80;
            const char* category;
            const char* unit;
            if (it.service) {
                category = "服务类";
                unit = "位";
                it.name = Format(g < 20 ? "计时足浴%02d" : g < 50 ? "按摩%02d" : "搓澡%02d", g);
                // Spreads the prices from 60 to 193 without a draw: for g = 30, 210 % 140 = 70
                // makes 130.
                it.price = 60 + (g * 7) % 140;
                if (g < 20) it.billing = "足浴计时";
            } else {
                const auto& kind = kGoodsKinds[size_t(g % 6)];
                category = kind[0];
                unit = kind[2];
                it.name = Format("%s%03d", kind[1], g);
                // Prices run from 8 to 97 at most: for g = 80, 2960 % 90 = 80 makes 88.
                it.price = 8 + (g * 37) % 90;
            }
            // A service has no purchase mark and no stock. Goods hold 100000, the same figure as
            // in their warehouse row, so both numbers have to be changed together.
            goods.Text(it.code)
                .Text(category)
                .Text(it.name)
                .Text(unit)
                .Real(it.price)
                .Real(Cents(it.price * 0.4))
                .Text(it.billing.empty() ? "预设单价" : it.billing)
                .Int(it.service ? 0 : 1)
                .Real(it.service ? 0 : 100000)
                .Run();
            if (!it.service) stock.Text(it.code).Run();
            (it.service ? services_ : goods_).push_back(it);
        }

        Exec("insert into [技师类型] ([类型编号],[技师类型]) values('01','按摩技师')");
        Prepared tech(db_,
                      "insert into [技师] ([编号],[姓名],[性别],[技师类型],[联系方式],[身份证号],"
                      "[描述],[当前状态],[服务班次],[起始时间],[终止时间],[当前服务对象]) "
                      "values(?1,?2,?3,'按摩技师','','','','闲',?4,'','','')");
        for (int t = 0; t < HouseSize::kTechnicians; ++t) {
            // Bill lines keep the index into this list, one less than the number in the code:
            // index 0 is T01.
            technicians_.push_back(Format("T%02d", t + 1));
            tech.Text(technicians_.back())
                .Text(Format("技师%02d", t + 1))
                .Text(t % 3 == 0 ? "男" : "女")
                .Text(t % 2 == 0 ? "早班" : "晚班")
                .Run();
        }

        Exec(
            "insert into [会员等级] ([会员等级],[初始积分],[商品打折],[房间费打折],[限制使用],"
            "[限制次数]) values('普通会员',0,1,1,0,0)");
        Prepared member(db_,
                        "insert into [会员信息] ([会员编号],[会员姓名],[性别],[会员卡类型],"
                        "[储值卡余额],[储值卡打折],[会员等级],[当前积分],[消费积分],"
                        "[累计消费金额],[密码],[生日],[电话],[登记日期],[当前状态],[永久会员],"
                        "[有效日期],[备注],[照片]) values(?1,?2,?3,?4,?5,0,'普通会员',?6,1,?7,'',"
                        "?8,?9,?10,'可用',1,'','','')");
        for (int m = 0; m < HouseSize::kMembers; ++m) {
            members_.push_back(Format("%06d", 100001 + m));
            // Three members in five hold a stored-value card. storedValue_ runs parallel to
            // members_ and later decides how a member's bill is paid.
            const bool stored = m % 5 < 3;
            storedValue_.push_back(stored);
            // The balance is drawn for card holders alone, so the share of cards also affects the
            // draws that follow. Birthdays stop at day 28, which exists in every month.
            member.Text(members_.back())
                .Text(Format("会员%04d", m + 1))
                .Text(m % 2 == 0 ? "男" : "女")
                .Text(stored ? "储值卡" : "积分卡")
                .Real(stored ? double(rng_.Below(500000)) / 100 : 0)
                .Int(rng_.Below(20000))
                .Real(double(rng_.Below(10000000)) / 100)
                .Text(Format("19%02d-%02d-%02d", 60 + rng_.Below(40), 1 + rng_.Below(12),
                             1 + rng_.Below(28)))
                .Text(Format("139%08d", m))
                .Text(calendar_.Date(Calendar::At(0, 0)))
                .Run();
        }
    }

    // Both tests take the index of a tag, not its number: index 0 is tag 1001. Of ten tags in a
    // row five are occupied, one is reserved (index 1, 11, 21) and four are free; as a reserved
    // index is odd, no tag is both.
    static bool Occupied(int tag) { return tag % 2 == 0; }
    static bool Reserved(int tag) { return tag % 10 == 1; }

    // The defaults describe a goods line: no waiter, billed at the preset price, no technician.
    // The technician is an index into technicians_ and must be set whenever service is true, since
    // commissions and reminders look it up unchecked.
    struct Line {
        int tag;  // index into tags_
        std::string item;
        double price, quantity, amount;
        qint64 at;
        std::string waiter = "*";
        std::string billing = "预设单价";
        bool service = false;
        int technician = -1;
    };

    // The room fee of a tag: priced for the minutes of a settled bill, still to be priced (by
    // the tick) on an open one.
    Line RoomFee(int tag, qint64 open, std::optional<int> minutes) const {
        const RoomType& rt = RoomTypeOf(tag);
        const Rule& rule = RuleNamed(rt.billing);
        Line l;
        l.tag = tag;
        l.item = "包间费";
        l.price = rule.price;
        // The cast keeps the fraction. For 90 minutes of 包间计时 the quantity is 90 / 60 = 1.5 and
        // the amount 10 + 1.5 * 60 = 100. The rule's cap and slice play no part here.
        l.quantity = minutes ? Cents(double(*minutes) / rule.unit) : 0;
        l.amount = minutes ? Cents(rule.fee1 + l.quantity * rule.price) : 0;
        l.at = open;
        l.billing = rt.billing;
        return l;
    }

    // Takes two draws, the item and then a quantity of 1 to 3. The amount is fixed here, on open
    // and settled bills alike.
    Line Goods(int tag, qint64 at) {
        const Item& it = goods_[size_t(rng_.Below(int(goods_.size())))];
        Line l;
        l.tag = tag;
        l.at = at;
        l.item = it.name;
        l.price = it.price;
        l.quantity = 1 + rng_.Below(3);
        l.amount = Cents(l.price * l.quantity);
        return l;
    }

    // A technician's service: a time-billed one still running on an open bill, done (and its
    // billing stopped) on a settled one.
    Line Service(const Item& it, int tag, qint64 at, int technician, bool settled) const {
        Line l;
        l.tag = tag;
        l.at = at;
        l.item = it.name;
        l.price = it.price;
        l.quantity = settled ? 1 : 0;
        l.amount = settled ? it.price : 0;
        l.service = true;
        l.technician = technician;
        l.waiter = technicians_[size_t(technician)];
        // A service without a billing type keeps the preset price in both states.
        if (!it.billing.empty()) l.billing = settled ? "停止计费" : it.billing;
        return l;
    }

    // The columns a consumption line and its settled copy share, first in both statements.
    Prepared& LineHead(Prepared& insert, const std::string& billNo, const Line& l) {
        // Binds the first eight parameters and leaves the statement waiting: the caller has to
        // bind the rest and run it before the next line, or the positions run on from eight.
        return insert.Text(billNo)
            .Text(tags_[size_t(l.tag)])
            .Text(l.item)
            .Real(l.price)
            .Real(1)
            .Real(l.quantity)
            .Real(l.amount)
            .Text(calendar_.DateTime(l.at));
    }

    // Gives the new line's row id, by which commissions and technician reminders point to the
    // line.
    qint64 WriteLine(const Line& l, const std::string& billNo, const std::string& cashier,
                     bool settled) {
        return LineHead(openLine_, billNo, l)
            .Text(l.waiter)
            .Text(cashier)
            .Text(l.billing)
            .Int(settled ? 1 : 0)
            .Run();
    }

    // A tag's row of an open bill; a settled one also has its leaving time and settlement.
    void WriteBill(const std::string& billNo, int tag, double amount, qint64 open,
                   std::optional<qint64> close, const std::string& settleNo,
                   const std::string& guest) {
        bill_.Text(billNo).Text(tags_[size_t(tag)]).Real(0).Real(Cents(amount));
        bill_.Text(calendar_.Date(open)).Text(calendar_.DateTime(open));
        // The empty leaving time has to be bound too: it keeps the following values in their
        // places and clears the time left over from the settled bill written before.
        if (close)
            bill_.Text(calendar_.DateTime(*close));
        else
            bill_.Null();
        bill_.Int(close ? 1 : 0)
            .Text(close ? "已离店" : "正在消费")
            .Text(settleNo)
            .Text(guest)
            .Text("*")
            .Run();
    }

    // A settled bill of day d: opened, consumed, settled; written to every table a settlement
    // leaves it in.
    void Day(int d) {
        // Between 240 and 360 bills a day.
        const int bills = 240 + rng_.Below(121);
        std::vector<std::pair<qint64, int>> opens;  // opening moment, bill of the day
        // Openings fall between 10:00 and 22:59:59.
        for (int b = 0; b < bills; ++b)
            opens.emplace_back(Calendar::At(d, 10 * 3600 + rng_.Below(13 * 3600)), b);
        // Once sorted, the place in the list gives the opening number, so bill numbers rise with
        // the opening time. On equal moments the second value decides, which keeps the order the
        // same in every run.
        std::sort(opens.begin(), opens.end());
        // Bills are settled in the order they close, so number them that way.
        std::vector<std::tuple<qint64, qint64, int>> settled;  // close, open, opening number
        // A stay lasts 60 to 299 whole minutes. A bill opened at 22:30 for 180 minutes closes at
        // 01:30 on the next day.
        for (size_t i = 0; i < opens.size(); ++i)
            settled.emplace_back(opens[i].first + 60 * (60 + rng_.Below(240)), opens[i].first,
                                 int(i) + 1);
        std::sort(settled.begin(), settled.end());
        for (const auto& [close, open, number] : settled) SettledBill(open, close, number);
    }

    // The day's stock documents, from a random stream of their own so that the rest of the
    // house stays as it was: a purchase of eight lines every day, a return every third day, a
    // loss every fifth, an overage every seventh and a transfer every tenth, two lines each.
    // Stock totals are left alone (the house holds plenty).
    void StockDocuments(int d) {
        // One kind of document: made when the day divides by every, with so many lines, its number
        // entered through the given statement.
        struct Kind {
            const char* name;
            const char* prefix;
            int every, lines;
            Prepared* numbers;
        };
        // The order fixes the draws and the numbering. Loss and overage share prefix, counter and
        // number table, so on a day that has both, such as day 35, the loss gets 0001 and the
        // overage 0002.
        const Kind kinds[] = {{"进货", "JH", 1, 8, &purchaseNumbers_},
                              {"退货", "TH", 3, 2, &returnNumbers_},
                              {"报损", "SY", 5, 2, &lossNumbers_},
                              {"报溢", "SY", 7, 2, &lossNumbers_},
                              {"调拨", "DB", 10, 2, &transferNumbers_}};
        // Made anew for each day, so numbers start again at 0001.
        std::map<std::string, int> counters;
        for (const Kind& k : kinds) {
            // Day 0 divides by everything and gets one document of each of the five kinds.
            if (d % k.every != 0) continue;
            const qint64 at = Calendar::At(d, 9 * 3600 + stockRng_.Below(10 * 3600));
            const std::string no =
                k.prefix + calendar_.Compact(at) + Format("%04d", ++counters[k.prefix]);
            k.numbers->Text(no).Text(calendar_.Date(at)).Run();
            // The names are char pointers; comparing them with a std::string compares the
            // characters instead of the addresses.
            const bool purchase = k.name == std::string("进货");
            const bool ret = k.name == std::string("退货");
            const std::string party = purchase || ret ? "普通供货商" : "本单位";
            double total = 0;
            for (int l = 0; l < k.lines; ++l) {
                const Item& it = goods_[size_t(stockRng_.Below(int(goods_.size())))];
                const double quantity = 1 + stockRng_.Below(20);
                const double cost = Cents(it.price * 0.4);
                const double amount = Cents(cost * quantity);
                total += amount;
                docLine_.Text(no)
                    .Text(k.name)
                    .Text(it.code)
                    .Text(it.name)
                    .Text("瓶")
                    .Real(cost)
                    .Real(quantity)
                    .Real(amount)
                    .Text(calendar_.DateTime(at + 60 * l))
                    .Text(party)
                    .Run();
            }
            total = Cents(total);
            // Seven in ten are paid in full, the rest by half. The draw is made for every kind,
            // although loss, overage and transfer end up with zero in all four money columns.
            const double paid = stockRng_.Chance(70) ? total : Cents(total / 2);
            docHeader_.Text(calendar_.Date(at))
                .Text(no)
                .Text(k.name)
                .Text(party)
                .Real(purchase ? total : 0)
                .Real(purchase ? paid : 0)
                .Real(ret ? total : 0)
                .Real(ret ? paid : 0)
                .Text(calendar_.DateTime(at + 3600))
                .Run();
            ++stockDocuments_;
        }
    }

    void SettledBill(qint64 open, qint64 close, int openNumber) {
        // The bill number carries the opening day, the settlement number the closing day, so the
        // two can differ in their date.
        const std::string billNo = "KD" + calendar_.Compact(open) + Format("%04d", openNumber);
        // The counter belongs to the closing day and outlives a call of Day. Bills running past
        // midnight, closed before 04:00, take the first numbers of the next day; that day's own
        // bills close from 11:00 on and continue the count, so the numbers still follow the
        // closing order.
        const std::string settleNo = "ZD" + calendar_.Compact(close) +
                                     Format("%04d", ++settleNumbers_[Calendar::Day(close)]);
        // Eighty in a hundred bills have one tag, fifteen have two and five have three.
        const int r = rng_.Below(100);
        const int tagCount = r < 80 ? 1 : r < 95 ? 2 : 3;
        std::vector<int> tags;
        // Draws again when a tag is already on the bill. This ends only if there are at least as
        // many tags as the bill needs, up to three.
        while (int(tags.size()) < tagCount) {
            const int t = rng_.Below(HouseSize::kTags);
            if (std::find(tags.begin(), tags.end(), t) == tags.end()) tags.push_back(t);
        }
        // -1 stands for a guest who is no member and is tested before each use as an index.
        const int member = rng_.Chance(30) ? rng_.Below(HouseSize::kMembers) : -1;
        const std::string cashier = kCashiers[rng_.Below(4)];

        std::vector<Line> lines;
        const int minutes = int((close - open) / 60);
        for (int t : tags) lines.push_back(RoomFee(t, open, minutes));
        // 25 bills in a hundred have no service, 45 have one, 25 have two and 5 have three.
        const int s = rng_.Below(100);
        const int services = s < 25 ? 0 : s < 70 ? 1 : s < 95 ? 2 : 3;
        // This counts services and goods together, 2 to 12 of them, with the services taking the
        // first places. Three services with a draw of 2 give three lines and no goods.
        const int others = std::max(services, 2 + rng_.Below(11));
        for (int i = 0; i < others; ++i) {
            const int tag = tags[size_t(rng_.Below(tagCount))];
            // Places the line within the stay; the maximum with 1 keeps Below from dividing by
            // zero.
            const qint64 at = open + 60 * rng_.Below(std::max(1, minutes));
            if (i < services) {
                const Item& it = services_[size_t(rng_.Below(int(services_.size())))];
                lines.push_back(Service(it, tag, at, rng_.Below(HouseSize::kTechnicians), true));
            } else {
                lines.push_back(Goods(tag, at));
            }
        }

        // The sum of the whole bill goes to the settlement, the sums per tag to the rows of the
        // bill.
        double gross = 0;
        std::map<int, double> perTag;
        for (const Line& l : lines) {
            gross += l.amount;
            perTag[l.tag] += l.amount;
        }
        gross = Cents(gross);
        const std::string openText = calendar_.DateTime(open);
        const std::string closeText = calendar_.DateTime(close);

        for (const Line& l : lines) {
            // A settled line stays in the consumption table, marked as settled, and is copied
            // under the settlement number to the settled list. The id is that of the first row,
            // the one the commission refers to.
            const qint64 id = WriteLine(l, billNo, cashier, true);
            LineHead(settledLine_, settleNo, l).Text(closeText).Text(cashier).Text(l.waiter).Run();
            ++settledLines_;
            if (!l.service) continue;
            Commission(l, billNo, id);
            // Half of the services get a reminder, due 45 to 90 minutes after they began.
            if (rng_.Chance(50)) TechnicianReminder(l, id, l.at + 60 * (45 + rng_.Below(46)), true);
        }
        // The chance is drawn just for rooms, as && stops at a hall; whether the first tag is a
        // hall thus shifts the later draws.
        if (RoomTypeOf(tags[0]).room && rng_.Chance(15))
            RoomReminder(tags[0], open + 60 * (60 + rng_.Below(120)), true);

        // The first member reads "会员0001/100001"; other guests are a star.
        const std::string guest = member >= 0
                                      ? Format("会员%04d/", member + 1) + members_[size_t(member)]
                                      : std::string("*");
        // One row for each tag, all with the same bill and settlement number, each with its own
        // share of the amount.
        for (int t : tags) WriteBill(billNo, t, perTag[t], open, close, settleNo, guest);

        // A member with a stored-value card pays by it. Of the remaining bills one in ten goes to
        // a credit card and the others are paid in cash; for card holders no chance is drawn.
        const bool card = member >= 0 && storedValue_[size_t(member)];
        const bool credit = !card && rng_.Chance(10);
        // One row for the whole bill, under its first tag. The gross amount appears as consumed
        // and as received, and in exactly one of the cash, stored-value and credit-card columns,
        // so that the payment columns add up to the amount received.
        settlement_.Text(settleNo)
            .Text(tags_[size_t(tags[0])])
            .Real(0)
            .Real(gross)
            .Real(0)
            .Real(gross)
            .Real(0)
            .Text("*")
            .Text(card     ? "储值卡"
                  : credit ? "信用卡"
                           : "现金")
            .Real(card || credit ? 0 : gross)
            .Real(card ? gross : 0)
            .Real(0)
            .Real(credit ? gross : 0)
            .Text(calendar_.Date(close))
            .Text(closeText)
            .Text(openText)
            .Text(cashier)
            .Text("已结帐")
            .Text(credit ? Format("6222%012d", rng_.Below(1000000000)) : std::string("*"))
            .Text(member >= 0 ? members_[size_t(member)] : std::string("*"))
            .Text(member >= 0 ? Format("会员%04d", member + 1) : std::string("*"))
            .Text("*")
            .Run();
        ++settledBills_;
    }

    // Three in ten services were asked for by the guest and earn 0.4; the others earn 0.3. On an
    // open time-billed line the quantity written is still 0.
    void Commission(const Line& l, const std::string& billNo, qint64 lineId) {
        const bool request = rng_.Chance(30);
        commission_.Text(technicians_[size_t(l.technician)])
            .Text(Format("技师%02d", l.technician + 1))
            .Text(l.item)
            .Text(request ? "点单" : "轮单")
            .Real(request ? 0.4 : 0.3)
            .Int(1)
            .Real(l.quantity)
            .Real(l.price)
            .Real(1)
            .Text(tags_[size_t(l.tag)])
            .Text(billNo)
            .Text(calendar_.DateTime(l.at))
            .Int(lineId)
            .Run();
        ++commissions_;
    }

    void TechnicianReminder(const Line& l, qint64 lineId, qint64 due, bool fired) {
        // Whole minutes from the start of the service to the reminder: begun at 20:00 and due at
        // 22:10, the text says 130.
        const int minutes = int((due - l.at) / 60);
        techReminder_.Text(calendar_.DateTime(due))
            .Text(Calendar::Time(due))
            .Text(tags_[size_t(l.tag)] + ':' + l.item + Format(" 已计时%d分钟！服务生:", minutes) +
                  technicians_[size_t(l.technician)])
            .Text(technicians_[size_t(l.technician)])
            .Text(RoomTypeOf(l.tag).name)
            .Text(tags_[size_t(l.tag)])
            .Int(lineId)
            .Int(fired ? 1 : 0)
            .Run();
        if (fired) ++techReminders_;
    }

    // The minutes in the text are a draw of their own, from 60 to 179, and not worked out from the
    // due time.
    void RoomReminder(int tag, qint64 due, bool fired) {
        roomReminder_.Text(calendar_.DateTime(due))
            .Text(Calendar::Time(due))
            .Text(tags_[size_t(tag)] + Format("包间已计时:%d分钟！", 60 + rng_.Below(120)))
            .Int(fired ? 1 : 0)
            .Run();
        if (fired) ++roomReminders_;
    }

    // The day of business: every occupied tag has an open bill with its room fee; the other
    // open lines are goods and time-billed services, some of them with a technician whose
    // reminder is still to come.
    void Today() {
        const qint64 now = Calendar::At(today_, HouseNow().time().msecsSinceStartOfDay() / 1000);
        std::vector<int> occupied;
        for (int i = 0; i < HouseSize::kTags; ++i)
            if (Occupied(i)) occupied.push_back(i);
        std::map<int, qint64> opened;
        std::map<int, std::string> billOf;
        int number = 0;
        for (int t : occupied) {
            // Tags are opened between 14:00 and 20:59:59, at least an hour before the present of
            // 22:00. The draw of the line times below depends on that: with less than a minute
            // between the two, Below would get 0 and divide by it. Bill numbers here follow the
            // order of the tags, not of the opening times.
            const qint64 open = Calendar::At(today_, 14 * 3600 + rng_.Below(7 * 3600));
            opened[t] = open;
            billOf[t] = "KD" + calendar_.Compact(open) + Format("%04d", ++number);
        }
        std::vector<Line> lines;
        for (int t : occupied) lines.push_back(RoomFee(t, opened[t], std::nullopt));
        // The room fee of each occupied tag is a time-billed line already, so it counts towards
        // kTimedLines and services make up the difference.
        const int timedServices = HouseSize::kTimedLines - int(occupied.size());
        // Goes on until the room fees, services and goods together make kOpenLines. The lines are
        // dealt to the occupied tags in turn, the services before the goods.
        for (int i = 0; int(lines.size()) < HouseSize::kOpenLines; ++i) {
            const int tag = occupied[size_t(i) % occupied.size()];
            const qint64 at = opened[tag] + 60 * rng_.Below(int((now - opened[tag]) / 60));
            if (i < timedServices) {
                // Relies on the 20 time-billed services standing first in services_.
                const Item& it = services_[size_t(rng_.Below(20))];  // the time-billed ones
                lines.push_back(Service(it, tag, at, i % HouseSize::kTechnicians, false));
            } else {
                lines.push_back(Goods(tag, at));
            }
        }
        // Room fees and running services still amount to 0, so these sums come from the goods.
        std::map<int, double> perTag;
        Prepared busy(db_, "update [技师] set [当前状态]='忙',[当前服务对象]=?1 where [编号]=?2");
        for (const Line& l : lines) {
            perTag[l.tag] += l.amount;
            const qint64 id = WriteLine(l, billOf[l.tag], kCashiers[1], false);
            if (!l.service) continue;
            Commission(l, billOf[l.tag], id);
            // The first 40 technicians get a reminder, due 10 to 79 minutes from now, and are
            // marked busy. If one has several lines, the text of the last one stays.
            if (l.technician < 40) {
                TechnicianReminder(l, id, now + 60 * (10 + rng_.Below(70)), false);
                busy.Text("正在为" + tags_[size_t(l.tag)] + ":做" + l.item + "服务")
                    .Text(technicians_[size_t(l.technician)])
                    .Run();
            }
        }
        for (int t : occupied)
            WriteBill(billOf[t], t, perTag[t], opened[t], std::nullopt, "*", "*");
        // Twenty reminders, five minutes apart, from 5 to 100 minutes ahead; stepping by seven
        // spreads them over the occupied tags.
        for (int r = 0; r < 20; ++r)
            RoomReminder(occupied[size_t(r * 7) % occupied.size()], now + 60 * (5 + 5 * r), false);

        Prepared reservation(db_,
                             "insert into [预订包间] ([预订状态],[房间类型],[房间编号],[会员编号],"
                             "[宾客姓名],[联系电话],[公司名称],[预订单号],[预抵时间],[预离时间],"
                             "[保留时间],[预订时间],[备注]) values('预订中',?1,?2,'*',?3,?4,'*',?5,"
                             "?6,?7,?8,?9,'*')");
        int reserved = 0;
        for (int i = 0; i < HouseSize::kTags; ++i) {
            if (!Reserved(i)) continue;
            const RoomType& rt = RoomTypeOf(i);
            ++reserved;
            // Counted from 22:00, the guest arrives at 11:00 tomorrow, leaves at 14:00, has the
            // room held until 12:00 and booked it at 17:00 today. The type is written with its
            // nature, as in 女宾大厅(女).
            reservation.Text(rt.name + '(' + rt.nature + ')')
                .Text(tags_[size_t(i)])
                .Text(Format("宾客%02d", reserved))
                .Text(Format("138%08d", reserved))
                .Text("YD" + calendar_.Compact(now) + Format("%04d", reserved))
                .Text(calendar_.DateTime(now + 3600 * 13))
                .Text(calendar_.DateTime(now + 3600 * 16))
                .Text(calendar_.DateTime(now + 3600 * 14))
                .Text(calendar_.DateTime(now - 3600 * 5))
                .Run();
        }
    }

    // Runs a single statement: SQLite compiles the first one in the text and the rest would be
    // left out.
    void Exec(const char* sql) { Prepared(db_, sql).Run(); }
    const RoomType& RoomTypeOf(int tag) const {
        return roomTypes_[size_t(tag % HouseSize::kRoomTypes)];
    }
    // An unknown name gives the first rule and no error, so a misspelt billing type shows up as
    // hall prices.
    static const Rule& RuleNamed(const std::string& name) {
        for (const Rule& r : kRules)
            if (name == r.name) return r;
        return kRules[0];
    }

    // Must stay ahead of the statements below, whose initialisers use it. They are prepared as the
    // Generator is made, so the tables have to exist by then.
    sqlite3* db_;
    Rng rng_;
    // Its seed is fixed and does not depend on the one passed in.
    Rng stockRng_{0x5eedull};
    int days_;
    int today_;
    Calendar calendar_;
    std::vector<RoomType> roomTypes_;
    std::vector<std::string> tags_;
    std::vector<Item> goods_, services_;
    std::vector<std::string> technicians_;
    std::vector<std::string> members_;
    std::vector<bool> storedValue_;
    std::map<int, int> settleNumbers_;
    qint64 settledBills_ = 0, settledLines_ = 0, commissions_ = 0, techReminders_ = 0,
           roomReminders_ = 0;

    // Takes the lines of open and settled bills alike; the last column tells them apart.
    Prepared openLine_{
        db_,
        "insert into [顾客消费] ([帐单号],[手牌号],[消费项目],[项目单价],[打折比例],[消费数量],"
        "[消费金额],[消费时间],[服务生],[记帐人],[计费方式],[结帐标志]) "
        "values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12)"};
    // The first eight parameters must match those of openLine_, because LineHead binds both. After
    // them the order differs: here the cashier comes before the waiter, there the waiter before
    // the cashier.
    Prepared settledLine_{
        db_,
        "insert into [结帐清单] ([帐单号],[手牌号],[消费项目],[项目单价],[打折比例],[消费数量],"
        "[应收金额],[入帐时间],[消费结束时间],[记帐人],[服务生]) "
        "values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)"};
    Prepared bill_{
        db_,
        "insert into [顾客开单] ([帐单号],[手牌号],[押金金额],[消费金额],[进店日期],[进店时间],"
        "[离店时间],[结帐标志],[当前状态],[结帐单号],[宾客姓名],[备注]) "
        "values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12)"};
    Prepared settlement_{
        db_,
        "insert into [结帐单] ([帐单号],[手牌号],[押金],[消费金额],[优惠金额],[实收金额],"
        "[签单/抹零],[签单人],[收款方式],[现金],[储值卡],[代金券],[信用卡],[收款日期],"
        "[收款时间],[进店时间],[收款人],[结帐状态],[信用卡号],[会员编号],[会员姓名],"
        "[结帐备注]) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,"
        "?19,?20,?21,?22)"};
    Prepared commission_{
        db_,
        "insert into [员工提成] ([技师编号],[技师姓名],[服务项目],[提成类型],[提成比例],"
        "[提成类别],[数量],[消费金额],[打折比例],[手牌号],[帐单号],[服务时间],[标记编号]) "
        "values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)"};
    Prepared techReminder_{
        db_,
        "insert into [技师提醒] ([详细时间],[提醒时间],[提醒内容],[提醒技师],[包间名称],"
        "[包间编号],[消费编号],[提醒标志]) values(?1,?2,?3,?4,?5,?6,?7,?8)"};
    // What is owed to a supplier for a purchase goes into the two payable columns, what a return
    // brings back into the two receivable ones.
    Prepared docHeader_{db_,
                        "insert into [单据汇总] ([日期],[单号],[类型],[单位名称],[经手员工],"
                        "[应付帐款],[已付帐款],[应收帐款],[已收帐款],[记录人],[登记时间],"
                        "[备注]) values(?1,?2,?3,?4,'超级用户',?5,?6,?7,?8,'超级用户',?9,'')"};
    Prepared docLine_{db_,
                      "insert into [单据明细] ([货单编号],[单据类型],[项目编码],[项目名称],"
                      "[单位],[单价],[数量],[金额],[时间],[单位名称]) values(?1,?2,?3,?4,?5,?6,"
                      "?7,?8,?9,?10)"};
    Prepared purchaseNumbers_{db_, "insert into [进货单号] ([单据号],[开单日期]) values(?1,?2)"};
    Prepared returnNumbers_{db_, "insert into [退货单号] ([单据号],[开单日期]) values(?1,?2)"};
    // Serves losses and overages, which are numbered together.
    Prepared lossNumbers_{db_, "insert into [损溢单号] ([单据号],[开单日期]) values(?1,?2)"};
    Prepared transferNumbers_{db_, "insert into [调拨单号] ([单据号],[开单日期]) values(?1,?2)"};
    long long stockDocuments_ = 0;
    Prepared roomReminder_{db_,
                           "insert into [开房提醒] ([详细时间],[提醒时间],[提醒内容],[提醒标志]) "
                           "values(?1,?2,?3,?4)"};
};

// What a kept file depends on: the generator, the history, the seed and the program's tables
// and shipped rows.
QString Fingerprint(History history, quint64 seed) {
    // A changed script or version gives another name, so the old file is no longer found. The
    // sizes in HouseSize are not part of the hash, and Opens checks just the number of tags, so
    // changing another size needs kGeneratorVersion raised.
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* resource : {":/db/schema.sql", ":/db/seed.sql"}) {
        QFile f(QString::fromLatin1(resource));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(std::string("missing built-in script ") + resource);
        h.addData(f.readAll());
    }
    h.addData(QByteArray::number(kGeneratorVersion));
    return QStringLiteral("%1-%2-%3")
        .arg(QString::fromLatin1(HistoryName(history)))
        .arg(seed)
        .arg(QString::fromLatin1(h.result().toHex().left(12)));
}

bool Opens(const QString& path) {
    try {
        db::Connection c;
        c.Open(path, DatabaseKey());
        // SQLCipher notices a wrong key at the first read, so a query is needed to know that the
        // file opens. The count also shows that the tags were written; a failure means no, and
        // HouseFile makes the file again.
        return c.Scalar(QStringLiteral("select count(*) from [手牌房间]")).toLongLong() ==
               HouseSize::kTags;
    } catch (const std::exception&) {
        return false;
    }
}

// The name and statement of each index the schema made.
std::vector<std::pair<std::string, std::string>> Indexes(sqlite3* db) {
    std::vector<std::pair<std::string, std::string>> out;
    sqlite3_stmt* st = nullptr;
    // SQLite keeps no statement for the indexes it makes itself for primary keys and unique
    // columns. They cannot be dropped and so are left out.
    sqlite3_prepare_v2(db,
                       "select name, sql from sqlite_master where type='index' and sql is not null",
                       -1, &st, nullptr);
    // The texts are copied into strings, as the pointers are no longer valid after the next step.
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                         reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return out;
}

void Generate(const QString& path, History history, quint64 seed) {
    QElapsedTimer timer;
    timer.start();
    // An interrupted run may have left a partial file under this name.
    QFile::remove(path);
    CreateDatabase(path, DatabaseKey(), InitialAdminPassword());
    db::Connection c;
    c.Open(path, DatabaseKey());
    // The file is made aside and renamed into place only when whole, so it needs no journal.
    c.ExecScript(QStringLiteral(
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-1048576;"));
    c.ExecScript(QStringLiteral("BEGIN"));
    // The indexes are made again once the rows are in: sorting each once is quicker than
    // keeping it in order through millions of inserts.
    const std::vector<std::pair<std::string, std::string>> indexes = Indexes(c.Handle());
    // The list was read in full beforehand, because each drop changes the table it came from.
    for (const auto& [name, sql] : indexes)
        c.ExecScript(QString::fromStdString("DROP INDEX [" + name + "]"));
    Generator g(c.Handle(), history, seed);
    g.Run();
    // Were a unique index among them, duplicate rows would show up here and not at their insert.
    for (const auto& [name, sql] : indexes) c.ExecScript(QString::fromStdString(sql));
    c.ExecScript(QStringLiteral("COMMIT"));
    c.Close();
    g.Report(stderr, HistoryName(history), double(timer.elapsed()) / 1000);
}

}  // namespace

// The name becomes the start of the kept file's name, so changing one means that its files are
// neither found nor cleared away.
const char* HistoryName(History history) {
    switch (history) {
        case History::Today:
            return "today";
        case History::Month:
            return "month";
        case History::Tenth:
            return "tenth";
        case History::Year:
            return "year";
        case History::FiveYears:
            return "fiveyears";
    }
    return "?";
}

int HistoryDays(History history) {
    switch (history) {
        case History::Today:
            return 0;
        case History::Month:
            return 30;
        case History::Tenth:
            return 36;
        case History::Year:
            return 365;
        // 1825 days; leap days are not counted.
        case History::FiveYears:
            return 5 * 365;
    }
    return 0;
}

// A fixed moment, so that every run writes the same dates. Today needs the hour to stay later than
// its latest opening.
QDateTime HouseNow() { return QDateTime(QDate(2025, 3, 10), QTime(22, 0, 0)); }

QString HouseFile(History history, quint64 seed) {
    // Done before the name is formed, so a quick run uses and keeps the month's own file. With 36
    // days even Tenth is longer than the month's 30 and is replaced.
    if (QuickMode() && HistoryDays(history) > HistoryDays(History::Month)) history = History::Month;
    const QString dir = QStringLiteral(ZORV_BENCH_DATA_DIR);
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(Fingerprint(history, seed) + QStringLiteral(".vqd"));
    if (QFileInfo::exists(path) && Opens(path)) return path;
    // Files of the same history and seed made for an earlier schema or generator are of no
    // more use: they go before the new one is made (the five years take over 2 GB).
    const QString stem =
        QStringLiteral("%1-%2-").arg(QString::fromLatin1(HistoryName(history))).arg(seed);
    // The dash at the end of the stem keeps seed 1 from matching the files of seed 11. A file that
    // did not open and a leftover .making file match too and are removed.
    for (const QString& old : QDir(dir).entryList({stem + QStringLiteral("*")}, QDir::Files))
        QFile::remove(QDir(dir).filePath(old));
    const QString making = path + QStringLiteral(".making");
    Generate(making, history, seed);
    // QFile::rename does not replace an existing file.
    QFile::remove(path);
    if (!QFile::rename(making, path))
        throw std::runtime_error("cannot keep the generated house at " + path.toStdString());
    return path;
}

void PlaceHouse(const QString& programDir, History history, quint64 seed) {
    // The benchmark gets a copy to write to, so the kept file stays as generated for the next one.
    const QString source = HouseFile(history, seed);
    const QString target = TzorvmsDMForm::DatabaseFilePath(programDir);
    QDir().mkpath(QFileInfo(target).path());
    // QFile::copy refuses to overwrite, so an earlier house has to go first.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy the generated house to " + target.toStdString());
}

namespace {
// The line looks like "VmRSS:   20480 kB": the first word after the colon is 20480, which makes 20
// megabytes. Where the file or the key does not exist, as outside Linux, the result is 0.
double StatusMegabytes(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
    QTextStream in(&f);
    const QString prefix = QString::fromLatin1(key) + u':';
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine())
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().section(u' ', 0, 0).toDouble() / 1024;
    return 0;
}
}  // namespace

double ResidentMegabytes() { return StatusMegabytes("VmRSS"); }
// The peak since the process started; it does not fall again, so it includes whatever ran earlier
// in the same process.
double PeakResidentMegabytes() { return StatusMegabytes("VmHWM"); }

}  // namespace benchsupport
