#include "core/companyinfo.h"

#include "core/zorvmsDM.h"
#include "platform/db/dataset.h"
#include "platform/db/run.h"

CompanyInfo ReadCompanyInfo() {
    db::Dataset q(&zorvmsDMForm->mainADOC,
                  QStringLiteral("select [用户名称],[联系电话],[电子邮箱],[公司网址],[联系地址] "
                                 "from [用户信息]"));
    db::Reopen(q);
    CompanyInfo info;
    if (!q.IsEmpty()) {
        info.name = q.Fields(0).AsString();
        info.phone = q.Fields(1).AsString();
        info.email = q.Fields(2).AsString();
        info.website = q.Fields(3).AsString();
        info.address = q.Fields(4).AsString();
    }
    return info;
}
