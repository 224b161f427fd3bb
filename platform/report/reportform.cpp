#include "platform/report/reportform.h"

#include "core/mypreview.h"

namespace report {

ReportForm::ReportForm(const QString& layoutPath) : QuickRep1(Report::FromFile(layoutPath)) {}

QString ReportForm::LayoutResource(const QString& unit) {
    return QStringLiteral(":/reports/%1.rpt").arg(unit);
}

TMoraPreview* ReportForm::Preview() {
    rendered_ = QuickRep1.Prepare();
    return QuickRep1Preview();
}

TMoraPreview* ReportForm::QuickRep1Preview() {
    auto* preview = new TMoraPreview(rendered_);
    preview->show();
    return preview;
}

}  // namespace report
