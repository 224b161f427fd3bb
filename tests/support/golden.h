// Test helper: laid-out report pages as text, compared with an expected file under
// tests/golden/. Run with ZORV_UPDATE_GOLDEN=1 to write the expected files afresh.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "platform/report/pages.h"

namespace testsupport {

// One line per page and per item: kind, position and size in mm, alignment, font, "clipped"
// for a text cut at its box, name, text (its line breaks shown as \n).
QString DumpPages(const report::Pages& pages);

// Compares a text with tests/golden/<name>.txt; on a difference names the first line that
// differs. With ZORV_UPDATE_GOLDEN=1 writes the file and succeeds.
::testing::AssertionResult MatchesGolden(const QString& text, const QString& name);
// The same for DumpPages(pages).
::testing::AssertionResult MatchesGolden(const report::Pages& pages, const QString& name);

}  // namespace testsupport
