-- The tables of the program's database. Columns are created in the order the forms expect:
-- several work tables and grids read and write rows by column position.
-- Types: text, memo and every date or time (stored as canonical text) are TEXT COLLATE NOCASE;
-- whole numbers INTEGER; money and other numbers REAL; row ids INTEGER PRIMARY KEY
-- AUTOINCREMENT; yes/no flags INTEGER NOT NULL DEFAULT 0 (true is 1). The program checks keys
-- itself, so there are no UNIQUE or foreign-key constraints; plain indexes speed the lookups.
-- A database file is checked against these statements (restore compares each table's and
-- index's statement, blanks and line breaks aside), and an index added here is made in files
-- already in use when they are next opened: add indexes freely, never change a table.

-- Operators and rights ---------------------------------------------------------------------

CREATE TABLE [操作人员] (
    [操作人员] TEXT COLLATE NOCASE,
    [操作密码] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_操作人员_操作人员] ON [操作人员] ([操作人员]);

CREATE TABLE [工作人员操作权限] (
    [操作人员] TEXT COLLATE NOCASE,
    [系统功能类别] TEXT COLLATE NOCASE,
    [系统功能名称] TEXT COLLATE NOCASE,
    [操作权限] INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX [ix_工作人员操作权限_操作人员] ON [工作人员操作权限] ([操作人员], [系统功能名称]);

CREATE TABLE [操作权限集合表] (
    [系统功能类别] TEXT COLLATE NOCASE,
    [系统功能名称] TEXT COLLATE NOCASE
);

CREATE TABLE [用户信息] (
    [用户名称] TEXT COLLATE NOCASE,
    [联系电话] TEXT COLLATE NOCASE,
    [电子邮箱] TEXT COLLATE NOCASE,
    [公司网址] TEXT COLLATE NOCASE,
    [联系地址] TEXT COLLATE NOCASE
);

CREATE TABLE [交班信息] (
    [交班时间] TEXT COLLATE NOCASE,
    [交班员工] TEXT COLLATE NOCASE,
    [接班员工] TEXT COLLATE NOCASE,
    [交接金额] REAL,
    [本班收款金额] REAL,
    [上交营业款] REAL,
    [下放营业款] REAL,
    [签单金额] REAL
);
CREATE INDEX [ix_交班信息_交班时间] ON [交班信息] ([交班时间]);

-- Board: room types, tags and rooms, billing types -----------------------------------------

CREATE TABLE [房间类型] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [项目名称] TEXT COLLATE NOCASE,
    [项目性质] TEXT COLLATE NOCASE,
    [容纳人数] INTEGER,
    [初始费用] REAL,
    [门票价格] REAL,
    [计费方式] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_房间类型_项目名称] ON [房间类型] ([项目名称], [项目性质]);

CREATE TABLE [手牌房间] (
    [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
    [编号] TEXT COLLATE NOCASE,
    [名称] TEXT COLLATE NOCASE,
    [性质] TEXT COLLATE NOCASE,
    [状态] TEXT COLLATE NOCASE,
    [所在区域] TEXT COLLATE NOCASE,
    [来宾手牌] TEXT COLLATE NOCASE,
    [人数] INTEGER
);
CREATE INDEX [ix_手牌房间_编号] ON [手牌房间] ([编号]);
CREATE INDEX [ix_手牌房间_名称] ON [手牌房间] ([名称], [性质]);

CREATE TABLE [钟点计费] (
    [包厢计费类型] TEXT COLLATE NOCASE,
    [计费单位(分钟)] INTEGER,
    [单位价格(元)] REAL,
    [计费时间片(分钟)] INTEGER,
    [进店后多久开始计费(分钟)] INTEGER,
    [最高消费] REAL,
    [不足计费单位的计费方法] TEXT COLLATE NOCASE,
    [费用1] REAL,
    [开单时间2] INTEGER,
    [费用2] REAL
);
CREATE INDEX [ix_钟点计费_包厢计费类型] ON [钟点计费] ([包厢计费类型]);

-- No statement reads or writes this table; it keeps only a row id.
CREATE TABLE [全天计费] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Front desk: open bills, consumption lines, reminders, reservations -----------------------

CREATE TABLE [顾客开单] (
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [押金金额] REAL,
    [消费金额] REAL,
    [进店日期] TEXT COLLATE NOCASE,
    [进店时间] TEXT COLLATE NOCASE,
    [离店时间] TEXT COLLATE NOCASE,
    [结帐标志] INTEGER NOT NULL DEFAULT 0,
    [当前状态] TEXT COLLATE NOCASE,
    [结帐单号] TEXT COLLATE NOCASE,
    [宾客姓名] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_顾客开单_帐单号] ON [顾客开单] ([帐单号], [手牌号]);
CREATE INDEX [ix_顾客开单_手牌号] ON [顾客开单] ([手牌号], [结帐标志]);
CREATE INDEX [ix_顾客开单_进店日期] ON [顾客开单] ([进店日期]);

CREATE TABLE [顾客消费] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [消费项目] TEXT COLLATE NOCASE,
    [项目单价] REAL,
    [打折比例] REAL,
    [消费数量] REAL,
    [消费金额] REAL,
    [消费时间] TEXT COLLATE NOCASE,
    [服务生] TEXT COLLATE NOCASE,
    [记帐人] TEXT COLLATE NOCASE,
    [计费方式] TEXT COLLATE NOCASE,
    [结帐标志] INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX [ix_顾客消费_帐单号] ON [顾客消费] ([帐单号], [手牌号]);
CREATE INDEX [ix_顾客消费_结帐标志] ON [顾客消费] ([结帐标志]);
CREATE INDEX [ix_顾客消费_结帐标志_帐单号] ON [顾客消费] ([结帐标志], [帐单号], [手牌号]);

CREATE TABLE [开单手牌] (
    [序号] INTEGER,
    [开单手牌] TEXT COLLATE NOCASE
);

CREATE TABLE [新增消费] (
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [消费项目] TEXT COLLATE NOCASE,
    [单价] REAL,
    [数量] REAL,
    [金额] REAL,
    [服务生] TEXT COLLATE NOCASE,
    [消费时间] TEXT COLLATE NOCASE,
    [记帐人] TEXT COLLATE NOCASE
);

CREATE TABLE [开房提醒] (
    [详细时间] TEXT COLLATE NOCASE,
    [提醒时间] TEXT COLLATE NOCASE,
    [提醒内容] TEXT COLLATE NOCASE,
    [提醒标志] INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX [ix_开房提醒_提醒标志] ON [开房提醒] ([提醒标志]);

CREATE TABLE [技师提醒] (
    [详细时间] TEXT COLLATE NOCASE,
    [提醒时间] TEXT COLLATE NOCASE,
    [提醒内容] TEXT COLLATE NOCASE,
    [提醒技师] TEXT COLLATE NOCASE,
    [包间名称] TEXT COLLATE NOCASE,
    [包间编号] TEXT COLLATE NOCASE,
    [消费编号] INTEGER,
    [提醒标志] INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX [ix_技师提醒_提醒标志] ON [技师提醒] ([提醒标志]);

CREATE TABLE [即时提醒] (
    [序号] INTEGER,
    [提醒时间] TEXT COLLATE NOCASE,
    [提醒内容] TEXT COLLATE NOCASE
);

CREATE TABLE [预订包间] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [预订状态] TEXT COLLATE NOCASE,
    [房间类型] TEXT COLLATE NOCASE,
    [房间编号] TEXT COLLATE NOCASE,
    [会员编号] TEXT COLLATE NOCASE,
    [宾客姓名] TEXT COLLATE NOCASE,
    [联系电话] TEXT COLLATE NOCASE,
    [公司名称] TEXT COLLATE NOCASE,
    [预订单号] TEXT COLLATE NOCASE,
    [预抵时间] TEXT COLLATE NOCASE,
    [预离时间] TEXT COLLATE NOCASE,
    [保留时间] TEXT COLLATE NOCASE,
    [预订时间] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_预订包间_房间编号] ON [预订包间] ([房间编号], [预订状态]);

CREATE TABLE [临时预订单] (
    [预订类型] TEXT COLLATE NOCASE,
    [预订房间] TEXT COLLATE NOCASE
);

CREATE TABLE [选择预订宾客] (
    [选中要开单的宾客] INTEGER NOT NULL DEFAULT 0,
    [宾客姓名] TEXT COLLATE NOCASE,
    [预抵时间] TEXT COLLATE NOCASE,
    [联系电话] TEXT COLLATE NOCASE,
    [编号] INTEGER
);

CREATE TABLE [合并区1] (
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [进店时间] TEXT COLLATE NOCASE
);

CREATE TABLE [合并区2] (
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [进店时间] TEXT COLLATE NOCASE
);

CREATE TABLE [员工提成] (
    [技师编号] TEXT COLLATE NOCASE,
    [技师姓名] TEXT COLLATE NOCASE,
    [服务项目] TEXT COLLATE NOCASE,
    [提成类型] TEXT COLLATE NOCASE,
    [提成比例] REAL,
    [提成类别] INTEGER,
    [数量] REAL,
    [消费金额] REAL,
    [打折比例] REAL,
    [手牌号] TEXT COLLATE NOCASE,
    [帐单号] TEXT COLLATE NOCASE,
    [服务时间] TEXT COLLATE NOCASE,
    [标记编号] INTEGER
);
CREATE INDEX [ix_员工提成_标记编号] ON [员工提成] ([标记编号]);
CREATE INDEX [ix_员工提成_帐单号] ON [员工提成] ([帐单号], [手牌号]);
CREATE INDEX [ix_员工提成_服务时间] ON [员工提成] ([服务时间]);
CREATE INDEX [ix_员工提成_技师编号] ON [员工提成] ([技师编号], [服务时间]);

-- Settlement and vouchers ------------------------------------------------------------------

CREATE TABLE [结帐单] (
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [押金] REAL,
    [消费金额] REAL,
    [优惠金额] REAL,
    [实收金额] REAL,
    [签单/抹零] REAL,
    [签单人] TEXT COLLATE NOCASE,
    [收款方式] TEXT COLLATE NOCASE,
    [现金] REAL,
    [储值卡] REAL,
    [代金券] REAL,
    [信用卡] REAL,
    [收款日期] TEXT COLLATE NOCASE,
    [收款时间] TEXT COLLATE NOCASE,
    [进店时间] TEXT COLLATE NOCASE,
    [收款人] TEXT COLLATE NOCASE,
    [结帐状态] TEXT COLLATE NOCASE,
    [信用卡号] TEXT COLLATE NOCASE,
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [结帐备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_结帐单_帐单号] ON [结帐单] ([帐单号]);
CREATE INDEX [ix_结帐单_收款时间] ON [结帐单] ([收款时间]);
CREATE INDEX [ix_结帐单_收款日期] ON [结帐单] ([收款日期]);
CREATE INDEX [ix_结帐单_会员编号] ON [结帐单] ([会员编号]);
CREATE INDEX [ix_结帐单_结帐状态] ON [结帐单] ([结帐状态], [会员编号]);

CREATE TABLE [结帐清单] (
    [帐单号] TEXT COLLATE NOCASE,
    [手牌号] TEXT COLLATE NOCASE,
    [消费项目] TEXT COLLATE NOCASE,
    [项目单价] REAL,
    [打折比例] REAL,
    [消费数量] REAL,
    [应收金额] REAL,
    [入帐时间] TEXT COLLATE NOCASE,
    [消费结束时间] TEXT COLLATE NOCASE,
    [记帐人] TEXT COLLATE NOCASE,
    [服务生] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_结帐清单_帐单号] ON [结帐清单] ([帐单号]);
CREATE INDEX [ix_结帐清单_入帐时间] ON [结帐清单] ([入帐时间]);
CREATE INDEX [ix_结帐清单_消费结束时间] ON [结帐清单] ([消费结束时间]);

CREATE TABLE [临时结帐单] (
    [编号] INTEGER,
    [手牌号] TEXT COLLATE NOCASE,
    [消费项目] TEXT COLLATE NOCASE,
    [项目单价] REAL,
    [打折比例] REAL,
    [消费数量] REAL,
    [消费金额] REAL,
    [服务生] TEXT COLLATE NOCASE,
    [消费时间] TEXT COLLATE NOCASE,
    [记帐人] TEXT COLLATE NOCASE
);

CREATE TABLE [代金券] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [代金券编号] INTEGER,
    [票面金额] REAL,
    [发放时间] TEXT COLLATE NOCASE,
    [是否有效] TEXT COLLATE NOCASE,
    [说明] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_代金券_代金券编号] ON [代金券] ([代金券编号]);

-- Checkout pricing settings ----------------------------------------------------------------

CREATE TABLE [消费设置] (
    [结帐取整] INTEGER NOT NULL DEFAULT 0,
    [结帐四舍五入] INTEGER NOT NULL DEFAULT 0,
    [启用全场打折] INTEGER NOT NULL DEFAULT 0,
    [全场打折比率] REAL,
    [启用消费打折] INTEGER NOT NULL DEFAULT 0,
    [消费打折金额] REAL,
    [消费打折] REAL,
    [会员打折] INTEGER NOT NULL DEFAULT 0,
    [非会员打折] INTEGER NOT NULL DEFAULT 0,
    [启用消费优惠] INTEGER NOT NULL DEFAULT 0,
    [消费优惠金额] REAL,
    [优惠金额] REAL,
    [会员优惠] INTEGER NOT NULL DEFAULT 0,
    [非会员优惠] INTEGER NOT NULL DEFAULT 0,
    [启用消费打折方案] INTEGER NOT NULL DEFAULT 0,
    [任意打折] INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE [优惠方案] (
    [方案名称] TEXT COLLATE NOCASE,
    [消费金额] REAL,
    [会员方案] INTEGER NOT NULL DEFAULT 0,
    [非会员方案] INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE [优惠明细] (
    [方案名称] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [打折比例] REAL
);
CREATE INDEX [ix_优惠明细_方案名称] ON [优惠明细] ([方案名称], [项目名称]);

CREATE TABLE [临时优惠明细] (
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [打折比例] REAL
);

-- Members ----------------------------------------------------------------------------------

CREATE TABLE [会员信息] (
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [性别] TEXT COLLATE NOCASE,
    [会员卡类型] TEXT COLLATE NOCASE,
    [储值卡余额] REAL,
    [储值卡打折] INTEGER NOT NULL DEFAULT 0,
    [会员等级] TEXT COLLATE NOCASE,
    [当前积分] INTEGER,
    [消费积分] INTEGER NOT NULL DEFAULT 0,
    [累计消费金额] REAL,
    [密码] TEXT COLLATE NOCASE,
    [生日] TEXT COLLATE NOCASE,
    [电话] TEXT COLLATE NOCASE,
    [登记日期] TEXT COLLATE NOCASE,
    [当前状态] TEXT COLLATE NOCASE,
    [永久会员] INTEGER NOT NULL DEFAULT 0,
    [有效日期] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE,
    [照片] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_会员信息_会员编号] ON [会员信息] ([会员编号]);

CREATE TABLE [会员等级] (
    [会员等级] TEXT COLLATE NOCASE,
    [初始积分] INTEGER,
    [商品打折] REAL,
    [房间费打折] REAL,
    [限制使用] INTEGER NOT NULL DEFAULT 0,
    [限制次数] INTEGER
);

CREATE TABLE [会员设置] (
    [启用积分] INTEGER NOT NULL DEFAULT 0,
    [消费积分] REAL,
    [启用比例] INTEGER NOT NULL DEFAULT 0,
    [折对比例] REAL,
    [启用提醒] INTEGER NOT NULL DEFAULT 0,
    [生日提醒] INTEGER
);

CREATE TABLE [会员充值] (
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [充值时间] TEXT COLLATE NOCASE,
    [本次充值金额] REAL,
    [折兑后金额] REAL,
    [收款人] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_会员充值_会员编号] ON [会员充值] ([会员编号]);
CREATE INDEX [ix_会员充值_充值时间] ON [会员充值] ([充值时间]);

CREATE TABLE [会员转帐] (
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [转帐类型] TEXT COLLATE NOCASE,
    [转帐金额] REAL,
    [转帐时间] TEXT COLLATE NOCASE,
    [经手人] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_会员转帐_会员编号] ON [会员转帐] ([会员编号]);
CREATE INDEX [ix_会员转帐_转帐时间] ON [会员转帐] ([转帐时间]);

-- The first column is a row id that no writer names and the records grid hides.
CREATE TABLE [兑换商品记录] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [兑换时间] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [兑换数量] INTEGER,
    [兑换分数] INTEGER,
    [剩余积分] INTEGER
);
CREATE INDEX [ix_兑换商品记录_会员编号] ON [兑换商品记录] ([会员编号]);
CREATE INDEX [ix_兑换商品记录_兑换时间] ON [兑换商品记录] ([兑换时间]);

CREATE TABLE [临时兑换商品] (
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [数量] INTEGER,
    [兑换积分] INTEGER
);

CREATE TABLE [生日提醒] (
    [生日] TEXT COLLATE NOCASE,
    [会员编号] TEXT COLLATE NOCASE,
    [会员姓名] TEXT COLLATE NOCASE,
    [电话] TEXT COLLATE NOCASE,
    [会员等级] TEXT COLLATE NOCASE
);

-- Technicians and commission settings ------------------------------------------------------

CREATE TABLE [技师] (
    [编号] TEXT COLLATE NOCASE,
    [姓名] TEXT COLLATE NOCASE,
    [性别] TEXT COLLATE NOCASE,
    [技师类型] TEXT COLLATE NOCASE,
    [联系方式] TEXT COLLATE NOCASE,
    [身份证号] TEXT COLLATE NOCASE,
    [描述] TEXT COLLATE NOCASE,
    [当前状态] TEXT COLLATE NOCASE,
    [服务班次] TEXT COLLATE NOCASE,
    [起始时间] TEXT COLLATE NOCASE,
    [终止时间] TEXT COLLATE NOCASE,
    [当前服务对象] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_技师_编号] ON [技师] ([编号]);

CREATE TABLE [技师类型] (
    [类型编号] TEXT COLLATE NOCASE,
    [技师类型] TEXT COLLATE NOCASE
);

CREATE TABLE [技师状态] (
    [启用状态] INTEGER NOT NULL DEFAULT 0,
    [自动排班] INTEGER NOT NULL DEFAULT 0,
    [连续服务] INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE [技师排班] (
    [技师编号] TEXT COLLATE NOCASE,
    [服务班次] TEXT COLLATE NOCASE,
    [起始时间] TEXT COLLATE NOCASE,
    [终止时间] TEXT COLLATE NOCASE,
    [排班时间] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_技师排班_技师编号] ON [技师排班] ([技师编号]);

CREATE TABLE [班次] (
    [班次] TEXT COLLATE NOCASE,
    [上班时间] TEXT COLLATE NOCASE,
    [下班时间] TEXT COLLATE NOCASE,
    [不自动轮班] INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE [提成设置] (
    [项目类别] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [技师类型] TEXT COLLATE NOCASE,
    [轮单提成] REAL,
    [点单提成] REAL,
    [提成类别] INTEGER
);
CREATE INDEX [ix_提成设置_项目编码] ON [提成设置] ([项目编码], [技师类型]);

CREATE TABLE [临时提成设置] (
    [技师类型] TEXT COLLATE NOCASE,
    [轮单提成] REAL,
    [点单提成] REAL,
    [提成类别] INTEGER
);

-- Goods and stock --------------------------------------------------------------------------

CREATE TABLE [商品信息] (
    [项目编码] TEXT COLLATE NOCASE,
    [项目类别] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [预设单价] REAL,
    [单位成本] REAL,
    [计费方式] TEXT COLLATE NOCASE,
    [进货标记] INTEGER NOT NULL DEFAULT 0,
    [当前库存] REAL,
    [报警库存] REAL,
    [销售总数] REAL,
    [允许兑换] INTEGER NOT NULL DEFAULT 0,
    [兑换积分] INTEGER
);
CREATE INDEX [ix_商品信息_项目编码] ON [商品信息] ([项目编码]);
CREATE INDEX [ix_商品信息_项目名称] ON [商品信息] ([项目名称]);
CREATE INDEX [ix_商品信息_项目类别] ON [商品信息] ([项目类别]);

CREATE TABLE [商品类别] (
    [商品类别] TEXT COLLATE NOCASE,
    [是否需要服务生提供服务] TEXT COLLATE NOCASE
);

CREATE TABLE [商品库存] (
    [项目编码] TEXT COLLATE NOCASE,
    [仓库名称] TEXT COLLATE NOCASE,
    [数量] REAL
);
CREATE INDEX [ix_商品库存_项目编码] ON [商品库存] ([项目编码], [仓库名称]);
CREATE INDEX [ix_商品库存_仓库名称] ON [商品库存] ([仓库名称]);

CREATE TABLE [仓库信息] (
    [仓库编号] TEXT COLLATE NOCASE,
    [仓库名称] TEXT COLLATE NOCASE
);

CREATE TABLE [供货商] (
    [单位编号] TEXT COLLATE NOCASE,
    [单位名称] TEXT COLLATE NOCASE,
    [联系人] TEXT COLLATE NOCASE,
    [联系电话] TEXT COLLATE NOCASE,
    [联系地址] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE
);

-- Stock documents and number registers -----------------------------------------------------

CREATE TABLE [单据汇总] (
    [日期] TEXT COLLATE NOCASE,
    [单号] TEXT COLLATE NOCASE,
    [类型] TEXT COLLATE NOCASE,
    [单位名称] TEXT COLLATE NOCASE,
    [经手员工] TEXT COLLATE NOCASE,
    [应付帐款] REAL,
    [已付帐款] REAL,
    [应收帐款] REAL,
    [已收帐款] REAL,
    [记录人] TEXT COLLATE NOCASE,
    [登记时间] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_单据汇总_单号] ON [单据汇总] ([单号]);
CREATE INDEX [ix_单据汇总_日期] ON [单据汇总] ([日期]);
CREATE INDEX [ix_单据汇总_单位名称] ON [单据汇总] ([单位名称]);

CREATE TABLE [单据明细] (
    [货单编号] TEXT COLLATE NOCASE,
    [单据类型] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [单价] REAL,
    [数量] REAL,
    [金额] REAL,
    [时间] TEXT COLLATE NOCASE,
    [单位名称] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_单据明细_货单编号] ON [单据明细] ([货单编号]);
CREATE INDEX [ix_单据明细_时间] ON [单据明细] ([时间]);
CREATE INDEX [ix_单据明细_单位名称] ON [单据明细] ([单位名称]);

CREATE TABLE [临时货单] (
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [单价] REAL,
    [数量] REAL,
    [金额] REAL,
    [当前时间] TEXT COLLATE NOCASE
);

CREATE TABLE [临时新增货单] (
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [单价] REAL,
    [数量] REAL,
    [金额] REAL,
    [当前时间] TEXT COLLATE NOCASE
);

CREATE TABLE [进货单号] (
    [单据号] TEXT COLLATE NOCASE,
    [开单日期] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_进货单号_开单日期] ON [进货单号] ([开单日期]);

CREATE TABLE [退货单号] (
    [单据号] TEXT COLLATE NOCASE,
    [开单日期] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_退货单号_开单日期] ON [退货单号] ([开单日期]);

CREATE TABLE [调拨单号] (
    [单据号] TEXT COLLATE NOCASE,
    [开单日期] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_调拨单号_开单日期] ON [调拨单号] ([开单日期]);

CREATE TABLE [损溢单号] (
    [单据号] TEXT COLLATE NOCASE,
    [开单日期] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_损溢单号_开单日期] ON [损溢单号] ([开单日期]);

-- Finance ----------------------------------------------------------------------------------

CREATE TABLE [费用收入] (
    [日期] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [项目类型] TEXT COLLATE NOCASE,
    [金额] REAL,
    [经办人] TEXT COLLATE NOCASE,
    [操作员] TEXT COLLATE NOCASE,
    [备注] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_费用收入_日期] ON [费用收入] ([日期]);
CREATE INDEX [ix_费用收入_项目名称] ON [费用收入] ([项目名称]);

-- The first column of the two type catalogues is a row id the type editor's grid hides.
CREATE TABLE [费用项目] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [类型名称] TEXT COLLATE NOCASE,
    [附加说明] TEXT COLLATE NOCASE
);

CREATE TABLE [收入项目] (
    [编号] INTEGER PRIMARY KEY AUTOINCREMENT,
    [类型名称] TEXT COLLATE NOCASE,
    [附加说明] TEXT COLLATE NOCASE
);

-- Summary tables, emptied and refilled by the reports that show them -----------------------

CREATE TABLE [成本分析] (
    [项目类别] TEXT COLLATE NOCASE,
    [项目编码] TEXT COLLATE NOCASE,
    [项目名称] TEXT COLLATE NOCASE,
    [单位] TEXT COLLATE NOCASE,
    [单位成本] REAL,
    [平均售价] REAL,
    [销售数量] REAL,
    [销售成本] REAL,
    [销售金额] REAL,
    [毛利] REAL,
    [进货标记] INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX [ix_成本分析_项目编码] ON [成本分析] ([项目编码]);

CREATE TABLE [费用收入汇总] (
    [项目名称] TEXT COLLATE NOCASE,
    [总金额] REAL,
    [项目类型] TEXT COLLATE NOCASE,
    [附加说明] TEXT COLLATE NOCASE
);
CREATE INDEX [ix_费用收入汇总_项目名称] ON [费用收入汇总] ([项目名称]);

CREATE TABLE [经营情况] (
    [项目名称] TEXT COLLATE NOCASE,
    [发生金额(元)] TEXT COLLATE NOCASE,
    [累计金额(元)] TEXT COLLATE NOCASE
);

CREATE TABLE [月营业报表] (
    [结算日期] TEXT COLLATE NOCASE,
    [消费金额] REAL,
    [优惠金额] REAL,
    [实收金额] REAL,
    [签单/抹零] REAL,
    [现金] REAL,
    [储值卡] REAL,
    [代金券] REAL,
    [信用卡] REAL
);
CREATE INDEX [ix_月营业报表_结算日期] ON [月营业报表] ([结算日期]);

CREATE TABLE [商品消费汇总] (
    [消费项目] TEXT COLLATE NOCASE,
    [销售数量] REAL,
    [销售单价] REAL,
    [销售金额] REAL
);
CREATE INDEX [ix_商品消费汇总_消费项目] ON [商品消费汇总] ([消费项目]);

CREATE TABLE [员工提成汇总] (
    [技师编号] TEXT COLLATE NOCASE,
    [技师姓名] TEXT COLLATE NOCASE,
    [提成金额] REAL
);
CREATE INDEX [ix_员工提成汇总_技师编号] ON [员工提成汇总] ([技师编号]);

CREATE TABLE [员工提成明细] (
    [服务时间] TEXT COLLATE NOCASE,
    [服务项目] TEXT COLLATE NOCASE,
    [提成类型] TEXT COLLATE NOCASE,
    [消费总额] REAL,
    [提成比例] REAL,
    [提成金额] REAL
);
