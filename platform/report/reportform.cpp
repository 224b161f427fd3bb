#include "platform/report/reportform.h"

#include <QApplication>

#include "platform/report/mypreview.h"

namespace report {

ReportForm::ReportForm(const QString& layoutPath) : QuickRep1(Report::FromFile(layoutPath)) {}

QString ReportForm::LayoutResource(const QString& unit) {
    return QStringLiteral(":/reports/%1.rpt").arg(unit);
}

TMoraPreview* ReportForm::Preview() {
    PageSet pages = std::make_shared<const Pages>(QuickRep1.Prepare());
    rendered_ = pages;
    return QuickRep1Preview(std::move(pages));
}

const Pages& ReportForm::Rendered() const {
    static const Pages kNone;
    const PageSet pages = rendered_.lock();
    return pages ? *pages : kNone;
}

TMoraPreview* ReportForm::QuickRep1Preview(PageSet pages) {
    auto* preview = new TMoraPreview(std::move(pages));
    // Shown without blocking the caller. While a modal dialog is up (the handover window, a
    // query dialog) every other window is blocked, so the preview then takes the modal role
    // itself and stays usable until the operator closes it.
    if (QApplication::activeModalWidget()) preview->setWindowModality(Qt::ApplicationModal);
    preview->show();
    return preview;
}

}  // namespace report
