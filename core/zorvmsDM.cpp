/*
 * Keeps the connection mainADOC and the named datasets that other code opens by member. A static
 * table pairs dataset members with their starting SQL; the constructor walks it to bind them to
 * the connection and to fill components_, the list that OpenDatabase and the destructor later
 * close by. The constructor opens nothing, so OpenDatabase must succeed before a dataset can be
 * read. Closing goes datasets first, connection last. OpenDatabase may be called again, since
 * bindings and statements outlive the closed connection.
 */
#include "core/zorvmsDM.h"

#include <QDir>

#include "core/schema.h"
#include "platform/db/error.h"

// The constructor does not set this pointer; whoever creates the object has to.
// TuserinfoForm::FormShow dereferences it without a test, so it must be set before that window is
// opened.
TzorvmsDMForm* zorvmsDMForm = nullptr;

const QString kNoRow = QStringLiteral("XXXYYYZZZ");

namespace {

// One row of the table below. It holds plain pointers and no QString, so the table needs no form
// object and allocates nothing; the texts are turned into QString when a form is constructed.
struct Entry {
    // Repeats the member's name as text, because C++ cannot derive it from the member pointer. The
    // compiler does not compare the two, so a renamed member needs its text changed by hand.
    const char* name;
    // Says which member is meant without saying of which object; the constructor applies it to the
    // form being built. The member must be declared as db::Dataset itself, as a pointer to a
    // member of a derived type does not convert to this one.
    db::Dataset TzorvmsDMForm::*member;
    // The result's column names are part of what callers depend on, because they look fields up by
    // name. ADOQ_xfxm gives the price as [项目单价], while ADOQ_gkxf renames the same column to [单价],
    // so the two cannot be swapped. Signs count as well: ADOQ_jyqkqtzc negates the amount, so an
    // expense of 300 comes out as -300, while ADOQ_jyqkqtsr gives an income of 300 as 300.
    const char* sql;
};

// Each component with the statement it holds from the start, quoted exactly.
// clang-format off
const Entry kEntries[] = {
    {"ADODS_list", &TzorvmsDMForm::ADODS_list,
     ""},
    {"ADOQ_change", &TzorvmsDMForm::ADOQ_change,
     ""},
    {"ADODS_gzry", &TzorvmsDMForm::ADODS_gzry,
     "select [操作人员] from [操作人员] where [操作人员]<>'超级用户'"},
    {"ADOQ_czqx", &TzorvmsDMForm::ADOQ_czqx,
     "select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry"},
    {"ADOQ_findsamery", &TzorvmsDMForm::ADOQ_findsamery,
     "select * from [操作人员] where [操作人员]=:czry"},
    {"ADODS_gzqx", &TzorvmsDMForm::ADODS_gzqx,
     "select * from [操作权限集合表]"},
    {"ADOQ_findgzqx", &TzorvmsDMForm::ADOQ_findgzqx,
     "select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc"},
    {"ADODS_fjlx", &TzorvmsDMForm::ADODS_fjlx,
     "select * from [房间类型]"},
    {"ADODS_spfj", &TzorvmsDMForm::ADODS_spfj,
     "select [ID],[编号],[名称],[性质],[状态],[所在区域] from [手牌房间] order by [编号]"},
    {"ADODS_hysz", &TzorvmsDMForm::ADODS_hysz,
     "select * from [会员设置]"},
    {"ADODS_hydj", &TzorvmsDMForm::ADODS_hydj,
     "select [会员等级],[初始积分],[商品打折],[房间费打折] from [会员等级]"},
    {"ADOQ_hydjxx", &TzorvmsDMForm::ADOQ_hydjxx,
     "select * from [会员等级] where [会员等级]=:hydj"},
    {"ADODS_jszt", &TzorvmsDMForm::ADODS_jszt,
     "select * from [技师状态]"},
    {"ADODS_bc", &TzorvmsDMForm::ADODS_bc,
     "select * from [班次]"},
    {"ADODS_jslx", &TzorvmsDMForm::ADODS_jslx,
     "select * from [技师类型]"},
    {"ADODS_js", &TzorvmsDMForm::ADODS_js,
     "select [编号],[姓名],[性别],[技师类型],[联系方式],[身份证号],[描述] from [技师]"},
    {"ADODS_qtjf", &TzorvmsDMForm::ADODS_qtjf,
     "select * from [全天计费]"},
    {"ADODS_zdjf", &TzorvmsDMForm::ADODS_zdjf,
     "select [包厢计费类型],[计费单位(分钟)],[单位价格(元)],[计费时间片(分钟)],[进店后多久开始计费(分钟)],[最高消费],[不足计费单位的计费方法] from [钟点计费]"},
    {"ADODS_splb", &TzorvmsDMForm::ADODS_splb,
     "select * from [商品类别]"},
    {"ADODS_spxx", &TzorvmsDMForm::ADODS_spxx,
     "select [项目编码],[项目类别],[项目名称],[预设单价],[进货标记],[当前库存],[报警库存] from [商品信息] order by [项目编码]"},
    {"ADOQ_xmbmxx", &TzorvmsDMForm::ADOQ_xmbmxx,
     "select * from [商品信息] where [项目编码]=:xmbm"},
    {"ADOQ_fjlxxx", &TzorvmsDMForm::ADOQ_fjlxxx,
     "select * from [房间类型] where [项目名称]=:xmmc and [项目性质]=:xmxz"},
    {"ADODS_tmptcsz", &TzorvmsDMForm::ADODS_tmptcsz,
     "select * from [临时提成设置]"},
    {"ADOQ_xmlbxx", &TzorvmsDMForm::ADOQ_xmlbxx,
     "select * from [商品信息] where [项目类别]=:xmlb"},
    {"ADODS_xfsz", &TzorvmsDMForm::ADODS_xfsz,
     "select * from [消费设置]"},
    {"ADODS_yhfa", &TzorvmsDMForm::ADODS_yhfa,
     "select [方案名称],[消费金额] from [优惠方案]"},
    {"ADOQ_yhmx", &TzorvmsDMForm::ADOQ_yhmx,
     "select [方案名称],[项目名称],[打折比例] from [优惠明细] where [方案名称]=:famc"},
    {"ADODS_xfyhsp", &TzorvmsDMForm::ADODS_xfyhsp,
     "select [项目编码],[项目名称],[预设单价] as [单价] from [商品信息]"},
    {"ADODS_tmpyhmx", &TzorvmsDMForm::ADODS_tmpyhmx,
     "select * from [临时优惠明细]"},
    {"ADODS_listspfj", &TzorvmsDMForm::ADODS_listspfj,
     "select * from [手牌房间] order by [编号]"},
    {"ADODS_hyxx", &TzorvmsDMForm::ADODS_hyxx,
     "select * from [会员信息] order by [会员编号]"},
    {"ADOQ_hybhxx", &TzorvmsDMForm::ADOQ_hybhxx,
     "select * from [会员信息] where [会员编号]=:hybh"},
    {"ADOQ_grxfmx", &TzorvmsDMForm::ADOQ_grxfmx,
     "select * from [结帐清单] where [帐单号]=:zdh"},
    {"ADODS_dhspqd", &TzorvmsDMForm::ADODS_dhspqd,
     "select [项目编码],[项目名称],[当前库存] as [数量],[兑换积分] from [商品信息] where [允许兑换]<>0"},
    {"ADODS_tmpdhsp", &TzorvmsDMForm::ADODS_tmpdhsp,
     "select * from [临时兑换商品]"},
    {"ADODS_jstx", &TzorvmsDMForm::ADODS_jstx,
     "select * from [即时提醒]"},
    {"ADOQ_xfxm", &TzorvmsDMForm::ADOQ_xfxm,
     "select [消费项目],[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[服务生],[记帐人],[计费方式] from [顾客消费] where [帐单号]=:zdh and [手牌号]=:sph"},
    {"ADODS_jsgl", &TzorvmsDMForm::ADODS_jsgl,
     "select * from [技师]"},
    {"ADODS_listjs", &TzorvmsDMForm::ADODS_listjs,
     "select [编号],[姓名],[当前状态] from [技师] order by [编号]"},
    {"ADODS_ydbj", &TzorvmsDMForm::ADODS_ydbj,
     "select * from [预订包间] order by [预抵时间] DESC"},
    {"ADODS_listydbj", &TzorvmsDMForm::ADODS_listydbj,
     "select * from [预订包间]"},
    {"ADODS_jspb", &TzorvmsDMForm::ADODS_jspb,
     "select * from [技师排班]"},
    {"ADODS_kdsp", &TzorvmsDMForm::ADODS_kdsp,
     "select * from [开单手牌]"},
    {"ADODS_xmqd", &TzorvmsDMForm::ADODS_xmqd,
     "select [项目编码],[项目类别],[项目名称],[预设单价] as [单价],[当前库存] from [商品信息] order by [项目编码]"},
    {"ADOQ_gkxf", &TzorvmsDMForm::ADOQ_gkxf,
     "select [编号],[手牌号],[消费项目],[项目单价] as [单价],[打折比例],[消费数量] as [数量],[消费金额] as [金额],[消费时间],[服务生],[记帐人] from [顾客消费] where [帐单号]=:zdh and [手牌号]=:sph"},
    {"ADODS_listsplb", &TzorvmsDMForm::ADODS_listsplb,
     "select * from [商品类别]"},
    {"ADODS_xzxf", &TzorvmsDMForm::ADODS_xzxf,
     "select * from [新增消费]"},
    // On duty at the time: a window whose start is after its end runs past midnight and
    // holds the times from its start to 23:59:59 and from 00:00:00 to its end.
    {"ADOQ_xzfws", &TzorvmsDMForm::ADOQ_xzfws,
     "select [编号],[姓名],[性别],[当前状态],[技师类型] from [技师] where ([起始时间]<=[终止时间] and [起始时间]<=:time1 and [终止时间]>=:time2) or ([起始时间]>[终止时间] and ([起始时间]<=:time1 or [终止时间]>=:time2))"},
    {"ADOQ_xfmx", &TzorvmsDMForm::ADOQ_xfmx,
     "select [手牌号],[消费项目],[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[服务生],[记帐人] from [顾客消费] where [帐单号]=:zdh and [手牌号]=:sph and [结帐标志]=0"},
    {"ADODS_tmpjzd", &TzorvmsDMForm::ADODS_tmpjzd,
     "select * from [临时结帐单]"},
    {"ADOQ_zdhxf", &TzorvmsDMForm::ADOQ_zdhxf,
     "select * from [顾客消费] where [帐单号]=:zdh and [结帐标志]=0"},
    {"ADOQ_yhfa", &TzorvmsDMForm::ADOQ_yhfa,
     "select * from [优惠方案] where [消费金额]<=:xfje order by [消费金额] DESC"},
    {"ADOQ_jzbj", &TzorvmsDMForm::ADOQ_jzbj,
     "select [手牌号] from [顾客开单] where [帐单号]=:zdh and [结帐标志]=0"},
    {"ADODS_gzd", &TzorvmsDMForm::ADODS_gzd,
     "select [会员编号],[会员姓名],[帐单号],[手牌号],[押金] as [已收押金],[消费金额],[优惠金额],[实收金额],[收款日期] as [挂帐日期],[结帐状态] as [结算状态] from [结帐单] where [结帐状态]='挂帐' order by [会员编号]"},
    {"ADOQ_jzqdcx", &TzorvmsDMForm::ADOQ_jzqdcx,
     "select * from [结帐清单] where [帐单号]=:zdh"},
    {"ADOQ_gzxf", &TzorvmsDMForm::ADOQ_gzxf,
     "select * from [结帐清单] where [帐单号]=:zdh"},
    {"ADODS_listkftx", &TzorvmsDMForm::ADODS_listkftx,
     "select * from [开房提醒]"},
    {"ADODS_listgkxf", &TzorvmsDMForm::ADODS_listgkxf,
     "select * from [顾客消费] where [结帐标志]=0"},
    {"ADODS_listjstx", &TzorvmsDMForm::ADODS_listjstx,
     "select * from [技师提醒]"},
    {"ADODS_hbq1", &TzorvmsDMForm::ADODS_hbq1,
     "select * from [合并区1]"},
    {"ADODS_hbq2", &TzorvmsDMForm::ADODS_hbq2,
     "select * from [合并区2]"},
    {"ADODS_listfjlx", &TzorvmsDMForm::ADODS_listfjlx,
     "select [项目名称],[项目性质] from [房间类型]"},
    {"ADODS_djq", &TzorvmsDMForm::ADODS_djq,
     "select * from [代金券]"},
    {"ADODS_zdxf", &TzorvmsDMForm::ADODS_zdxf,
     "select [帐单号],[手牌号],[消费项目],[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[服务生],[记帐人] from [顾客消费] where [结帐标志]=0 order by [手牌号]"},
    {"ADODS_ygtchz", &TzorvmsDMForm::ADODS_ygtchz,
     "select * from [员工提成汇总]"},
    {"ADOQ_ygtchz", &TzorvmsDMForm::ADOQ_ygtchz,
     "select [技师编号],[技师姓名],[服务项目],[打折比例],[提成比例],[数量],[消费金额],[提成类别] from [员工提成] where [服务时间]>=:begintime and [服务时间]<=:endtime"},
    {"ADOQ_ygtcmx", &TzorvmsDMForm::ADOQ_ygtcmx,
     "select [提成比例],[打折比例],[服务时间],[服务项目],[数量],[消费金额],[提成类别] from [员工提成] where [技师编号]=:jsbh and [服务时间]>=:begintime and [服务时间]<=:endtime"},
    {"ADODS_ygtcmx", &TzorvmsDMForm::ADODS_ygtcmx,
     "select * from [员工提成明细] order by [服务时间]"},
    {"ADOQ_spxfmx", &TzorvmsDMForm::ADOQ_spxfmx,
     "select [消费项目],[项目单价],[打折比例],[消费数量],[应收金额],[入帐时间],[记帐人] from [结帐清单] where [入帐时间]>=:begintime and [入帐时间]<=:endtime and [消费项目]<>'初始费用'"},
    {"ADODS_yyybb", &TzorvmsDMForm::ADODS_yyybb,
     "select * from [月营业报表] order by [结算日期]"},
    {"ADOQ_yyybbxx", &TzorvmsDMForm::ADOQ_yyybbxx,
     "select * from [月营业报表] where [结算日期]=:jsrq"},
    {"ADODS_srtx", &TzorvmsDMForm::ADODS_srtx,
     "select * from [生日提醒]"},
    {"ADODS_spxfhz", &TzorvmsDMForm::ADODS_spxfhz,
     "select * from [商品消费汇总] where [销售数量]<>0 order by [消费项目]"},
    {"ADOQ_spxfhzxx", &TzorvmsDMForm::ADOQ_spxfhzxx,
     "select * from [商品消费汇总] where [消费项目]=:xfxm"},
    {"ADOQ_jzqdmx", &TzorvmsDMForm::ADOQ_jzqdmx,
     "select * from [结帐清单] where [入帐时间]>=:begintime and [入帐时间]<=:endtime and [消费项目]<>'初始费用'"},
    {"ADODS_jbxx", &TzorvmsDMForm::ADODS_jbxx,
     "select * from [交班信息] order by [交班时间] DESC"},
    {"ADOQ_jzdjexx", &TzorvmsDMForm::ADOQ_jzdjexx,
     "select sum([现金]),sum([储值卡]),sum([代金券]),sum([信用卡]),sum([签单/抹零]) from [结帐单] where [收款时间]>:sksj"},
    {"ADOQ_spkcxx", &TzorvmsDMForm::ADOQ_spkcxx,
     "select [数量] from [商品库存] where [项目编码]=:xmbm and [仓库名称]=:ckmc"},
    {"ADODS_ckxx", &TzorvmsDMForm::ADODS_ckxx,
     "select * from [仓库信息] order by [仓库编号]"},
    {"ADODS_ghs", &TzorvmsDMForm::ADODS_ghs,
     "select * from [供货商] order by [单位编号]"},
    {"ADOQ_djhzxx", &TzorvmsDMForm::ADOQ_djhzxx,
     "select * from [单据汇总] where [单位名称]=:dwmc order by [登记时间] DESC"},
    {"ADODS_tmphd", &TzorvmsDMForm::ADODS_tmphd,
     "select * from [临时货单]"},
    {"ADODS_jhsp", &TzorvmsDMForm::ADODS_jhsp,
     "select [项目编码],[项目名称],[单位成本],[当前库存],[单位] from [商品信息] where [进货标记]<>0 order by [项目编码]"},
    {"ADODS_tmpxzhd", &TzorvmsDMForm::ADODS_tmpxzhd,
     "select * from [临时新增货单]"},
    {"ADOQ_djhz", &TzorvmsDMForm::ADOQ_djhz,
     "select * from [单据汇总] where [日期]>=:time1 and [日期]<=:time2 order by [日期],[单号]"},
    {"ADOQ_djhzmx", &TzorvmsDMForm::ADOQ_djhzmx,
     "select [货单编号],[项目编码],[项目名称],[单位],[单价],[数量],[金额],[时间] from [单据明细] where [货单编号]=:hdbh order by [项目编码]"},
    {"ADOQ_djmx", &TzorvmsDMForm::ADOQ_djmx,
     "select * from [单据明细] where [时间]>=:time1 and [时间]<=:time2 order by [货单编号],[项目编码]"},
    {"ADOQ_djhzdh", &TzorvmsDMForm::ADOQ_djhzdh,
     "select * from [单据汇总] where [单号]=:dh"},
    {"ADODS_spkc", &TzorvmsDMForm::ADODS_spkc,
     "select [项目编码],[项目名称],[单位],[当前库存],[单位成本],([当前库存]*[单位成本]) as [库存总额],[项目类别] from [商品信息]  where [进货标记]<>0 order by [项目编码]"},
    {"ADOQ_spkcck", &TzorvmsDMForm::ADOQ_spkcck,
     "select [商品库存].[项目编码],[项目名称],[单位],[数量] as [当前库存],[单位成本],([数量]*[单位成本]) as [库存总额],[项目类别] from [商品库存],[商品信息] where [商品库存].[项目编码]=[商品信息].[项目编码] and [仓库名称]=:ckmc order by [商品库存].[项目编码]"},
    {"ADODS_kcbj", &TzorvmsDMForm::ADODS_kcbj,
     "select [项目编码],[项目名称],[单位],[当前库存],[报警库存],[单位成本],([当前库存]*[单位成本]) as [库存总额],[项目类别] from [商品信息] where [进货标记]<>0 order by [项目编码]"},
    {"ADODS_cbfx", &TzorvmsDMForm::ADODS_cbfx,
     "select * from [成本分析] order by [项目编码]"},
    {"ADOQ_cbfxxx", &TzorvmsDMForm::ADOQ_cbfxxx,
     "select * from [成本分析] where [项目编码]=:xmbm"},
    {"ADODS_fyxm", &TzorvmsDMForm::ADODS_fyxm,
     "select * from [费用项目]"},
    {"ADODS_srxm", &TzorvmsDMForm::ADODS_srxm,
     "select * from [收入项目]"},
    {"ADODS_fysrhz", &TzorvmsDMForm::ADODS_fysrhz,
     "select * from [费用收入汇总]"},
    {"ADOQ_fysrxx", &TzorvmsDMForm::ADOQ_fysrxx,
     "select * from [费用收入] where [日期]>=:time1 and [日期]<=:time2 order by [日期] DESC"},
    {"ADOQ_fysrhzxx", &TzorvmsDMForm::ADOQ_fysrhzxx,
     "select * from [费用收入汇总] where [项目名称]=:xmmc"},
    {"ADOQ_fysrmx", &TzorvmsDMForm::ADOQ_fysrmx,
     "select [日期],[金额],[经办人],[操作员],[备注] from [费用收入] where [日期]>=:time1 and [日期]<=:time2 and [项目名称]=:xmmc order by [日期] DESC, rowid DESC"},
    {"ADOQ_ysyfhz", &TzorvmsDMForm::ADOQ_ysyfhz,
     "select [单号],[日期],[单位名称],[类型],[应付帐款],[已付帐款],[应收帐款],[已收帐款],[备注] from [单据汇总] where [日期]>=:time1 and [日期]<=:time2 order by [日期] DESC"},
    {"ADOQ_ysyfmx", &TzorvmsDMForm::ADOQ_ysyfmx,
     "select [货单编号],[项目编码],[项目名称],[单位],[单价],[数量],[金额] from [单据明细] where [货单编号]=:hdbh order by [项目编码]"},
    {"ADODS_jyqk", &TzorvmsDMForm::ADODS_jyqk,
     "select * from [经营情况]"},
    {"ADOQ_jyqkxssr", &TzorvmsDMForm::ADOQ_jyqkxssr,
     "select [收款日期] as [日期],[帐单号] as [项目名称],[实收金额] as [金额],[收款人] as [经办人] from [结帐单] where [收款日期]>=:time1 and [收款日期]<=:time2 order by [收款日期]"},
    {"ADOQ_jyqkqtsr", &TzorvmsDMForm::ADOQ_jyqkqtsr,
     "select [日期],[项目名称],[金额],[经办人] from [费用收入] where [日期]>=:time1 and [日期]<=:time2 and [项目类型]='收入' order by [日期]"},
    {"ADOQ_jyqkqtzc", &TzorvmsDMForm::ADOQ_jyqkqtzc,
     "select [日期],[项目名称],(-[金额]) as [金额],[经办人] from [费用收入] where [日期]>=:time1 and [日期]<=:time2 and [项目类型]='费用' order by [日期]"},
    // A settled line is costed at one goods item: the first of its name in table order.
    {"ADOQ_jyqkxscb", &TzorvmsDMForm::ADOQ_jyqkxscb,
     "select l.[入帐时间] as [日期],l.[消费项目] as [项目名称],(l.[消费数量]*g.[单位成本]) as [金额],l.[记帐人] as [经办人] from [结帐清单] l join [商品信息] g on g.rowid=(select rowid from [商品信息] where [项目名称]=l.[消费项目] order by rowid limit 1) where l.[入帐时间]>=:time1 and l.[入帐时间]<=:time2 and l.[消费项目]<>'场租费' order by l.[入帐时间]"},
    {"ADOQ_jyqkdxsr", &TzorvmsDMForm::ADOQ_jyqkdxsr,
     "select [日期],[项目名称],[金额],[经办人] from [费用收入] where [日期]>=:time1 and [日期]<=:time2 and [项目名称]=:xmmc order by [日期]"},
    {"ADOQ_jyqkdxzc", &TzorvmsDMForm::ADOQ_jyqkdxzc,
     "select [日期],[项目名称],(-[金额]) as [金额],[经办人] from [费用收入] where [日期]>=:time1 and [日期]<=:time2 and [项目名称]=:xmmc order by [日期]"},
    {"ADOQ_gkxfxmxx", &TzorvmsDMForm::ADOQ_gkxfxmxx,
     "select * from [顾客消费] where [消费项目]=:xfxm and [结帐标志]=0"},
    {"ADODS_lbxx", &TzorvmsDMForm::ADODS_lbxx,
     "select [手牌号],[宾客姓名],[押金金额] as [押金],[消费金额],[进店时间],[离店时间],[当前状态],[结帐单号],[备注],[结帐标志] from [顾客开单] order by [进店时间]"},
    {"ADOQ_jzd", &TzorvmsDMForm::ADOQ_jzd,
     "select * from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by [收款时间]"},
    {"ADOQ_ldxf", &TzorvmsDMForm::ADOQ_ldxf,
     "select [结帐清单].[帐单号],[结帐清单].[手牌号],[结帐状态],[消费项目],[项目单价],[打折比例],[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人],[服务生] from [结帐清单],[结帐单] where [结帐清单].[帐单号]=[结帐单].[帐单号] and [消费结束时间]>=:time1 and [消费结束时间]<=:time2 order by [消费结束时间]"},
    {"ADOQ_ryybb", &TzorvmsDMForm::ADOQ_ryybb,
     "select [帐单号],[手牌号],[进店时间],[消费金额],[优惠金额],[实收金额],[签单/抹零],[结帐状态],[现金],[储值卡],[代金券],[信用卡],[收款人],[收款时间] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by [收款时间]"},
    {"ADOQ_jzdskrq", &TzorvmsDMForm::ADOQ_jzdskrq,
     "select * from [结帐单] where [收款日期]>=:time1 and [收款日期]<=:time2"},
    {"ADOQ_jzdcx", &TzorvmsDMForm::ADOQ_jzdcx,
     "select [帐单号],[手牌号],[押金] as [已收押金],[消费金额] as [应收金额],[实收金额],[进店时间],[收款时间] as [结算时间],[结帐状态] as [结算状态],[结帐备注] as [备注] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 order by [帐单号]"},
    {"ADOQ_ygtchzxx", &TzorvmsDMForm::ADOQ_ygtchzxx,
     "select * from [员工提成汇总] where [技师编号]=:jsbh"},
    {"ADOQ_hyxf", &TzorvmsDMForm::ADOQ_hyxf,
     "select [会员编号],[会员姓名],[帐单号],[结帐状态] as [结算状态],[手牌号],[消费金额],[优惠金额],[实收金额],[储值卡] as [储值卡消费],[收款时间] as [结算时间] from [结帐单] where [收款时间]>=:time1 and [收款时间]<=:time2 and [会员编号]<>'*' order by [收款时间]"},
    {"ADOQ_hyzz", &TzorvmsDMForm::ADOQ_hyzz,
     "select * from [会员转帐] where [转帐时间]>=:time1 and [转帐时间]<=:time2 order by [转帐时间]"},
    {"ADOQ_hycz", &TzorvmsDMForm::ADOQ_hycz,
     "select * from [会员充值] where [充值时间]>=:time1 and [充值时间]<=:time2 order by [充值时间]"},
    {"ADOQ_dhspjl", &TzorvmsDMForm::ADOQ_dhspjl,
     "select * from [兑换商品记录] where [兑换时间]>=:time1 and [兑换时间]<=:time2 order by [兑换时间]"},
    {"ADOQ_spfjmcxzxx", &TzorvmsDMForm::ADOQ_spfjmcxzxx,
     "select * from [手牌房间] where [名称]=:mc and [性质]=:xz order by [编号]"},
    {"ADOQ_spfjbhxx", &TzorvmsDMForm::ADOQ_spfjbhxx,
     "select * from [手牌房间] where [编号]=:bh"},
    {"ADODS_tmpydd", &TzorvmsDMForm::ADODS_tmpydd,
     "select * from [临时预订单]"},
    {"ADOQ_bjydbk", &TzorvmsDMForm::ADOQ_bjydbk,
     "select [宾客姓名],[预抵时间],[预离时间] from [预订包间] where [房间编号]=:cdbh and [预订状态]=:ydzt order by [预抵时间]"},
    {"ADODS_xzydbk", &TzorvmsDMForm::ADODS_xzydbk,
     "select * from [选择预订宾客]"},
};
// clang-format on

}  // namespace

// Prepares the datasets without touching a database file, so the form can be created before the
// program folder is known.
TzorvmsDMForm::TzorvmsDMForm(QObject* parent) : QObject(parent) {
    components_.reserve(std::size(kEntries));
    // Table order becomes the order of components_ and so the closing order. A dataset member left
    // out of the table would get no connection and no statement here, and would not be closed with
    // the others. A member listed twice would keep the later statement and be registered twice.
    for (const Entry& e : kEntries) {
        // A reference, not a copy: the settings below must land in the form's own member, which
        // other code uses directly.
        db::Dataset& ds = this->*e.member;
        // The connection is still closed at this point. The datasets are given the address of
        // mainADOC, and OpenDatabase reopens that same object, so they need no new binding when
        // the file changes.
        ds.SetConnection(&mainADOC);
        // The Chinese table and column names take several bytes per character, so the text has to
        // be decoded as UTF-8. Parameters get no values here; the user of a dataset sets them
        // before opening it. With :time1 and :time2 both at 23:30, ADOQ_xzfws finds a technician
        // on duty from 22:00 to 06:00 through the branch for windows past midnight, as 22:00 is
        // not after 23:30. At 12:00 neither half of that branch holds.
        ds.SetSQL(QString::fromUtf8(e.sql));
        // Stores the address of a member of this object. It stays valid for the form's lifetime,
        // because a QObject can be neither copied nor moved. Latin-1 is enough for the name, which
        // is plain ASCII.
        components_.push_back({QString::fromLatin1(e.name), &ds});
    }
}

// The closing is done in the body, while the members still exist. Members are destroyed after it
// in reverse order of declaration, so without these calls the order of closing would depend on how
// the header lists them.
TzorvmsDMForm::~TzorvmsDMForm() {
    for (const Component& c : components_) c.dataset->Close();
    mainADOC.Close();
}

// Builds the path without looking at the disk: "C:/app" gives "C:/app/data/zorv.vqd", whether or
// not that file exists. An empty programDir stands for the current working directory, as QDir
// treats it.
QString TzorvmsDMForm::DatabaseFilePath(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("data/zorv.vqd"));
}

// Ends either with the file open and checked or with an exception. In both cases the datasets are
// left closed with their statements kept, so callers must open them again, as RepriceOpenLines
// does with its Close and Open. The previous database is closed before the new one is tried, and a
// failure does not bring it back.
void TzorvmsDMForm::OpenDatabase(const QString& programDir) {
    // Datasets still open from an earlier call hold rows of the old file, so they are closed while
    // their connection is still there.
    for (const Component& c : components_) c.dataset->Close();
    mainADOC.Close();
    const QString path = DatabaseFilePath(programDir);
    // Stands before the try block: an error from opening reaches the caller as it was thrown,
    // without the translation to FileUnavailable made below.
    mainADOC.Open(path, DatabaseKey());
    // From here on the connection is open, so each way out by exception has to close it. Otherwise
    // IsOpen() would stay true after a failed check, and MinuteTick::Run, which relies on it,
    // would start re-pricing in a file that was not accepted.
    try {
        // Comes before the index step because creating an index writes to the file. When this
        // check throws, that step is skipped and adds nothing to a file that did not pass.
        CheckProgramTables(mainADOC, path);
        // A file made before an index joined the schema gets it now.
        CreateMissingIndexes(mainADOC);
    } catch (const db::Error& e) {
        // The caught error is an object of its own, so its flags and code can still be read after
        // the connection is closed.
        mainADOC.Close();
        // Creating an index needs write access, so a file that opened and could be read may still
        // fail here as read-only or locked. Such errors are replaced by one that carries the path
        // and the original code. The new exception is not caught by the handler below, since
        // handlers of one try block do not catch what another of them throws; that is why both
        // close the connection themselves.
        if (e.ReadOnly() || e.Locked()) throw db::FileUnavailable(path, e.code());
        // Rethrows the original object, so a type derived from db::Error stays intact; throwing e
        // by name would copy just its base part.
        throw;
    } catch (...) {
        // Reached by exceptions that are not db::Error, such as std::bad_alloc. They pass on
        // unchanged, but must not leave the connection open either.
        mainADOC.Close();
        throw;
    }
}
