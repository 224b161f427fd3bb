// Tests of the company information reader: the one row of [用户信息], or empty texts.
#include "core/companyinfo.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

namespace {

using CompanyInfoReaderTest = testsupport::AppFixture;

QStringList Texts(const CompanyInfo& i) { return {i.name, i.phone, i.email, i.website, i.address}; }

TEST_F(CompanyInfoReaderTest, ReadsTheRowsFiveColumns) {
    Exec(
        QStringLiteral("update [用户信息] set [用户名称]='老店',[联系电话]='0755-1',"
                       "[电子邮箱]='a@b',[公司网址]='www.x',[联系地址]='路 1 号'"));
    EXPECT_EQ(Texts(ReadCompanyInfo()), (QStringList{"老店", "0755-1", "a@b", "www.x", "路 1 号"}));
}

TEST_F(CompanyInfoReaderTest, NoRowGivesEmptyTexts) {
    Exec(QStringLiteral("delete from [用户信息]"));
    EXPECT_EQ(Texts(ReadCompanyInfo()), (QStringList{"", "", "", "", ""}));
}

}  // namespace
