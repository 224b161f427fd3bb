// Declared report forms: a form is created only when its layout's page is the paper its
// declaration names.
#include "core/reportforms.h"

#include <gtest/gtest.h>

namespace {

// Checks that constructing a declared report form succeeds when the paper passed in fits the page
// of the named layout, and otherwise throws a report error naming that layout. The derived type
// merely makes the base constructor callable with chosen arguments.
struct Probe : DeclaredReportForm {
    Probe(const char* unit, Paper paper) : DeclaredReportForm(unit, nullptr, paper) {}
};

// Each layout is accepted with one paper. The two slip kinds are not interchangeable: kdxxreport
// takes Slip but not SlipByRows, jzdreport the reverse.
TEST(DeclaredReportForm, TheLayoutsPageMustBeTheDeclaredPaper) {
    const struct {
        const char* unit;
        Paper paper;
        bool accepted;
    } cases[] = {
        {"gzdreport", Paper::A4, true},           {"gzdreport", Paper::Slip, false},
        {"gzdreport", Paper::SlipByRows, false},  {"kdxxreport", Paper::Slip, true},
        {"kdxxreport", Paper::SlipByRows, false}, {"kdxxreport", Paper::A4, false},
        {"jzdreport", Paper::SlipByRows, true},   {"jzdreport", Paper::Slip, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.unit) + " as paper " + std::to_string(int(c.paper));
        if (c.accepted) {
            EXPECT_NO_THROW(Probe(c.unit, c.paper)) << what;
            continue;
        }
        // Caught by hand because the message is checked as well as the throw.
        try {
            Probe(c.unit, c.paper);
            ADD_FAILURE() << what << " was accepted";
        } catch (const report::Error& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("report %1:").arg(c.unit)))
                << e.message().toStdString();
        }
    }
}

}  // namespace
