// The busy (hourglass) cursor over a stretch of work the operator waits for, such as the
// rebuild of a summary table before its window opens.
#pragma once

namespace ui {

// Shows the busy cursor for as long as the guard lives; the normal cursor returns when it
// goes out of scope, also when the work throws. Guards nest. Let the guard end before the
// window that follows is shown:
//   { ui::BusyCursor busy; RebuildSummary(); }
//   ShowModal(window);
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace ui
