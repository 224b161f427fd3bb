-- The rows a new database holds. The super user's row is written by the program that builds
-- the file, with the password in its hashed form, so no password appears here.

-- The guarded functions; a new operator gets one rights row per entry, in this order.
INSERT INTO [操作权限集合表] ([系统功能类别], [系统功能名称]) VALUES
    ('前台业务', '顾客开单'),
    ('前台业务', '宾客结帐'),
    ('前台业务', '预订管理'),
    ('前台业务', '已挂帐单结帐'),
    ('前台业务', '修改登记'),
    ('前台业务', '更换手牌'),
    ('前台业务', '合并帐单'),
    ('前台业务', '手牌状态'),
    ('前台业务', '代金券管理'),
    ('系统设置', '系统设置'),
    ('系统设置', '技师管理'),
    ('会员管理', '添加会员'),
    ('会员管理', '修改会员'),
    ('会员管理', '删除会员'),
    ('会员管理', '会员充值'),
    ('会员管理', '会员转帐'),
    ('会员管理', '改密码'),
    ('会员管理', '兑换商品'),
    ('商品管理', '采购进货'),
    ('商品管理', '采购退货'),
    ('商品管理', '库存调拨'),
    ('商品管理', '报损报溢'),
    ('商品管理', '单据查询'),
    ('商品管理', '库存查询'),
    ('商品管理', '成本分析'),
    ('商品管理', '库存报警'),
    ('商品管理', '商品设置'),
    ('商品管理', '供货商信息'),
    ('商品管理', '仓库设置'),
    ('营业查询', '收银明细查询'),
    ('营业查询', '宾客消费明细'),
    ('营业查询', '结帐单查询'),
    ('营业查询', '服务生提成查询'),
    ('营业查询', '商品消费统计'),
    ('营业查询', '营业报表'),
    ('营业查询', '挂帐单查询'),
    ('营业查询', '来宾信息查询'),
    ('财务管理', '财务管理'),
    ('系统维护', '操作权限'),
    ('系统维护', '数据备份'),
    ('系统维护', '数据恢复'),
    ('系统维护', '数据压缩'),
    ('系统维护', '数据清理');

-- The business using the program; the operator fills it in under company information.
INSERT INTO [用户信息] ([用户名称], [联系电话], [电子邮箱], [公司网址], [联系地址])
    VALUES ('澜岳桑拿洗浴中心', '', '', '', '');

-- Single-row settings: every switch off; ratios 1 (no discount, credit as paid), amounts 0.
INSERT INTO [消费设置] ([结帐取整], [结帐四舍五入], [启用全场打折], [全场打折比率],
        [启用消费打折], [消费打折金额], [消费打折], [会员打折], [非会员打折], [启用消费优惠],
        [消费优惠金额], [优惠金额], [会员优惠], [非会员优惠], [启用消费打折方案], [任意打折])
    VALUES (0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO [会员设置] ([启用积分], [消费积分], [启用比例], [折对比例], [启用提醒], [生日提醒])
    VALUES (0, 1, 0, 1, 0, 0);

INSERT INTO [技师状态] ([启用状态], [自动排班], [连续服务]) VALUES (0, 0, 0);

-- Reserved goods rows: the two base categories and item "001", whose price is the bath fee
-- booked at every opening (0 books none until the house sets it).
INSERT INTO [商品类别] ([商品类别], [是否需要服务生提供服务]) VALUES
    ('基础类', '不需要'),
    ('服务类', '需要');

INSERT INTO [商品信息] ([项目编码], [项目类别], [项目名称], [单位], [预设单价], [单位成本],
        [计费方式], [进货标记], [当前库存], [报警库存], [销售总数], [允许兑换], [兑换积分])
    VALUES ('001', '基础类', '浴资', '位', 0, 0, '预设单价', 0, 0, 0, 0, 0, 0);

-- The main warehouse and the general supplier (code "000" each) cannot be changed or deleted.
INSERT INTO [仓库信息] ([仓库编号], [仓库名称]) VALUES ('000', '主仓库');

INSERT INTO [供货商] ([单位编号], [单位名称], [联系人], [联系电话], [联系地址], [备注])
    VALUES ('000', '普通供货商', '', '', '', '');
