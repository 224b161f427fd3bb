// The map of forms, docs/FORMS.md: every form start-up creates has its row there, and each
// row's "built" mark and unit agree with the code. The operating manual names only captions and
// messages the program has.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/startup.h"
#include "platform/db/run.h"
#include "support/fixture.h"

namespace {

const QString kSourceDir = QStringLiteral(ZORV_TEST_SOURCE_DIR "/..");

struct FormRow {
    QString unit;
    QString className;
    QString caption;
    QString folder;
    bool built = false;
    QStringList rights;  // the rights the opener checks ("—": none)
};

QString ReadSourceFile(const QString& relativePath) {
    QFile f(kSourceDir + QLatin1Char('/') + relativePath);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The rows of the table (unit | class | caption | folder | built | what it does | opened by |
// right); a row that does not have these eight cells or a "built" other than yes/no fails the
// test.
std::vector<FormRow> ReadFormsMap() {
    const QString text = ReadSourceFile(QStringLiteral("docs/FORMS.md"));
    EXPECT_FALSE(text.isEmpty()) << "docs/FORMS.md is missing or empty";
    std::vector<FormRow> rows;
    bool inTable = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('|'))) {
            inTable = false;
            continue;
        }
        if (line.startsWith(QStringLiteral("|---"))) continue;
        QStringList cells = line.split(QLatin1Char('|'));
        // The leading and trailing bars leave an empty piece at each end.
        if (cells.size() != 10 || !cells.first().isEmpty() || !cells.last().trimmed().isEmpty()) {
            ADD_FAILURE() << "malformed row: " << line.toStdString();
            continue;
        }
        for (QString& c : cells) c = c.trimmed();
        if (cells[1] == QStringLiteral("unit")) {
            inTable = true;  // the header row
            continue;
        }
        if (!inTable) continue;
        if (cells[5] != QStringLiteral("yes") && cells[5] != QStringLiteral("no"))
            ADD_FAILURE() << "built must be yes or no: " << line.toStdString();
        QStringList rights;
        if (cells[8] != QStringLiteral("—")) rights = cells[8].split(QStringLiteral("; "));
        rows.push_back(
            {cells[1], cells[2], cells[3], cells[4], cells[5] == QStringLiteral("yes"), rights});
    }
    return rows;
}

// True when the unit's header in the source tree declares the class (not just names it):
// a class definition, or a report form's REPORT_FORM line.
bool HeaderDeclares(const FormRow& row) {
    const QString header = ReadSourceFile(row.folder + QLatin1Char('/') + row.unit + ".h");
    const QRegularExpression declaration(QStringLiteral("^(class |REPORT_FORM\\()%1\\b(?!;)")
                                             .arg(QRegularExpression::escape(row.className)),
                                         QRegularExpression::MultilineOption);
    return declaration.match(header).hasMatch();
}

class FormsMapTest : public testsupport::AppFixture {
protected:
    void TearDown() override {
        SetStartupTrace({});
        AppFixture::TearDown();
    }
};

TEST_F(FormsMapTest, EveryFormCreatedAtStartUpHasABuiltRowNamingItsUnit) {
    const std::vector<FormRow> rows = ReadFormsMap();

    // The forms as creation reports them, so the check follows the list wherever it lives.
    QStringList created;
    SetStartupTrace([&](const QString& step) { created << step; });
    CreateForms();
    ASSERT_FALSE(created.isEmpty());

    for (const QString& form : created) {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const FormRow& r) { return r.className == form; });
        ASSERT_NE(row, rows.end()) << form.toStdString() << " has no row in docs/FORMS.md";
        EXPECT_TRUE(row->built) << form.toStdString() << " is created but not marked built";
        EXPECT_FALSE(row->caption.isEmpty()) << form.toStdString() << " has no caption";
        EXPECT_TRUE(HeaderDeclares(*row))
            << form.toStdString() << ": " << row->folder.toStdString() << '/'
            << row->unit.toStdString() << ".h does not declare it";
    }
}

TEST_F(FormsMapTest, EveryRightNamedIsAFunctionOfTheRightsCatalogue) {
    QSet<QString> catalogue;
    for (const QString& f :
         db::ReadTexts(Db(), QStringLiteral("select [系统功能名称] from [操作权限集合表]")))
        catalogue.insert(f);
    ASSERT_FALSE(catalogue.isEmpty());
    int named = 0;
    for (const FormRow& row : ReadFormsMap())
        for (const QString& right : row.rights) {
            ++named;
            EXPECT_TRUE(catalogue.contains(right))
                << row.unit.toStdString() << ": " << right.toStdString();
        }
    EXPECT_GT(named, 0);
}

TEST(FormsMap, BuiltMarksAgreeWithTheUnitsInTheSourceTree) {
    const std::vector<FormRow> rows = ReadFormsMap();
    ASSERT_FALSE(rows.empty());

    QSet<QString> classes, units;
    for (const FormRow& row : rows) {
        const std::string name = row.className.toStdString();
        EXPECT_FALSE(classes.contains(row.className)) << name << " has two rows";
        EXPECT_FALSE(units.contains(row.unit)) << "unit " << row.unit.toStdString() << " twice";
        classes.insert(row.className);
        units.insert(row.unit);

        const QString header = row.folder + QLatin1Char('/') + row.unit + ".h";
        const bool exists = QFileInfo::exists(kSourceDir + QLatin1Char('/') + header);
        if (row.built) {
            EXPECT_TRUE(HeaderDeclares(row)) << name << " is marked built but "
                                             << header.toStdString() << " does not declare it";
        } else {
            EXPECT_FALSE(exists) << header.toStdString() << " exists: mark " << name << " built";
        }
    }
}

// Every caption the operating manual puts in 【】 and every message or title it puts in “”
// (a "……" standing for the part that varies) is text of the program's layouts or code, so the
// manual leads the operator to what the windows really show.
TEST(OperatingManual, NamesOnlyCaptionsAndMessagesTheProgramHas) {
    QString program;
    const QStringList folders = {QStringLiteral("forms"),    QStringLiteral("platform"),
                                 QStringLiteral("core"),     QStringLiteral("frontdesk"),
                                 QStringLiteral("checkout"), QStringLiteral("members"),
                                 QStringLiteral("settings"), QStringLiteral("goods"),
                                 QStringLiteral("reports"),  QStringLiteral("app")};
    for (const QString& folder : folders) {
        QDirIterator it(kSourceDir + QLatin1Char('/') + folder,
                        {QStringLiteral("*.ui"), QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                         QStringLiteral("*.sql"), QStringLiteral("*.rpt")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) program += QString::fromUtf8(f.readAll());
        }
    }
    ASSERT_FALSE(program.isEmpty());

    QString manual = ReadSourceFile(QStringLiteral("docs/manual/readme.htm"));
    ASSERT_FALSE(manual.isEmpty()) << "docs/manual/readme.htm is missing or empty";
    EXPECT_TRUE(manual.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    manual.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    manual.replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));

    QStringList missing;
    int named = 0;
    static const QRegularExpression quoted(QStringLiteral("【([^】]*)】|“([^”]*)”"));
    for (auto m = quoted.globalMatch(manual); m.hasNext();) {
        const auto match = m.next();
        const QString text = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        for (const QString& part : text.split(QStringLiteral("……"), Qt::SkipEmptyParts)) {
            ++named;
            if (!program.contains(part)) missing << part;
        }
    }
    EXPECT_GT(named, 100);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
