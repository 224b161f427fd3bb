#include "platform/report/reportform.h"

#include <QApplication>

#include "platform/report/mypreview.h"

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
    // Shown without blocking the caller. While a modal dialog is up (the handover window, a
    // query dialog) every other window is blocked, so the preview then takes the modal role
    // itself and stays usable until the operator closes it.
    if (QApplication::activeModalWidget()) preview->setWindowModality(Qt::ApplicationModal);
    preview->show();
    return preview;
}

}  // namespace report
