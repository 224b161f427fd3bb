/*
 * Builds a declared report form: the base class loads the unit's layout, then the constructor
 * checks its page and binds the dataset. A mismatch throws out of the constructor, so no form
 * exists with the wrong paper.
 */
#include "core/reportforms.h"

namespace {

// Sizes must match exactly, and perRow above 0 marks a length that follows the rows: 210 by 297
// with perRow 6 is not A4. Slips are checked on width and perRow only.
bool PageIs(const report::PageSetup& page, Paper paper) {
    switch (paper) {
        case Paper::A4:
            return page.width == 210 && page.length == 297 && page.perRow <= 0;
        case Paper::A4Landscape:
            return page.width == 297 && page.length == 210 && page.perRow <= 0;
        case Paper::Slip:
            return page.width == 58 && page.perRow <= 0;
        case Paper::SlipByRows:
            return page.width == 58 && page.perRow > 0;
    }
    return false;
}

const char* PaperName(Paper paper) {
    switch (paper) {
        case Paper::A4:
            return "A4";
        case Paper::A4Landscape:
            return "A4 landscape";
        case Paper::Slip:
            return "a 58 mm slip of fixed length";
        case Paper::SlipByRows:
            return "a 58 mm slip whose length follows its rows";
    }
    return "";
}

}  // namespace

DeclaredReportForm::DeclaredReportForm(const char* unit, db::Dataset TzorvmsDMForm::*dataset,
                                       Paper paper)
    : ReportForm(LayoutResource(QString::fromLatin1(unit))) {
    if (!PageIs(QuickRep1.page, paper))
        throw report::Error(
            QStringLiteral("report %1: the layout's page is not %2")
                .arg(QString::fromLatin1(unit), QString::fromLatin1(PaperName(paper))));
    // The member pointer is resolved here, so the data module must exist before the form.
    if (dataset) QuickRep1.SetDataSet(&(zorvmsDMForm->*dataset));
}
