/*
 * Deletes the open previews through guarded pointers, so one already destroyed along with another
 * becomes null and is not deleted twice.
 */
#include "support/previews.h"

#include <QApplication>
#include <QList>
#include <QPointer>

#include "platform/report/mypreview.h"

namespace testsupport {

void DeletePreviews() {
    QList<QPointer<QWidget>> previews;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TMoraPreview*>(w)) previews << w;
    for (const QPointer<QWidget>& w : previews) delete w.data();
}

}  // namespace testsupport
