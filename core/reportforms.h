// Report forms declared in one line: a form is its unit's layout (":/reports/<unit>.rpt"),
// the data-module dataset its detail band walks and the paper it prints on.
//
//   REPORT_FORM(TgzdreportForm, gzdreport, &TzorvmsDMForm::ADODS_gzd, Paper::A4);
//
// declares the class TgzdreportForm and its global gzdreportForm (created and freed by the
// creation list). nullptr in place of the dataset makes a form of labels only.
#pragma once

#include "core/zorvmsDM.h"
#include "platform/report/reportform.h"

// The papers of the house. The layout file holds the sizes; the form refuses, at its
// creation, a layout whose page is of another paper.
enum class Paper {
    A4,           // A4 portrait lists
    A4Landscape,  // A4 landscape lists (297 mm wide)
    Slip,         // 58 mm slips of a fixed length
    SlipByRows,   // 58 mm slips whose length follows the dataset's rows ("length=rows*6+44")
};

class DeclaredReportForm : public report::ReportForm {
protected:
    // Reads the unit's layout, checks its page against paper (report::Error naming the unit
    // when it differs) and binds the dataset, if any.
    DeclaredReportForm(const char* unit, db::Dataset TzorvmsDMForm::*dataset, Paper paper);
};

// The class (with its name for the creation list) and its global instance, unit + "Form".
#define REPORT_FORM(ClassName, unit, dataset, paper)               \
    class ClassName final : public DeclaredReportForm {            \
    public:                                                        \
        static constexpr const char* kFormClassName = #ClassName;  \
        ClassName() : DeclaredReportForm(#unit, dataset, paper) {} \
    };                                                             \
    inline ClassName* unit##Form = nullptr
