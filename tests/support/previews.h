// Test helper: the preview windows a test opened, closed and freed when the test ends.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <vector>

#include "core/mypreview.h"

namespace testsupport {

class Previews {
public:
    Previews() = default;
    Previews(const Previews&) = delete;
    Previews& operator=(const Previews&) = delete;
    ~Previews() {
        for (const QPointer<TMoraPreview>& w : windows_)
            if (w) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TMoraPreview* Keep(TMoraPreview* w) {
        windows_.push_back(w);
        return w;
    }
    TMoraPreview* Last() const { return windows_.back(); }

private:
    std::vector<QPointer<TMoraPreview>> windows_;
};

}  // namespace testsupport
