// One-minute timer: re-prices the open time-billed lines, fires due technician and room
// reminders into the reminder window, drops expired reservations and redraws the board. Also
// the passes the main window runs once when it is created.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class TzorvmsDMForm;

// What the tick needs of the main window and of the reminder window.
struct TickBoard {
    // Gives the tile of a tag number the picture (0 to 3) on every page.
    std::function<void(const QString& tag, int picture)> setBoardTagImage;
    // Clears the selected tile, refills every page with all its tiles and recounts the five
    // counters; the info panel keeps its text.
    std::function<void()> redraw;
    // Whether the reminder window is showing.
    std::function<bool()> reminderShowing;
    // Shows the reminder window at the lower right of the main window.
    std::function<void()> showReminderPopup;
};

// How a re-priced line whose unit price is 0 gets its quantity.
enum class ZeroPriceQuantity {
    Keep,    // the minute tick: the quantity stays as it is
    Charge,  // the start-up pass: the quantity becomes the rounded charge
};

// A line is time-billed when its billing mode names a billing type: not empty, not "预设单价"
// and not "停止计费".
bool IsTimeBilled(const QString& billingMode);

// Re-prices every unsettled time-billed line at the moment now, writing only the lines whose
// amount or quantity changes, then recomputes the total of every tag with a line written.
// Cancel lines ("(退)") and gift lines ("(赠)") are never re-priced; a line whose billing type
// is missing or cannot price (a unit or a slice below one minute), or that has no start time,
// keeps its amount and the others go on. Writes in the caller's transaction. Returns the
// number of lines priced (written or standing already).
int RepriceOpenLines(TzorvmsDMForm& dm, const QDateTime& now, ZeroPriceQuantity zeroPrice);

// The re-pricing pass the main window runs when it is created, in one transaction.
void RunStartupPricingPass(TzorvmsDMForm& dm);

// The last passes of the main window's creation: rotates the technicians' shifts when the
// switches ask for it, then runs the start-up re-pricing. A pass that fails reports its error
// with the standard error report; the next one still runs.
void RunStartupPasses(TzorvmsDMForm& dm);

// The timer's tick. The board and window parts are given as callbacks, so the tick runs
// without the main window.
class MinuteTick {
public:
    MinuteTick(TzorvmsDMForm& dm, TickBoard board);

    // Runs one tick at the program clock's now: its database work in one transaction, then the
    // board and the reminder window. Does nothing while a tick runs already (a message box's
    // own event loop may fire the timer again), while another transaction is open, or while
    // the database is closed. A database error is reported once by the standard error report,
    // the tick's writes are undone and the rest of the tick is skipped; the next tick starts
    // afresh. Returns true when the tick ran to its end.
    bool Run();
    bool Running() const { return running_; }

private:
    void RunSteps();

    TzorvmsDMForm& dm_;
    TickBoard board_;
    bool running_ = false;
};
