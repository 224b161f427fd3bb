#include "frontdesk/xfdjreport.h"

#include <QApplication>

#include "core/mypreview.h"

TxfdjreportForm* xfdjreportForm = nullptr;

TxfdjreportForm::TxfdjreportForm(QObject* parent)
    : QObject(parent), report::ReportForm(LayoutResource(QStringLiteral("xfdjreport"))) {}

TMoraPreview* TxfdjreportForm::QuickRep1Preview() {
    auto* preview = new TMoraPreview(Rendered(), QApplication::activeModalWidget());
    preview->setWindowFlag(Qt::Window);
    preview->show();
    return preview;
}
