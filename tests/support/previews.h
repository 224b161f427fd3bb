// Test helper: report previews are top-level windows of their own, so they outlive the test
// that opened them unless it deletes them.
#pragma once

#include <QPointer>
#include <vector>

#include "platform/report/mypreview.h"

namespace testsupport {

// Deletes every preview window still open.
void DeletePreviews();

// The preview windows a test opened, in order; they are deleted with every other preview
// when the tracker goes.
class Previews {
public:
    Previews() = default;
    Previews(const Previews&) = delete;
    Previews& operator=(const Previews&) = delete;
    ~Previews() { DeletePreviews(); }

    TMoraPreview* Keep(TMoraPreview* w) {
        windows_.push_back(w);
        return w;
    }
    TMoraPreview* Last() const { return windows_.back(); }

private:
    std::vector<QPointer<TMoraPreview>> windows_;
};

}  // namespace testsupport
