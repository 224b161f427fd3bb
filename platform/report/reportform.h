// Base of the report forms: holds one report (QuickRep1) read from its layout file, lets the
// calling form set its labels by name, and previews it in a new preview window.
#pragma once

#include <QString>
#include <memory>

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

    // The preview handler: a new preview window of its own, not modal, over the pages just
    // laid out, which it holds (shared, not copied) until it closes.
    TMoraPreview* QuickRep1Preview(PageSet pages);

    // The pages of the last Preview() while its preview is open (the preview's own page
    // set); no pages once it has closed, for the form keeps none of its own.
    const Pages& Rendered() const;

private:
    std::weak_ptr<const Pages> rendered_;
};

}  // namespace report
