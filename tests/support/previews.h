// Test helper: report previews are top-level windows of their own, so they outlive the test
// that opened them unless it deletes them.
#pragma once

namespace testsupport {

// Deletes every preview window still open.
void DeletePreviews();

}  // namespace testsupport
