/*
 * Drives the member list through the real form and dataset: opening the window, moving the current
 * row that the form's buttons act on, and reading a column by row index.
 */
#include "members/members_support.h"

#include "members/hygl.h"

namespace testsupport {

void MembersTest::OpenMembersWindow() {
    OnModal([](QDialog*) { return int(QDialog::Rejected); });
    hyglForm->Launch();
}

void MembersTest::SelectMember(const QString& number) {
    // A failed assertion leaves only this method; the calling test goes on.
    ASSERT_TRUE(zorvmsDMForm->ADODS_hyxx.Locate(QStringLiteral("会员编号"), number))
        << number.toStdString();
}

QStringList MembersTest::Column(db::Dataset& ds, const QString& field) {
    QStringList out;
    const int c = ds.FieldIndex(field);
    for (int r = 0; r < ds.RecordCount(); ++r) out << db::AsString(ds.ValueAt(r, c));
    return out;
}

}  // namespace testsupport
