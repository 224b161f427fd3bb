// Test helper: rows of the house's tables written straight into a database, one builder per
// table. A builder writes only the columns it is given (the others keep the table's defaults),
// with every value bound:
//
//   seed::Tag("8").Type("普通区").Nature("男").State("占用").Insert(Db());
//   seed::Bill(kBill, "8").Deposit(100).Arrived(now).State("正在消费").Insert(Db());
//   const qint64 id = seed::Line(kBill, "8", "浴资").Price(38).Quantity(1).Amount(38)
//                         .Insert(Db());
//
// Insert returns the row's rowid (the line's 编号).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class Connection;
}

namespace seed {

// The columns of one row given so far, in the order first given.
class Row {
public:
    // Writes the row with its values bound; returns its rowid.
    qint64 Insert(db::Connection& c) const;

protected:
    explicit Row(QString table) : table_(std::move(table)) {}
    // Gives a column its value; a column given again keeps its place and takes the new value.
    void Set(const char* column, QVariant value);

private:
    QString table_;
    QStringList columns_;
    std::vector<QVariant> values_;
};

// The chaining setters of a builder return the builder itself.
template <class Self>
class Builder : public Row {
protected:
    using Row::Row;
    Self& With(const char* column, QVariant value) {
        Set(column, std::move(value));
        return static_cast<Self&>(*this);
    }
};

// [手牌房间]: a tag (or room) of a room type.
class Tag : public Builder<Tag> {
public:
    explicit Tag(const QString& no) : Builder(QStringLiteral("手牌房间")) { With("编号", no); }
    Tag& Type(const QString& v) { return With("名称", v); }
    Tag& Nature(const QString& v) { return With("性质", v); }
    Tag& State(const QString& v) { return With("状态", v); }
    Tag& Area(const QString& v) { return With("所在区域", v); }
    Tag& Guest(const QString& v) { return With("来宾手牌", v); }
    Tag& People(int v) { return With("人数", v); }
};

// [房间类型]: a room type, the caption of a board page.
class RoomType : public Builder<RoomType> {
public:
    explicit RoomType(const QString& name) : Builder(QStringLiteral("房间类型")) {
        With("项目名称", name);
    }
    RoomType& Nature(const QString& v) { return With("项目性质", v); }
    RoomType& Capacity(int v) { return With("容纳人数", v); }
    RoomType& InitialFee(double v) { return With("初始费用", v); }
    RoomType& Ticket(double v) { return With("门票价格", v); }
    RoomType& Billing(const QString& v) { return With("计费方式", v); }
};

// [顾客开单]: the bill row of a tag's visit.
class Bill : public Builder<Bill> {
public:
    explicit Bill(const QString& no) : Builder(QStringLiteral("顾客开单")) { With("帐单号", no); }
    Bill(const QString& no, const QString& tag) : Bill(no) { With("手牌号", tag); }
    Bill& Deposit(double v) { return With("押金金额", v); }
    Bill& Total(double v) { return With("消费金额", v); }
    // A date, or its text.
    Bill& Day(const QVariant& v) { return With("进店日期", v); }
    // A date-time, or its text.
    Bill& Arrived(const QVariant& v) { return With("进店时间", v); }
    Bill& Settled(bool v) { return With("结帐标志", v); }
    Bill& State(const QString& v) { return With("当前状态", v); }
    Bill& CheckoutNo(const QString& v) { return With("结帐单号", v); }
    Bill& Note(const QString& v) { return With("备注", v); }
};

// [顾客消费]: a consumption line of a tag on a bill.
class Line : public Builder<Line> {
public:
    Line(const QString& bill, const QString& tag, const QString& item)
        : Builder(QStringLiteral("顾客消费")) {
        With("帐单号", bill);
        With("手牌号", tag);
        With("消费项目", item);
    }
    Line& Price(double v) { return With("项目单价", v); }
    Line& Ratio(double v) { return With("打折比例", v); }
    Line& Quantity(double v) { return With("消费数量", v); }
    Line& Amount(double v) { return With("消费金额", v); }
    // A date-time, or its text.
    Line& At(const QVariant& v) { return With("消费时间", v); }
    Line& Waiter(const QString& v) { return With("服务生", v); }
    Line& Clerk(const QString& v) { return With("记帐人", v); }
    Line& Mode(const QString& v) { return With("计费方式", v); }
    Line& Settled(bool v) { return With("结帐标志", v); }
};

// [技师]: a technician with his shift hours and whom he serves.
class Technician : public Builder<Technician> {
public:
    explicit Technician(const QString& no) : Builder(QStringLiteral("技师")) { With("编号", no); }
    Technician& Name(const QString& v) { return With("姓名", v); }
    Technician& Sex(const QString& v) { return With("性别", v); }
    Technician& Kind(const QString& v) { return With("技师类型", v); }
    Technician& State(const QString& v) { return With("当前状态", v); }
    Technician& Shift(const QString& v) { return With("服务班次", v); }
    // Times as "hh:mm:ss".
    Technician& From(const QString& v) { return With("起始时间", v); }
    Technician& To(const QString& v) { return With("终止时间", v); }
    Technician& Serving(const QString& v) { return With("当前服务对象", v); }
};

// [会员信息]: a member's card.
class Member : public Builder<Member> {
public:
    explicit Member(const QString& no) : Builder(QStringLiteral("会员信息")) {
        With("会员编号", no);
    }
    Member& Name(const QString& v) { return With("会员姓名", v); }
    Member& Sex(const QString& v) { return With("性别", v); }
    Member& Kind(const QString& v) { return With("会员卡类型", v); }
    Member& Balance(double v) { return With("储值卡余额", v); }
    Member& StoredValueDiscount(bool v) { return With("储值卡打折", v); }
    Member& Level(const QString& v) { return With("会员等级", v); }
    Member& Points(qint64 v) { return With("当前积分", v); }
    Member& EarnsPoints(bool v) { return With("消费积分", v); }
    Member& Spent(double v) { return With("累计消费金额", v); }
    Member& Password(const QString& v) { return With("密码", v); }
    // Dates as "yyyy-MM-dd".
    Member& Birthday(const QString& v) { return With("生日", v); }
    Member& Phone(const QString& v) { return With("电话", v); }
    Member& Registered(const QString& v) { return With("登记日期", v); }
    Member& State(const QString& v) { return With("当前状态", v); }
    Member& Permanent(bool v) { return With("永久会员", v); }
    Member& Expiry(const QString& v) { return With("有效日期", v); }
    Member& Note(const QString& v) { return With("备注", v); }
    Member& Photo(const QString& v) { return With("照片", v); }
};

// [商品信息]: an item of goods or a service.
class Goods : public Builder<Goods> {
public:
    explicit Goods(const QString& code) : Builder(QStringLiteral("商品信息")) {
        With("项目编码", code);
    }
    Goods& Category(const QString& v) { return With("项目类别", v); }
    Goods& Name(const QString& v) { return With("项目名称", v); }
    Goods& Unit(const QString& v) { return With("单位", v); }
    Goods& Price(double v) { return With("预设单价", v); }
    Goods& Cost(double v) { return With("单位成本", v); }
    Goods& Mode(const QString& v) { return With("计费方式", v); }
    Goods& Stocked(bool v) { return With("进货标记", v); }
    Goods& Stock(double v) { return With("当前库存", v); }
    Goods& AlarmStock(double v) { return With("报警库存", v); }
    Goods& Sold(double v) { return With("销售总数", v); }
    Goods& Exchangeable(bool v) { return With("允许兑换", v); }
    Goods& ExchangePoints(qint64 v) { return With("兑换积分", v); }
};

// [预订包间]: a room reserved for a guest.
class Reservation : public Builder<Reservation> {
public:
    explicit Reservation(const QString& room) : Builder(QStringLiteral("预订包间")) {
        With("房间编号", room);
    }
    // "预订中" or "已取消".
    Reservation& State(const QString& v) { return With("预订状态", v); }
    // The room type's caption, e.g. "贵宾房(男)".
    Reservation& Type(const QString& v) { return With("房间类型", v); }
    Reservation& Member(const QString& v) { return With("会员编号", v); }
    Reservation& Guest(const QString& v) { return With("宾客姓名", v); }
    Reservation& Phone(const QString& v) { return With("联系电话", v); }
    Reservation& Company(const QString& v) { return With("公司名称", v); }
    Reservation& OrderNo(const QString& v) { return With("预订单号", v); }
    // Date-times, or their texts.
    Reservation& Arrival(const QVariant& v) { return With("预抵时间", v); }
    Reservation& Departure(const QVariant& v) { return With("预离时间", v); }
    Reservation& Hold(const QVariant& v) { return With("保留时间", v); }
    Reservation& Booked(const QVariant& v) { return With("预订时间", v); }
    Reservation& Note(const QString& v) { return With("备注", v); }
};

// [供货商]: a supplier.
class Supplier : public Builder<Supplier> {
public:
    Supplier(const QString& code, const QString& name) : Builder(QStringLiteral("供货商")) {
        With("单位编号", code);
        With("单位名称", name);
    }
    Supplier& Contact(const QString& v) { return With("联系人", v); }
    Supplier& Phone(const QString& v) { return With("联系电话", v); }
    Supplier& Address(const QString& v) { return With("联系地址", v); }
    Supplier& Note(const QString& v) { return With("备注", v); }
};

// [仓库信息]: a warehouse.
class Warehouse : public Builder<Warehouse> {
public:
    Warehouse(const QString& code, const QString& name) : Builder(QStringLiteral("仓库信息")) {
        With("仓库编号", code);
        With("仓库名称", name);
    }
};

// [商品库存]: an item's balance in one warehouse.
class WarehouseStock : public Builder<WarehouseStock> {
public:
    WarehouseStock(const QString& code, const QString& warehouse, double quantity)
        : Builder(QStringLiteral("商品库存")) {
        With("项目编码", code);
        With("仓库名称", warehouse);
        With("数量", quantity);
    }
};

// [单据汇总]: the header of a saved stock document.
class StockDocument : public Builder<StockDocument> {
public:
    StockDocument(const QString& number, const QString& kind, const QString& counterparty)
        : Builder(QStringLiteral("单据汇总")) {
        With("单号", number);
        With("类型", kind);
        With("单位名称", counterparty);
    }
    // A date, or its text.
    StockDocument& Day(const QVariant& v) { return With("日期", v); }
    StockDocument& Payable(double v) { return With("应付帐款", v); }
    StockDocument& Receivable(double v) { return With("应收帐款", v); }
    StockDocument& Paid(double v) { return With("已付帐款", v); }
    StockDocument& Received(double v) { return With("已收帐款", v); }
    StockDocument& Note(const QString& v) { return With("备注", v); }
    // A date-time, or its text.
    StockDocument& Recorded(const QVariant& v) { return With("登记时间", v); }
};

// [单据明细]: a line of a saved stock document.
class StockDocumentLine : public Builder<StockDocumentLine> {
public:
    StockDocumentLine(const QString& number, const QString& kind, const QString& code)
        : StockDocumentLine(number, code) {
        With("单据类型", kind);
    }
    // A line that names no kind.
    StockDocumentLine(const QString& number, const QString& code)
        : Builder(QStringLiteral("单据明细")) {
        With("货单编号", number);
        With("项目编码", code);
    }
    StockDocumentLine& Name(const QString& v) { return With("项目名称", v); }
    StockDocumentLine& Unit(const QString& v) { return With("单位", v); }
    StockDocumentLine& Price(double v) { return With("单价", v); }
    StockDocumentLine& Quantity(double v) { return With("数量", v); }
    StockDocumentLine& Amount(double v) { return With("金额", v); }
    StockDocumentLine& Counterparty(const QString& v) { return With("单位名称", v); }
};

// [结帐单]: a settlement bill (or a recharge's row) with its payment and its receipt.
class Settlement : public Builder<Settlement> {
public:
    explicit Settlement(const QString& no) : Builder(QStringLiteral("结帐单")) {
        With("帐单号", no);
    }
    Settlement& Tag(const QString& v) { return With("手牌号", v); }
    Settlement& Deposit(double v) { return With("押金", v); }
    Settlement& Gross(double v) { return With("消费金额", v); }
    Settlement& Discount(double v) { return With("优惠金额", v); }
    Settlement& Net(double v) { return With("实收金额", v); }
    Settlement& Signed(double v) { return With("签单/抹零", v); }
    Settlement& Method(const QString& v) { return With("收款方式", v); }
    Settlement& Cash(double v) { return With("现金", v); }
    Settlement& Card(double v) { return With("储值卡", v); }
    Settlement& Voucher(double v) { return With("代金券", v); }
    Settlement& Credit(double v) { return With("信用卡", v); }
    // Texts as stored: "yyyy-MM-dd" and "yyyy-MM-dd hh:mm:ss".
    Settlement& Day(const QString& v) { return With("收款日期", v); }
    Settlement& At(const QString& v) { return With("收款时间", v); }
    Settlement& Arrived(const QString& v) { return With("进店时间", v); }
    Settlement& Cashier(const QString& v) { return With("收款人", v); }
    Settlement& State(const QString& v) { return With("结帐状态", v); }
    Settlement& CreditCardNo(const QString& v) { return With("信用卡号", v); }
    Settlement& Member(const QString& v) { return With("会员编号", v); }
    Settlement& Note(const QString& v) { return With("结帐备注", v); }
};

// [结帐清单]: a settled line of a bill.
class SettledLine : public Builder<SettledLine> {
public:
    SettledLine(const QString& bill, const QString& tag, const QString& item)
        : Builder(QStringLiteral("结帐清单")) {
        With("帐单号", bill);
        With("手牌号", tag);
        With("消费项目", item);
    }
    SettledLine& Price(double v) { return With("项目单价", v); }
    SettledLine& Ratio(double v) { return With("打折比例", v); }
    SettledLine& Quantity(double v) { return With("消费数量", v); }
    SettledLine& Amount(double v) { return With("应收金额", v); }
    // Texts as stored, "yyyy-MM-dd hh:mm:ss": when booked and when settled.
    SettledLine& Booked(const QString& v) { return With("入帐时间", v); }
    SettledLine& Ended(const QString& v) { return With("消费结束时间", v); }
    SettledLine& Clerk(const QString& v) { return With("记帐人", v); }
    SettledLine& Waiter(const QString& v) { return With("服务生", v); }
};

// [员工提成]: a technician's commission record of one service.
class Commission : public Builder<Commission> {
public:
    explicit Commission(const QString& technician) : Builder(QStringLiteral("员工提成")) {
        With("技师编号", technician);
    }
    Commission& Name(const QString& v) { return With("技师姓名", v); }
    Commission& Item(const QString& v) { return With("服务项目", v); }
    // 1: an amount per unit; any other kind: a ratio of the line's value.
    Commission& Kind(int v) { return With("提成类别", v); }
    Commission& Rate(double v) { return With("提成比例", v); }
    Commission& Quantity(double v) { return With("数量", v); }
    Commission& Price(double v) { return With("消费金额", v); }
    Commission& Ratio(double v) { return With("打折比例", v); }
    Commission& Tag(const QString& v) { return With("手牌号", v); }
    Commission& Bill(const QString& v) { return With("帐单号", v); }
    // A text as stored, "yyyy-MM-dd hh:mm:ss".
    Commission& At(const QString& v) { return With("服务时间", v); }
};

// [代金券]: a voucher handed out.
class Voucher : public Builder<Voucher> {
public:
    explicit Voucher(qint64 number) : Builder(QStringLiteral("代金券")) {
        With("代金券编号", number);
    }
    Voucher& Face(double v) { return With("票面金额", v); }
    // A text as stored, "yyyy-MM-dd hh:mm:ss".
    Voucher& Issued(const QString& v) { return With("发放时间", v); }
    // "有效" or "无效".
    Voucher& State(const QString& v) { return With("是否有效", v); }
    Voucher& Note(const QString& v) { return With("说明", v); }
};

// [钟点计费]: a billing type of rooms charged by the hour.
class BillingType : public Builder<BillingType> {
public:
    explicit BillingType(const QString& name) : Builder(QStringLiteral("钟点计费")) {
        With("包厢计费类型", name);
    }
    BillingType& UnitMinutes(int v) { return With("计费单位(分钟)", v); }
    BillingType& UnitPrice(double v) { return With("单位价格(元)", v); }
    BillingType& SliceMinutes(int v) { return With("计费时间片(分钟)", v); }
    BillingType& FreeMinutes(int v) { return With("进店后多久开始计费(分钟)", v); }
    BillingType& Cap(double v) { return With("最高消费", v); }
    // "按一个计费单位计费" or "按最小计费单位计费".
    BillingType& Remainder(const QString& v) { return With("不足计费单位的计费方法", v); }
    BillingType& Fee1(double v) { return With("费用1", v); }
    BillingType& After2(int v) { return With("开单时间2", v); }
    BillingType& Fee2(double v) { return With("费用2", v); }
};

// [商品类别]: a goods category.
class GoodsCategory : public Builder<GoodsCategory> {
public:
    explicit GoodsCategory(const QString& name) : Builder(QStringLiteral("商品类别")) {
        With("商品类别", name);
    }
    // "需要" or "不需要".
    GoodsCategory& Served(const QString& v) { return With("是否需要服务生提供服务", v); }
};

// [优惠方案]: a discount scheme by spending amount.
class DiscountScheme : public Builder<DiscountScheme> {
public:
    explicit DiscountScheme(const QString& name) : Builder(QStringLiteral("优惠方案")) {
        With("方案名称", name);
    }
    DiscountScheme& From(double v) { return With("消费金额", v); }
    DiscountScheme& Members(bool v) { return With("会员方案", v); }
    DiscountScheme& Others(bool v) { return With("非会员方案", v); }
};

// [优惠明细]: an item of a discount scheme and its ratio.
class DiscountItem : public Builder<DiscountItem> {
public:
    DiscountItem(const QString& scheme, const QString& code, const QString& name)
        : Builder(QStringLiteral("优惠明细")) {
        With("方案名称", scheme);
        With("项目编码", code);
        With("项目名称", name);
    }
    DiscountItem& Ratio(double v) { return With("打折比例", v); }
};

// [即时提醒]: a reminder that fell due.
class Reminder : public Builder<Reminder> {
public:
    explicit Reminder(int no) : Builder(QStringLiteral("即时提醒")) { With("序号", no); }
    // A text as stored.
    Reminder& At(const QString& v) { return With("提醒时间", v); }
    Reminder& Text(const QString& v) { return With("提醒内容", v); }
};

// [兑换商品记录]: a points exchange of one item.
class ExchangeRecord : public Builder<ExchangeRecord> {
public:
    ExchangeRecord(const QString& member, const QString& code)
        : Builder(QStringLiteral("兑换商品记录")) {
        With("会员编号", member);
        With("项目编码", code);
    }
    ExchangeRecord& MemberName(const QString& v) { return With("会员姓名", v); }
    // A text as stored, "yyyy-MM-dd hh:mm:ss".
    ExchangeRecord& At(const QString& v) { return With("兑换时间", v); }
    ExchangeRecord& Name(const QString& v) { return With("项目名称", v); }
    ExchangeRecord& Quantity(qint64 v) { return With("兑换数量", v); }
    ExchangeRecord& Points(qint64 v) { return With("兑换分数", v); }
    ExchangeRecord& Left(qint64 v) { return With("剩余积分", v); }
};

// [操作人员]: an operator's row alone (no rights row), with his password as stored.
class Operator : public Builder<Operator> {
public:
    explicit Operator(const QString& name) : Builder(QStringLiteral("操作人员")) {
        With("操作人员", name);
    }
    Operator& Password(const QString& v) { return With("操作密码", v); }
};

// The work tables, as a window leaves them. [临时货单]: a line of the stock document being
// entered.
class DraftDocumentLine : public Builder<DraftDocumentLine> {
public:
    explicit DraftDocumentLine(const QString& code) : Builder(QStringLiteral("临时货单")) {
        With("项目编码", code);
    }
    DraftDocumentLine& Amount(double v) { return With("金额", v); }
};

// [临时兑换商品]: a line of the points exchange's basket.
class BasketLine : public Builder<BasketLine> {
public:
    BasketLine(const QString& code, const QString& name) : Builder(QStringLiteral("临时兑换商品")) {
        With("项目编码", code);
        With("项目名称", name);
    }
    BasketLine& Quantity(qint64 v) { return With("数量", v); }
    BasketLine& Points(qint64 v) { return With("兑换积分", v); }
};

// [生日提醒]: a member of the birthday list.
class BirthdayRow : public Builder<BirthdayRow> {
public:
    explicit BirthdayRow(const QString& member) : Builder(QStringLiteral("生日提醒")) {
        With("会员编号", member);
    }
};

// [经营情况]: a row of the business-condition statement, its amounts as shown.
class ConditionRow : public Builder<ConditionRow> {
public:
    ConditionRow(const QString& item, const QString& amount, const QString& total)
        : Builder(QStringLiteral("经营情况")) {
        With("项目名称", item);
        With("发生金额(元)", amount);
        With("累计金额(元)", total);
    }
};

}  // namespace seed
