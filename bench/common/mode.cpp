/*
 * Reads the environment once, at the first call, and bases both answers on that.
 */
#include "common/mode.h"

#include <QString>

namespace benchsupport {

bool QuickMode() {
    static const bool quick = qEnvironmentVariable("ZORV_BENCH_QUICK") == QLatin1String("1");
    return quick;
}

double MinTime(double seconds) { return QuickMode() ? 1e-6 : seconds; }

}  // namespace benchsupport
