// Base of the report forms: holds one report (QuickRep1) read from its layout file, lets the
// calling form set its labels by name, and previews it in a new preview window.
#pragma once

#include <QString>

#include "platform/report/report.h"

class TMoraPreview;

namespace report {

class ReportForm {
public:
    // Reads the layout, as a rule from the resources: ":/reports/" + unit + ".rpt".
    explicit ReportForm(const QString& layoutPath);
    virtual ~ReportForm() = default;
    ReportForm(const ReportForm&) = delete;
    ReportForm& operator=(const ReportForm&) = delete;

    static QString LayoutResource(const QString& unit);

    Report QuickRep1;

    // Sets a label of the report by its name ("QRLabel2").
    void SetLabel(const QString& name, const QString& text) { QuickRep1.SetLabel(name, text); }

    // Lays the report out from its labels and dataset as they are now, then runs the preview
    // handler. Returns the new preview window.
    TMoraPreview* Preview();

    // The preview handler: a new preview window of its own, not modal, over a copy of the
    // pages just laid out.
    TMoraPreview* QuickRep1Preview();

    // The pages of the last Preview().
    const Pages& Rendered() const { return rendered_; }

private:
    Pages rendered_;
};

}  // namespace report
