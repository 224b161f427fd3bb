// Company information: the business's own name and contact data, the one row of [用户信息],
// shown in the main window's captions, on the receipt and in the company-information dialog.
#pragma once

#include <QString>

struct CompanyInfo {
    QString name;     // [用户名称]
    QString phone;    // [联系电话]
    QString email;    // [电子邮箱]
    QString website;  // [公司网址]
    QString address;  // [联系地址]
};

// The first row of [用户信息] in table order; every text empty when the table has none.
CompanyInfo ReadCompanyInfo();
